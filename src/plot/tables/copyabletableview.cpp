#include "plot/tables/copyabletableview.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/data/system.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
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

} // namespace

CopyableTableView::CopyableTableView(System *system, QWidget *parent)
    : QTableView(parent)
    , m_system(system)
{ }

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

void CopyableTableView::appendCopyField(QString &text, QString field, const QString &lineBreak)
{
    if (field.contains(QLatin1Char('\n')))
        field.replace(QLatin1Char('\n'), lineBreak);
    text += field.trimmed();
}

void CopyableTableView::appendCopyCellText(QString &text, const QModelIndex &index,
                                           const QString &lineBreak) const
{
    appendCopyField(text, index.data().toString(), lineBreak);
}

QString CopyableTableView::copyRowCaption(int row) const
{
    return model() ? model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString() : QString();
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

    // The selection's ranges, walked row by row: the cells are never listed one by one.
    std::vector<QItemSelectionRange> ranges;
    Intervals rowIntervals;
    Intervals columnIntervals;
    qint64 cells = 0;
    for (const QItemSelectionRange &range : selections->selection()) {
        if (!range.isValid() || range.model() != source)
            continue;
        ranges.push_back(range);
        rowIntervals.emplace_back(range.top(), range.bottom());
        columnIntervals.emplace_back(range.left(), range.right());
        cells += qint64(range.height()) * range.width();
    }
    if (cellCount)
        *cellCount = cells;
    if (ranges.empty() || cells > maximumCopyCells)
        return QString();

    std::vector<int> columns;
    for (const auto &interval : mergedIntervals(columnIntervals))
        for (int column = interval.first; column <= interval.second; ++column)
            columns.push_back(column);
    rowIntervals = mergedIntervals(rowIntervals);
    std::sort(ranges.begin(), ranges.end(),
              [](const QItemSelectionRange &a, const QItemSelectionRange &b) {
                  return a.top() < b.top();
              });
    const QString separator = QString(QLatin1Char(options.separator));
    const QModelIndex root = ranges.front().parent();

    QString text;
    if (options.includeHorizontalHeader) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0 || options.includeVerticalHeader)
                text += separator;
            appendCopyField(text, source->headerData(columns[i], Qt::Horizontal, Qt::UserRole).toString(),
                          options.horizontalHeaderLineBreak);
        }
        text += QLatin1Char('\n');
    }

    // Per row the selected positions of the column list, from the ranges that cover the row.
    std::vector<char> selected(columns.size());
    std::vector<const QItemSelectionRange *> active;
    std::size_t nextRange = 0;
    bool firstRow = true;
    for (const auto &interval : rowIntervals) {
        for (int row = interval.first; row <= interval.second; ++row) {
            while (nextRange < ranges.size() && ranges[nextRange].top() <= row)
                active.push_back(&ranges[nextRange++]);
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [row](const QItemSelectionRange *range) {
                                            return range->bottom() < row;
                                        }),
                         active.end());
            std::fill(selected.begin(), selected.end(), 0);
            for (const QItemSelectionRange *range : active) {
                auto at = std::lower_bound(columns.begin(), columns.end(), range->left());
                for (; at != columns.end() && *at <= range->right(); ++at)
                    selected[std::size_t(at - columns.begin())] = 1;
            }
            if (!firstRow)
                text += QLatin1Char('\n');
            firstRow = false;
            if (options.includeVerticalHeader) {
                appendCopyField(text, copyRowCaption(row), options.verticalHeaderLineBreak);
                text += separator;
            }
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    text += separator;
                if (selected[i])
                    appendCopyCellText(text, source->index(row, columns[i], root),
                                       options.cellLineBreak);
            }
        }
    }
    return text;
}

} // namespace Zv::Plot
