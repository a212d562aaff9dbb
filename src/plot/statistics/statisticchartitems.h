#pragma once

#include "plot/statistics/statisticitemstyles.h"

#include <QPointF>

class QCPAbstractItem;
class QCPItemPosition;
class QCPLineEnding;
class QCustomPlot;

namespace Zv::Plot {

class Plottable;

// Helpers of the statistic items for their chart items.

// The plottable's drawing surface; null without plot layers.
QCustomPlot *statisticSurface(const Plottable &plottable);
// Puts the position at (key, value) in plot coordinates on the plottable's axes.
void placeOnPlottable(QCPItemPosition &position, const Plottable &plottable, const QPointF &point);
QCPLineEnding toLineEnding(const StatisticLineEnding &ending);
// Removes the chart item through its own plot; nothing when it is gone already.
void removeChartItem(QCPAbstractItem *item);

} // namespace Zv::Plot
