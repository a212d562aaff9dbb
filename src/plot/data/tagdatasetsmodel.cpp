/*
 * Presents the dataset list as a table and keeps no copy of it: each cell is read from its dataset
 * when a view asks. The list drives the notifications, and a row number serves directly as the
 * dataset index. Removal comes as a begin and an end call around the erase, while additions and
 * growing counts are reported after the fact.
 */
#include "plot/data/tagdatasetsmodel.h"

#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"

#include <QFileInfo>

namespace Zv::Plot {

namespace {

QString resultPrefix(TagProducerResult result)
{
    switch (result) {
    case TagProducerResult::Success:
        return QString();
    case TagProducerResult::ParseError:
        return QStringLiteral("[Parse Error] ");
    case TagProducerResult::FileNotFound:
        return QStringLiteral("[File Not Found] ");
    default:
        return QStringLiteral("[Error] ");
    }
}

} // namespace

TagDataSetsModel::TagDataSetsModel(const TagDataSets *dataSets, QObject *parent)
    : TagModelBase(parent)
    , m_dataSets(dataSets)
{
    // The counts announced at the start are those of the list at this moment; later rows come in
    // through addDataSets().
    setAnnouncedCounts(dataSets ? dataSets->size() : 0, ColumnCount);
}

TagDataSetsModel::~TagDataSetsModel() = default;

QVariant TagDataSetsModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() || !m_dataSets)
        return QVariant();
    const int row = index.row();
    if (row < 0 || row >= m_dataSets->size())
        return QVariant();
    const TagDataSet *dataSet = m_dataSets->dataSet(Types::DataSetIdxType(row));
    if (!dataSet)
        return QVariant();
    if (role == Qt::ToolTipRole) {
        // A cut dataset looks like any other but for its prefix, which a narrow panel hides:
        // the tip of its row says how much of its file it holds.
        if (!dataSet->wasLoadAborted())
            return QVariant();
        // The count is filled in first and the name last, so a percent sign followed by a digit in
        // the file name is not taken for a place marker.
        return tr("The load of this file was aborted: the dataset holds its first %L1 rows "
                  "only.\n%2")
                .arg(dataSet->timestampCount())
                .arg(dataSet->produceInfo().sourceName);
    }
    switch (index.column()) {
    case IdColumn:
        return row;
    case TagCountColumn:
        return uint(dataSet->tagCount());
    case SampleCountColumn:
        return uint(dataSet->timestampCount());
    case DescriptionColumn:
        // The path is cut to the file name: "/data/run.csv" after a parse error reads "[Parse
        // Error] run.csv".
        return QString(resultPrefix(dataSet->produceInfo().result)
                       + QFileInfo(dataSet->produceInfo().sourceName).fileName());
    default:
        return QVariant();
    }
}

QVariant TagDataSetsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The horizontal captions also answer Qt::UserRole: the caption a copy's header line uses.
    const bool copyCaption = role == Qt::UserRole && orientation == Qt::Horizontal;
    if (role != Qt::DisplayRole && !copyCaption)
        return QVariant();
    // Counts from 0, like the ID column, so that both show the dataset's index.
    if (orientation == Qt::Vertical)
        return section;
    switch (section) {
    case IdColumn:
        return QStringLiteral("ID");
    case TagCountColumn:
        return QStringLiteral("#Tags");
    case SampleCountColumn:
        return QStringLiteral("#Samples");
    case DescriptionColumn:
        return QStringLiteral("Description");
    default:
        return QVariant();
    }
}

void TagDataSetsModel::beginRemoveDataSets(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    // Must run while the dataset is still in the list; endRemoveDataSets() has to follow once it
    // is erased, before the next removal begins.
    notifyBeginRemoveRows(int(first), int(last));
}

void TagDataSetsModel::endRemoveDataSets()
{
    notifyEndRemoveRows();
}

void TagDataSetsModel::addDataSets(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    notifyRowsAdded(int(first), int(last));
}

void TagDataSetsModel::addTags(Types::DataSetIdxType dataSetId, Types::TagIdxType,
                               Types::TagIdxType)
{
    // The tag range does not matter, since data() reads the whole count afresh; only the count
    // cell of the dataset's row is reported as changed.
    notifyDataChanged(int(dataSetId), TagCountColumn);
}

void TagDataSetsModel::addTimestamps(Types::DataSetIdxType dataSetId, Types::TimestampIdxType,
                                     Types::TimestampIdxType)
{
    notifyDataChanged(int(dataSetId), SampleCountColumn);
}

} // namespace Zv::Plot

#include "moc_tagdatasetsmodel.cpp"
