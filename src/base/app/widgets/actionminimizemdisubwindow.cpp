/*
 * Offers minimising for the current sub-window: this class tests the minimised flag and performs
 * the change, and the base class decides when the flag is looked at.
 */
#include "base/app/widgets/actionminimizemdisubwindow.h"

#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

ActionMinimizeMdiSubWindow::ActionMinimizeMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMdiSubWindowState(
              id, mainWindow, sharedIcon(QStringLiteral(":/image/Resources/icons8-minimize-window-32.png")), QString(),
              parent)
{ }

QString ActionMinimizeMdiSubWindow::text() const
{
    return tr("Minimize");
}

QString ActionMinimizeMdiSubWindow::description() const
{
    return tr("Minimize sub-window");
}

QString ActionMinimizeMdiSubWindow::stateReason() const
{
    return tr("Sub-window already minimized");
}

bool ActionMinimizeMdiSubWindow::stateAllows() const
{
    // A maximised sub-window passes, since just the minimised flag counts here.
    return !isMinimized();
}

void ActionMinimizeMdiSubWindow::onTriggered()
{
    // The cached state behind the enabled check may be out of date by now, so the window and view
    // mode are read again.
    if (mayAct())
        currentSubWindow()->QWidget::showMinimized();
}

} // namespace Zv::Base::App

#include "moc_actionminimizemdisubwindow.cpp"
