#pragma once

#include "plot/types/uniquemarkerid.h"

#include <QString>

namespace Zv::Plot {

class Plottable;
class StatisticAlgorithm;
struct PlottableDataCursor;

// The visualisations the algorithms draw. Each builds one item and hands it to the plottable's
// statistic item manager for the algorithm (which drops it unless the algorithm's
// visualisations are active); none does anything without a plottable. Marker keys come from
// the plottable's markers of the range, in the user's order; points are (key, value).

// A value line at v between the two markers, labelled at both ends.
void addStatisticValueLine(Plottable *plottable, const StatisticAlgorithm &algorithm,
                           const UniqueMarkerID &start, const UniqueMarkerID &stop, double v,
                           const QString &label);
// Dashed lines at centre ± i × deviation for i = 1 .. count, labelled "i<symbol>" and
// "-i<symbol>".
void addStatisticDeviationLines(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                const UniqueMarkerID &start, const UniqueMarkerID &stop,
                                double centre, double deviation, const QString &symbol,
                                int count);
// The vertical arrow from a to b's height at a's key, with the dotted box of the two points.
void addStatisticDeltaYVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                     const PlottableDataCursor &a, const PlottableDataCursor &b,
                                     double dy, const QString &text);
// The horizontal arrow from a to b's key at a's height, with the dotted box of the two points.
void addStatisticDeltaXVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                     const PlottableDataCursor &a, const PlottableDataCursor &b,
                                     const QString &text);
// The arrow from a to b inside the dotted box of the two points, labelled with the rate.
void addStatisticRateVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                   const PlottableDataCursor &a, const PlottableDataCursor &b,
                                   bool yRate, const QString &label, const QString &text);
// The trend line through (x0, y0) and (x1, y1) across the plot, with an arrow between the two
// points labelled with the value at the start and the rate at the end.
void addStatisticTrendVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                    double x0, double y0, double x1, double y1,
                                    const QString &valueText, const QString &rateText);
// Two labels on the point (x, y): "Max <label>" or "Min <label>" above it, the second text below.
void addStatisticPositionLabels(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                double x, double y, const QString &label,
                                const QString &secondText, bool maximum);

} // namespace Zv::Plot
