/*
 * Opens an editor dialog on the settings group of the project by walking from the main window to
 * the project model's root node and on to the group.
 */
#include "plot/actions/actionsettings.h"

#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectnodeeditordialog.h"
#include "plot/types/nodeids.h"

#include <memory>

namespace Zv::Plot {

ActionSettings::ActionSettings(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionSettings::text() const
{
    return tr("&Settings...");
}

QString ActionSettings::description() const
{
    return tr("Opens the settings window");
}

QIcon ActionSettings::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-settings-32.png"));
}

void ActionSettings::onTriggered()
{
    MainWindow *window = mainWindow();
    ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    ProjectNode *settings = root ? root->findNode(Types::NodeIds::SettingsGroup, true) : nullptr;
    // One test covers all three misses, because a null window or root carries through to a null
    // settings.
    if (!settings)
        return;
    auto dialog = std::make_unique<ProjectNodeEditorDialog>(*settings, false, window);
    // The call returns once the dialog is closed, so the unique_ptr destroys it after use.
    dialog->exec();
}

} // namespace Zv::Plot

#include "moc_actionsettings.cpp"
