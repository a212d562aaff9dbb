/*
 * Places and sizes widgets against their parent or the available area of a screen, and colours
 * input widgets by their validity. The window functions rest on a Qt distinction: move takes the
 * position of the frame, title bar included, while resize takes the size inside it, so the frame's
 * extra width and height are worked out first. fitOntoScreen, roomOnScreen and moveOntoScreen
 * share screenOfWindow to choose the screen, while applySavedGeometry measures against all screens
 * together. QRect's right and bottom are the last pixels inside, hence the "+ 1" where an edge
 * just outside is needed.
 */
#include "base/util/widgets/widgetgeometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace Zv::Base::Util {

void placeWithMargins(QWidget *widget, double marginXPercent, double marginYPercent)
{
    if (!widget)
        return;
    // A window that has a parent, such as a dialog, is still placed on the screen.
    const bool hasParent = widget->parentWidget() != nullptr && !widget->isWindow();
    const int fx = hasParent ? 0 : widget->frameGeometry().width() - widget->geometry().width();
    const int fy = hasParent ? 0 : widget->frameGeometry().height() - widget->geometry().height();

    QRect area;
    if (hasParent) {
        area = widget->parentWidget()->rect();
    } else {
        QScreen *screen = nullptr;
        if (widget->windowHandle())
            screen = widget->windowHandle()->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }

    const int freeWidth = area.width() - fx;
    const int freeHeight = area.height() - fy;
    // Holds both margins together. For 10 percent of 1000 free pixels mx is 200: the widget starts
    // 100 from the edge and is 800 wide. Doubling after the cast keeps it even, so halving it
    // loses nothing.
    const int mx = static_cast<int>(marginXPercent / 100.0 * freeWidth) * 2;
    const int my = static_cast<int>(marginYPercent / 100.0 * freeHeight) * 2;
    if (hasParent)
        widget->move((fx + mx) / 2, (fy + my) / 2);
    else
        widget->move(area.left() + mx / 2, area.top() + my / 2);
    widget->resize(freeWidth - mx, freeHeight - my);
}

namespace {

// The screen that shows most of a window: the one under its centre, else the one Qt gave it,
// else the primary one. A window placed partly off every screen still has one.
const QScreen *screenOfWindow(const QWidget *widget)
{
    if (const QScreen *screen = QGuiApplication::screenAt(widget->frameGeometry().center()))
        return screen;
    // The centre can lie off every screen while the top-left corner is still on one.
    if (const QScreen *screen = QGuiApplication::screenAt(widget->pos()))
        return screen;
    if (widget->windowHandle() && widget->windowHandle()->screen())
        return widget->windowHandle()->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void fitOntoScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = screenOfWindow(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    // The least size wins over the screen, so a window with a large minimum may stay bigger than
    // the area.
    const QSize room = (available.size() - frame).expandedTo(window->minimumSizeHint())
                               .expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // Read again after the resize, since the position depends on the new size.
    const QRect shown = window->frameGeometry();
    // The title bar comes first: a window taller than the area keeps its top edge on it.
    const int x = std::max(std::min(shown.left(), available.right() + 1 - shown.width()),
                           available.left());
    const int y = std::max(std::min(shown.top(), available.bottom() + 1 - shown.height()),
                           available.top());
    if (x != shown.left() || y != shown.top())
        window->move(x, y);
}

QSize roomOnScreen(const QWidget *window)
{
    if (!window)
        return {};
    const QScreen *screen = screenOfWindow(window);
    if (!screen)
        return window->size();
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize edges = frame.size() - window->size();
    // Measured from the frame's top-left corner, or from the area's edge if the corner lies before
    // it. With an area 1920 wide from 0 and the frame at 100, 1820 pixels remain, less the frame's
    // edges.
    const QSize room(available.right() + 1 - std::max(frame.left(), available.left()),
                     available.bottom() + 1 - std::max(frame.top(), available.top()));
    return (room - edges).expandedTo(window->size());
}

void moveOntoScreen(QWidget *widget, bool centre)
{
    if (!widget)
        return;
    const QScreen *screen = screenOfWindow(widget);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = widget->frameGeometry();
    int x = 0;
    int y = 0;
    if (centre) {
        // A frame larger than the area would get a start before its edge; max keeps the top-left
        // corner inside.
        x = std::max(available.left() + (available.width() - frame.width()) / 2, available.left());
        y = std::max(available.top() + (available.height() - frame.height()) / 2, available.top());
    } else {
        // Only the corner is brought in, so the rest of the window may still reach beyond the
        // area.
        x = std::clamp(frame.left(), available.left(), available.right());
        y = std::clamp(frame.top(), available.top(), available.bottom());
    }
    widget->move(x, y);
}

bool applySavedGeometry(QWidget *widget, const QPoint &position, const QSize &size)
{
    if (!widget || size.width() < 1 || size.height() < 1)
        return false;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With no screen to measure against, the stored values are applied as they are.
    if (screens.isEmpty()) {
        widget->move(position);
        widget->resize(size);
        return true;
    }
    // Outer bounds over all screens, so a window stored on a second monitor stays there as long as
    // that monitor is connected.
    int left = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const QScreen *screen : screens) {
        const QRect available = screen->availableGeometry();
        left = std::min(left, available.left());
        right = std::max(right, available.right());
        bottom = std::max(bottom, available.bottom());
    }
    int width = size.width();
    int height = size.height();
    int x = std::max(position.x(), left);
    // A position right of every screen, perhaps from a monitor since removed, goes to the middle:
    // 959 for bounds 0 to 1919. The width is checked after this, as it depends on the new x.
    if (x > right)
        x = (right + left) / 2;
    if (x + width - 1 > right)
        width = right - x;
    const int y = position.y();
    if (y + height - 1 > bottom)
        height = bottom - y;
    widget->move(x, y);
    widget->resize(width, height);
    return true;
}

void setValidityPalette(QWidget *widget, bool valid, bool marked)
{
    if (!widget)
        return;
    if (!valid) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Base, Qt::red);
        // Must follow the general setColor calls, which set the role for every colour group, the
        // disabled one included.
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(Qt::red).darker(200));
        widget->setPalette(palette);
    } else if (marked) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::green);
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(Qt::green).darker(200));
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::white);
        widget->setPalette(palette);
    } else {
        // Replaces the whole palette, which also drops colours set by an earlier call.
        widget->setPalette(QApplication::palette(widget));
    }
}

} // namespace Zv::Base::Util
