/*
 * Keeps an MDI area's sub-windows in two collections: one owns them in creation order, the other
 * maps window numbers to them. Adding a window lets its initialized signal assign the number
 * before the window is shown and announced. Its aboutToClose signal hands activation to a
 * neighbour, takes it out of QMdiArea and the number map, and announces the removal, while
 * ownership stays until releaseSubWindow. QMdiArea's activation signal and direct requests both
 * end in setCurrentSubWindow, so the current window and the activated flags change together.
 * Tiling and cascading share one placement routine, and a tiled layout is renewed on resize until
 * a window is moved, resized, shown or hidden.
 */
#include "base/app/widgets/mdiarea.h"

#include "base/app/widgets/mdiarrangement.h"
#include "base/app/widgets/mdisubwindow.h"
#include "base/util/exception.h"
#include "base/util/log.h"
#include "base/util/widgets/widgetgeometry.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace Zv::Base::App {

MdiArea::MdiArea(QWidget *parent)
    : QMdiArea(parent)
{
    setViewMode(QMdiArea::SubWindowView);
    // Goes with the sub-window view set above; setTabbedMode switches the option and the view mode
    // together.
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    setTabsClosable(true);
    setTabsMovable(true);
    setTabShape(QTabWidget::Rounded);
    connect(this, &QMdiArea::subWindowActivated, this, &MdiArea::onSubWindowActivated);
}

MdiArea::~MdiArea()
{
    // The sub-windows still owned go with the area; none of them may reach it any more.
    for (const auto &window : m_subWindows)
        window->disconnect(this);
    // Destroying a window can make QMdiArea activate another, so the slot is cut off before the
    // windows go.
    disconnect(this, &QMdiArea::subWindowActivated, this, &MdiArea::onSubWindowActivated);
    m_current = nullptr;
    m_subWindows.clear();
}

void MdiArea::addSubWindow(std::unique_ptr<MdiSubWindow> window)
{
    if (!window)
        return;
    MdiSubWindow *raw = window.get();
    // Connected before the window joins the area and before the wait below, so that its
    // initialized signal reaches registerSubWindow.
    connect(raw, &MdiSubWindow::initialized, this, &MdiArea::onSubWindowInitialized);
    connect(raw, &MdiSubWindow::aboutToClose, this, &MdiArea::onSubWindowAboutToClose);
    m_subWindows.push_back(std::move(window));
    QMdiArea::addSubWindow(raw, Qt::WindowFlags());
    raw->waitUntilInitialized();
    showSubWindow(*raw);
}

QList<MdiSubWindow *> MdiArea::subWindows() const
{
    QList<MdiSubWindow *> list;
    for (const auto &window : m_subWindows)
        list << window.get();
    return list;
}

// Hands ownership to the caller, or answers null for a window the area does not own. It drops the
// window's connections to the area and clears m_current without a signal. The number map is left
// alone: giving up the number is the work of unregisterSubWindow.
std::unique_ptr<MdiSubWindow> MdiArea::releaseSubWindow(MdiSubWindow *window)
{
    const auto it = std::find_if(m_subWindows.begin(), m_subWindows.end(),
                                 [window](const auto &owned) { return owned.get() == window; });
    if (it == m_subWindows.end())
        return nullptr;
    std::unique_ptr<MdiSubWindow> released = std::move(*it);
    m_subWindows.erase(it);
    released->disconnect(this);
    if (m_current == window)
        m_current = nullptr;
    return released;
}

void MdiArea::showSubWindow(MdiSubWindow &window)
{
    window.resizeToDefault();
    if (viewMode() == QMdiArea::TabbedView && window.isActivated())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.show();
    window.raise();
    // Emitted last, so receivers find the window already sized and shown.
    emit subWindowAdded(window);
}

void MdiArea::handleSubWindowInitialized(MdiSubWindow &window)
{
    registerSubWindow(window);
}

// Relies on sender(), so it works only as a slot called by a signal. A std::exception is logged
// here and not passed on through the signal's delivery; addSubWindow then still goes on to show
// the window.
void MdiArea::onSubWindowInitialized()
{
    if (auto *window = qobject_cast<MdiSubWindow *>(sender())) {
        try {
            handleSubWindowInitialized(*window);
        } catch (const std::exception &e) {
            Util::appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(QString::fromUtf8(e.what())));
        }
    }
}

void MdiArea::registerSubWindow(MdiSubWindow &window)
{
    const int number = firstFreeWindowNumber();
    if (window.windowNumber() != number) {
        // assignWindowNumber stores it, renews the title and emits windowNumberChanged.
        window.assignWindowNumber(number);
    }
    if (!m_numbers.emplace(number, &window).second) {
        Util::appLog().writeLogLine(
                QStringLiteral("FATAL ERROR: SubWindow: Duplicate ID: %1").arg(number));
        throw Util::DuplicateIdException(number);
    }
}

