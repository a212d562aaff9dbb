/*
 * Offers the way back to normal size for the current sub-window, enabled by the base class while
 * the window is minimised or maximised and not in tabbed view.
 */
#include "base/app/widgets/actionrestoremdisubwindow.h"

#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

ActionRestoreMdiSubWindow::ActionRestoreMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMdiSubWindowState(
              id, mainWindow, sharedIcon(QStringLiteral(":/image/Resources/icons8-advertisement-page-32.png")), QString(),
              parent)
{ }

QString ActionRestoreMdiSubWindow::text() const
{
    return tr("Restore");
}

QString ActionRestoreMdiSubWindow::description() const
{
    return tr("Restore sub-window");
}

QString ActionRestoreMdiSubWindow::stateReason() const
{
    return tr("Sub-window not minimized or maximized");
}

bool ActionRestoreMdiSubWindow::stateAllows() const
{
    // One of the two flags is enough; normal means that neither is set.
    return !isNormal();
}

void ActionRestoreMdiSubWindow::onTriggered()
{
    // Guards against a sub-window that has gone or a switch to tabbed view since the last enabled
    // check.
    if (mayAct())
        currentSubWindow()->QWidget::showNormal();
}

} // namespace Zv::Base::App

#include "moc_actionrestoremdisubwindow.cpp"
