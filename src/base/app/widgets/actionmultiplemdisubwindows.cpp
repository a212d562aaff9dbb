/*
 * Ties a command's enabled state to the number of sub-windows in the main window. A count change
 * asks for a new check, which compares the count with the minimum given at construction. When the
 * command is disabled, the reason names that minimum, or comes from the base class if the count
 * was sufficient.
 */
#include "base/app/widgets/actionmultiplemdisubwindows.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

ActionMultipleMdiSubWindows::ActionMultipleMdiSubWindows(int id, MainWindow *mainWindow,
                                                         int minimum, const QIcon &icon,
                                                         const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
    , m_minimum(minimum)
{
    setIcon(icon);
    if (mainWindow)
        connect(mainWindow, &MainWindow::mdiSubWindowCountChanged, this,
                &ActionMultipleMdiSubWindows::onMdiSubWindowCountChanged);
}

ActionMultipleMdiSubWindows::ActionMultipleMdiSubWindows(int id, MainWindow *mainWindow,
                                                         QObject *parent)
    : ActionMultipleMdiSubWindows(id, mainWindow, 2, QIcon(), QString(), parent)
{ }

bool ActionMultipleMdiSubWindows::checkEnabled()
{
    // Without a main window the count is 0, which still meets a minimum of 0 but fails 1 or more.
    const int count = mainWindow() ? mainWindow()->mdiSubWindowCount() : 0;
    return ActionMainWindow::checkEnabled() && count >= m_minimum;
}

QString ActionMultipleMdiSubWindows::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    const int count = mainWindow() ? mainWindow()->mdiSubWindowCount() : 0;
    // With a minimum of 2 and one sub-window open, 1 < 2 gives "Minimum 2 sub-windows required".
    if (count < m_minimum)
        return tr("Minimum %1 sub-windows required").arg(m_minimum);
    return ActionMainWindow::determineEnableOrDisabledReason(enabled);
}

void ActionMultipleMdiSubWindows::onMdiSubWindowCountChanged(int)
{
    handleEnabledCheckerUpdateRequired();
}

} // namespace Zv::Base::App

#include "moc_actionmultiplemdisubwindows.cpp"
