/*
 * Draws a line without ends through two given points, as a single chart item. That item exists
 * only between addToPlot() and removeFromPlot(); outside this span m_line is null and the setters
 * do nothing, so a colour, layer or visibility set while detached is not kept for a later attach.
 */
#include "plot/statistics/plottablestatisticiteminfiniteline.h"

#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItemInfiniteLine::PlottableStatisticItemInfiniteLine(qint32 penStyle,
                                                                       qint32 penWidth,
                                                                       const QPointF &point1,
                                                                       const QPointF &point2)
    : m_penStyle(penStyle)
    , m_penWidth(penWidth)
    , m_point1(point1)
    , m_point2(point2)
{ }

PlottableStatisticItemInfiniteLine::~PlottableStatisticItemInfiniteLine()
{
    // Covers destruction while still attached, since the base destructor does not call
    // removeFromPlot().
    removeChartItem(m_line);
}

QCPItemStraightLine *PlottableStatisticItemInfiniteLine::line() const
{
    return m_line;
}

void PlottableStatisticItemInfiniteLine::addToPlot(Plottable &plottable)
{
    QCustomPlot *plot = statisticSurface(plottable);
    if (!plot)
        return;
    // The constructor registers the item with the plot, which then owns it.
    m_line = new QCPItemStraightLine(plot);
    placeOnPlottable(*m_line->point1, plottable, m_point1);
    placeOnPlottable(*m_line->point2, plottable, m_point2);
    QPen pen = m_line->pen();
    // The stored number is cast unchecked, so it must be a Qt::PenStyle value, such as 2 for
    // Qt::DashLine.
    pen.setStyle(Qt::PenStyle(m_penStyle));
    pen.setWidth(m_penWidth);
    m_line->setPen(pen);
}

void PlottableStatisticItemInfiniteLine::removeFromPlot(Plottable &plottable)
{
    Q_UNUSED(plottable)
    removeChartItem(m_line);
    m_line = nullptr;
}

void PlottableStatisticItemInfiniteLine::setLayer(QCPLayer *layer)
{
    if (m_line)
        m_line->setLayer(layer);
}

void PlottableStatisticItemInfiniteLine::setSelectable(bool selectable)
{
    if (m_line)
        m_line->setSelectable(selectable);
}

void PlottableStatisticItemInfiniteLine::setColor(const QColor &color)
{
    if (!m_line)
        return;
    // Starting from the current pen keeps the style and width set in addToPlot().
    QPen pen = m_line->pen();
    pen.setColor(color);
    m_line->setPen(pen);
}

void PlottableStatisticItemInfiniteLine::setVisible(bool visible)
{
    if (m_line)
        m_line->setVisible(visible);
}

bool PlottableStatisticItemInfiniteLine::ownsItem(const QCPAbstractItem *item) const
{
    // The null test matters while detached: a null item would otherwise equal the null m_line and
    // count as owned.
    return item && item == m_line;
}

} // namespace Zv::Plot
