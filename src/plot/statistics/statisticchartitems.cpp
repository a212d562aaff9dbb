/*
 * Connects the statistic items to QCustomPlot by finding the surface, anchoring positions,
 * translating line endings and removing items.
 */
#include "plot/statistics/statisticchartitems.h"

#include "plot/axes/axis.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"

#include <qcustomplot.h>

namespace Zv::Plot {

QCustomPlot *statisticSurface(const Plottable &plottable)
{
    return plottable.layers() ? &plottable.layers()->plot() : nullptr;
}

void placeOnPlottable(QCPItemPosition &position, const Plottable &plottable, const QPointF &point)
{
    position.setType(QCPItemPosition::ptPlotCoords);
    Axis *horizontal = plottable.horizontalAxis();
    Axis *vertical = plottable.verticalAxis();
    position.setAxes(horizontal ? horizontal->impl() : nullptr,
                     vertical ? vertical->impl() : nullptr);
    // Set last, because changing the position's type can recalculate its coordinates.
    position.setCoords(point);
}

QCPLineEnding toLineEnding(const StatisticLineEnding &ending)
{
    // The style is cast by number, so its values must match QCustomPlot's enum.
    return QCPLineEnding(QCPLineEnding::EndingStyle(ending.style), ending.width, ending.length,
                         ending.inverted);
}

void removeChartItem(QCPAbstractItem *item)
{
    // removeItem() deletes the item, so callers must drop their pointer.
    if (item && item->parentPlot())
        item->parentPlot()->removeItem(item);
}

} // namespace Zv::Plot
