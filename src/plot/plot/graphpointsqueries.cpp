#include "plot/plot/graphpointsqueries.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/graphsampling.h"

#include <qcustomplot.h>

#include <algorithm>
#include <limits>

namespace Zv::Plot {

bool surfaceSkipsHitTests(const QCPAbstractPlottable &chart)
{
    const auto *surface = qobject_cast<const FPSPlot *>(chart.parentPlot());
    return surface && surface->skipsPlottableHitTests();
}

bool takesSelectTest(const QCPAbstractPlottable &chart, int pointCount, const QPointF &pos,
                     bool onlySelectable)
{
    if ((onlySelectable && chart.selectable() == QCP::stNone) || pointCount == 0)
        return false;
    if (!chart.keyAxis() || !chart.valueAxis())
        return false;
    return chart.keyAxis()->axisRect()->rect().contains(pos.toPoint())
            || chart.parentPlot()->interactions().testFlag(QCP::iSelectPlottablesBeyondAxisRect);
}

QCPDataSelection pointsInPixelRect(const QCPAbstractPlottable &chart, const GraphPoints &points,
                                   const QRectF &rect, bool onlySelectable, bool sortedKeys)
{
    QCPDataSelection result;
    if ((onlySelectable && chart.selectable() == QCP::stNone) || points.count == 0)
        return result;
    if (!chart.keyAxis() || !chart.valueAxis())
        return result;
    double key1 = 0.0;
    double value1 = 0.0;
    double key2 = 0.0;
    double value2 = 0.0;
    chart.pixelsToCoords(rect.topLeft(), key1, value1);
    chart.pixelsToCoords(rect.bottomRight(), key2, value2);
    const QCPRange keyRange(key1, key2);
    const QCPRange valueRange(value1, value2);
    const int begin = sortedKeys ? points.findBegin(keyRange.lower, false) : 0;
    const int end = sortedKeys ? points.findEnd(keyRange.upper, false) : points.count;
    int segmentBegin = -1;
    for (int i = begin; i < end; ++i) {
        const bool inside = valueRange.contains(points.value(i)) && keyRange.contains(points.key(i));
        if (segmentBegin == -1 && inside) {
            segmentBegin = i;
        } else if (segmentBegin != -1 && !inside) {
            result.addDataRange(QCPDataRange(segmentBegin, i), false);
            segmentBegin = -1;
        }
    }
    if (segmentBegin != -1)
        result.addDataRange(QCPDataRange(segmentBegin, end), false);
    result.simplify();
    return result;
}

PointsSpan keySpanOfSortedPoints(const GraphPoints &points)
{
    const auto hasValue = [&points](int i) { return !qIsNaN(points.value(i)); };
    int first = 0;
    while (first < points.count && !hasValue(first))
        ++first;
    int last = points.count - 1;
    while (last >= first && !hasValue(last))
        --last;
    PointsSpan span;
    if (first <= last)
        span = {points.key(first), points.key(last), true};
    return span;
}

// The point of begin .. end - 1 nearest the pixel, the first of equally near ones, as a walk over
// every point finds it. Dense points are walked by blocks of the summary: a block whose pixel
// rectangle (its first and last key, its lowest and highest value) lies farther than a distance
// already reached cannot hold the nearest point and is passed over. The bound to beat starts
// with the points around the pixel's own key, so that few blocks are walked point by point.
void closestPointOf(const QCPAbstractPlottable &chart, const GraphPoints &points,
                    const ValueSummary *summary, const QPointF &pixel, int begin, int end,
                    double &minDistanceSquared, int &closest)
{
    const auto distanceAt = [&](int i) {
        return QCPVector2D(chart.coordsToPixels(points.key(i), points.value(i)) - pixel)
                .lengthSquared();
    };
    if (!summary) {
        for (int i = begin; i < end; ++i) {
            const double distanceSquared = distanceAt(i);
            if (distanceSquared < minDistanceSquared) {
                minDistanceSquared = distanceSquared;
                closest = i;
            }
        }
        return;
    }
    constexpr int block = int(ValueSummary::fineBlock);
    // A distance reached by some point: the block around the pixel's key.
    double keyAtPixel = 0.0;
    double unused = 0.0;
    chart.pixelsToCoords(pixel, keyAtPixel, unused);
    const int middle = std::clamp(points.findBegin(keyAtPixel, false), begin, end - 1);
    double bound = std::numeric_limits<double>::max();
    for (int i = std::max(begin, middle - block / 2); i < std::min(end, middle + block / 2); ++i)
        bound = std::min(bound, distanceAt(i));
    // Rounding may put a point's pixel a little outside its block's rectangle; a block is passed
    // over only when it lies clearly farther.
    const auto clearlyFarther = [&](double lowest) {
        return lowest * (1.0 - 1e-9) - 1e-6 > std::min(bound, minDistanceSquared);
    };
    const auto gap = [](double p, double a, double b) {
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        return p < low ? low - p : p > high ? p - high : 0.0;
    };
    // Whether the block of `size` points from i on, with the values' span, lies clearly
    // farther than the distance to beat (or holds no number at all).
    const auto passedOver = [&](int i, int size, const FloatSpan &span) {
        if (!(span.lowest <= span.highest))
            return true;
        const QPointF corner1 = chart.coordsToPixels(points.key(i), double(span.lowest));
        const QPointF corner2
                = chart.coordsToPixels(points.key(i + size - 1), double(span.highest));
        const double dx = gap(pixel.x(), corner1.x(), corner2.x());
        const double dy = gap(pixel.y(), corner1.y(), corner2.y());
        return clearlyFarther(dx * dx + dy * dy);
    };
    const int covered = int(std::min(summary->covered(), std::size_t(points.count)));
    int i = begin;
    while (i < end) {
        // The largest block of the summary that starts here and fits, then smaller ones.
        bool skipped = false;
        for (std::size_t level = ValueSummary::levels; level-- > 0 && !skipped;) {
            const int size = int(ValueSummary::blockSize(level));
            if (i % size == 0 && i + size <= end && i + size <= covered
                && passedOver(i, size, summary->levelSpan(level, std::size_t(i / size)))) {
                i += size;
                skipped = true;
            }
        }
        if (skipped)
            continue;
        const double distanceSquared = distanceAt(i);
        if (distanceSquared < minDistanceSquared) {
            minDistanceSquared = distanceSquared;
            closest = i;
        }
        ++i;
    }
}

} // namespace Zv::Plot
