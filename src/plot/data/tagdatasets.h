#pragma once

#include "base/util/instance.h"
#include "plot/data/tagdatatypes.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/tagproduceinfo.h"

#include <QObject>

#include <memory>
#include <set>
#include <vector>

namespace Zv::Plot {

class ProjectModel;
class TagDataSet;
class TagDataSetsModel;
class TagStorageStatistics;

// The ordered list of loaded datasets. A dataset's index is its position; removals renumber
// the datasets behind them. The newest dataset is the current one, into which loads consume.
class TagDataSets : public QObject, public Base::Util::InstanceOf<TagDataSets>
{
    Q_OBJECT

public:
    TagDataSets(ProjectModel *projectModel, TagStorageStatistics *statistics);
    ~TagDataSets() override;

    int size() const { return int(m_dataSets.size()); }
    // The dataset at index; null when index is not below size().
    TagDataSet *dataSet(Types::DataSetIdxType index) const;

    // Creates a new, empty dataset at the end and makes it the current one.
    TagDataSet *addDataSet(const Types::TagProduceInfo &info);
    // Removes the given datasets, highest index first; skips indices past the end and datasets
    // still being processed.
    void removeDataSets(const std::set<Types::DataSetIdxType> &indices);

    TagDataSet *currentDataSet() const { return m_currentDataSet; }
    int currentIndex() const { return m_currentIndex; }
    quint32 postProcessingPosition() const { return m_postProcessingPosition; }
    void setPostProcessingPosition(quint32 position) { m_postProcessingPosition = position; }

    ProjectModel *projectModel() const { return m_projectModel; }
    TagStorageStatistics *statistics() const { return m_statistics; }
    // One row per dataset; lives as long as the list.
    TagDataSetsModel *dataSetsModel() const { return m_dataSetsModel.get(); }

public slots:
    void setInhibitErrors(bool inhibit);
    void setInhibitErrorsForType(Zv::Plot::TagErrorCode errorCode, bool inhibit);

signals:
    void dataSetsAdded(Zv::Plot::Types::DataSetIdxType first, Zv::Plot::Types::DataSetIdxType last);
    void aboutToRemoveDatasets(Zv::Plot::Types::DataSetIdxType first,
                               Zv::Plot::Types::DataSetIdxType last);
    void dataSetsRemoved(Zv::Plot::Types::DataSetIdxType first,
                         Zv::Plot::Types::DataSetIdxType last);
    void dataSetBeingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetId,
                                      bool beingProcessed);
    void consumeError(const Zv::Plot::TagError &error);
    void datasetIndexChanged(int index, int oldIndex);

private:
    ProjectModel *m_projectModel;
    TagStorageStatistics *m_statistics;
    std::vector<std::unique_ptr<TagDataSet>> m_dataSets;
    TagDataSet *m_currentDataSet = nullptr;
    int m_currentIndex = -1;
    quint32 m_postProcessingPosition = 0;
    std::unique_ptr<TagDataSetsModel> m_dataSetsModel;
};

} // namespace Zv::Plot
