#pragma once

#include "plot/plot/coloriteminfo.h"

#include <set>

namespace Zv::Plot {

// The targets of a colour choice or reset of the plot: plottables, and axes for axis and grid
// colours. Which of them count depends on the kind of colour.
struct ColorItemSelection
{
    std::set<ColorItemInfo::Plot> plots;
    std::set<ColorItemInfo::Axis> axes;
};

} // namespace Zv::Plot
