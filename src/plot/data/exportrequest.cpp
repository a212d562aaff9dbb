/*
 * Gathers what to export, one record per dataset. Changes to a record go through entry(), which
 * finds or creates it, so time range and tags can be set in either order: a new range replaces the
 * old one, while tags accumulate without duplicates.
 */
#include "plot/data/exportrequest.h"

#include "plot/data/tagdataset.h"

namespace Zv::Plot {

ExportRequest::Entry &ExportRequest::entry(Types::DataSetIdxType dataSetIdx)
{
    // Creates the entry when it is missing, so even addTags() with an empty set makes isEmpty()
    // false.
    Entry &result = m_entries[dataSetIdx];
    result.dataSetIdx = dataSetIdx;
    return result;
}

void ExportRequest::setTimeRange(Types::DataSetIdxType dataSetIdx, uint64_t first, uint64_t last)
{
    Entry &e = entry(dataSetIdx);
    e.hasTimeRange = true;
    e.firstTimestamp = first;
    e.lastTimestamp = last;
}

void ExportRequest::addFullTimeRange(const TagDataSet &dataSet)
{
    const quint32 count = dataSet.timestampCount();
    // Returns before entry() is reached, so no record appears; count - 1 would also wrap to
    // 4294967295 here.
    if (count == 0)
        return;
    setTimeRange(Types::DataSetIdxType(dataSet.index()), dataSet.timestamp(0),
                 dataSet.timestamp(count - 1));
}

void ExportRequest::addTags(Types::DataSetIdxType dataSetIdx,
                            const std::set<Types::TagIdxType> &tags)
{
    Entry &e = entry(dataSetIdx);
    e.tags.insert(tags.begin(), tags.end());
}

void ExportRequest::addTag(const TagDataSet &dataSet, Types::TagIdxType tag)
{
    entry(Types::DataSetIdxType(dataSet.index())).tags.insert(tag);
}

void ExportRequest::addAllTags(const TagDataSet &dataSet)
{
    const quint32 count = dataSet.tagCount();
    if (count == 0)
        return;
    Entry &e = entry(Types::DataSetIdxType(dataSet.index()));
    for (quint32 tag = 0; tag < count; ++tag)
        e.tags.insert(tag);
}

} // namespace Zv::Plot
