/*
 * Draws a parametric curve whose points come from a callback at the moment they are needed, and
 * answers hit tests and range queries from the same points. Drawing and hit tests each take one
 * snapshot of the points and pass it to their helpers, so count and coordinates agree throughout.
 * Both go through the same line reduction, which turns the points into a pixel line that hugs the
 * visible rectangle. A point's parameter is its index, so searching by parameter is plain
 * arithmetic, while searches by key or value have to scan.
 */
#include "plot/plot/curvechart.h"

#include "plot/plot/chartlegendentry.h"
#include "plot/plot/graphpointsqueries.h"
#include "plot/plot/screenspanbatch.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zv::Plot {

namespace {

// The first point whose t (its index) is not below t, as the container's binary search finds
// it (0 for NaN); with expanded the one before it when there is one.
int curveFindBegin(int count, double t, bool expanded)
{
    if (count <= 0)
        return std::max(count, 0);
    // Bounding by count comes before the cast, so a huge or infinite t cannot overflow the int.
    // With 5 points, t = 2.3 gives 3, or 2 when expanded; t = 9 gives 5, or 4 when expanded.
    int begin = t > 0 ? int(std::min(std::ceil(t), double(count))) : 0;
    if (expanded && begin > 0)
        --begin;
    return begin;
}

// The first point whose t is above t, as the container's binary search finds it (count for
// NaN); with expanded the one after it when there is one.
int curveFindEnd(int count, double t, bool expanded)
{
    if (count <= 0)
        return std::max(count, 0);
    // The result is exclusive: with 5 points, t = 2.0 and t = 2.3 both give 3, or 4 when expanded.
    // NaN is sorted out first because clamp would let it through to the cast, where converting it
    // to int is undefined.
    int end = std::isnan(t) ? count : int(std::clamp(std::floor(t) + 1.0, 0.0, double(count)));
    if (expanded && end < count)
        ++end;
    return end;
}

// Overrides the accessors that would otherwise read the base class's container. Single-point
// accessors ask the source on every call, so loops over many points should take points() once and
// work on that.
class CurveChart final : public QCPCurve
{
public:
    CurveChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource source)
        : QCPCurve(keyAxis, valueAxis)
        , m_source(std::move(source))
    { }

    // The current points, with a count that is never negative; without a source function the
    // default GraphPoints is used. The other methods rely on this lower bound when they compare
    // indices with the count.
    GraphPoints points() const
    {
        GraphPoints points = m_source ? m_source() : GraphPoints();
        points.count = std::max(points.count, 0);
        return points;
    }

    // The point interface, read from the source.
    int dataCount() const override { return points().count; }
    // An index outside the points yields 0.0 instead of reading past the source; the other
    // accessors guard their index in the same way.
    double dataMainKey(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.key(index) : 0.0;
    }
    // The parameter t is not stored anywhere: it is the index itself, which keeps the sort keys
    // ascending even where the main keys jump back and forth.
    double dataSortKey(int index) const override
    {
        return index >= 0 && index < dataCount() ? double(index) : 0.0;
    }
    double dataMainValue(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.value(index) : 0.0;
    }
    // A point has no extent along the value axis, so the range has zero width.
    QCPRange dataValueRange(int index) const override
    {
        const double value = dataMainValue(index);
        return QCPRange(value, value);
    }
    QPointF dataPixelPosition(int index) const override
    {
        const GraphPoints current = points();
        if (index < 0 || index >= current.count)
            return {};
        return coordsToPixels(current.key(index), current.value(index));
    }
    int findBegin(double sortKey, bool expandedRange = true) const override
    {
        return curveFindBegin(dataCount(), sortKey, expandedRange);
    }
    int findEnd(double sortKey, bool expandedRange = true) const override
    {
        return curveFindEnd(dataCount(), sortKey, expandedRange);
    }
    QCPDataSelection selectTestRect(const QRectF &rect, bool onlySelectable) const override;
    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    void curveLines(const GraphPoints &points, const QCPDataRange &range, double penWidth,
                    QVector<QPointF> &lines) const;
    void scattersOf(const GraphPoints &points, const QCPDataRange &range, double scatterWidth,
                    QVector<QPointF> &scatters) const;
    double pointDistance(const GraphPoints &points, const QPointF &pixel, int &closest) const;
    // Points [begin, end) of a data range, bounded by the points present.
    static void bounds(const GraphPoints &points, const QCPDataRange &range, int &begin, int &end)
    {
        // Callers may pass a range that sticks out at either end: with 5 points, [-1, 6) becomes
        // [0, 5). A range wholly outside comes back empty, with begin equal to end.
        const QCPDataRange bounded = QCPDataRange(0, points.count).bounded(range);
        begin = bounded.begin();
        end = bounded.end();
    }

