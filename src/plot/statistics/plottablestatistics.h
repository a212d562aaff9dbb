#pragma once

#include "plot/plot/plottabledatacursor.h"
#include "plot/types/plotids.h"
#include "plot/types/uniquemarkerid.h"

#include <memory>

namespace Zv::Plot {

class Plot;
class Plottable;
class PlottableMarker;
class PlottableStatisticItem;
class StatisticAlgorithm;

// Where the statistics meet a plottable: its markers and its statistic item manager.

// The plottable marker of the identifier on the plot; null when its group, plottable or marker
// is missing.
PlottableMarker *findPlottableMarker(const Plot &plot, const UniqueMarkerID &id);

// A cursor on the plottable at the x of its marker, placed by seek; invalid and without
// plottable when the plottable has no such marker.
PlottableDataCursor markerPosition(const Plottable &plottable, Types::MarkerID marker);

// Registers the algorithm's statistic (its type and range) with the plottable's statistic item
// manager; true when the algorithm may draw now, and then the plottable asks for a redraw.
bool registerStatisticVisualizations(Plottable &plottable, const StatisticAlgorithm &algorithm);

// Hands an item of the algorithm to the plottable's statistic item manager while the
// algorithm's visualisations are active; the plottable asks for a redraw when the manager took
// it. An item nobody takes is deleted. Returns the item taken, or null.
PlottableStatisticItem *addStatisticItem(Plottable &plottable, const StatisticAlgorithm &algorithm,
                                         std::unique_ptr<PlottableStatisticItem> item);

} // namespace Zv::Plot
