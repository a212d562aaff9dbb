/*
 * Passes a trigger on to the main window, which arranges the sub-windows as tiles.
 */
#include "base/app/widgets/actiontilemdisubwindows.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

// The minimum is 1 and not the default 2, so a lone sub-window can be tiled too; with none open
// the command is disabled.
ActionTileMdiSubWindows::ActionTileMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMultipleMdiSubWindows(id, mainWindow, 1,
                                  sharedIcon(QStringLiteral(":/image/Resources/icons8-grid-2-32.png")),
                                  QString(), parent)
{ }

QString ActionTileMdiSubWindows::text() const
{
    return tr("Tile");
}

QString ActionTileMdiSubWindows::description() const
{
    return tr("Tile sub-windows");
}

void ActionTileMdiSubWindows::onTriggered()
{
    // An action built without a main window ignores the trigger.
    if (mainWindow())
        mainWindow()->tileMdiSubWindows();
}

} // namespace Zv::Base::App

#include "moc_actiontilemdisubwindows.cpp"
