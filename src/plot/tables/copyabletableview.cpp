#include "plot/tables/copyabletableview.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/itemviewstandardkeys.h"
#include "plot/data/celltextsource.h"
#include "plot/data/system.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// Sorted, merged [first, last] intervals.
using Intervals = std::vector<std::pair<int, int>>;

Intervals mergedIntervals(Intervals intervals)
{
    std::sort(intervals.begin(), intervals.end());
    Intervals merged;
    for (const auto &interval : intervals) {
        if (!merged.empty() && interval.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, interval.second);
        else
            merged.push_back(interval);
    }
    return merged;
}

// Whether a field must be quoted: it holds the separator, a double quote or a line break.
bool needsQuotes(const QChar *begin, const QChar *end, QChar separator)
{
    return std::any_of(begin, end, [separator](QChar c) {
        return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n')
                || c == QLatin1Char('\r');
    });
}

// The field in double quotes, its quotes doubled.
QString quotedField(const QString &field)
{
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Appends the field with its line feeds replaced by lineBreak, then trimmed, then quoted when
// it needs it.
void appendCopyField(QString &text, QString field, const QString &lineBreak, QChar separator)
{
    if (field.contains(QLatin1Char('\n')))
        field.replace(QLatin1Char('\n'), lineBreak);
    field = field.trimmed();
    text += needsQuotes(field.constData(), field.constData() + field.size(), separator)
            ? quotedField(field)
            : field;
}

// Writes a long text field by field without a capacity check per field: the room for a row is
// made before the row. Memory the text does not reach is never touched.
class TextWriter
{
public:
    TextWriter(QString &text, QChar separator)
        : m_text(text)
        , m_separator(separator)
        , m_length(text.size())
    { }

    int length() const { return m_length; }
    // Makes room for a row of at most count characters as the block holds them.
    void beginRow(qint64 count)
    {
        m_rowRoom = count;
        reserve(count);
    }
    // Makes room for at least count more characters.
    void reserve(qint64 count)
    {
        if (m_length + count <= m_text.size())
            return;
        if (m_length + count > maximumTextSize)
            qBadAlloc();
        const qint64 wanted = std::max<qint64>(m_length + count, qint64(m_text.size()) * 3 / 2);
        m_text.resize(m_length);
        m_text.reserve(int(std::min<qint64>(wanted, maximumTextSize)));
        m_text.resize(m_text.capacity());
        m_data = m_text.data();
    }
    void put(QChar c) { m_data[m_length++] = c; }
    void put(const QChar *begin, int count)
    {
        std::memcpy(m_data + m_length, begin, std::size_t(count) * sizeof(QChar));
        m_length += count;
    }
    // A block's text with its line feeds replaced by lineBreak, then trimmed, then quoted when
    // it holds the separator, a quote or a line break; most texts need none of it and are
    // copied as they are. Line feeds are looked for only when the block has any.
    void putField(const QChar *begin, const QChar *end, const QString &lineBreak,
                  bool blockHasLineFeeds)
    {
        if (begin == end)
            return;
        if (!begin->isSpace() && !(end - 1)->isSpace()
            && (!blockHasLineFeeds || std::find(begin, end, QLatin1Char('\n')) == end)
            && !needsQuotes(begin, end, m_separator)) {
            put(begin, int(end - begin));
            return;
        }
        QString field;
        appendCopyField(field, QString(begin, int(end - begin)), lineBreak, m_separator);
        // A replaced line feed or the quotes may make the field longer than in the block: room
        // for it and for the rest of the row.
        reserve(field.size() + m_rowRoom);
        put(field.constData(), field.size());
    }
    // Ends the text at what was written.
    void finish() { m_text.resize(m_length); }

private:
    static constexpr qint64 maximumTextSize = std::numeric_limits<int>::max() / 2 - 64;

    QString &m_text;
    const QChar m_separator;
    QChar *m_data = nullptr;
    int m_length;
    qint64 m_rowRoom = 0;
};

// The texts of a model without a CellTextSource: one variant per cell.
class ItemModelCellTexts : public CellTextSource
{
public:
    ItemModelCellTexts(const QAbstractItemModel &model, const QModelIndex &parent)
        : m_model(model)
        , m_parent(parent)
    { }

    void appendCellTexts(int firstRow, int lastRow, const std::vector<int> &columns,
                         CellTexts &out) const override
    {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (const int column : columns) {
                out.text += m_model.index(row, column, m_parent).data().toString();
                out.endCell();
            }
        }
    }

    void appendRowCaptions(int firstRow, int lastRow, CellTexts &out) const override
    {
        for (int row = firstRow; row <= lastRow; ++row) {
            out.text += m_model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
            out.endCell();
        }
    }

private:
    const QAbstractItemModel &m_model;
    const QModelIndex m_parent;
};

