/*
 * Shows one statistic as a single QCPItemLine. The constructor only stores values; addToPlot
 * builds the chart item from them, and removeFromPlot or the destructor takes it away. The setters
 * act on the live chart item alone and remember nothing, so layer, colour and visibility have to
 * be set after attaching.
 */
#include "plot/statistics/plottablestatisticitemline.h"

#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItemLine::PlottableStatisticItemLine(const StatisticLineStyle &style,
                                                       const QPointF &start, const QPointF &end)
    : m_style(style)
    , m_start(start)
    , m_end(end)
{ }

PlottableStatisticItemLine::~PlottableStatisticItemLine()
{
    removeChartItem(m_line);
}

QCPItemLine *PlottableStatisticItemLine::line() const
{
    return m_line;
}

void PlottableStatisticItemLine::addToPlot(Plottable &plottable)
{
    QCustomPlot *plot = statisticSurface(plottable);
    if (!plot)
        return;
    // The plot owns the new item; m_line merely observes it.
    m_line = new QCPItemLine(plot);
    placeOnPlottable(*m_line->start, plottable, m_start);
    placeOnPlottable(*m_line->end, plottable, m_end);
    m_line->setHead(toLineEnding(m_style.head));
    m_line->setTail(toLineEnding(m_style.tail));
    QPen pen = m_line->pen();
    pen.setStyle(Qt::PenStyle(m_style.penStyle));
    pen.setWidth(m_style.penWidth);
    m_line->setPen(pen);
}

void PlottableStatisticItemLine::removeFromPlot(Plottable &plottable)
{
    Q_UNUSED(plottable)
    removeChartItem(m_line);
    m_line = nullptr;
}

void PlottableStatisticItemLine::setLayer(QCPLayer *layer)
{
    if (m_line)
        m_line->setLayer(layer);
}

void PlottableStatisticItemLine::setSelectable(bool selectable)
{
    if (m_line)
        m_line->setSelectable(selectable);
}

void PlottableStatisticItemLine::setColor(const QColor &color)
{
    if (!m_line)
        return;
    // Starting from the current pen keeps the style and width set in addToPlot.
    QPen pen = m_line->pen();
    pen.setColor(color);
    m_line->setPen(pen);
}

void PlottableStatisticItemLine::setVisible(bool visible)
{
    if (m_line)
        m_line->setVisible(visible);
}

bool PlottableStatisticItemLine::ownsItem(const QCPAbstractItem *item) const
{
    // Without the null test, a null item would match while nothing is on the plot, because m_line
    // is null then too.
    return item && item == m_line;
}

} // namespace Zv::Plot
