/*
 * Asks for confirmation in a modal box and then has the main window restart the program; without a
 * main window nothing is asked.
 */
#include "base/app/widgets/actionrestart.h"

#include "base/app/widgets/mainwindow.h"
#include "base/util/widgets/centeredmessagebox.h"

namespace Zv::Base::App {

ActionRestart::ActionRestart(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionRestart::onTriggered()
{
    if (!mainWindow())
        return;
    Util::CenteredMessageBox box(QMessageBox::Warning, mainWindow()->applicationName(),
                                 tr("Restart application?"), QMessageBox::Yes | QMessageBox::No,
                                 mainWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setModal(true);
    // exec blocks until the box is closed. Any answer other than Yes, closing the box included,
    // leaves the program running.
    if (box.exec() == QMessageBox::Yes)
        mainWindow()->restartApplication();
}

} // namespace Zv::Base::App

#include "moc_actionrestart.cpp"