// Finds the lowest gap, relying on the map's ascending order. With 1, 2 and 4 taken, the candidate
// rises to 3 and the loop stops at 4, giving 3. An empty map gives 1.
int MdiArea::firstFreeWindowNumber() const
{
    int candidate = 1;
    for (const auto &entry : m_numbers) {
        if (entry.first == 0 || entry.first > candidate)
            break;
        if (entry.first == candidate)
            ++candidate;
    }
    return candidate;
}

// The next higher number, wrapping round to the lowest: with 1, 2 and 4, the neighbour of 2 is 4
// and that of 4 is 1. An unknown number or a lone window gives -1, for which subWindowByNumber
// finds nothing.
int MdiArea::neighbourWindowNumber(int number) const
{
    const auto it = m_numbers.find(number);
    if (it == m_numbers.end() || m_numbers.size() < 2)
        return -1;
    const auto next = std::next(it);
    return next == m_numbers.end() ? m_numbers.begin()->first : next->first;
}

MdiSubWindow *MdiArea::subWindowByNumber(int number) const
{
    const auto it = m_numbers.find(number);
    return it == m_numbers.end() ? nullptr : it->second;
}

bool MdiArea::isSubWindowRegistered(QWidget *window) const
{
    return std::any_of(m_numbers.begin(), m_numbers.end(),
                       [window](const auto &entry) { return entry.second == window; });
}

void MdiArea::setSubWindowActivated(MdiSubWindow &window, bool activated)
{
    if (window.m_activated == activated)
        return;
    window.m_activated = activated;
    emit window.activatedChanged(activated);
}

void MdiArea::setCurrentSubWindow(MdiSubWindow *window)
{
    // The old window is told it is inactive before m_current moves on, and activeSubWindowChanged
    // follows once both flags are right.
    if (window != m_current) {
        if (m_current)
            setSubWindowActivated(*m_current, false);
        m_current = window;
        if (m_current)
            setSubWindowActivated(*m_current, true);
        emit activeSubWindowChanged(m_current);
    }
    // Outside the test above on purpose: in tabbed view, activating the window that is already
    // current maximizes it again.
    if (viewMode() == QMdiArea::TabbedView && window)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void MdiArea::setSubWindowActive(MdiSubWindow &window, bool active)
{
    if (window.isActivated() == active)
        return;
    if (active) {
        setActiveSubWindow(&window);
        // The call above may already have arrived here through subWindowActivated; repeating it
        // changes no flags, and covers the case where QMdiArea emits nothing.
        setCurrentSubWindow(&window);
        return;
    }
    if (&window != m_current)
        return;
    // The window must still be in m_numbers here, since its neighbour is looked up from its own
    // number.
    if (MdiSubWindow *neighbour = subWindowByNumber(neighbourWindowNumber(window.windowNumber()))) {
        setActiveSubWindow(neighbour);
        setCurrentSubWindow(neighbour);
        return;
    }
    // Clearing QMdiArea's active window may already have cleared the current one.
    setActiveSubWindow(nullptr);
    if (m_current) {
        setSubWindowActivated(*m_current, false);
        m_current = nullptr;
        emit activeSubWindowChanged(nullptr);
    }
}

void MdiArea::onSubWindowActivated(QMdiSubWindow *window)
{
    setCurrentSubWindow(qobject_cast<MdiSubWindow *>(window));
}

void MdiArea::unregisterSubWindow(MdiSubWindow &window)
{
    // Comes first because the search for a neighbour needs the number that is erased further down.
    setSubWindowActive(window, false);
    // Removing the window must not make QMdiArea activate another one behind our back.
    disconnect(this, &QMdiArea::subWindowActivated, this, &MdiArea::onSubWindowActivated);
    removeSubWindow(&window);
    connect(this, &QMdiArea::subWindowActivated, this, &MdiArea::onSubWindowActivated);
    // Searches by pointer, so the entry goes whatever number the window reports.
    for (auto it = m_numbers.begin(); it != m_numbers.end();) {
        if (it->second == &window)
            it = m_numbers.erase(it);
        else
            ++it;
    }
    window.unassignWindowNumber();
    // The window is out of QMdiArea and has no number, but m_subWindows still owns it, so
    // receivers can use it or take it with releaseSubWindow.
    emit subWindowRemoved(window);
}

void MdiArea::onSubWindowAboutToClose()
{
    if (auto *window = qobject_cast<MdiSubWindow *>(sender()))
        unregisterSubWindow(*window);
}

void MdiArea::setTabbedMode(bool tabbed)
{
    if ((viewMode() == QMdiArea::TabbedView) == tabbed)
        return;
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !tabbed);
    setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);

    if (tabbed) {
        if (m_current)
            m_current->setWindowState(m_current->windowState() | Qt::WindowMaximized);
    } else {
        // Other windows go in newest first and the current one last. Each is activated as it is
        // placed, so the one that was current ends up active again.
        std::vector<MdiSubWindow *> placing;
        for (const auto &owned : m_subWindows) {
            MdiSubWindow *window = owned.get();
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            if (window != m_current)
                placing.insert(placing.begin(), window);
        }
        if (m_current)
            placing.push_back(m_current);
        int d = 0;
        int e = 0;
        for (MdiSubWindow *window : placing) {
            Util::placeWithMargins(window, 2.0, 3.0);
            window->move(window->pos() + QPoint(e + d, d));
            setActiveSubWindow(window);
            // Offsets run diagonally from 0 to 240 in steps of 30, which is nine windows. The
            // tenth starts again at the top, 240 further right: (240, 240) is followed by (240,
            // 0).
            if (d + 30 <= 240) {
                d += 30;
            } else {
                d = 0;
                e += 240;
            }
        }
    }
    emit tabbedModeChanged(tabbed);
}

