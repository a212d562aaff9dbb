/*
 * Draws a circle around the midpoint of a sample interval. The base class supplies the hidden
 * bracket, and the ellipse is anchored to its centre, so the bracket has to be created first and
 * removed last. Layer and selectability go to both chart items, colour and visibility to the
 * ellipse alone.
 */
#include "plot/statistics/plottablestatisticitemsampleintervalcircle.h"

#include "plot/plot/plottable.h"
#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItemSampleIntervalCircle::PlottableStatisticItemSampleIntervalCircle(
        const StatisticIntervalData &data, const PlottableDataCursor &first,
        const PlottableDataCursor &second)
    : PlottableStatisticItemSampleInterval(data, first, second)
{
    // The manager therefore does not connect this item's redraw requests.
    setClickable(false);
}

PlottableStatisticItemSampleIntervalCircle::~PlottableStatisticItemSampleIntervalCircle()
{
    removeChartItem(m_ellipse);
}

QCPItemEllipse *PlottableStatisticItemSampleIntervalCircle::ellipse() const
{
    return m_ellipse;
}

void PlottableStatisticItemSampleIntervalCircle::addToPlot(Plottable &plottable)
{
    PlottableStatisticItemSampleInterval::addToPlot(plottable);
    QCustomPlot *plot = statisticSurface(plottable);
    // The bracket is missing when the base class found no plot to draw on.
    if (!plot || !bracket())
        return;
    // Serves as the radius in pixels, since coordinates relative to an anchor are pixel offsets. A
    // value of 5 gives corners at (-5, -5) and (5, 5), a circle 10 pixels wide that keeps its size
    // when the plot zooms.
    const double r = data().extra;
    m_ellipse = new QCPItemEllipse(plot);
    m_ellipse->topLeft->setParentAnchor(bracket()->center);
    m_ellipse->topLeft->setCoords(-r, -r);
    m_ellipse->bottomRight->setParentAnchor(bracket()->center);
    m_ellipse->bottomRight->setCoords(r, r);
    QPen pen = m_ellipse->pen();
    // The undarkened plottable colour applies only until setColor is called.
    pen.setColor(plottable.color());
    m_ellipse->setPen(pen);
}

void PlottableStatisticItemSampleIntervalCircle::removeFromPlot(Plottable &plottable)
{
    removeChartItem(m_ellipse);
    m_ellipse = nullptr;
    PlottableStatisticItemSampleInterval::removeFromPlot(plottable);
}

void PlottableStatisticItemSampleIntervalCircle::setLayer(QCPLayer *layer)
{
    PlottableStatisticItemSampleInterval::setLayer(layer);
    if (m_ellipse)
        m_ellipse->setLayer(layer);
}

void PlottableStatisticItemSampleIntervalCircle::setSelectable(bool selectable)
{
    PlottableStatisticItemSampleInterval::setSelectable(selectable);
    if (m_ellipse)
        m_ellipse->setSelectable(selectable);
}

void PlottableStatisticItemSampleIntervalCircle::setColor(const QColor &color)
{
    if (!m_ellipse)
        return;
    QPen pen = m_ellipse->pen();
    pen.setColor(color);
    m_ellipse->setPen(pen);
}

void PlottableStatisticItemSampleIntervalCircle::setVisible(bool visible)
{
    // The base method is left out because it ignores the value to keep the bracket hidden.
    if (m_ellipse)
        m_ellipse->setVisible(visible);
}

bool PlottableStatisticItemSampleIntervalCircle::ownsItem(const QCPAbstractItem *item) const
{
    // The bracket is not reported as owned, only the visible ellipse.
    return item && item == m_ellipse;
}

} // namespace Zv::Plot
