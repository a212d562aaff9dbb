/*
 * Connects statistic algorithms with the plottable they draw on. Markers are looked up through the
 * plot and the plottable, while registrations and new items go to the plottable's item manager. A
 * redraw is requested only when the manager accepted something, so a refused call causes no
 * repaint.
 */
#include "plot/statistics/plottablestatistics.h"

#include "plot/markers/plottablemarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/plottablestatisticitem.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statisticalgorithm.h"

namespace Zv::Plot {

namespace {

// Gives null both when the marker is missing and when the one found is not a PlottableMarker,
// because qobject_cast fails on other types.
PlottableMarker *markerOf(const Plottable &plottable, Types::MarkerID marker)
{
    MarkerOnPlottable *found = plottable.findMarker(marker);
    return found ? qobject_cast<PlottableMarker *>(&found->marker()) : nullptr;
}

} // namespace

PlottableMarker *findPlottableMarker(const Plot &plot, const UniqueMarkerID &id)
{
    const Plottable *plottable = plot.findPlottable(id.plottable.group, id.plottable.plottable);
    return plottable ? markerOf(*plottable, id.markerId) : nullptr;
}

PlottableDataCursor markerPosition(const Plottable &plottable, Types::MarkerID marker)
{
    return plottable.markerPosition(marker);
}

bool registerStatisticVisualizations(Plottable &plottable, const StatisticAlgorithm &algorithm)
{
    const bool registered = PlottableStatisticItemManager::of(plottable).registerStatistic(
            algorithm, algorithm.type(), algorithm.rangeStart(), algorithm.rangeStop());
    if (registered)
        emit plottable.redrawRequested();
    return registered;
}

PlottableStatisticItem *addStatisticItem(Plottable &plottable, const StatisticAlgorithm &algorithm,
                                         std::unique_ptr<PlottableStatisticItem> item)
{
    // On this early return the item is destroyed with the unique_ptr parameter.
    if (!item || !algorithm.visualizationsActive())
        return nullptr;
    // The item has been moved away after this call, so only the returned pointer may be used from
    // here on.
    PlottableStatisticItem *taken =
            PlottableStatisticItemManager::of(plottable).updateItems(algorithm, std::move(item));
    if (taken)
        emit plottable.redrawRequested();
    return taken;
}

} // namespace Zv::Plot
