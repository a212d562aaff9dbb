/*
 * Passes a trigger on to the main window, which activates the previous sub-window; as the short
 * base constructor asks for at least 2 sub-windows, a single one leaves the command disabled.
 */
#include "base/app/widgets/actionpreviousmdisubwindow.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/mainwindow.h"

namespace Zv::Base::App {

// Needs no action object, so the shortcut text is available before one exists; defaultShortcut
// uses the same text and cannot drift from it.
QString ActionPreviousMdiSubWindow::defaultShortcutText()
{
    return QString::fromLatin1(DefaultShortcuts::previousSubWindow);
}

ActionPreviousMdiSubWindow::ActionPreviousMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMultipleMdiSubWindows(id, mainWindow, parent)
{ }

QString ActionPreviousMdiSubWindow::text() const
{
    return tr("Previous");
}

QString ActionPreviousMdiSubWindow::description() const
{
    return tr("Activate previous sub-window");
}

QKeySequence ActionPreviousMdiSubWindow::defaultShortcut() const
{
    return QKeySequence(defaultShortcutText());
}

void ActionPreviousMdiSubWindow::onTriggered()
{
    if (mainWindow())
        mainWindow()->activatePreviousMdiSubWindow();
}

} // namespace Zv::Base::App

#include "moc_actionpreviousmdisubwindow.cpp"