    // Called again for each snapshot, so the chart holds no count of its own that could fall
    // behind the source.
    GraphPointsSource m_source;
};

// The curve's line in pixels, with the segments outside the visible rectangle (region 5,
// widened by the pen) reduced to points on its border, as the plain curve builds it.
void CurveChart::curveLines(const GraphPoints &points, const QCPDataRange &range,
                            double penWidth, QVector<QPointF> &lines) const
{
    lines.clear();
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis)
        return;
    // Three quarters of the pen width, but at least one pixel: a pen of width 1 gives 1.0, a pen
    // of width 4 gives 3.0. This keeps the stroke along the reduced border outside the visible
    // rectangle.
    const double strokeMargin = qMax(qreal(1.0), qreal(penWidth * 0.75));
    // The margin is applied in pixels and converted back, which also works on a logarithmic axis.
    // pixelOrientation() is the sign of the pixel direction, so the range grows outward on
    // vertical and reversed axes too.
    const double keyMin = keyAxis->pixelToCoord(keyAxis->coordToPixel(keyAxis->range().lower)
                                                - strokeMargin * keyAxis->pixelOrientation());
    const double keyMax = keyAxis->pixelToCoord(keyAxis->coordToPixel(keyAxis->range().upper)
                                                + strokeMargin * keyAxis->pixelOrientation());
    const double valueMin = valueAxis->pixelToCoord(
            valueAxis->coordToPixel(valueAxis->range().lower)
            - strokeMargin * valueAxis->pixelOrientation());
    const double valueMax = valueAxis->pixelToCoord(
            valueAxis->coordToPixel(valueAxis->range().upper)
            + strokeMargin * valueAxis->pixelOrientation());
    int begin = 0;
    int end = 0;
    bounds(points, range, begin, end);
    // The code below reads point end - 1, so an empty range has to leave here.
    if (begin == end)
        return;
    // The walk starts as if the last point came before the first. That closes the outline for the
    // fill, and the region of the last point decides how the first one is entered.
    double previousKey = points.key(end - 1);
    double previousValue = points.value(end - 1);
    int previousRegion = getRegion(previousKey, previousValue, keyMin, valueMax, keyMax, valueMin);
    // Points that go after all others: made while handling the first point, for the virtual
    // segment between the last and the first point.
    QVector<QPointF> trailingPoints;
    for (int it = begin; it != end; ++it) {
        const double key = points.key(it);
        const double value = points.value(it);
        const int region = getRegion(key, value, keyMin, valueMax, keyMax, valueMin);
        if (region != previousRegion) {
            if (region != 5) {
                QPointF crossA;
                QPointF crossB;
                // Leaving the rectangle: the segment is cut at the border, then corner points lead
                // the outline round to the new region so that the filled area keeps its shape.
                if (previousRegion == 5) {
                    lines.append(getOptimizedPoint(region, key, value, previousKey, previousValue,
                                                   keyMin, valueMax, keyMax, valueMin));
                    lines << getOptimizedCornerPoints(previousRegion, region, previousKey,
                                                      previousValue, key, value, keyMin, valueMax,
                                                      keyMax, valueMin);
                } else if (mayTraverse(previousRegion, region)
                           && getTraverse(previousKey, previousValue, key, value, keyMin, valueMax,
                                          keyMax, valueMin, crossA, crossB)) {
                    // Both ends lie outside but the segment crosses the rectangle: crossA is where
                    // it enters and crossB where it leaves, with the corner points needed before
                    // and after.
                    QVector<QPointF> beforeTraverse;
                    QVector<QPointF> afterTraverse;
                    getTraverseCornerPoints(previousRegion, region, keyMin, valueMax, keyMax,
                                            valueMin, beforeTraverse, afterTraverse);
                    if (it != begin) {
                        lines << beforeTraverse;
                        lines.append(crossA);
                        lines.append(crossB);
                        lines << afterTraverse;
                    } else {
                        // For the virtual closing segment the crossing is split: crossB opens the
                        // line and crossA ends it. The polygon closes between them, while the open
                        // line gets no stroke from the last point to the first.
                        lines.append(crossB);
                        lines << afterTraverse;
                        trailingPoints << beforeTraverse << crossA;
                    }
                } else {
                    lines << getOptimizedCornerPoints(previousRegion, region, previousKey,
                                                      previousValue, key, value, keyMin, valueMax,
                                                      keyMax, valueMin);
                }
            } else {
                // Entering the rectangle: the border point, then this point itself.
                const QPointF optimized
                        = getOptimizedPoint(previousRegion, previousKey, previousValue, key, value,
                                            keyMin, valueMax, keyMax, valueMin);
                if (it == begin)
                    trailingPoints << optimized;
                else
                    lines.append(optimized);
                lines.append(coordsToPixels(key, value));
            }
        } else if (region == 5) {
            lines.append(coordsToPixels(key, value));
        }
        previousKey = key;
        previousValue = value;
        previousRegion = region;
    }
    lines << trailingPoints;
}

