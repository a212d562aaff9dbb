/*
 * Writes the settings of the project's global node to a file and shows the collected errors when
 * that fails. onTriggered reaches the node through the main window's project model and leaves the
 * export itself to ProjectModelDialogs, passing a callback that asks for the file name.
 */
#include "plot/actions/actionexportsettings.h"

#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ActionExportSettings::ActionExportSettings(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionExportSettings::text() const
{
    return tr("&Export Settings...");
}

QString ActionExportSettings::description() const
{
    return tr("Export all settings to a settings file.");
}

QIcon ActionExportSettings::icon() const
{
    return Base::App::sharedIcon(
            QStringLiteral(":/images/Resources/icons8-briefcase-settings-32.png"));
}

void ActionExportSettings::onTriggered()
{
    MainWindow *window = mainWindow();
    // The window, the root and the global node may each be missing; the command then ends without
    // a message.
    ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    ProjectNode *global = root ? root->findNode(Types::NodeIds::Global, true) : nullptr;
    if (!global)
        return;
    ProjectModel::ErrorList errors;
    // The global group's changes take effect as they are made: nothing is left unapplied.
    const ProjectModel::SettingsFileResult result
            = ProjectModelDialogs::exportSettings(*global, false, errors, window, [window] {
                  return window->askSettingsFileName(false);
              });
    // arg replaces the lowest-numbered marker present, so the lone %2 receives the file path. A
    // translation has to keep exactly one such marker.
    if (!result.ok)
        showErrorsMessageBox(window, tr("ERROR"),
                             tr("One or more errors occurred while exporting settings to "
                                "file:\n'%2'")
                                     .arg(result.filePath),
                             errors);
}

} // namespace Zv::Plot

#include "moc_actionexportsettings.cpp"
