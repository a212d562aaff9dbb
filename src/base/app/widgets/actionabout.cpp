/*
 * Asks the main window for its About box and runs it modally; the unique_ptr destroys the box
 * after exec(), and a null one shows nothing.
 */
#include "base/app/widgets/actionabout.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/aboutdialog.h"

namespace Zv::Base::App {

ActionAbout::ActionAbout(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionAbout::onTriggered()
{
    if (!mainWindow())
        return;
    std::unique_ptr<AboutDialog> dialog = mainWindow()->createAboutDialog();
    if (dialog)
        dialog->exec();
}

} // namespace Zv::Base::App

#include "moc_actionabout.cpp"