void CurveChart::scattersOf(const GraphPoints &points, const QCPDataRange &range,
                            double scatterWidth, QVector<QPointF> &scatters) const
{
    scatters.clear();
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis)
        return;
    int begin = 0;
    int end = 0;
    bounds(points, range, begin, end);
    if (begin == end)
        return;
    // A skip of 2 shows every third point, so the modulus is 3.
    const int modulo = mScatterSkip + 1;
    const bool skipping = mScatterSkip > 0;
    // The ranges widened by the scatter symbols.
    QCPRange keyRange = keyAxis->range();
    QCPRange valueRange = valueAxis->range();
    keyRange.lower = keyAxis->pixelToCoord(keyAxis->coordToPixel(keyRange.lower)
                                           - scatterWidth * keyAxis->pixelOrientation());
    keyRange.upper = keyAxis->pixelToCoord(keyAxis->coordToPixel(keyRange.upper)
                                           + scatterWidth * keyAxis->pixelOrientation());
    valueRange.lower = valueAxis->pixelToCoord(valueAxis->coordToPixel(valueRange.lower)
                                               - scatterWidth * valueAxis->pixelOrientation());
    valueRange.upper = valueAxis->pixelToCoord(valueAxis->coordToPixel(valueRange.upper)
                                               + scatterWidth * valueAxis->pixelOrientation());
    // Starts at a multiple of the modulus counted from point 0, not from the segment's start, so
    // the same points keep their symbols when a selection splits the curve differently. With
    // modulus 3 and begin 4, the first one is 6.
    int it = begin;
    while (skipping && it != end && it % modulo != 0)
        ++it;
    const bool verticalKey = keyAxis->orientation() == Qt::Vertical;
    while (it != end) {
        const double key = points.key(it);
        const double value = points.value(it);
        // A NaN key needs no check of its own, because contains() is false for it.
        if (!qIsNaN(value) && keyRange.contains(key) && valueRange.contains(value)) {
            const double keyPixel = keyAxis->coordToPixel(key);
            const double valuePixel = valueAxis->coordToPixel(value);
            // Screen x comes from the value axis when the key axis is vertical.
            scatters.append(verticalKey ? QPointF(valuePixel, keyPixel)
                                        : QPointF(keyPixel, valuePixel));
        }
        // The loop ends on equality with end, so a step must not jump over it. With modulus 3 and
        // end 8, point 6 is followed by end itself, not by 9.
        it = skipping && end - it > modulo ? it + modulo : skipping ? end : it + 1;
    }
}

