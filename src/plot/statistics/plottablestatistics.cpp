#include "plot/statistics/plottablestatistics.h"

#include "plot/markers/plottablemarker.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/plottablestatisticitem.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statisticalgorithm.h"

namespace Zv::Plot {

PlottableMarker *findPlottableMarker(const Plot &plot, const UniqueMarkerID &id)
{
    // Plottables do not hold markers yet.
    Q_UNUSED(plot)
    Q_UNUSED(id)
    return nullptr;
}

PlottableDataCursor markerPosition(const Plottable &plottable, Types::MarkerID marker)
{
    Q_UNUSED(plottable)
    Q_UNUSED(marker)
    return PlottableDataCursor();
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
    if (!item || !algorithm.visualizationsActive())
        return nullptr;
    PlottableStatisticItem *taken =
            PlottableStatisticItemManager::of(plottable).updateItems(algorithm, std::move(item));
    if (taken)
        emit plottable.redrawRequested();
    return taken;
}

} // namespace Zv::Plot
