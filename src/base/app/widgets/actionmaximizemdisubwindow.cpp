/*
 * Offers maximising for the current sub-window: the base class tracks the window's state and asks
 * stateAllows and stateReason, and a trigger changes the window itself.
 */
#include "base/app/widgets/actionmaximizemdisubwindow.h"

#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

ActionMaximizeMdiSubWindow::ActionMaximizeMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMdiSubWindowState(
              id, mainWindow, sharedIcon(QStringLiteral(":/image/Resources/icons8-maximize-window-32.png")), QString(),
              parent)
{ }

QString ActionMaximizeMdiSubWindow::text() const
{
    return tr("Maximize");
}

QString ActionMaximizeMdiSubWindow::description() const
{
    return tr("Maximize sub-window");
}

QString ActionMaximizeMdiSubWindow::stateReason() const
{
    return tr("Sub-window already maximized");
}

bool ActionMaximizeMdiSubWindow::stateAllows() const
{
    return !isMaximized();
}

void ActionMaximizeMdiSubWindow::onTriggered()
{
    // Checks the live sub-window and view mode at the moment of the trigger; without this a
    // missing sub-window would be dereferenced as null.
    if (mayAct())
        currentSubWindow()->QWidget::showMaximized();
}

} // namespace Zv::Base::App

#include "moc_actionmaximizemdisubwindow.cpp"
