/*
 * Supplies the text, shortcut and icon of the close command and hands the whole job to
 * confirmCloseProject of the main window when triggered. It keeps no state and closes nothing
 * itself, so a change to how a project is closed belongs in the main window.
 */
#include "plot/actions/actioncloseproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionCloseProject::ActionCloseProject(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionCloseProject::text() const
{
    return tr("&Close Project");
}

QString ActionCloseProject::description() const
{
    return tr("Close the current project. Close all data views and unload all datasets.");
}

QKeySequence ActionCloseProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::closeProject));
}

QIcon ActionCloseProject::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-cancel-delete-32.png"));
}

void ActionCloseProject::onTriggered()
{
    // Without a main window the trigger does nothing.
    if (MainWindow *window = mainWindow())
        window->confirmCloseProject(tr("Close Project"), true, true);
}

} // namespace Zv::Plot

#include "moc_actioncloseproject.cpp"
