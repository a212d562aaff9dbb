#pragma once

#include "plot/types/id1.h"
#include "plot/types/plottableid.h"

#include <QMetaType>

#include <map>
#include <set>

namespace Zv::Plot {

// Plot groups of a plot, by identifier.
using GroupIDSet = std::set<Types::PlottableGroupID>;
// The groups meant by a plot operation.
using GroupSelection = GroupIDSet;

// The plottables within one plot group.
using PlottableIDSet = std::set<Types::PlottableID>;

// Plottables of a plot: per plot group the identifiers of the plottables meant. Passed to and
// from the plot as (selected, deselected) pairs and as the targets of plot operations.
using PlottableSelection = std::map<Types::PlottableGroupID, PlottableIDSet>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::GroupIDSet)
Q_DECLARE_METATYPE(Zv::Plot::PlottableIDSet)
Q_DECLARE_METATYPE(Zv::Plot::PlottableSelection)
