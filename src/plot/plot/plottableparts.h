#pragma once

#include "plot/types/plotids.h"

#include <memory>

namespace Zv::Plot {

class MarkerOnPlottable;
class MouseMarkerOnPlottable;
class Plottable;
class StatisticItemsOnPlottable;

// What the marker and statistics layers add to every plottable: its user markers, its mouse
// marker and the manager of its statistic items. A plot hands the object its PlotParts offer
// (PlotParts::plottableParts) to its groups, which pass it to each plottable in its context.
// Each created object is wired to the plottable's slots and signals by the maker; the plottable
// owns it.
//
// This base makes nothing: plottables without the layers carry no markers. GUI thread only.
class PlottableParts
{
public:
    PlottableParts() = default;
    virtual ~PlottableParts();

    PlottableParts(const PlottableParts &) = delete;
    PlottableParts &operator=(const PlottableParts &) = delete;

    // A marker numbered `id` on the plottable; null when the plottable lacks an axis or a
    // source.
    virtual std::unique_ptr<MarkerOnPlottable> createMarker(Plottable &plottable,
                                                            Types::MarkerID id);
    // The plottable's mouse marker, fed by its mouse information; null as above.
    virtual std::unique_ptr<MouseMarkerOnPlottable> createMouseMarker(Plottable &plottable);
    virtual std::unique_ptr<StatisticItemsOnPlottable> createStatisticItems(Plottable &plottable);
};

} // namespace Zv::Plot
