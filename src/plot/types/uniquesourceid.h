#pragma once

#include "plot/types/plotids.h"

namespace Zv::Plot {

class TagDataSet;

// One plot source: a dataset (none for an empty source) and a tag of it, or
// Types::timestampsTagIndex for the dataset's timestamps. The dataset is not owned.
struct UniqueSourceID
{
    TagDataSet *dataset = nullptr;
    quint32 tagIndex = Types::timestampsTagIndex;

    bool isEmpty() const { return dataset == nullptr; }

    bool operator==(const UniqueSourceID &other) const
    {
        return dataset == other.dataset && tagIndex == other.tagIndex;
    }
    bool operator!=(const UniqueSourceID &other) const { return !(*this == other); }
};

} // namespace Zv::Plot
