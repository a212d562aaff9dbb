#include "plot/data/tagdatasetmodel.h"

#include "plot/data/floattextformatter.h"
#include "plot/data/tagdataset.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Kind = Types::TagColumnKind;

namespace {
// How often a load's new rows reach the views: often enough to watch the load progress.
constexpr int rowAnnounceIntervalMs = 250;

void appendDecimal(CellTexts &out, quint64 number)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.appendLatin1(buffer, int(end - buffer));
}

void appendNumber(CellTexts &out, float value, int digits)
{
    char buffer[FloatTextFormatter::BufferSize];
    out.appendLatin1(buffer, FloatTextFormatter::formatFloat(value, digits, buffer));
}

// Whether a date and time format writes the fields from the year down to the milliseconds, each
// in its fixed number of digits and none left out on the way ("yyyy-MM-ddTHH:mm:ss.zzz",
// "yyyy-MM-dd"): the texts of ascending times then ascend as well. Quoted text and characters
// that are no field letters stand as they are between the fields.
bool writesTimesInOrder(const QString &format)
{
    static const std::pair<char, int> order[] = {{'y', 4}, {'M', 2}, {'d', 2}, {'H', 2},
                                                 {'m', 2}, {'s', 2}, {'z', 3}};
    static const QString fieldLetters = QStringLiteral("yMdhHmszaAt");
    std::size_t next = 0;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const int end = format.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                break;
            i = end + 1;
            continue;
        }
        if (!fieldLetters.contains(c)) {
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // Without AM/PM (which ends the check) "hh" is the hour of the day as "HH" is.
        const char letter = c == QLatin1Char('h') ? 'H' : char(c.unicode());
        if (next == std::size(order) || order[next].first != letter || order[next].second != run)
            return false;
        ++next;
        i += run;
    }
    return next > 0;
}

int decimalDigits(quint64 number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// The text of a data cell without a sample, as its variant converts.
const QString &missingValueText()
{
    static const QString text = QVariant(std::numeric_limits<float>::quiet_NaN()).toString();
    return text;
}

} // namespace

TagDataSetModel::TagDataSetModel(TagDataSet *dataSet, ProjectModel *projectModel, QObject *parent)
    : TagModelBase(parent)
    , m_dataSet(dataSet)
    , m_projectModel(projectModel)
{
    // The dataset creates the model in its constructor: it is empty, and must not be asked yet.
    readFormats();
    m_rowAnnounceTimer.setSingleShot(true);
    connect(&m_rowAnnounceTimer, &QTimer::timeout, this, &TagDataSetModel::announcePendingRows);
}

TagDataSetModel::~TagDataSetModel() = default;

QVariant TagDataSetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_dataSet)
        return QVariant();
    const auto row = Types::TimestampIdxType(index.row());
    const auto column = Types::TagIdxType(index.column());
    const float value = m_dataSet->value(row, column);
    const quint64 time = m_dataSet->timestamp(row);
    const Kind kind = m_dataSet->tagColumnType(column);

    if (std::isnan(value)) {
        switch (kind) {
        case Kind::Data:
            return value;
        case Kind::Time:
            return QDateTime::fromMSecsSinceEpoch(qint64(time)).time().toString(m_timeFormat);
        case Kind::Date:
            return QDateTime::fromMSecsSinceEpoch(qint64(time)).date().toString(m_dateFormat);
        default:
            return QDateTime::fromMSecsSinceEpoch(qint64(time)).toString(m_dateTimeFormat);
        }
    }
    switch (kind) {
    case Kind::AbsoluteMs:
        return QString::number(time);
    case Kind::RelativeMs:
    case Kind::RelativeSec:
        return QString::number(double(value), 'g', 6);
    case Kind::AbsoluteSec:
        return QString::number(double(time) / 1000.0, 'f', 3);
    default:
        if (column == 0)
            return QString::number(time);
        return QString::number(double(value), 'g', 7);
    }
}

