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
    setAnnouncedCounts(dataSets ? dataSets->size() : 0, ColumnCount);
}

TagDataSetsModel::~TagDataSetsModel() = default;

QVariant TagDataSetsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_dataSets)
        return QVariant();
    const int row = index.row();
    if (row < 0 || row >= m_dataSets->size())
        return QVariant();
    const TagDataSet *dataSet = m_dataSets->dataSet(Types::DataSetIdxType(row));
    if (!dataSet)
        return QVariant();
    switch (index.column()) {
    case IdColumn:
        return row;
    case TagCountColumn:
        return uint(dataSet->tagCount());
    case SampleCountColumn:
        return uint(dataSet->timestampCount());
    case DescriptionColumn:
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
    notifyDataChanged(int(dataSetId), TagCountColumn);
}

void TagDataSetsModel::addTimestamps(Types::DataSetIdxType dataSetId, Types::TimestampIdxType,
                                     Types::TimestampIdxType)
{
    notifyDataChanged(int(dataSetId), SampleCountColumn);
}

} // namespace Zv::Plot

#include "moc_tagdatasetsmodel.cpp"
