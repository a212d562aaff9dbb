/*
 * Draws a small map of the data range and the visible range of both directions as two rectangles,
 * grey for the data and translucent blue for the visible part. setRanges stores a direction's
 * ranges together with the union of visible and data, and rangeRect scales a range against that
 * stored union, so both rectangles share one scale. Painting only reads this state, so ranges must
 * be set before the repaint that is to show them.
 */
#include "plot/plot/plotrangebox.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// The fractions of range within bounds; the whole (0, 1) when either is invalid or empty.
std::pair<double, double> fractionsWithin(const Range &range, const Range &bounds)
{
    if (!range.valid || !bounds.valid || !(bounds.width() > 0))
        return {0.0, 1.0};
    // With bounds 0 to 10, a range of 2 to 5 gives 0.2 and 0.5. Nothing is clamped: a range
    // reaching past the bounds gives a fraction below 0 or above 1.
    return {(range.lower - bounds.lower) / bounds.width(),
            (range.upper - bounds.lower) / bounds.width()};
}

Range unionOf(const Range &a, const Range &b)
{
    // One invalid side makes the union invalid, which fractionsWithin then reads as the full span.
    if (!a.valid || !b.valid)
        return Range();
    return Range(std::min(a.lower, b.lower), std::max(a.upper, b.upper));
}

void drawBox(QPainter &painter, const QRect &rect)
{
    // An outline drawn by drawRect reaches one pen width beyond the given size, so that width is
    // taken off first. The minimum of 1 keeps a range of no width visible.
    const int penWidth = std::max(1, painter.pen().width());
    painter.drawRect(rect.left(), rect.top(), std::max(1, rect.width() - penWidth),
                     std::max(1, rect.height() - penWidth));
}

} // namespace

PlotRangeBox::PlotRangeBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(0);
    setMidLineWidth(1);
}

void PlotRangeBox::setRanges(Types::AxisDirection direction, const Range &visible,
                             const Range &data, const Range &scroll, const Range &zoom)
{
    DirectionRanges &target =
        direction == Types::AxisDirection::Horizontal ? m_horizontal : m_vertical;
    target.visible = visible;
    target.data = data;
    target.scroll = scroll;
    target.zoom = zoom;
    target.unionRange = unionOf(visible, data);
}

const PlotRangeBox::DirectionRanges &PlotRangeBox::ranges(Types::AxisDirection direction) const
{
    return direction == Types::AxisDirection::Horizontal ? m_horizontal : m_vertical;
}

QRect PlotRangeBox::innerRect() const
{
    return rect().adjusted(margin, margin, -margin, -margin);
}

QRect PlotRangeBox::rangeRect(const Range &horizontal, const Range &vertical) const
{
    const QRect inner = innerRect();
    const int x1 = inner.left();
    const int y1 = inner.top();
    const int x2 = inner.left() + inner.width();
    const int y2 = inner.top() + inner.height();
    const auto [a, b] = fractionsWithin(horizontal, m_horizontal.unionRange);
    const auto [c, d] = fractionsWithin(vertical, m_vertical.unionRange);
    // The lower edge rounds up and the upper edge down: 50 pixels with fractions 0.25 and 0.75
    // give offsets 13 and 37. The maximum with left stops a very narrow range from turning inside
    // out.
    const int left = x1 + static_cast<int>(std::ceil((x2 - x1) * a));
    const int right = std::max(x1 + static_cast<int>(std::floor((x2 - x1) * b)), left);
    // Pixel rows count downwards, so the upper fraction d sets the top edge.
    const int top = y2 - static_cast<int>(std::floor((y2 - y1) * d));
    const int bottom = std::max(y2 - static_cast<int>(std::ceil((y2 - y1) * c)), top);
    // QRect takes its corners as inclusive, hence the 1 taken off; the width comes out as right
    // minus left.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void PlotRangeBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(125, 125, 125));
    painter.setBrush(QColor::fromRgba(0xFFFAFAFA));
    drawBox(painter, innerRect());
    const bool horizontalShown = m_horizontal.data.valid && m_horizontal.visible.valid;
    const bool verticalShown = m_vertical.data.valid && m_vertical.visible.valid;
    if (!horizontalShown && !verticalShown)
        return;
    painter.setBrush(QColor(200, 200, 200));
    drawBox(painter, rangeRect(m_horizontal.data, m_vertical.data));
    QColor visibleColor(0, 122, 217);
    visibleColor.setAlpha(75);
    painter.setBrush(visibleColor);
    drawBox(painter, rangeRect(m_horizontal.visible, m_vertical.visible));
}

} // namespace Zv::Plot