QVariant TagDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The horizontal captions also answer Qt::UserRole: the caption a copy's header line uses.
    const bool copyCaption = role == Qt::UserRole && orientation == Qt::Horizontal;
    if ((role != Qt::DisplayRole && !copyCaption) || section < 0 || !m_dataSet)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section >= announcedColumns())
            return QVariant();
        const auto tag = Types::TagIdxType(section);
        const QString name
                = m_dataSet->tagFlag(tag) ? m_dataSet->tagName(tag) : QStringLiteral("Invalid");
        return QStringLiteral("%1\n%2").arg(section).arg(name);
    }
    if (section >= announcedRows())
        return QVariant();
    // Through the copies' cache: a header measures and paints runs of rows, mostly within one
    // second, and each local time conversion of its own would read the time zone again. The
    // second it keeps is forgotten on the next turn of the event loop, as after a copy.
    if (!m_captionSecondKept) {
        m_captionSecondKept = true;
        m_dateTimeTexts.forgetSecond();
        QTimer::singleShot(0, this, [this] { m_captionSecondKept = false; });
    }
    QString caption;
    appendRowCaption(caption, section, m_dataSet->timestamp(Types::TimestampIdxType(section)),
                     rowNumberWidth());
    return caption;
}

int TagDataSetModel::rowNumberWidth() const
{
    char number[16];
    const int largest = std::max(announcedRows() - 1, 1);
    return int(std::to_chars(number, number + sizeof number, largest).ptr - number);
}

void TagDataSetModel::appendRowCaption(QString &text, int row, quint64 time, int width) const
{
    char number[16];
    const int length = int(std::to_chars(number, number + sizeof number, row).ptr - number);
    for (int pad = length; pad < width; ++pad)
        text += QLatin1Char(' ');
    text += QLatin1String(number, length);
    text += QLatin1String(": ");
    m_dateTimeTexts.append(text, time);
}

void TagDataSetModel::appendCellTexts(int firstRow, int lastRow, const std::vector<int> &columns,
                                      CellTexts &out) const
{
    if (lastRow < firstRow)
        return;
    const auto rows = quint32(lastRow - firstRow + 1);
    const auto first = Types::TimestampIdxType(firstRow);
    if (!m_dataSet) {
        for (std::size_t cell = 0; cell < std::size_t(rows) * columns.size(); ++cell)
            out.endCell();
        return;
    }
    // The same texts as data(), from one block read per column.
    std::vector<quint64> times(rows);
    m_dataSet->copyTimestamps(first, rows, times.data());
    std::vector<float> values(std::size_t(rows) * columns.size());
    std::vector<Kind> kinds;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto tag = Types::TagIdxType(columns[c]);
        kinds.push_back(m_dataSet->tagColumnType(tag));
        m_dataSet->copySamples(tag, first, rows, values.data() + c * rows);
    }
    m_dateTimeTexts.forgetSecond();
    m_dateTexts.forgetSecond();
    m_timeTexts.forgetSecond();
    QString &text = out.text;
    for (quint32 r = 0; r < rows; ++r) {
        const quint64 time = times[r];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const float value = values[c * rows + r];
            const Kind kind = kinds[c];
            if (std::isnan(value)) {
                switch (kind) {
                case Kind::Data:
                    text += missingValueText();
                    break;
                case Kind::Time:
                    m_timeTexts.append(text, time);
                    break;
                case Kind::Date:
                    m_dateTexts.append(text, time);
                    break;
                default:
                    m_dateTimeTexts.append(text, time);
                    break;
                }
            } else {
                switch (kind) {
                case Kind::AbsoluteMs:
                    appendDecimal(out, time);
                    break;
                case Kind::RelativeMs:
                case Kind::RelativeSec:
                    appendNumber(out, value, 6);
                    break;
                case Kind::AbsoluteSec:
                    text += QString::number(double(time) / 1000.0, 'f', 3);
                    break;
                default:
                    if (columns[c] == 0)
                        appendDecimal(out, time);
                    else
                        appendNumber(out, value, 7);
                    break;
                }
            }
            out.endCell();
        }
    }
}

