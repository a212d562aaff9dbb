/*
 * Wires a dataset to its two item models and keeps its list position, processing mark and error
 * filters; the storage itself is left to the subclass. Signals emitted as tags and timestamps
 * arrive drive the models, which read the values back through the dataset's virtual getters. The
 * block reads here are built on those same getters.
 */
#include "plot/data/tagdataset.h"

#include "plot/data/tagdatasetmodel.h"
#include "plot/data/tagsmodel.h"
#include "plot/project/projectmodel.h"

namespace Zv::Plot {

TagDataSet::TagDataSet(ProjectModel *projectModel, int index, const Types::TagProduceInfo &info,
                       TagStorageStatistics *statistics)
    : QObject(nullptr)
    , m_index(index)
    , m_statistics(statistics)
    , m_produceInfo(info)
    , m_projectModel(projectModel)
{
    // The subclass part does not exist yet, so the models may keep this pointer but must not call
    // its pure virtual getters during construction.
    m_dataSetModel = std::make_unique<TagDataSetModel>(this, projectModel);
    if (projectModel)
        connect(projectModel, &ProjectModel::nodeChanged, m_dataSetModel.get(),
                &TagDataSetModel::onProjectNodeChanged);
    m_tagsModel = std::make_unique<TagsModel>(this);
    connect(this, &TagDataSet::tagsAdded, m_tagsModel.get(), &TagsModel::addTags);
    connect(this, &TagDataSet::tagsAdded, m_dataSetModel.get(), &TagDataSetModel::addTags);
    connect(this, &TagDataSet::tagInfoChanged, m_tagsModel.get(), &TagsModel::updateTagInfo);
    connect(this, &TagDataSet::timestampsAdded, m_dataSetModel.get(),
            &TagDataSetModel::addTimestamps);
    connect(this, &TagDataSet::beingProcessedChanged, m_dataSetModel.get(),
            &TagDataSetModel::onBeingProcessedChanged);
}

TagDataSet::~TagDataSet() = default;

void TagDataSet::addTagDataBatches(const std::vector<QVector<TagData>> &batches)
{
    for (const QVector<TagData> &batch : batches)
        addTagData(batch);
}

// The caller provides room for count values: first 100 and count 3 fill out[0] to out[2] from
// indexes 100 to 102.
void TagDataSet::copyTimestamps(Types::TimestampIdxType first, quint32 count, quint64 *out) const
{
    for (quint32 i = 0; i < count; ++i)
        out[i] = timestamp(first + i);
}

void TagDataSet::copySamples(Types::TagIdxType tag, Types::TimestampIdxType first, quint32 count,
                             float *out) const
{
    for (quint32 i = 0; i < count; ++i)
        out[i] = sampleValue(first + i, tag);
}

void TagDataSet::setIndex(int index)
{
    if (index == m_index)
        return;
    const int oldIndex = m_index;
    // Stored before the signal, so slots that call index() already see the new position.
    m_index = index;
    emit indexChanged(index, oldIndex);
}

void TagDataSet::setBeingProcessed(bool beingProcessed)
{
    if (beingProcessed == m_beingProcessed)
        return;
    m_beingProcessed = beingProcessed;
    // Clearing the mark makes the sample model announce rows it held back during the load.
    emit beingProcessedChanged(Types::DataSetIdxType(m_index), beingProcessed);
}

bool TagDataSet::isErrorInhibited(TagErrorCode code) const
{
    return m_inhibitAllErrors || m_inhibitedErrorCodes.count(code) != 0;
}

void TagDataSet::setInhibitErrors(bool inhibit)
{
    // Leaves the per-code set alone, so codes inhibited singly stay inhibited after this is
    // switched off.
    m_inhibitAllErrors = inhibit;
}

void TagDataSet::setInhibitErrorsForType(TagErrorCode errorCode, bool inhibit)
{
    if (inhibit)
        m_inhibitedErrorCodes.insert(errorCode);
    else
        m_inhibitedErrorCodes.erase(errorCode);
}

} // namespace Zv::Plot

#include "moc_tagdataset.cpp"