// About this many cells are asked of the model at once.
constexpr int copyBlockCells = 16384;

} // namespace

CopyableTableView::CopyableTableView(System *system, QWidget *parent)
    : TypeAheadTableView(parent)
    , m_system(system)
{
    Base::Util::ItemViewStandardKeys::install(*this, Base::Util::ItemViewStandardKeys::Copy::ByView);
}

CopyableTableView::~CopyableTableView() = default;

void CopyableTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelectionToClipboard();
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void CopyableTableView::adjustCopyOptions(CopyOptions &)
{ }

QString CopyableTableView::copyRowName(int) const
{
    return QString();
}

CopyOptions CopyableTableView::copyOptions()
{
    CopyOptions options;
    const ProjectNode *root = m_system && m_system->projectModel()
                                      ? m_system->projectModel()->rootNode()
                                      : nullptr;
    // The reads stop at the first setting that cannot be read; the rest keep their defaults.
    if (root) {
        char separator = ',';
        if (root->getValue(Ids::CopyCsvSeparator, separator)) {
            options.separator = separator;
            bool flag = true;
            if (root->getValue(Ids::CopyCsvHHeader, flag)) {
                options.includeHorizontalHeader = flag;
                if (root->getValue(Ids::CopyCsvVHeader, flag))
                    options.includeVerticalHeader = flag;
            }
        }
    }
    adjustCopyOptions(options);
    return options;
}

