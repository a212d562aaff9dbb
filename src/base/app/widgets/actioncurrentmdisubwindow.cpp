/*
 * Follows the MDI area's current sub-window. The main window's change signal and initialize() both
 * lead to updateCurrentSubWindow(), which asks the area afresh and, on a change, swaps the stored
 * window and re-evaluates the enabled state. Derived commands can hook into the swap through
 * detachSubWindow() and attachSubWindow().
 */
#include "base/app/widgets/actioncurrentmdisubwindow.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

ActionCurrentMdiSubWindow::ActionCurrentMdiSubWindow(int id, MainWindow *mainWindow,
                                                     const QIcon &icon, const QString &text,
                                                     QObject *parent)
    : ActionMultipleMdiSubWindows(id, mainWindow, 1, icon, text, parent)
{
    if (mainWindow)
        connect(mainWindow, &MainWindow::activeMdiSubWindowChanged, this,
                &ActionCurrentMdiSubWindow::onActiveMdiSubwindowChanged);
}

bool ActionCurrentMdiSubWindow::hasCurrentSubWindow()
{
    return m_current && ActionMultipleMdiSubWindows::checkEnabled();
}

bool ActionCurrentMdiSubWindow::checkEnabled()
{
    return hasCurrentSubWindow();
}

QString ActionCurrentMdiSubWindow::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    return tr("No active sub-window");
}

// The signal's argument is ignored: determineCurrentSubWindow() decides, so an override of it also
// governs these updates.
void ActionCurrentMdiSubWindow::onActiveMdiSubwindowChanged(MdiSubWindow *)
{
    updateCurrentSubWindow();
}

void ActionCurrentMdiSubWindow::initialize()
{
    ActionMultipleMdiSubWindows::initialize();
    // The signal reports only changes, so a sub-window that was current before the connection is
    // picked up here.
    updateCurrentSubWindow();
}

void ActionCurrentMdiSubWindow::updateCurrentSubWindow()
{
    MdiSubWindow *window = determineCurrentSubWindow();
    if (window == m_current)
        return;
    // Either call may receive null, so overrides must accept it. During the detach,
    // currentSubWindow() still answers the old window.
    detachSubWindow(m_current);
    m_current = window;
    attachSubWindow(m_current);
    handleEnabledCheckerUpdateRequired();
}

MdiSubWindow *ActionCurrentMdiSubWindow::determineCurrentSubWindow()
{
    const MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    return area ? area->currentSubWindow() : nullptr;
}

void ActionCurrentMdiSubWindow::detachSubWindow(MdiSubWindow *) { }

void ActionCurrentMdiSubWindow::attachSubWindow(MdiSubWindow *) { }

} // namespace Zv::Base::App

#include "moc_actioncurrentmdisubwindow.cpp"
