/*
 * Keeps the loaded datasets in one vector and announces each change of it by signals, to which its
 * table model is connected as well. Adding appends a dataset, wires its signals and makes it
 * current before the addition is announced. Removal goes one dataset at a time, with a signal
 * before and after each, and renumbers the remaining ones once at the end.
 */
#include "plot/data/tagdatasets.h"

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagstoragestatistics.h"

namespace Zv::Plot {

TagDataSets::TagDataSets(ProjectModel *projectModel, TagStorageStatistics *statistics)
    : QObject(nullptr)
    , m_projectModel(projectModel)
    , m_statistics(statistics)
    , m_dataSetsModel(std::make_unique<TagDataSetsModel>(this))
{
    // The model is connected here, before other code can connect to the list, so its row
    // notifications go out ahead of other directly connected slots.
    connect(this, &TagDataSets::aboutToRemoveDatasets, m_dataSetsModel.get(),
            &TagDataSetsModel::beginRemoveDataSets);
    connect(this, &TagDataSets::dataSetsRemoved, m_dataSetsModel.get(),
            &TagDataSetsModel::endRemoveDataSets);
    connect(this, &TagDataSets::dataSetsAdded, m_dataSetsModel.get(),
            &TagDataSetsModel::addDataSets);
}

TagDataSets::~TagDataSets()
{
    // The datasets are all still alive while the signals go out. Clearing the vector by hand then
    // destroys them ahead of the model, which as the last member would otherwise go first.
    for (const std::unique_ptr<TagDataSet> &dataSet : m_dataSets) {
        if (dataSet)
            emit dataSet->aboutToBeDeleted();
    }
    m_currentDataSet = nullptr;
    m_dataSets.clear();
}

TagDataSet *TagDataSets::dataSet(Types::DataSetIdxType index) const
{
    return index < m_dataSets.size() ? m_dataSets[index].get() : nullptr;
}

TagDataSet *TagDataSets::addDataSet(const Types::TagProduceInfo &info)
{
    const int i = size();
    auto dataSet = std::make_unique<DefaultTagDataSetImpl>(m_projectModel, i, info, m_statistics);
    TagDataSet *added = dataSet.get();
    m_dataSets.push_back(std::move(dataSet));

    connect(added, &TagDataSet::beingProcessedChanged, this,
            &TagDataSets::dataSetBeingProcessedChanged);
    connect(added, &TagDataSet::consumeError, this, &TagDataSets::consumeError);
    connect(added, &TagDataSet::indexChanged, this, &TagDataSets::datasetIndexChanged);
    connect(added, &TagDataSet::tagsAdded, m_dataSetsModel.get(), &TagDataSetsModel::addTags);
    connect(added, &TagDataSet::timestampsAdded, m_dataSetsModel.get(),
            &TagDataSetsModel::addTimestamps);

    m_currentDataSet = added;
    m_currentIndex = i;
    emit dataSetsAdded(Types::DataSetIdxType(i), Types::DataSetIdxType(i));
    return added;
}

void TagDataSets::removeDataSets(const std::set<Types::DataSetIdxType> &indices)
{
    bool removed = false;
    // Highest first, because an erase shifts only the entries behind it: for {1, 3} of five
    // datasets, 3 goes and 1 still means the same dataset. The old 0, 2 and 4 end as 0, 1 and 2.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const Types::DataSetIdxType i = *it;
        if (i >= m_dataSets.size() || !m_dataSets[i] || m_dataSets[i]->isBeingProcessed())
            continue;
        emit aboutToRemoveDatasets(i, i);
        emit m_dataSets[i]->aboutToBeDeleted();
        std::unique_ptr<TagDataSet> dataSet = std::move(m_dataSets[i]);
        // The counters show what is loaded: the dataset's counts go with it.
        if (m_statistics)
            m_statistics->removeDataSetCounts(qint32(dataSet->tagCount()),
                                              qint32(dataSet->timestampCount()),
                                              dataSet->storedValueCount());
        // No other dataset takes over: the current one stays null, with index -1, until the next
        // addDataSet().
        if (dataSet.get() == m_currentDataSet) {
            m_currentDataSet = nullptr;
            m_currentIndex = -1;
        }
        m_dataSets.erase(m_dataSets.begin() + i);
        dataSet.reset();
        removed = true;
        emit dataSetsRemoved(i, i);
    }
    if (!removed)
        return;
    int counter = 0;
    // Positions are settled only here, so during the removal signals above the datasets behind a
    // gap, and currentIndex(), can still carry old numbers.
    for (const std::unique_ptr<TagDataSet> &dataSet : m_dataSets) {
        if (!dataSet)
            continue;
        dataSet->setIndex(counter);
        if (dataSet.get() == m_currentDataSet)
            m_currentIndex = counter;
        ++counter;
    }
}

void TagDataSets::setInhibitErrors(bool inhibit)
{
    for (const std::unique_ptr<TagDataSet> &dataSet : m_dataSets) {
        if (dataSet)
            dataSet->setInhibitErrors(inhibit);
    }
}

void TagDataSets::setInhibitErrorsForType(TagErrorCode errorCode, bool inhibit)
{
    for (const std::unique_ptr<TagDataSet> &dataSet : m_dataSets) {
        if (dataSet)
            dataSet->setInhibitErrorsForType(errorCode, inhibit);
    }
}

} // namespace Zv::Plot

#include "moc_tagdatasets.cpp"
