/*
 * Passes a trigger on to the main window, which activates the next sub-window; the short base
 * constructor sets the minimum to 2, so with fewer the command is disabled.
 */
#include "base/app/widgets/actionnextmdisubwindow.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

// Static, so the text can be had without an action object; defaultShortcut builds its key sequence
// from it, which keeps the two equal.
QString ActionNextMdiSubWindow::defaultShortcutText()
{
    return QString::fromLatin1(DefaultShortcuts::nextSubWindow);
}

ActionNextMdiSubWindow::ActionNextMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMultipleMdiSubWindows(id, mainWindow, parent)
{ }

QString ActionNextMdiSubWindow::text() const
{
    return tr("Next");
}

QString ActionNextMdiSubWindow::description() const
{
    return tr("Activate next sub-window");
}

QKeySequence ActionNextMdiSubWindow::defaultShortcut() const
{
    return QKeySequence(defaultShortcutText());
}

void ActionNextMdiSubWindow::onTriggered()
{
    if (mainWindow())
        mainWindow()->activateNextMdiSubWindow();
}

} // namespace Zv::Base::App

#include "moc_actionnextmdisubwindow.cpp"
