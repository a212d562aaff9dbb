#pragma once

#include "plot/types/plotids.h"
#include "plot/types/uniqueplottableid.h"

namespace Zv::Plot {

// A marker on a plot: the plottable (group and sources) and the marker's own identifier.
struct UniqueMarkerID
{
    UniquePlottableID plottable;
    Types::MarkerID markerId = 0;

    bool operator==(const UniqueMarkerID &other) const
    {
        return plottable == other.plottable && markerId == other.markerId;
    }
    bool operator!=(const UniqueMarkerID &other) const { return !(*this == other); }
};

} // namespace Zv::Plot