void CopyableTableView::copySelectionToClipboard()
{
    const CopyOptions options = copyOptions();
    qint64 cells = 0;
    const QString text = selectionToText(options, &cells);
    if (cells > maximumCopyCells) {
        auto *box = new Base::Util::CenteredMessageBox(
                QMessageBox::Warning, QStringLiteral("Copy"),
                QStringLiteral("Selection too large to copy (%1 cells).").arg(cells),
                QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("copyTooLargeBox"));
        box->open();
        return;
    }
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString CopyableTableView::selectionToText(const CopyOptions &options, qint64 *cellCount) const
{
    if (cellCount)
        *cellCount = 0;
    const QAbstractItemModel *source = model();
    const QItemSelectionModel *selections = selectionModel();
    if (!source || !selections)
        return QString();

    // The selection's ranges, walked in bands of rows that the same ranges cover: the cells are
    // never listed one by one.
    std::vector<QItemSelectionRange> ranges;
    Intervals rowIntervals;
    Intervals columnIntervals;
    std::vector<int> edges;
    qint64 cells = 0;
    for (const QItemSelectionRange &range : selections->selection()) {
        if (!range.isValid() || range.model() != source)
            continue;
        ranges.push_back(range);
        rowIntervals.emplace_back(range.top(), range.bottom());
        columnIntervals.emplace_back(range.left(), range.right());
        edges.push_back(range.top());
        edges.push_back(range.bottom() + 1);
        cells += qint64(range.height()) * range.width();
    }
    if (cellCount)
        *cellCount = cells;
    if (ranges.empty() || cells > maximumCopyCells)
        return QString();

    qint64 rowCount = 0;
    for (const auto &interval : mergedIntervals(rowIntervals))
        rowCount += interval.second - interval.first + 1;
    std::vector<int> columns;
    for (const auto &interval : mergedIntervals(columnIntervals))
        for (int column = interval.first; column <= interval.second; ++column)
            columns.push_back(column);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(ranges.begin(), ranges.end(),
              [](const QItemSelectionRange &a, const QItemSelectionRange &b) {
                  return a.top() < b.top();
              });
    const QString separator = QString(QLatin1Char(options.separator));
    const QModelIndex root = ranges.front().parent();
    const auto *fastTexts = root.isValid() ? nullptr : dynamic_cast<const CellTextSource *>(source);
    const ItemModelCellTexts modelTexts(*source, root);
    const CellTextSource &texts = fastTexts ? *fastTexts : modelTexts;

    const QChar separatorChar = QLatin1Char(options.separator);
    const bool rowNames = !options.rowNameCaption.isEmpty();
    QString text;
    if (options.includeHorizontalHeader) {
        // The empty corner above the row captions, then the caption of the row names: each
        // field but the line's first follows a separator.
        bool lineStarted = options.includeVerticalHeader;
        if (rowNames) {
            if (lineStarted)
                text += separator;
            appendCopyField(text, options.rowNameCaption, options.horizontalHeaderLineBreak,
                            separatorChar);
            lineStarted = true;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (lineStarted || i > 0)
                text += separator;
            appendCopyField(text,
                            source->headerData(columns[i], Qt::Horizontal, Qt::UserRole).toString(),
                            options.horizontalHeaderLineBreak, separatorChar);
        }
        text += QLatin1Char('\n');
    }

    std::vector<const QItemSelectionRange *> active;
    std::size_t nextRange = 0;
    std::vector<char> selected(columns.size());
    std::vector<int> bandColumns;
    CellTexts cellTexts;
    CellTexts captions;
    TextWriter writer(text, separatorChar);
    qint64 rowsWritten = 0;
    bool reserved = false;
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const int bandFirst = edges[edge];
        const int bandLast = edges[edge + 1] - 1;
        while (nextRange < ranges.size() && ranges[nextRange].top() <= bandFirst)
            active.push_back(&ranges[nextRange++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [bandFirst](const QItemSelectionRange *range) {
                                        return range->bottom() < bandFirst;
                                    }),
                     active.end());
        if (active.empty())
            continue;
        // The band's selected columns, as positions in the column list and as model columns.
        std::fill(selected.begin(), selected.end(), 0);
        for (const QItemSelectionRange *range : active) {
            auto at = std::lower_bound(columns.begin(), columns.end(), range->left());
            for (; at != columns.end() && *at <= range->right(); ++at)
                selected[std::size_t(at - columns.begin())] = 1;
        }
        bandColumns.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (selected[i])
                bandColumns.push_back(columns[i]);

        const int blockRows = std::max(1, copyBlockCells / int(bandColumns.size()));
        for (int first = bandFirst; first <= bandLast; first += blockRows) {
            const int last = std::min(bandLast, first + blockRows - 1);
            cellTexts.clear();
            texts.appendCellTexts(first, last, bandColumns, cellTexts);
            captions.clear();
            if (options.includeVerticalHeader)
                texts.appendRowCaptions(first, last, captions);
            const QChar *cellText = cellTexts.text.constData();
            const QChar *captionText = captions.text.constData();
            const bool cellLineFeeds = cellTexts.text.contains(QLatin1Char('\n'));
            const bool captionLineFeeds = captions.text.contains(QLatin1Char('\n'));
            std::size_t cell = 0;
            int cellBegin = 0;
            for (int row = first; row <= last; ++row) {
                const std::size_t r = std::size_t(row - first);
                const int captionBegin = r > 0 && options.includeVerticalHeader ? captions.ends[r - 1] : 0;
                const int captionEnd = options.includeVerticalHeader ? captions.ends[r] : 0;
                const int cellsEnd = bandColumns.empty() ? cellBegin
                                                         : cellTexts.ends[cell + bandColumns.size() - 1];
                const QString name = rowNames ? copyRowName(row) : QString();
                // The row's texts as the blocks hold them, its separators and a line feed.
                writer.beginRow(qint64(captionEnd - captionBegin) + (cellsEnd - cellBegin)
                               + name.size() + qint64(columns.size()) + 3);
                if (rowsWritten > 0)
                    writer.put(QLatin1Char('\n'));
                if (options.includeVerticalHeader) {
                    writer.putField(captionText + captionBegin, captionText + captionEnd,
                                    options.verticalHeaderLineBreak, captionLineFeeds);
                    writer.put(separatorChar);
                }
                if (rowNames) {
                    writer.putField(name.constData(), name.constData() + name.size(),
                                    options.verticalHeaderLineBreak,
                                    name.contains(QLatin1Char('\n')));
                    writer.put(separatorChar);
                }
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    if (i > 0)
                        writer.put(separatorChar);
                    if (!selected[i])
                        continue;
                    const int cellEnd = cellTexts.ends[cell++];
                    writer.putField(cellText + cellBegin, cellText + cellEnd, options.cellLineBreak,
                                    cellLineFeeds);
                    cellBegin = cellEnd;
                }
                ++rowsWritten;
            }
            // Room for the whole text, guessed from the first block.
            if (!reserved && rowsWritten < rowCount) {
                reserved = true;
                writer.reserve(qint64(double(writer.length()) / double(rowsWritten)
                                      * double(rowCount - rowsWritten) * 1.1)
                               + 1024);
            }
        }
    }
    writer.finish();
    return text;
}

} // namespace Zv::Plot

#include "moc_copyabletableview.cpp"
