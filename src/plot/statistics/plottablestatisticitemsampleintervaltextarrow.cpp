/*
 * Adds up to two labels with arrows around the interval text of the base class. addToPlot builds
 * the text first, then hangs each label on the text's position and stretches an arrow between the
 * two, so everything follows when the text moves. Index 0 is label 1 above the text and index 1 is
 * label 2 below it. A slot whose flag is off stays null, which is why the setters test each
 * pointer; every setter passes its call to the base class and then repeats it for both slots.
 */
#include "plot/statistics/plottablestatisticitemsampleintervaltextarrow.h"

#include "plot/markers/measuredtextitem.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItemSampleIntervalTextArrow::PlottableStatisticItemSampleIntervalTextArrow(
        const StatisticIntervalData &data, const PlottableDataCursor &first,
        const PlottableDataCursor &second, const QString &label1, const QString &label2,
        qint32 labelFlags)
    : PlottableStatisticItemSampleIntervalText(data, first, second)
    , m_labels{label1, label2}
    , m_labelFlags(labelFlags)
{ }

PlottableStatisticItemSampleIntervalTextArrow::~PlottableStatisticItemSampleIntervalTextArrow()
{
    // This body runs before the base destructor, so labels and arrows go before the text they are
    // anchored to.
    for (int i = 0; i < 2; ++i) {
        removeChartItem(m_arrows[i]);
        removeChartItem(m_labelItems[i]);
    }
}

// The index must be 0 or 1 and is not checked; the result is null for a label that is switched off
// or not on the plot.
QCPItemText *PlottableStatisticItemSampleIntervalTextArrow::label(int index) const
{
    return m_labelItems[index];
}

QCPItemLine *PlottableStatisticItemSampleIntervalTextArrow::arrow(int index) const
{
    return m_arrows[index];
}

void PlottableStatisticItemSampleIntervalTextArrow::addToPlot(Plottable &plottable)
{
    PlottableStatisticItemSampleIntervalText::addToPlot(plottable);
    QCustomPlot *plot = statisticSurface(plottable);
    // Without the text there is nothing to anchor to, so no label is made either.
    if (!plot || !text())
        return;
    for (int i = 0; i < 2; ++i) {
        // With flags 0x2 the first round is skipped and only the lower label and its arrow are
        // made.
        if (!(m_labelFlags & (i == 0 ? showLabel1 : showLabel2)))
            continue;
        auto *label = newMeasuredTextItem(plot);
        label->position->setParentAnchor(text()->position);
        // Pixel y grows downwards, so -30 lies above the text and 30 below it.
        label->position->setCoords(0, i == 0 ? -30 : 30);
        label->setText(m_labels[i].isEmpty() ? QStringLiteral(" ? ") : m_labels[i]);
        label->setColor(plottable.color());
        label->setBrush(QBrush(Qt::white));
        // One pen of width 2 serves both the label's border and the arrow made further down.
        QPen pen(plottable.color());
        pen.setWidth(2);
        label->setPen(pen);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(8);
        label->setFont(font);
        label->setPadding(QMargins(2, 1, 2, 1));

        auto *arrow = new QCPItemLine(plot);
        // The arrow spans the gap between the facing edges: from the bottom of the upper label to
        // the top of the text, or from the top of the lower label to the bottom of the text.
        arrow->start->setParentAnchor(i == 0 ? label->bottom : label->top);
        arrow->end->setParentAnchor(i == 0 ? text()->top : text()->bottom);
        arrow->setPen(pen);
        // The head sits at the line's end position, which is the one on the text.
        arrow->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 10));
        m_labelItems[i] = label;
        m_arrows[i] = arrow;
    }
}

void PlottableStatisticItemSampleIntervalTextArrow::removeFromPlot(Plottable &plottable)
{
    // Takes down in the reverse order of addToPlot: arrows, labels, then the text through the base
    // class.
    for (int i = 0; i < 2; ++i) {
        removeChartItem(m_arrows[i]);
        removeChartItem(m_labelItems[i]);
        m_arrows[i] = nullptr;
        m_labelItems[i] = nullptr;
    }
    PlottableStatisticItemSampleIntervalText::removeFromPlot(plottable);
}

void PlottableStatisticItemSampleIntervalTextArrow::setLayer(QCPLayer *layer)
{
    PlottableStatisticItemSampleIntervalText::setLayer(layer);
    for (int i = 0; i < 2; ++i) {
        if (m_labelItems[i])
            m_labelItems[i]->setLayer(layer);
        if (m_arrows[i])
            m_arrows[i]->setLayer(layer);
    }
}

void PlottableStatisticItemSampleIntervalTextArrow::setSelectable(bool selectable)
{
    PlottableStatisticItemSampleIntervalText::setSelectable(selectable);
    for (int i = 0; i < 2; ++i) {
        if (m_labelItems[i])
            m_labelItems[i]->setSelectable(selectable);
        if (m_arrows[i])
            m_arrows[i]->setSelectable(selectable);
    }
}

void PlottableStatisticItemSampleIntervalTextArrow::setColor(const QColor &color)
{
    PlottableStatisticItemSampleIntervalText::setColor(color);
    for (int i = 0; i < 2; ++i) {
        if (m_labelItems[i]) {
            // Recolouring a copy of the current pen keeps its width of 2.
            QPen pen = m_labelItems[i]->pen();
            pen.setColor(color);
            m_labelItems[i]->setPen(pen);
            m_labelItems[i]->setColor(color);
        }
        if (m_arrows[i]) {
            QPen pen = m_arrows[i]->pen();
            pen.setColor(color);
            m_arrows[i]->setPen(pen);
        }
    }
}

void PlottableStatisticItemSampleIntervalTextArrow::setVisible(bool visible)
{
    PlottableStatisticItemSampleIntervalText::setVisible(visible);
    for (int i = 0; i < 2; ++i) {
        if (m_labelItems[i])
            m_labelItems[i]->setVisible(visible);
        if (m_arrows[i])
            m_arrows[i]->setVisible(visible);
    }
}

bool PlottableStatisticItemSampleIntervalTextArrow::ownsItem(const QCPAbstractItem *item) const
{
    // An empty slot holds null, so a null item would otherwise count as owned.
    if (!item)
        return false;
    for (int i = 0; i < 2; ++i)
        if (item == m_labelItems[i] || item == m_arrows[i])
            return true;
    return PlottableStatisticItemSampleIntervalText::ownsItem(item);
}

} // namespace Zv::Plot
