#pragma once

#include "plot/plot/graphpoints.h"

#include <cmath>

class QCPAbstractPlottable;
class QCPDataSelection;
class QPointF;
class QRectF;

namespace Zv::Plot {

class ValueSummary;

// What the two charts that draw from GraphPoints answer alike: the graph of a tag over time and
// the curve of one tag against another. The graph passes the points its sorted keys can reach;
// the curve, whose keys are in no order, all of them.

// Whether the chart's drawing surface is handing an event that no chart takes (a wheel step, a
// press) to what lies under the pointer (FPSPlot::skipsPlottableHitTests): the chart's hit test
// then answers at once, without reading its points.
bool surfaceSkipsHitTests(const QCPAbstractPlottable &chart);

// Whether a chart of pointCount points takes part in a selection test at pos: it is selectable
// (when only selectable charts count), has points and both axes, and pos lies in its axis
// rectangle or the plot selects beyond it.
bool takesSelectTest(const QCPAbstractPlottable &chart, int pointCount, const QPointF &pos,
                     bool onlySelectable);

// The points that lie inside a rectangle of pixels, as the chart's selection; empty when the
// chart takes no selection. With sortedKeys only the points whose keys the rectangle spans are
// looked at (found by binary search), else every point.
QCPDataSelection pointsInPixelRect(const QCPAbstractPlottable &chart, const GraphPoints &points,
                                   const QRectF &rect, bool onlySelectable, bool sortedKeys);

// The point of begin .. end - 1 nearest the pixel on the chart, the first of equally near ones,
// as a walk over every point finds it, when nearer than minDistanceSquared (squared pixels),
// which it then lowers; closest is left as it is otherwise. With the points' summary, dense
// points are walked by blocks, and a block that lies clearly farther is passed over.
void closestPointOf(const QCPAbstractPlottable &chart, const GraphPoints &points,
                    const ValueSummary *summary, const QPointF &pixel, int begin, int end,
                    double &minDistanceSquared, int &closest);

// Whether a value lies in a sign domain (QCP::SignDomain; a template so that this header needs
// no chart types).
template<typename SignDomain>
bool liesInSignDomain(double value, SignDomain domain)
{
    switch (domain) {
    case SignDomain::sdNegative:
        return value < 0;
    case SignDomain::sdPositive:
        return value > 0;
    case SignDomain::sdBoth:
        break;
    }
    return true;
}

// The lowest and highest of of(i) over the i of [begin, end) that counts(i) takes, as a chart's
// key or value range; found is false when it takes none.
struct PointsSpan
{
    double lower = 0.0;
    double upper = 0.0;
    bool found = false;
};

template<typename Of, typename Counts>
PointsSpan spanOfPoints(int begin, int end, Of of, Counts counts)
{
    PointsSpan span;
    for (int i = begin; i < end; ++i) {
        if (!counts(i))
            continue;
        const double x = of(i);
        if (!span.found) {
            span.lower = x;
            span.upper = x;
            span.found = true;
            continue;
        }
        if (x < span.lower)
            span.lower = x;
        if (x > span.upper)
            span.upper = x;
    }
    return span;
}

// The span of the keys of the points in [begin, end) that have a value (not NaN) and whose key
// lies in the sign domain.
template<typename SignDomain>
PointsSpan keySpanOfPoints(const GraphPoints &points, int begin, int end, SignDomain domain)
{
    return spanOfPoints(
            begin, end, [&points](int i) { return points.key(i); },
            [&points, domain](int i) {
                return !std::isnan(points.value(i)) && liesInSignDomain(points.key(i), domain);
            });
}

// The span of the keys of the points that have a value, for keys that never fall: the keys of
// the first and the last such point.
PointsSpan keySpanOfSortedPoints(const GraphPoints &points);

// The span of the values of the points in [begin, end) that are numbers of the sign domain and,
// with restrictKeys, whose keys lie in [keyLower, keyUpper].
template<typename SignDomain>
PointsSpan valueSpanOfPoints(const GraphPoints &points, int begin, int end, SignDomain domain,
                             bool restrictKeys, double keyLower, double keyUpper)
{
    return spanOfPoints(
            begin, end, [&points](int i) { return points.value(i); },
            [&](int i) {
                const double key = points.key(i);
                const double value = points.value(i);
                return !(restrictKeys && (key < keyLower || key > keyUpper))
                        && !std::isnan(value) && liesInSignDomain(value, domain);
            });
}

} // namespace Zv::Plot
