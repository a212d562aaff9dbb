#pragma once

#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

class TagDataSet;

// The result of a timestamp search: the dataset, whether a timestamp was found, and its index.
// A search that finds nothing gives (null, false, 0).
struct TimestampRef
{
    const TagDataSet *dataSet = nullptr;
    bool valid = false;
    Types::TimestampIdxType index = 0;

    constexpr TimestampRef() = default;
    constexpr TimestampRef(const TagDataSet *set, bool isValid, Types::TimestampIdxType idx)
        : dataSet(set)
        , valid(isValid)
        , index(idx)
    { }

    bool operator==(const TimestampRef &other) const
    {
        return dataSet == other.dataSet && valid == other.valid && index == other.index;
    }
    bool operator!=(const TimestampRef &other) const { return !(*this == other); }
};

} // namespace Zv::Plot
