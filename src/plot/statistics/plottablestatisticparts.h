#pragma once

#include "plot/markers/plottablemarkerparts.h"

namespace Zv::Plot {

// Gives every plottable its markers (as PlottableMarkerParts does) and the manager of its
// statistic items, which the plottable owns and keeps in its colour and visibility. GUI thread
// only.
class PlottableStatisticParts : public PlottableMarkerParts
{
public:
    std::unique_ptr<StatisticItemsOnPlottable> createStatisticItems(Plottable &plottable) override;
};

} // namespace Zv::Plot
