#pragma once

#include "plot/types/uniquemarkerid.h"

#include <QMetaType>

#include <set>

namespace Zv::Plot {

// Markers are ordered by group, then plottable (horizontal then vertical source, each dataset
// key then tag index), then number.
struct UniqueMarkerIDLess
{
    bool operator()(const UniqueMarkerID &a, const UniqueMarkerID &b) const
    {
        if (a.plottable != b.plottable)
            return a.plottable < b.plottable;
        return a.markerId < b.markerId;
    }
};

using MarkerSelection = std::set<UniqueMarkerID, UniqueMarkerIDLess>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::UniqueMarkerID)
Q_DECLARE_METATYPE(Zv::Plot::MarkerSelection)
