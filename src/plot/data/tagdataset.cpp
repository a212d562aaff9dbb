#include "plot/data/tagdataset.h"

namespace Zv::Plot {

TagDataSet::TagDataSet(ProjectModel *projectModel, int index, const Types::TagProduceInfo &info,
                       TagStorageStatistics *statistics)
    : QObject(nullptr)
    , m_index(index)
    , m_statistics(statistics)
    , m_produceInfo(info)
    , m_projectModel(projectModel)
{ }

TagDataSet::~TagDataSet() = default;

void TagDataSet::setIndex(int index)
{
    if (index == m_index)
        return;
    const int oldIndex = m_index;
    m_index = index;
    emit indexChanged(index, oldIndex);
}

void TagDataSet::setBeingProcessed(bool beingProcessed)
{
    if (beingProcessed == m_beingProcessed)
        return;
    m_beingProcessed = beingProcessed;
    emit beingProcessedChanged(Types::DataSetIdxType(m_index), beingProcessed);
}

bool TagDataSet::isErrorInhibited(TagErrorCode code) const
{
    return m_inhibitAllErrors || m_inhibitedErrorCodes.count(code) != 0;
}

void TagDataSet::setInhibitErrors(bool inhibit)
{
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
