#pragma once

#include "plot/types/settingenums.h"

#include <vector>

namespace Zv::Plot {

// The order in which the keyboard focus cycles through the panels of a data view: Datasets,
// Tags, Data, View, Plots, Axes, Markers, Statistics. One list for the whole program, built
// before main runs and never changed.
const std::vector<Types::DataViewViewId> &dataViewViewOrder();

} // namespace Zv::Plot
