/*
 * Extends the line item with up to two text boxes, each with an arrow to its end of the line.
 * Everything hangs in a chain of anchors: the box on the line end, the arrow between box and line
 * end, so moving the line moves the rest. Building therefore runs from line to box to arrow, and
 * removal runs the other way. The setters pass each change to the line first and then to whichever
 * boxes and arrows exist.
 */
#include "plot/statistics/plottablestatisticitemlinetext.h"

#include "plot/markers/measuredtextitem.h"
#include "plot/statistics/statisticchartitems.h"

#include <qcustomplot.h>

#include <algorithm>

namespace Zv::Plot {

namespace {

// Mirrors an alignment horizontally: left with top becomes right with top. Both flags are read
// before either is cleared, so an alignment with both sides keeps both, and one with neither stays
// unchanged.
Qt::Alignment swappedSides(Qt::Alignment alignment)
{
    const bool left = alignment & Qt::AlignLeft;
    const bool right = alignment & Qt::AlignRight;
    alignment &= ~(Qt::AlignLeft | Qt::AlignRight);
    if (left)
        alignment |= Qt::AlignRight;
    if (right)
        alignment |= Qt::AlignLeft;
    return alignment;
}

// The anchor of the text box that faces its line end, from the box's effective offset and
// alignment; where the alignment has both left and right, left counts.
QCPItemAnchor *facingAnchor(QCPItemText &text, const QPointF &offset, Qt::Alignment alignment)
{
    // These are pixels with y growing downwards, so a positive dy puts the box below the line end
    // and its top edge faces the end. An offset of (10, -5) lies to the right and above, which
    // gives bottomLeft.
    const double dx = offset.x();
    const double dy = offset.y();
    const bool top = alignment & Qt::AlignTop;
    const bool bottom = alignment & Qt::AlignBottom;
    const bool left = alignment & Qt::AlignLeft;
    const bool right = !left && (alignment & Qt::AlignRight);
    // The offset decides first; the alignment is consulted only for a direction in which the
    // offset is zero.
    if (dx > 0) {
        if (dy > 0)
            return text.topLeft;
        if (dy < 0)
            return text.bottomLeft;
        return top ? text.topLeft : bottom ? text.bottomLeft : text.left;
    }
    if (dx < 0) {
        if (dy > 0)
            return text.topRight;
        if (dy < 0)
            return text.bottomRight;
        return top ? text.topRight : bottom ? text.bottomRight : text.right;
    }
    if (dy > 0)
        return left ? text.topLeft : right ? text.topRight : text.top;
    if (dy < 0)
        return left ? text.bottomLeft : right ? text.bottomRight : text.bottom;
    if (left)
        return top ? text.topLeft : bottom ? text.bottomLeft : text.left;
    if (right)
        return top ? text.topRight : bottom ? text.bottomRight : text.right;
    // With no offset and no side given, the box's own position is used, which then coincides with
    // the line end.
    return top ? text.top : bottom ? text.bottom : text.position;
}

} // namespace

PlottableStatisticItemLineText::PlottableStatisticItemLineText(const StatisticLineTextStyle &style,
                                                               const QPointF &start,
                                                               const QPointF &end)
    : PlottableStatisticItemLine(style.line, start, end)
    , m_textStyle(style)
{ }

PlottableStatisticItemLineText::~PlottableStatisticItemLineText()
{
    // Arrows go before the texts they are anchored to; the line itself follows in the base
    // destructor.
    for (int i = 0; i < 2; ++i) {
        removeChartItem(m_arrows[i]);
        removeChartItem(m_texts[i]);
    }
}

QCPItemText *PlottableStatisticItemLineText::text(int index) const
{
    return m_texts[index];
}

QCPItemLine *PlottableStatisticItemLineText::arrow(int index) const
{
    return m_arrows[index];
}

void PlottableStatisticItemLineText::addToPlot(Plottable &plottable)
{
    // Has to come first, because the boxes are anchored to the start and end of the line it
    // creates.
    PlottableStatisticItemLine::addToPlot(plottable);
    QCustomPlot *plot = statisticSurface(plottable);
    if (!plot || !line())
        return;
    if (m_textStyle.textFlags & StatisticLineTextStyle::showText1)
        addText(*plot, 0);
    if (m_textStyle.textFlags & StatisticLineTextStyle::showText2)
        addText(*plot, 1);
}

void PlottableStatisticItemLineText::addText(QCustomPlot &plot, int index)
{
    const StatisticLineTextStyle &s = m_textStyle;
    // The padding grows with the frame: a pen width of 3 adds 3 pixels on each side, while a width
    // of 0 still adds 1.
    const int c = std::max(1, s.line.penWidth);
    // Mirroring applies when the line runs from right to left in plot coordinates. With start x 8
    // and end x 2, an offset of (10, -5) becomes (-10, -5) and a left alignment becomes right; the
    // vertical part is untouched.
    const bool mirrored = s.mirror && start().x() > end().x();
    QPointF offset = index == 0 ? s.offset1 : s.offset2;
    Qt::Alignment alignment = Qt::Alignment(index == 0 ? s.alignment1 : s.alignment2);
    if (mirrored) {
        offset.setX(-offset.x());
        alignment = swappedSides(alignment);
    }
    QCPItemPosition *at = index == 0 ? line()->start : line()->end;

    auto *text = newMeasuredTextItem(&plot);
    // The anchor must be set before the coordinates: setParentAnchor switches the position from
    // plot coordinates to pixels relative to the anchor and resets it to zero, which would wipe
    // out an offset set earlier.
    text->position->setParentAnchor(at);
    text->position->setCoords(offset);
    text->setPositionAlignment(alignment);
    text->setTextAlignment(Qt::AlignCenter);
    text->setText(index == 0 ? s.text1 : s.text2);
    // This pen is black until setColor is called, and is shared by the box frame and the arrow.
    QPen pen(Qt::SolidLine);
    pen.setWidth(s.line.penWidth);
    text->setPen(pen);
    text->setBrush(QBrush(Qt::white));
    text->setPadding(s.padding + QMargins(c, c, c, c));

    auto *arrow = new QCPItemLine(&plot);
    // Takes the mirrored offset and alignment, not those of the style; otherwise the arrow of a
    // mirrored box would start on its far side.
    arrow->start->setParentAnchor(facingAnchor(*text, offset, alignment));
    arrow->end->setParentAnchor(at);
    arrow->setPen(pen);
    arrow->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 10));

    m_texts[index] = text;
    m_arrows[index] = arrow;
}

