/*
 * Passes the request to close the sub-windows on to the main window and does nothing without one.
 */
#include "base/app/widgets/actioncloseallmdisubwindows.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

// The text can stay empty here: refreshText() and refreshDescription() ask the overrides below
// once the event loop runs.
ActionCloseAllMdiSubWindows::ActionCloseAllMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMultipleMdiSubWindows(
              id, mainWindow, 1,
              sharedIcon(QStringLiteral(":/image/Resources/icons8-close-all-tabs-32.png")),
              QString(), parent)
{ }

QString ActionCloseAllMdiSubWindows::text() const
{
    return tr("Close all");
}

QString ActionCloseAllMdiSubWindows::description() const
{
    return tr("Close all sub-windows");
}

void ActionCloseAllMdiSubWindows::onTriggered()
{
    if (mainWindow())
        mainWindow()->closeAllMdiSubWindows();
}

} // namespace Zv::Base::App

#include "moc_actioncloseallmdisubwindows.cpp"
