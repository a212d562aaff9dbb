/*
 * Hands the request for the manual to the main window, and does nothing when there is none.
 */
#include "base/app/widgets/actionopenmanual.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

ActionOpenManual::ActionOpenManual(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionOpenManual::onTriggered()
{
    if (!mainWindow())
        return;
    mainWindow()->showManual();
}

} // namespace Zv::Base::App

#include "moc_actionopenmanual.cpp"