void PlottableStatisticItemLineText::removeFromPlot(Plottable &plottable)
{
    for (int i = 0; i < 2; ++i) {
        removeChartItem(m_arrows[i]);
        removeChartItem(m_texts[i]);
        m_arrows[i] = nullptr;
        m_texts[i] = nullptr;
    }
    PlottableStatisticItemLine::removeFromPlot(plottable);
}

void PlottableStatisticItemLineText::setLayer(QCPLayer *layer)
{
    PlottableStatisticItemLine::setLayer(layer);
    for (int i = 0; i < 2; ++i) {
        if (m_texts[i])
            m_texts[i]->setLayer(layer);
        if (m_arrows[i])
            m_arrows[i]->setLayer(layer);
    }
}

void PlottableStatisticItemLineText::setSelectable(bool selectable)
{
    PlottableStatisticItemLine::setSelectable(selectable);
    for (int i = 0; i < 2; ++i) {
        if (m_texts[i])
            m_texts[i]->setSelectable(selectable);
        if (m_arrows[i])
            m_arrows[i]->setSelectable(selectable);
    }
}

void PlottableStatisticItemLineText::setColor(const QColor &color)
{
    PlottableStatisticItemLine::setColor(color);
    for (int i = 0; i < 2; ++i) {
        if (m_texts[i]) {
            // The pen colours the frame and setColor the letters, so both are needed. The white
            // fill stays as it is.
            QPen pen = m_texts[i]->pen();
            pen.setColor(color);
            m_texts[i]->setPen(pen);
            m_texts[i]->setColor(color);
        }
        if (m_arrows[i]) {
            QPen pen = m_arrows[i]->pen();
            pen.setColor(color);
            m_arrows[i]->setPen(pen);
        }
    }
}

void PlottableStatisticItemLineText::setVisible(bool visible)
{
    PlottableStatisticItemLine::setVisible(visible);
    for (int i = 0; i < 2; ++i) {
        if (m_texts[i])
            m_texts[i]->setVisible(visible);
        if (m_arrows[i])
            m_arrows[i]->setVisible(visible);
    }
}

bool PlottableStatisticItemLineText::ownsItem(const QCPAbstractItem *item) const
{
    // Slots of texts that are not shown hold null, so a null item would otherwise match them.
    if (!item)
        return false;
    for (int i = 0; i < 2; ++i)
        if (item == m_texts[i] || item == m_arrows[i])
            return true;
    return PlottableStatisticItemLine::ownsItem(item);
}

} // namespace Zv::Plot
