/*
 * Paints a vertical scroll bar as one plain rectangle, without calling QScrollBar's own painting.
 */
#include "plot/tables/hiddenscrollbar.h"

#include <QPainter>

namespace Zv::Plot {

HiddenScrollBar::HiddenScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{ }

HiddenScrollBar::~HiddenScrollBar() = default;

void HiddenScrollBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QColor background = QColor::fromRgba(backgroundRgb);
    // The outline has the fill's colour, so no frame shows.
    painter.setPen(background);
    painter.setBrush(background);
    painter.drawRect(rect());
}

} // namespace Zv::Plot

#include "moc_hiddenscrollbar.cpp"
