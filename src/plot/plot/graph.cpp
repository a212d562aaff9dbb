/*
 * Ties a QCustomPlot graph to two axis sources without copying samples. The chart calls back into
 * points() whenever it needs data, and points() pairs the sources' columns and limits them to the
 * number of samples fed so far. Feeding therefore only raises that count, and the samples
 * themselves must already be in the sources. Mouse queries take another path: they ask the sources
 * for the value at a key, then measure in whole pixels how far the mouse is from the nearest
 * sample and from the line.
 */
#include "plot/plot/graph.h"

#include "plot/axes/axis.h"
#include "plot/axes/axiskeyedvalue.h"
#include "plot/axes/axissource.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graphchart.h"
#include "plot/plot/mousegeometry.h"
#include "plot/plot/plottabledata.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/plot/wholepixel.h"

#include <qcustomplot.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zv::Plot {

namespace {

// The whole pixel a position lies in, held as doubles: a position off the view, or one that is
// not a number, stays what it is instead of becoming an int.
QPointF truncated(const QPointF &pixel)
{
    // Truncation goes toward zero, so 103.7 becomes 103, while 0.5 and -0.5 both land on pixel 0.
    return QPointF(std::trunc(pixel.x()), std::trunc(pixel.y()));
}

} // namespace

Graph::Graph(const PlottableContext &context, const Types::PlottableID &id, PlottableGroup *group,
             Axis *horizontalAxis, const UniqueSourceID &horizontalSource, Axis *verticalAxis,
             const UniqueSourceID &verticalSource, PlotLayers *layers)
    : Plottable(context, id, group, horizontalAxis, horizontalSource, verticalAxis,
                verticalSource, layers)
{
    QCPAxis *keyAxis = horizontalAxis ? horizontalAxis->impl() : nullptr;
    QCPAxis *valueAxis = verticalAxis ? verticalAxis->impl() : nullptr;
    // Without both chart axes m_graph stays null for good, which is why the methods that use the
    // chart test it first.
    if (!keyAxis || !valueAxis)
        return;
    // The callback captures this, so the chart must not read points after the Graph is gone; the
    // destructor removes it. Until this assignment completes m_graph is null and points() returns
    // an empty set.
    m_graph = createGraphChart(keyAxis, valueAxis, [this] { return points(); });
    // Selected samples are shown in several runs, which the whole-plottable mode would merge.
    m_graph->setSelectable(QCP::stMultipleDataRanges);
    m_graph->setName(name());
    m_graph->setVisible(true);
    // QCustomPlot overloads this signal for a bool and for a data selection, so the bool form has
    // to be picked explicitly.
    connect(m_graph.data(), QOverload<bool>::of(&QCPAbstractPlottable::selectionChanged), this,
            &Plottable::onPlottableSelectionChanged);
    if (QCPAbstractLegendItem *item = legendItem())
        connect(item, &QCPAbstractLegendItem::selectionChanged, this,
                &Plottable::onLegendSelectionChanged);
}

Graph::~Graph()
{
    // The QPointer is null if the chart object was destroyed earlier, and then there is nothing to
    // remove or redraw.
    if (m_graph) {
        FPSPlot::removeChartPlottable(m_graph);
        emit redrawRequested();
    }
}

QCPAbstractPlottable *Graph::chartPlottable() const
{
    return m_graph;
}

// Asks the sources directly, so the answer is not limited to the samples fed to the chart. On
// false, out may already be partly written and must be ignored. On true, index is set only for an
// exact hit, and the two neighbouring samples only for an interpolated one.
bool Graph::lookupKey(double key, PlottableKeyedValue &out) const
{
    const AxisSource *horizontal = horizontalSource();
    const AxisSource *vertical = verticalSource();
    if (!horizontal || !vertical)
        return false;
    AxisKeyedValue found;
    if (!vertical->valueAtKey(*horizontal, key, found))
        return false;
    if (!found.key.valid || !found.value.valid)
        return false;
    out.key = found.key.value;
    out.value = found.value.value;
    out.interpolated = found.interpolated;
    if (found.interpolated) {
        if (!found.key0.valid || !found.value0.valid || !found.key1.valid || !found.value1.valid)
            return false;
        out.key0 = found.key0.value;
        out.value0 = found.value0.value;
        out.key1 = found.key1.value;
        out.value1 = found.value1.value;
    } else {
        out.index = found.index;
    }
    return true;
}

void Graph::setScatterStyle(const QCPScatterStyle &style)
{
    if (m_graph)
        m_graph->setScatterStyle(style);
}

Types::PointF Graph::nearestDataPoint(double key) const
{
    return points().nearest(key);
}

Types::PointF Graph::dataPointAt(int index, bool valid) const
{
    return points().at(index, valid);
}

GraphPoints Graph::points() const
{
    GraphPoints points;
    const AxisSource *horizontal = horizontalSource();
    const AxisSource *vertical = verticalSource();
    if (!m_graph || !horizontal || !vertical)
        return points;
    points.keys = horizontal->coordinates();
    points.values = vertical->coordinates();
    // The smallest limit wins: with 500 samples fed but 300 keys stored, 300 points are shown.
    // INT_MAX keeps the conversion to int from overflowing.
    points.count = int(std::min<std::size_t>({m_shown, points.keys.stored(), INT_MAX}));
    return points;
}