void TagDataSetModel::appendRowCaptions(int firstRow, int lastRow, CellTexts &out) const
{
    if (lastRow < firstRow)
        return;
    const auto rows = quint32(lastRow - firstRow + 1);
    std::vector<quint64> times(rows);
    if (m_dataSet)
        m_dataSet->copyTimestamps(Types::TimestampIdxType(firstRow), rows, times.data());
    m_dateTimeTexts.forgetSecond();
    const int width = rowNumberWidth();
    for (quint32 r = 0; r < rows; ++r) {
        const int row = firstRow + int(r);
        if (m_dataSet && row >= 0 && row < announcedRows())
            appendRowCaption(out.text, row, times[r], width);
        out.endCell();
    }
}

bool TagDataSetModel::columnTextsAscend(int column) const
{
    if (!m_dataSet || column < 0 || column >= announcedColumns() || announcedRows() == 0)
        return false;
    // Date and time columns hold no samples: each row shows its own time in the column's format.
    // Numeric times show as numbers, which ascend as texts while they have one length.
    const quint64 first = m_dataSet->timestamp(0);
    const quint64 last = m_dataSet->timestamp(Types::TimestampIdxType(announcedRows() - 1));
    switch (m_dataSet->tagColumnType(Types::TagIdxType(column))) {
    case Kind::DateTime:
    case Kind::TimeDate:
        return writesTimesInOrder(m_dateTimeFormat);
    case Kind::Date:
        return writesTimesInOrder(m_dateFormat);
    case Kind::AbsoluteMs:
        return decimalDigits(first) == decimalDigits(last);
    case Kind::AbsoluteSec:
        return decimalDigits(first / 1000) == decimalDigits(last / 1000);
    default:
        return false;
    }
}

void TagDataSetModel::addTags(Types::DataSetIdxType, Types::TagIdxType first,
                              Types::TagIdxType last)
{
    notifyColumnsAdded(int(first), int(last));
}

void TagDataSetModel::addTimestamps(Types::DataSetIdxType, Types::TimestampIdxType first,
                                    Types::TimestampIdxType last)
{
    if (first > last)
        return;
    m_pendingLastRow = std::max(m_pendingLastRow, int(last));
    const bool loading = m_dataSet && m_dataSet->isBeingProcessed();
    if (!loading || !m_sinceRowsAnnounced.isValid()
        || m_sinceRowsAnnounced.elapsed() >= rowAnnounceIntervalMs) {
        announcePendingRows();
        return;
    }
    if (!m_rowAnnounceTimer.isActive())
        m_rowAnnounceTimer.start(
                rowAnnounceIntervalMs - int(std::min<qint64>(m_sinceRowsAnnounced.elapsed(),
                                                              rowAnnounceIntervalMs)));
}

void TagDataSetModel::onBeingProcessedChanged(Types::DataSetIdxType, bool beingProcessed)
{
    if (!beingProcessed)
        announcePendingRows();
}

void TagDataSetModel::announcePendingRows()
{
    m_rowAnnounceTimer.stop();
    if (m_pendingLastRow < 0)
        return;
    notifyRowsAdded(announcedRows(), m_pendingLastRow);
    m_pendingLastRow = -1;
    m_sinceRowsAnnounced.start();
}

void TagDataSetModel::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &)
{
    if (id != Ids::TimestampFmtDw && id != Ids::TimestampFmtDwDate
        && id != Ids::TimestampFmtDwTime)
        return;
    beginResetModel();
    readFormats();
    endResetModel();
}

void TagDataSetModel::readFormats()
{
    const ProjectNode *root = m_projectModel ? m_projectModel->rootNode() : nullptr;
    // The reads stop at the first that fails; the formats not read keep their texts.
    if (root && root->getValue<QString>(Ids::TimestampFmtDw, m_dateTimeFormat)
        && root->getValue<QString>(Ids::TimestampFmtDwDate, m_dateFormat))
        root->getValue<QString>(Ids::TimestampFmtDwTime, m_timeFormat);
    m_dateTimeTexts = TimestampTextCache(TimestampTextCache::Part::DateTime, m_dateTimeFormat);
    m_dateTexts = TimestampTextCache(TimestampTextCache::Part::Date, m_dateFormat);
    m_timeTexts = TimestampTextCache(TimestampTextCache::Part::Time, m_timeFormat);
}

} // namespace Zv::Plot

#include "moc_tagdatasetmodel.cpp"