// The curve's drawing, segment by segment of unselected and selected points, with the points
// read from the source.
void CurveChart::draw(QCPPainter *painter)
{
    const GraphPoints current = points();
    if (current.count == 0)
        return;
    // The graphs' spans held so far lie under the curve.
    ScreenSpanBatch::instance().flush();
    QVector<QPointF> lines;
    QVector<QPointF> scatters;
    QList<QCPDataRange> selectedSegments;
    QList<QCPDataRange> unselectedSegments;
    getDataSegments(selectedSegments, unselectedSegments);
    // Unselected segments come first, so the selected ones are painted over them; the index alone
    // then tells which kind a segment is.
    QList<QCPDataRange> allSegments = unselectedSegments;
    allSegments << selectedSegments;
    for (int i = 0; i < allSegments.size(); ++i) {
        const bool selectedSegment = i >= unselectedSegments.size();
        // The line's reduction depends on the width of the pen that draws it.
        QPen pen = mPen;
        if (selectedSegment && mSelectionDecorator)
            pen = mSelectionDecorator->pen();
        // Unselected segments reach to the bordering selected point.
        const QCPDataRange lineRange
                = selectedSegment ? allSegments.at(i) : allSegments.at(i).adjusted(-1, 1);
        // The widening by one point can reach -1 or one past the last point at the curve's ends;
        // curveLines() cuts that off.
        curveLines(current, lineRange, pen.widthF(), lines);

        applyFillAntialiasingHint(painter);
        if (selectedSegment && mSelectionDecorator)
            mSelectionDecorator->applyBrush(painter);
        else
            painter->setBrush(mBrush);
        // The fill is painted without an outline, as the polygon's closing edge and border pieces
        // would otherwise be stroked. The line follows separately as an open one.
        painter->setPen(Qt::NoPen);
        if (painter->brush().style() != Qt::NoBrush && painter->brush().color().alpha() != 0)
            painter->drawPolygon(QPolygonF(lines));

        if (mLineStyle != lsNone) {
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            drawCurveLine(painter, lines);
        }

        QCPScatterStyle scatterStyle = mScatterStyle;
        if (selectedSegment && mSelectionDecorator)
            scatterStyle = mSelectionDecorator->getFinalScatterStyle(mScatterStyle);
        if (!scatterStyle.isNone()) {
            // Symbols use the segment without the widening; otherwise a bordering selected point
            // would also get a symbol in the unselected style.
            scattersOf(current, allSegments.at(i), scatterStyle.size(), scatters);
            drawScatterPlot(painter, scatters, scatterStyle);
        }
    }
    if (mSelectionDecorator)
        mSelectionDecorator->drawDecoration(painter, selection());
}

