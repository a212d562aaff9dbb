/*
 * Runs the version history dialog that the main window makes when the action is triggered. Without
 * a main window, or when createVersionHistoryDialog() returns null, the trigger does nothing.
 */
#include "base/app/widgets/actionversionhistory.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/versionhistorydialog.h"

namespace Zv::Base::App {

ActionVersionHistory::ActionVersionHistory(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionVersionHistory::onTriggered()
{
    if (!mainWindow())
        return;
    std::unique_ptr<VersionHistoryDialog> dialog = mainWindow()->createVersionHistoryDialog();
    if (dialog)
        dialog->exec();
}

} // namespace Zv::Base::App

#include "moc_actionversionhistory.cpp"
