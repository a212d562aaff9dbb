#pragma once

#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"

#include <QMetaType>

#include <map>
#include <set>

namespace Zv::Plot {

// Axes of one direction, by identifier.
using AxisIDSet = std::set<Types::AxisID>;

// Axes of a plot: per direction the identifiers of the axes meant. Passed to and from the plot
// as (selected, deselected) or (hidden, shown) pairs and as the targets of plot operations.
using AxisSelection = std::map<Types::AxisDirection, AxisIDSet>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::AxisIDSet)
Q_DECLARE_METATYPE(Zv::Plot::AxisSelection)
