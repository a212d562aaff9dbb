/*
 * Paints a small framed swatch in the colour of a brush, or in grey when the brush has no style.
 * Setting an equal brush causes no repaint.
 */
#include "plot/richtext/richtextcolorindicator.h"

#include <QPainter>

namespace Zv::Plot {

namespace {

const QColor &frameColor()
{
    static const QColor color(QStringLiteral("#ababab"));
    return color;
}

const QColor &emptyColor()
{
    static const QColor color(QStringLiteral("#e1e1e1"));
    return color;
}

} // namespace

RichTextColorIndicator::RichTextColorIndicator(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(8, 8);
}

void RichTextColorIndicator::setBrush(const QBrush &brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    update();
}

void RichTextColorIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(frameColor());
    // Painting changes a copy, so the stored brush keeps its style; a patterned brush shows as its
    // plain colour.
    QBrush fill(m_brush);
    fill.setColor(m_brush.style() != Qt::NoBrush ? m_brush.color() : emptyColor());
    fill.setStyle(Qt::SolidPattern);
    painter.setBrush(fill);
    // The outline reaches one pixel beyond the rectangle's right and bottom: in an 8 by 8 widget
    // it covers columns 1 to 7 and rows 1 to 6.
    QRect area = rect();
    area.setLeft(area.left() + 1);
    area.setTop(area.top() + 1);
    area.setRight(area.right() - 1);
    area.setBottom(area.bottom() - 2);
    painter.drawRect(area);
}

} // namespace Zv::Plot
