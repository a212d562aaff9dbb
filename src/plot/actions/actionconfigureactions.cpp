/*
 * Collects what the shortcut and tool bar dialog works on, which is the main window's menus, the
 * commands outside them, both managers and the project model, and then runs the dialog modally.
 * The result of exec is not looked at, so nothing is applied here afterwards.
 */
#include "plot/actions/actionconfigureactions.h"

#include "base/app/widgets/menu.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/types/icons.h"

#include <QMenuBar>

namespace Zv::Plot {

ActionConfigureActions::ActionConfigureActions(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionConfigureActions::text() const
{
    return tr("Configure &Shortcuts and Toolbars...");
}

QString ActionConfigureActions::description() const
{
    return tr("Configure shortcuts and toolbars");
}

QIcon ActionConfigureActions::icon() const
{
    return Icons::settingsIcon();
}

void ActionConfigureActions::onTriggered()
{
    MainWindow *window = mainWindow();
    if (!window)
        return;
    // Filled anew on each trigger, so the dialog starts from the menu bar and commands as they
    // stand now.
    ConfigureActionsDialog::Program program;
    program.mainWindow = window;
    program.menus = ActionsModel::menuBarMenus(*window->menuBar());
    program.commandsWithoutMenu = window->commandsWithoutMenu();
    program.toolbarManager = window->toolbarManager();
    program.shortcutManager = window->shortcutManager();
    program.projectModel = &window->projectModel();
    ConfigureActionsDialog dialog(program);
    dialog.exec();
}

} // namespace Zv::Plot

#include "moc_actionconfigureactions.cpp"
