/*
 * Supplies the caption, status text and icon of the cascade command and leaves the work to the
 * main window. The constructor passes an empty text, because the deferred initialize() fetches the
 * caption from text() and the status text from description().
 */
#include "base/app/widgets/actioncascademdisubwindows.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

ActionCascadeMdiSubWindows::ActionCascadeMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMultipleMdiSubWindows(
              id, mainWindow, 1,
              sharedIcon(QStringLiteral(":/image/Resources/icons8-restore-window-32.png")),
              QString(), parent)
{ }

QString ActionCascadeMdiSubWindows::text() const
{
    return tr("Cascade");
}

QString ActionCascadeMdiSubWindows::description() const
{
    return tr("Cascade sub-windows");
}

void ActionCascadeMdiSubWindows::onTriggered()
{
    if (mainWindow())
        mainWindow()->cascadeMdiSubWindows();
}

} // namespace Zv::Base::App

#include "moc_actioncascademdisubwindows.cpp"
