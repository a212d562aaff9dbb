/*
 * Builds a plottable's statistic item holder through the manager's create and passes its ownership
 * to the caller.
 */
#include "plot/statistics/plottablestatisticparts.h"

#include "plot/statistics/plottablestatisticitemmanager.h"

namespace Zv::Plot {

std::unique_ptr<StatisticItemsOnPlottable>
PlottableStatisticParts::createStatisticItems(Plottable &plottable)
{
    return PlottableStatisticItemManager::create(plottable);
}

} // namespace Zv::Plot