// Distance in pixels from the position to the nearest point or piece of line, or -1 when there is
// nothing to hit. closest receives the index of the nearest point and stays at the count when none
// was determined.
double CurveChart::pointDistance(const GraphPoints &points, const QPointF &pixel,
                                 int &closest) const
{
    closest = points.count;
    if (points.count == 0)
        return -1.0;
    if (mLineStyle == lsNone && mScatterStyle.isNone())
        return -1.0;
    if (points.count == 1) {
        closest = 0;
        return QCPVector2D(coordsToPixels(points.key(0), points.value(0)) - pixel).length();
    }
    // Squared distances are compared, so a single root at the end is enough. A point with a NaN
    // coordinate never compares as smaller and is passed over.
    double minDistanceSquared = std::numeric_limits<double>::max();
    for (int i = 0; i < points.count; ++i) {
        const double distanceSquared
                = QCPVector2D(coordsToPixels(points.key(i), points.value(i)) - pixel)
                          .lengthSquared();
        if (distanceSquared < minDistanceSquared) {
            minDistanceSquared = distanceSquared;
            closest = i;
        }
    }
    // The line may pass nearer than any point; lines reduced outside the axis rectangle must not
    // answer clicks at its edge, so the reduction takes 1.2 times the tolerance as pen width.
    if (mLineStyle != lsNone) {
        // With a tolerance of 8 pixels the pen width becomes 9.6 and the margin 7.2, which puts
        // the reduced border pieces well away from the visible edge.
        QVector<QPointF> lines;
        curveLines(points, QCPDataRange(0, points.count),
                   mParentPlot->selectionTolerance() * 1.2, lines);
        for (int i = 0; i < lines.size() - 1; ++i) {
            const double distanceSquared
                    = QCPVector2D(pixel).distanceSquaredToLine(lines.at(i), lines.at(i + 1));
            // Only the distance is updated: closest still names the nearest sample, even when the
            // line between two samples is what was hit.
            if (distanceSquared < minDistanceSquared)
                minDistanceSquared = distanceSquared;
        }
    }
    return qSqrt(minDistanceSquared);
}

double CurveChart::selectTest(const QPointF &pos, bool onlySelectable, QVariant *details) const
{
    // The cheap refusals come before pointDistance(), which looks at every point and builds the
    // whole line.
    if (surfaceSkipsHitTests(*this))
        return -1;
    const GraphPoints current = points();
    if (!takesSelectTest(*this, current.count, pos, onlySelectable))
        return -1;
    int closest = current.count;
    const double result = pointDistance(current, pos, closest);
    // The hit is reported as a selection of exactly one point, the half-open range [closest,
    // closest + 1).
    if (details)
        details->setValue(QCPDataSelection(QCPDataRange(closest, closest + 1)));
    return result;
}

QCPDataSelection CurveChart::selectTestRect(const QRectF &rect, bool onlySelectable) const
{
    // The keys are in no order: every point is looked at.
    return pointsInPixelRect(*this, points(), rect, onlySelectable, false);
}

QCPRange CurveChart::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    // The keys are in no order: every point with a value counts.
    const GraphPoints current = points();
    const PointsSpan span = keySpanOfPoints(current, 0, current.count, inSignDomain);
    foundRange = span.found;
    // Without a match the returned range is just the default one; foundRange is what tells it from
    // a real result.
    return span.found ? QCPRange(span.lower, span.upper) : QCPRange();
}

QCPRange CurveChart::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange &inKeyRange) const
{
    const GraphPoints current = points();
    // A default-constructed key range stands for no restriction, so the limits passed along count
    // only when inKeyRange differs from it.
    const PointsSpan span
            = valueSpanOfPoints(current, 0, current.count, inSignDomain, inKeyRange != QCPRange(),
                                inKeyRange.lower, inKeyRange.upper);
    foundRange = span.found;
    return span.found ? QCPRange(span.lower, span.upper) : QCPRange();
}

} // namespace

QCPCurve *createCurveChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource points)
{
    QCPCurve *chart = nullptr;
    makeChartWithLegendEntry(keyAxis, [&] {
        // The source is moved into the chart, so this lambda can serve one call only. The
        // reference capture hands the pointer out under its QCPCurve type.
        chart = new CurveChart(keyAxis, valueAxis, std::move(points));
        return chart;
    });
    return chart;
}

Types::PointF nearestCurvePoint(const GraphPoints &points, double t)
{
    // The expanded search yields the point before t, leaving only its successor to compare. For t
    // = 2.6 that is 2, and 3 wins with 0.4 against 0.6; for t = 2.5 the strict comparison keeps 2.
    // Beyond the last point there is no successor and the last one stays.
    int index = curveFindBegin(points.count, t, true);
    if (index >= points.count)
        return {};
    const int next = index + 1;
    if (next < points.count && std::abs(t - double(index)) > std::abs(t - double(next)))
        index = next;
    return Types::PointF(points.key(index), points.value(index), true);
}

} // namespace Zv::Plot
