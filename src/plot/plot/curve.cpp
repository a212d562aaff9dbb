/*
 * Draws the samples of one axis source against those of another as a curve. The class stores no
 * samples: the chart asks points() through a callback, and points() combines the coordinates of
 * both sources with the number of samples released so far. That number, m_shown, is raised by
 * addData and addDataRange. Without a chart axis on both sides m_curve stays null, and the methods
 * then do nothing or return empty results.
 */
#include "plot/plot/curve.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/plot/curvechart.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/wholepixel.h"

#include <qcustomplot.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zv::Plot {

Curve::Curve(const PlottableContext &context, const Types::PlottableID &id, PlottableGroup *group,
             Axis *horizontalAxis, const UniqueSourceID &horizontalSource, Axis *verticalAxis,
             const UniqueSourceID &verticalSource, PlotLayers *layers)
    : Plottable(context, id, group, horizontalAxis, horizontalSource, verticalAxis,
                verticalSource, layers)
{
    QCPAxis *keyAxis = horizontalAxis ? horizontalAxis->impl() : nullptr;
    QCPAxis *valueAxis = verticalAxis ? verticalAxis->impl() : nullptr;
    if (!keyAxis || !valueAxis)
        return;
    // The callback captures this, so the chart must not outlive the curve; the destructor removes
    // it. Until m_curve is assigned, points() returns a default GraphPoints.
    m_curve = createCurveChart(keyAxis, valueAxis, [this] { return points(); });
    // Selected samples are shown in several runs, which the whole-plottable mode would merge.
    m_curve->setSelectable(QCP::stMultipleDataRanges);
    m_curve->setName(name());
    m_curve->setVisible(true);
    connect(m_curve.data(), QOverload<bool>::of(&QCPAbstractPlottable::selectionChanged), this,
            &Plottable::onPlottableSelectionChanged);
    // A chart without a legend entry reports selection through the plottable alone.
    if (QCPAbstractLegendItem *item = legendItem())
        connect(item, &QCPAbstractLegendItem::selectionChanged, this,
                &Plottable::onLegendSelectionChanged);
}

Curve::~Curve()
{
    if (m_curve) {
        // Removed before the redraw request, so that the next drawing no longer calls back into
        // this object.
        FPSPlot::removeChartPlottable(m_curve);
        emit redrawRequested();
    }
}

QCPAbstractPlottable *Curve::chartPlottable() const
{
    return m_curve;
}

// No key gives a value: a curve may pass the same key several times, so a key does not determine
// one point.
bool Curve::lookupKey(double, PlottableKeyedValue &) const
{
    return false;
}

void Curve::setScatterStyle(const QCPScatterStyle &style)
{
    if (!m_curve)
        return;
    // Outside detailed mode the given style is replaced by an unfilled plus of size 2 in the pen's
    // colour.
    if (isDetailed())
        m_curve->setScatterStyle(style);
    else
        m_curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(pen().color()),
                                                 Qt::NoBrush, 2));
}

Types::PointF Curve::nearestDataPoint(double key) const
{
    return nearestCurvePoint(points(), key);
}

Types::PointF Curve::dataPointAt(int index, bool valid) const
{
    return points().at(index, valid);
}

// The count is the smallest of m_shown, the horizontal sample count and INT_MAX: 500 released with
// 300 samples present gives 300. The last bound keeps the conversion to int from overflowing.
GraphPoints Curve::points() const
{
    GraphPoints points;
    const AxisSource *horizontal = horizontalSource();
    const AxisSource *vertical = verticalSource();
    if (!m_curve || !horizontal || !vertical)
        return points;
    points.keys = horizontal->coordinates();
    points.values = vertical->coordinates();
    // Both sources are of one dataset: as many samples as it has time stamps.
    points.count = int(std::min<std::size_t>({m_shown, horizontal->sampleCount(), INT_MAX}));
    return points;
}

