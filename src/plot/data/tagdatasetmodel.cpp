#include "plot/data/tagdatasetmodel.h"

#include "plot/data/tagdataset.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Kind = Types::TagColumnKind;

namespace {
// How often a load's new rows reach the views: often enough to watch the load progress.
constexpr int rowAnnounceIntervalMs = 250;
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
    const int largest = std::max(announcedRows() - 1, 1);
    const int width = QString::number(largest).size();
    const quint64 time = m_dataSet->timestamp(Types::TimestampIdxType(section));
    return QStringLiteral("%1: %2")
            .arg(section, width)
            .arg(QDateTime::fromMSecsSinceEpoch(qint64(time)).toString(m_dateTimeFormat));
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
    if (!root)
        return;
    // The reads stop at the first that fails; the formats not read keep their texts.
    if (!root->getValue<QString>(Ids::TimestampFmtDw, m_dateTimeFormat))
        return;
    if (!root->getValue<QString>(Ids::TimestampFmtDwDate, m_dateFormat))
        return;
    root->getValue<QString>(Ids::TimestampFmtDwTime, m_timeFormat);
}

} // namespace Zv::Plot
