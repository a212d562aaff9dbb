/*
 * Draws a small boxed text at the centre of a sample interval's bracket. addToPlot lets the base
 * class go first, then creates the text, anchors it to the bracket and fills it once through
 * intervalText; the setters afterwards change only its looks. The chart item sits in a guarded
 * pointer that is null before addToPlot has made it and again after removeFromPlot, so each setter
 * tests it before use.
 */
#include "plot/statistics/plottablestatisticitemsampleintervaltext.h"

#include "plot/axes/axissource.h"
#include "plot/markers/measuredtextitem.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

#include <cmath>

namespace Zv::Plot {

PlottableStatisticItemSampleIntervalText::PlottableStatisticItemSampleIntervalText(
        const StatisticIntervalData &data, const PlottableDataCursor &first,
        const PlottableDataCursor &second)
    : PlottableStatisticItemSampleInterval(data, first, second)
{
    setClickable(false);
}

PlottableStatisticItemSampleIntervalText::~PlottableStatisticItemSampleIntervalText()
{
    // The guarded pointer turns null by itself if the item was deleted elsewhere, so a stale
    // address cannot arrive here.
    removeChartItem(m_text);
}

QCPItemText *PlottableStatisticItemSampleIntervalText::text() const
{
    return m_text;
}

// Tests the mode bits from the lowest up and returns at the first that can be written, so mode 3
// gives the plain length. With a length of 8 ms and a first value of 10, mode 2 gives "Δ±2ms" and
// mode 4 gives "Δ-2ms". An empty result tells addToPlot to show its fallback.
QString PlottableStatisticItemSampleIntervalText::intervalText(const Plottable &plottable) const
{
    const AxisSource *horizontal = plottable.horizontalSource();
    if (!horizontal)
        return QString();
    // The absolute value makes the order of the two cursors irrelevant.
    const Types::DoubleValue length = horizontal->toRawValue(std::abs(second().x - first().x));
    if (!length.valid || !std::isfinite(length.value))
        return QString();
    const QString unit =
            horizontal->sourceType() == SourceType::time() ? QStringLiteral("ms") : QString();
    const auto number = [](double v) { return QString::number(v, 'g', 6); };
    const qint32 mode = data().extra;
    if (mode & 0x1)
        return QStringLiteral("%1%2").arg(number(length.value), unit);
    if ((mode & 0x2) && data().first.valid)
        return QStringLiteral("Δ±%1%2").arg(number(std::abs(length.value - data().first.value)), unit);
    if ((mode & 0x4) && data().first.valid)
        return QStringLiteral("Δ%1%2").arg(number(length.value - data().first.value), unit);
    return QString();
}

void PlottableStatisticItemSampleIntervalText::addToPlot(Plottable &plottable)
{
    // The base class must run first, because bracket() is tested and used as the anchor below.
    PlottableStatisticItemSampleInterval::addToPlot(plottable);
    QCustomPlot *plot = statisticSurface(plottable);
    if (!plot || !bracket())
        return;
    m_text = newMeasuredTextItem(plot);
    m_text->position->setParentAnchor(bracket()->center);
    // Set after the parent anchor, since changing the anchor resets the coordinates; they are an
    // offset from it.
    m_text->position->setCoords(0, 0);
    QString text = intervalText(plottable);
    if (text.isEmpty())
        text = QStringLiteral(" ! ");
    m_text->setText(text);
    m_text->setColor(plottable.color());
    m_text->setPen(QPen(plottable.color()));
    m_text->setBrush(QBrush(Qt::white));
    QFont font = m_text->font();
    font.setBold(false);
    font.setPointSize(8);
    m_text->setFont(font);
    m_text->setPadding(QMargins(2, 1, 2, 1));
}

void PlottableStatisticItemSampleIntervalText::removeFromPlot(Plottable &plottable)
{
    removeChartItem(m_text);
    m_text = nullptr;
    PlottableStatisticItemSampleInterval::removeFromPlot(plottable);
}

void PlottableStatisticItemSampleIntervalText::setLayer(QCPLayer *layer)
{
    PlottableStatisticItemSampleInterval::setLayer(layer);
    if (m_text)
        m_text->setLayer(layer);
}

void PlottableStatisticItemSampleIntervalText::setSelectable(bool selectable)
{
    PlottableStatisticItemSampleInterval::setSelectable(selectable);
    if (m_text)
        m_text->setSelectable(selectable);
}

// Changes border and letters alone; unlike setLayer, it does not pass the call to the base class.
void PlottableStatisticItemSampleIntervalText::setColor(const QColor &color)
{
    if (!m_text)
        return;
    QPen pen = m_text->pen();
    pen.setColor(color);
    m_text->setPen(pen);
    m_text->setColor(color);
}

void PlottableStatisticItemSampleIntervalText::setVisible(bool visible)
{
    if (m_text)
        m_text->setVisible(visible);
}

bool PlottableStatisticItemSampleIntervalText::ownsItem(const QCPAbstractItem *item) const
{
    // Without the null test, a null item would match while there is no text.
    return item && item == m_text;
}

} // namespace Zv::Plot