void Curve::computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const
{
    const Types::PointF mouse = mouseCoordinates(pos);
    MouseInfo::Pixel closestPixel;
    Types::DoubleValue lineDistance;
    Types::DoubleValue pointDistance;
    Types::PointF closest;
    bool nearLine = false;
    bool nearPoint = false;

    QVariant details;
    // selectTest returns the distance to the curve in pixels, or a negative number for no hit; a
    // missing chart is treated as no hit. Passing false tests the curve even if it is not
    // selectable.
    const double hit
            = m_curve ? m_curve->selectTest(QPointF(pos.x, pos.y), false, &details) : -1.0;
    if (hit >= 0) {
        lineDistance = Types::DoubleValue(hit, true);
        nearLine = tolerance >= hit;
        const QCPDataSelection selection = details.value<QCPDataSelection>();
        // Only a selection of exactly one sample names the nearest point; otherwise just the line
        // distance is reported.
        if (selection.dataRangeCount() == 1 && selection.dataRange(0).size() == 1) {
            closest = dataPointAt(selection.dataRange(0).begin(), true);
            // A point with no whole pixel (off the view, or not a number) is never near.
            const std::optional<QPoint> pixel
                    = closest.valid ? truncatedPixel(pixelOf(closest.x, closest.y))
                                    : std::nullopt;
            if (pixel) {
                closestPixel = MouseInfo::Pixel{pixel->x(), pixel->y(), true};
                // With the point at pixel 103, 54 and the mouse at 100, 50 the distance is 5,
                // which is near for a tolerance of 5 but not of 4.
                const double distance = std::hypot(double(pixel->x() - pos.x),
                                                   double(pixel->y() - pos.y));
                pointDistance = Types::DoubleValue(distance, true);
                nearPoint = tolerance >= distance;
            }
        }
    }

    // All fields are written even without a hit, so nothing from an earlier mouse position remains
    // in info.
    info.setClosestPixel(closestPixel);
    info.setLineDistance(lineDistance);
    info.setPointDistance(pointDistance);
    info.setClosestPoint(closest);
    info.setKeyValue(Types::PointF());
    info.setMouseCoordinates(mouse);
    info.setNearLine(nearLine);
    info.setNearPoint(nearPoint);
}

bool Curve::wantsDetailedMode() const
{
    return false;
}

// The range is ignored, since the keys of a curve need not be sorted and a key range matches no
// single run of indices. 100 points give 0 and 99; no points give 0 and -1, as does a missing
// chart.
std::pair<int, int> Curve::indexRange(const Range &) const
{
    // The last point never belongs to the selection runs.
    return {0, m_curve ? points().count - 1 : -1};
}

// The end is exclusive: 10 to 15 adds five samples and returns 5, even if some were selected
// before. simplify then joins runs that touch or overlap.
int Curve::addSelectionRanges(int, int begin, int end, QCPDataSelection &selection)
{
    if (end <= begin)
        return 0;
    selection.addDataRange(QCPDataRange(begin, end), false);
    selection.simplify();
    return end - begin;
}

int Curve::selectedPointSize() const
{
    return 4;
}

// In QCustomPlot a scatter skip of 2 draws every third symbol.
int Curve::selectedScatterSkip() const
{
    return 2;
}

void Curve::setScatterSkip(int skip)
{
    // Negative values become 0, which draws every symbol.
    if (m_curve)
        m_curve->setScatterSkip(std::max(skip, 0));
}

// The values are ignored because points() reads them from the sources; only the count of released
// samples grows.
void Curve::addData(double, double)
{
    if (m_curve)
        ++m_shown;
}

void Curve::addDataRange(const AxisSource &, const AxisSource &, std::uint32_t first,
                         std::uint32_t count)
{
    // The maximum keeps the count from shrinking when a range repeats earlier samples: after 150,
    // a range with first 20 and count 30 leaves 150.
    if (m_curve)
        m_shown = std::max(m_shown, first + count);
}

} // namespace Zv::Plot

#include "moc_curve.cpp"
