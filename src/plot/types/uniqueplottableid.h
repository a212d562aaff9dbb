#pragma once

#include "plot/types/plotids.h"
#include "plot/types/uniquesourceid.h"

namespace Zv::Plot {

// A plot: its plot group and its horizontal and vertical sources.
struct UniquePlottableID
{
    Types::PlottableGroupID groupId = 0;
    UniqueSourceID horizontal;
    UniqueSourceID vertical;

    bool operator==(const UniquePlottableID &other) const
    {
        return groupId == other.groupId && horizontal == other.horizontal
                && vertical == other.vertical;
    }
    bool operator!=(const UniquePlottableID &other) const { return !(*this == other); }
};

} // namespace Zv::Plot
