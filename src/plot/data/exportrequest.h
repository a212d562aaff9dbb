#pragma once

#include "plot/data/tagdatatypes.h"

#include <cstdint>
#include <map>
#include <set>

namespace Zv::Plot {

class TagDataSet;

// What the user asked to export: per dataset an optional time range and a set of tags. The
// export action turns each entry into one export command.
class ExportRequest
{
public:
    struct Entry
    {
        bool hasTimeRange = false;
        Types::DataSetIdxType dataSetIdx = 0;
        uint64_t firstTimestamp = 0;
        uint64_t lastTimestamp = 0;
        std::set<Types::TagIdxType> tags;
    };

    // Exports the dataset's timestamps from first to last; its tags stay.
    void setTimeRange(Types::DataSetIdxType dataSetIdx, uint64_t first, uint64_t last);
    // The dataset's whole time range; nothing for a dataset without timestamps.
    void addFullTimeRange(const TagDataSet &dataSet);
    void addTags(Types::DataSetIdxType dataSetIdx, const std::set<Types::TagIdxType> &tags);
    void addTag(const TagDataSet &dataSet, Types::TagIdxType tag);
    // Every tag of the dataset, time columns included; nothing for a dataset without tags.
    void addAllTags(const TagDataSet &dataSet);

    const std::map<Types::DataSetIdxType, Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

private:
    Entry &entry(Types::DataSetIdxType dataSetIdx);

    std::map<Types::DataSetIdxType, Entry> m_entries;
};

} // namespace Zv::Plot
