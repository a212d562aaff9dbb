/*
 * Asks the main window to close instead of quitting the application directly, so the window's
 * close event is handled first and can still be refused there.
 */
#include "base/app/widgets/actionexit.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/shortcutregistry.h"

namespace Zv::Base::App {

QString ActionExit::defaultShortcutText()
{
    return QString::fromLatin1(DefaultShortcuts::exitApplication);
}

ActionExit::ActionExit(int id, MainWindow *mainWindow, const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

void ActionExit::onTriggered()
{
    if (!mainWindow())
        return;
    mainWindow()->close();
}

} // namespace Zv::Base::App

#include "moc_actionexit.cpp"