// Leaves out hidden and minimized windows, but keeps shaded ones even if they report minimized.
// Maximized and shaded windows are returned to normal first, so that they can take the geometry
// place gives them.
std::vector<MdiSubWindow *> MdiArea::windowsToArrange()
{
    std::vector<MdiSubWindow *> windows;
    for (MdiSubWindow *window : subWindows()) {
        if (!window->isVisible() || (window->isMinimized() && !window->isShaded()))
            continue;
        if (window->isMaximized() || window->isShaded())
            window->showNormal();
        windows.push_back(window);
    }
    return windows;
}

void MdiArea::tileByLeastSizes()
{
    place(windowsToArrange(), true);
}

void MdiArea::cascadeByLeastSizes()
{
    std::vector<MdiSubWindow *> windows = windowsToArrange();
    // Moves the current window to the end and keeps the order of the rest: A, B, C, D with B
    // current becomes A, C, D, B. Placed and raised last, it lies on top. Without a current window
    // the order stays as it is.
    const auto current = std::find(windows.begin(), windows.end(), m_current);
    if (current != windows.end())
        std::rotate(current, current + 1, windows.end());
    place(windows, false);
}

void MdiArea::place(const std::vector<MdiSubWindow *> &windows, bool tile)
{
    // Stays false during the placement, so a resize caused by scroll bars appearing does not start
    // another tiling from resizeEvent.
    m_tiled = false;
    if (windows.empty())
        return;
    std::vector<QSize> leastSizes;
    leastSizes.reserve(windows.size());
    // Takes the larger value in each direction: a hint of 200 x 100 and a minimum of 150 x 120
    // give 200 x 120.
    for (const MdiSubWindow *window : windows)
        leastSizes.push_back(window->minimumSizeHint().expandedTo(window->minimumSize()));
    // The cascade's step: a title bar, so that each window's title shows below the one before.
    QStyleOptionTitleBar title;
    title.initFrom(windows.front());
    const int titleHeight = std::max(
            windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, windows.front()),
            1);
    const auto arranged = [&](QSize room) {
        return tile ? MdiArrangement::tiled(leastSizes, room)
                    : MdiArrangement::cascaded(leastSizes, room, QSize(titleHeight, titleHeight));
    };
    // The room the viewport has without scroll bars, less a bar's breadth in each direction
    // that scrolls.
    const QSize whole = maximumViewportSize();
    QSize room = whole;
    std::vector<QRect> rects = arranged(room);
    // One scroll bar can make the other necessary, hence two passes. Take a room of 1000 x 600 and
    // bars 17 wide: a layout 700 high narrows the room to 983 x 600, and if the new layout is 990
    // wide, the second pass makes it 983 x 583. Each pass starts from the whole room, so a bar no
    // longer needed gives its space back.
    for (int pass = 0; pass < 2; ++pass) {
        const QRect extent = MdiArrangement::extent(rects);
        QSize narrower = whole;
        if (extent.height() > room.height())
            narrower.rwidth() -= verticalScrollBar()->sizeHint().width();
        if (extent.width() > room.width())
            narrower.rheight() -= horizontalScrollBar()->sizeHint().height();
        if (narrower == room)
            break;
        room = narrower;
        rects = arranged(room);
    }
    // Measured again, because the last pass may have laid the windows out anew.
    const QRect extent = MdiArrangement::extent(rects);
    if (extent.width() > room.width() && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (extent.height() > room.height() && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Makes eventFilter ignore the moves and resizes caused by the loop below.
    m_arranging = true;
    // Placed from the top left of what the area scrolls.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(rects[i]);
        if (!tile)
            windows[i]->raise();
    }
    m_arranging = false;
    m_tiled = tile;
}

// A change to one of the area's windows that place did not make ends the tiled state, so a later
// resize leaves the user's layout alone. Minimized windows do not count. The event always goes on
// to QMdiArea.
bool MdiArea::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (auto *window = qobject_cast<MdiSubWindow *>(object);
            !m_arranging && window && window->mdiArea() == this && !window->isMinimized())
            m_tiled = false;
        break;
    default:
        break;
    }
    return QMdiArea::eventFilter(object, event);
}

void MdiArea::resizeEvent(QResizeEvent *event)
{
    // Read before the base class runs, since QMdiArea may resize sub-windows there and eventFilter
    // would then clear m_tiled.
    const bool tiled = m_tiled;
    QMdiArea::resizeEvent(event);
    if (tiled && viewMode() == QMdiArea::SubWindowView)
        tileByLeastSizes();
}

} // namespace Zv::Base::App

#include "moc_mdiarea.cpp"
