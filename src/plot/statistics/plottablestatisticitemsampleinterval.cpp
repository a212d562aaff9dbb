/*
 * Places a hidden bracket between two data positions so that derived items have a midpoint to hang
 * on. The bracket's ends are tied to the plottable, and its centre anchor is worked out from their
 * current pixel positions, so it follows zooming and panning.
 */
#include "plot/statistics/plottablestatisticitemsampleinterval.h"

#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItemSampleInterval::PlottableStatisticItemSampleInterval(
        const StatisticIntervalData &data, const PlottableDataCursor &first,
        const PlottableDataCursor &second)
    : m_data(data)
    , m_first(first)
    , m_second(second)
{ }

PlottableStatisticItemSampleInterval::~PlottableStatisticItemSampleInterval()
{
    removeChartItem(m_bracket);
}

QCPItemBracket *PlottableStatisticItemSampleInterval::bracket() const
{
    return m_bracket;
}

void PlottableStatisticItemSampleInterval::addToPlot(Plottable &plottable)
{
    QCustomPlot *plot = statisticSurface(plottable);
    if (!plot)
        return;
    m_bracket = new QCPItemBracket(plot);
    placeOnPlottable(*m_bracket->left, plottable, QPointF(m_first.x, m_first.y));
    placeOnPlottable(*m_bracket->right, plottable, QPointF(m_second.x, m_second.y));
    // The length pushes the centre anchor away from the connecting line, so only zero puts it on
    // the midpoint: ends at pixels (100, 200) and (300, 240) give (200, 220).
    m_bracket->setLength(0);
    m_bracket->setStyle(QCPItemBracket::bsSquare);
    // A hidden item still supplies its anchors.
    m_bracket->setVisible(false);
}

void PlottableStatisticItemSampleInterval::removeFromPlot(Plottable &plottable)
{
    Q_UNUSED(plottable)
    removeChartItem(m_bracket);
    m_bracket = nullptr;
}

void PlottableStatisticItemSampleInterval::setLayer(QCPLayer *layer)
{
    if (m_bracket)
        m_bracket->setLayer(layer);
}

void PlottableStatisticItemSampleInterval::setSelectable(bool selectable)
{
    if (m_bracket)
        m_bracket->setSelectable(selectable);
}

void PlottableStatisticItemSampleInterval::setColor(const QColor &color)
{
    // The bracket only anchors the derived items and stays invisible.
    Q_UNUSED(color)
}

void PlottableStatisticItemSampleInterval::setVisible(bool visible)
{
    // Deliberately ignored: the manager sets the visibility of each item it takes, and passing it
    // on would make the bracket appear.
    Q_UNUSED(visible)
}

} // namespace Zv::Plot
