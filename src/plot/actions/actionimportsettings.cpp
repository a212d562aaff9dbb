/*
 * Imports a settings file into the global node of the project tree, with a copy of that node as
 * the way back. A failure restores the copy and a cancelled file choice ends the command. After a
 * success the window's global settings are reset, the imported node is applied, and the project
 * model may prompt for a restart.
 */
#include "plot/actions/actionimportsettings.h"

#include "plot/mainwindow/globalsettingscopy.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ActionImportSettings::ActionImportSettings(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionImportSettings::text() const
{
    return tr("&Import Settings...");
}

QString ActionImportSettings::description() const
{
    return tr("Import settings from a previously exported settings file.");
}

QIcon ActionImportSettings::icon() const
{
    return Base::App::sharedIcon(
            QStringLiteral(":/images/Resources/icons8-inbox-settings-32.png"));
}

void ActionImportSettings::onTriggered()
{
    MainWindow *window = mainWindow();
    ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    ProjectNode *global = root ? root->findNode(Types::NodeIds::Global, true) : nullptr;
    // A missing window, root or global node ends the command before a file name is asked for.
    if (!global)
        return;
    GlobalSettingsCopy copy;
    // Must come before the import, which works directly on the live node.
    copy.take(*global);
    ProjectModel::ErrorList errors;
    ProjectNodeLoadOptions options;
    options.replaceDynamicGroups = true;
    // The callback lets the import ask for the file name itself; the path comes back in the result
    // for the error text and the cancel test.
    const ProjectModel::SettingsFileResult result
            = ProjectModelDialogs::importSettings(*global, options, errors, window, [window] {
                  return window->askSettingsFileName(true);
              });
    if (!result.ok) {
        // The group goes back to what it was: a half-read file never stays.
        copy.restore(*global);
        window->prompt({QMessageBox::Critical, tr("ERROR"),
                        tr("One or more errors occurred while importing settings from "
                           "file:\n'%1'\n\nThe settings may currently be corrupt. Please save "
                           "your work and restart the application.")
                                .arg(result.filePath),
                        QMessageBox::Ok, errors, true});
        return;
    }
    // A cancelled choice comes back as ok with an empty path, so the failure branch above does not
    // catch it.
    if (result.filePath.isEmpty())
        return; // cancelled
    window->resetGlobalSettings(false);
    // Looked up again after the reset rather than reusing the earlier pointer, so the filter below
    // compares against the node that is in the tree now.
    if (ProjectNode *imported = root->findNode(Types::NodeIds::Global, true)) {
        window->applyProject(MainWindow::ApplyImportedSettings,
                             [imported](const ProjectNode &node) {
                                 return !node.isDescendantOf(imported, false);
                             });
    }
    window->projectModel().promptRestartIfRequired(true, true, window);
}

} // namespace Zv::Plot

#include "moc_actionimportsettings.cpp"
