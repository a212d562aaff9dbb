/*
 * Offers a command that has the current project closed after a confirmation and then goes straight
 * on to saving the new one.
 */
#include "plot/actions/actionnewproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionNewProject::ActionNewProject(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionNewProject::text() const
{
    return tr("&New Project");
}

QString ActionNewProject::description() const
{
    return tr("Close the current project and create a new project.");
}

QKeySequence ActionNewProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::newProject));
}

QIcon ActionNewProject::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-new-copy-32.png"));
}

void ActionNewProject::onTriggered()
{
    MainWindow *window = mainWindow();
    // The order matters: a false answer from confirmCloseProject ends the command before anything
    // is saved. A null window ends it in the same way.
    if (window && window->confirmCloseProject(tr("Close Project"), true, true))
        window->saveProject(true);
}

} // namespace Zv::Plot

#include "moc_actionnewproject.cpp"
