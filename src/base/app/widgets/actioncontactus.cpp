/*
 * Has the main window show its contact dialog; the command holds no dialog itself and does nothing
 * without a main window.
 */
#include "base/app/widgets/actioncontactus.h"

#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

ActionContactUs::ActionContactUs(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionContactUs::onTriggered()
{
    if (!mainWindow())
        return;
    mainWindow()->showContactUsDialog();
}

} // namespace Zv::Base::App

#include "moc_actioncontactus.cpp"
