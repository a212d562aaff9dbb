/*
 * Answers each request for a part with null, so callers must test the result. The marker and
 * statistics headers are needed because a unique_ptr can destroy only a complete type, and the
 * class header just forward-declares them.
 */
#include "plot/plot/plottableparts.h"

#include "plot/plot/markeronplottable.h"
#include "plot/plot/statisticitemsonplottable.h"

namespace Zv::Plot {

PlottableParts::~PlottableParts() = default;

std::unique_ptr<MarkerOnPlottable> PlottableParts::createMarker(Plottable &plottable,
                                                                Types::MarkerID id)
{
    Q_UNUSED(plottable)
    Q_UNUSED(id)
    return nullptr;
}

std::unique_ptr<MouseMarkerOnPlottable> PlottableParts::createMouseMarker(Plottable &plottable)
{
    Q_UNUSED(plottable)
    return nullptr;
}

std::unique_ptr<StatisticItemsOnPlottable> PlottableParts::createStatisticItems(Plottable &plottable)
{
    Q_UNUSED(plottable)
    return nullptr;
}

} // namespace Zv::Plot