// Keeps two results apart: keyValue is the graph's value at the looked-up key, possibly
// interpolated, while closest is a real sample. Between samples at keys 10 and 20, a mouse at key
// 13 gets an interpolated keyValue but a closest point at 10 or 20.
void Graph::computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const
{
    const Types::PointF mouse = mouseCoordinates(pos);
    const double u = mouse.x;

    PlottableKeyedValue keyed;
    bool found = lookupKey(u, keyed);
    Types::PointF keyValue;
    Types::PointF closest;
    if (found) {
        keyValue = Types::PointF(keyed.key, keyed.value, true);
        if (!keyed.interpolated)
            closest = Types::PointF(keyed.key, keyed.value, true);
        else if (laterSampleIsNearer(u, keyed.key0, keyed.key1))
            closest = Types::PointF(keyed.key1, keyed.value1, true);
        else
            closest = Types::PointF(keyed.key0, keyed.value0, true);
    } else if (const AxisSource *horizontal = horizontalSource()) {
        // Beside the data: the sample at the nearer end.
        const Range data = horizontal->dataRange();
        // With data from 10 to 20, a mouse at 5 looks up 10 and one at 26 looks up 20. Any key not
        // below the lower end goes to the upper one.
        const double k = u < data.lower ? data.lower : data.upper;
        found = lookupKey(k, keyed);
        if (found) {
            keyValue = Types::PointF(keyed.key, keyed.value, true);
            closest = Types::PointF(k, keyed.value, true);
        }
    }

    if (!found) {
        info.setNothingFound();
        info.setMouseCoordinates(mouse);
        return;
    }

    // A sample whose value is not a number has no place: its distances are NaN, never near. One
    // far off the view has its distances, but no whole pixel in the record.
    const QPointF mousePixel(pos.x, pos.y);
    const QPointF closestPixel = truncated(pixelOf(closest.x, closest.y));
    // Mouse at (100, 54) and sample at (103, 50) give a distance of 5, which is near for a
    // tolerance of 5 but not of 4.
    const double pointDistance = std::hypot(closestPixel.x() - mousePixel.x(),
                                            closestPixel.y() - mousePixel.y());
    double lineDistance = pointDistance;
    // Only an interpolated hit has a segment around the mouse key. For an exact hit the line
    // distance stays the point distance.
    if (keyed.interpolated) {
        lineDistance = graphSegmentDistance(truncated(pixelOf(keyed.key0, keyed.value0)),
                                            truncated(pixelOf(keyed.key1, keyed.value1)),
                                            mousePixel, tolerance);
    }

    const std::optional<QPoint> closestWhole = truncatedPixel(closestPixel);
    info.setClosestPixel(closestWhole
                                 ? MouseInfo::Pixel{closestWhole->x(), closestWhole->y(), true}
                                 : MouseInfo::Pixel{});
    info.setLineDistance(Types::DoubleValue(lineDistance, true));
    info.setPointDistance(Types::DoubleValue(pointDistance, true));
    info.setClosestPoint(closest);
    info.setKeyValue(keyValue);
    info.setMouseCoordinates(mouse);
    // A distance that is not a number is never near.
    info.setNearLine(tolerance >= lineDistance);
    info.setNearPoint(tolerance >= pointDistance);
}

std::pair<int, int> Graph::indexRange(const Range &keyRange) const
{
    if (!m_graph || !keyRange.valid)
        return {0, 0};
    // Both searches use one snapshot of the points. Passing false leaves out the extra neighbour
    // beyond each bound that drawing asks for, and the end index is exclusive.
    const GraphPoints current = points();
    return {current.findBegin(keyRange.lower, false), current.findEnd(keyRange.upper, false)};
}

int Graph::addSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection)
{
    return addGraphSelectionRanges(depth, begin, end, selection);
}

int Graph::selectedPointSize() const
{
    return isDetailed() ? 8 : 6;
}

int Graph::selectedScatterSkip() const
{
    if (isDetailed())
        return 0;
    const Types::DoubleValue estimate = estimatedVisibleSampleCount(true);
    if (!estimate.valid)
        return 0;
    // Aims at roughly 20 marks in view: an estimate of 1000 samples gives 50 - 1 = 49 skipped
    // between marks, and anything under 40 gives 0.
    const qint64 skip = std::max<qint64>(qint64(std::trunc(estimate.value / 20.0)) - 1, 0);
    const qint64 count = horizontalSource() ? qint64(horizontalSource()->sampleCount()) : 0;
    // The cap leaves room for a mark on both the first and last sample: with 10 samples at most 8
    // are skipped. Below two samples it is negative, which setScatterSkip raises to 0.
    return int(std::min(skip, count - 2));
}

void Graph::setScatterSkip(int skip)
{
    if (m_graph)
        m_graph->setScatterSkip(std::max(skip, 0));
}

void Graph::addData(double, double)
{
    // The arguments are unused because the chart reads the sample from the sources; each call just
    // uncovers one more.
    if (m_graph)
        ++m_shown;
}

void Graph::addDataRange(const AxisSource &, const AxisSource &, std::uint32_t first,
                         std::uint32_t count)
{
    // The shown samples are a prefix, so only the furthest end counts: first 100 with count 50
    // shows samples 0 to 149. Taking the maximum means feeding a range again neither hides nor
    // double-counts samples.
    if (m_graph)
        m_shown = std::max(m_shown, first + count);
}

} // namespace Zv::Plot

#include "moc_graph.cpp"
