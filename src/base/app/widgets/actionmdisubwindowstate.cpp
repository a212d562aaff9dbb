/*
 * Keeps a command on the current sub-window enabled in step with that window's state and the
 * area's view mode. Signals from the main window and from the attached sub-window lead to
 * updateState, which caches both values and asks for a new enabled check when either has changed.
 * checkEnabled and the reason text answer from this cache, while mayAct reads the live objects
 * just before a command acts.
 */
#include "base/app/widgets/actionmdisubwindowstate.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

ActionMdiSubWindowState::ActionMdiSubWindowState(int id, MainWindow *mainWindow,
                                                 const QIcon &icon, const QString &text,
                                                 QObject *parent)
    : ActionCurrentMdiSubWindow(id, mainWindow, icon, text, parent)
{
    if (mainWindow)
        connect(mainWindow, &MainWindow::tabbedModeChanged, this,
                &ActionMdiSubWindowState::onTabbedModeChanged);
}

bool ActionMdiSubWindowState::checkEnabled()
{
    return hasCurrentSubWindow() && stateAllows() && !m_tabbed;
}

QString ActionMdiSubWindowState::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The order matters: stateReason speaks of a sub-window in the wrong state, so it comes last,
    // once a missing window and tabbed view are ruled out.
    if (!hasCurrentSubWindow())
        return tr("No active sub-window");
    if (m_tabbed)
        return tr("Not allowed in Tabbed View mode");
    return stateReason();
}

// The signal's first argument is the old state, and a slot with one parameter gets just that one,
// so the value is ignored and the state read afresh.
void ActionMdiSubWindowState::onSubwindowStateChanged(Qt::WindowStates)
{
    updateState();
}

void ActionMdiSubWindowState::onTabbedModeChanged(bool)
{
    updateState();
}

void ActionMdiSubWindowState::updateCurrentSubWindow()
{
    ActionCurrentMdiSubWindow::updateCurrentSubWindow();
    updateState();
}

void ActionMdiSubWindowState::detachSubWindow(MdiSubWindow *window)
{
    if (window)
        disconnect(window, &QMdiSubWindow::windowStateChanged, this,
                   &ActionMdiSubWindowState::onSubwindowStateChanged);
}

void ActionMdiSubWindowState::attachSubWindow(MdiSubWindow *window)
{
    // Attaching the same window twice must not run the slot twice for one change.
    if (window)
        connect(window, &QMdiSubWindow::windowStateChanged, this,
                &ActionMdiSubWindowState::onSubwindowStateChanged, Qt::UniqueConnection);
}

void ActionMdiSubWindowState::updateState()
{
    const Qt::WindowStates states = determineWindowStates();
    const MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    const bool tabbed = area && area->viewMode() == QMdiArea::TabbedView;
    if (states == m_states && tabbed == m_tabbed)
        return;
    // Stored before the request, since checkEnabled reads these two fields.
    m_states = states;
    m_tabbed = tabbed;
    handleEnabledCheckerUpdateRequired();
}

Qt::WindowStates ActionMdiSubWindowState::determineWindowStates()
{
    const MdiSubWindow *window = currentSubWindow();
    return window ? window->windowState() : Qt::WindowStates();
}

bool ActionMdiSubWindowState::isMinimized() const
{
    return m_states.testFlag(Qt::WindowMinimized);
}

bool ActionMdiSubWindowState::isMaximized() const
{
    return m_states.testFlag(Qt::WindowMaximized);
}

bool ActionMdiSubWindowState::isNormal() const
{
    // Also true without a current sub-window, whose flags are empty, so callers have to test for
    // the window separately, as checkEnabled does.
    return !isMinimized() && !isMaximized();
}

bool ActionMdiSubWindowState::mayAct() const
{
    const MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    return currentSubWindow() && !(area && area->viewMode() == QMdiArea::TabbedView);
}

} // namespace Zv::Base::App

#include "moc_actionmdisubwindowstate.cpp"
