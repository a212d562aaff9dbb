/*
 * Builds the default top-level groups of the project tree and hands each one to the caller as a
 * unique_ptr. Each create method passes the given model hooks on to the nodes it makes and keeps
 * nothing itself, so repeated calls give independent trees. Only the workspace is filled here:
 * createWorkspace makes an empty group and lets addCoreWorkspaceNodes add its children. The
 * settings, toolbar and shortcut groups are returned without children being added.
 */
#include "plot/project/projecttreebuilder.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodefileinfo.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/project/stringnodefactories.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

// Being a free function, it can also fill a workspace group that was made elsewhere. Children are
// added in a fixed order: datasets, data views, file name, path, modified flag.
bool addCoreWorkspaceNodes(ProjectNode &workspace, ProjectModelHooks *model)
{
    // A null return from addChild counts as a failure. The result is collected in ok and does not
    // stop the function, so one refused child does not keep the later ones out.
    bool ok = workspace.addChild(std::make_unique<ProjectNodeDatasets>(model)) != nullptr;
    // The addChild call stands to the left of && ok on purpose: with ok first, short-circuiting
    // would skip the call after an earlier failure and the child would never be added. The same
    // order is kept in every later step.
    ok = workspace.addChild(makeGroupNode(model, NodeIds::DataViews, QStringLiteral("Data Views"),
                                          QStringLiteral("Open Data Views"), QString(),
                                          QStringLiteral("dataviews")))
                    != nullptr
            && ok;

    // One text serves as both the short and the long description.
    const QString fileNameShort = QStringLiteral("The filename of the current project.");
    auto fileName = makeFileInfoNode(
            model, NodeIds::ProjectFileName, ProjectNodeFileInfo::KeepFileName,
            QStringLiteral("Current Project Filename"), fileNameShort, fileNameShort,
            QStringLiteral("project-filename"), QVariant(QString()), ProjectNodeArgument());
    // This must come before the std::move below, which leaves fileName empty.
    fileName->setReadOnly(true, true);
    ok = workspace.addChild(std::move(fileName)) != nullptr && ok;

    const QString pathShort = QStringLiteral("The path of the current project.");
    // Same node kind as the file name above; only the path mode differs, so this node keeps the
    // directory part.
    auto path = makeFileInfoNode(
            model, NodeIds::ProjectPath, ProjectNodeFileInfo::KeepAbsoluteDirectory,
            QStringLiteral("Current Project Path"), pathShort, pathShort,
            QStringLiteral("project-path"), QVariant(QString()), ProjectNodeArgument());
    path->setReadOnly(true, true);
    ok = workspace.addChild(std::move(path)) != nullptr && ok;

    const QString modifiedShort = QStringLiteral("Current project unsaved modification status.");
    // The flag is a bool node built directly, with a false default, because the file info factory
    // would turn its default into text.
    auto modified = std::make_unique<ProjectNodeBool>(
            model, NodeIds::ProjectModified, QStringLiteral("Current Project Modified"),
            modifiedShort, modifiedShort, QStringLiteral("project-modified"), QVariant(false),
            ProjectNodeArgument());
    modified->setReadOnly(true, true);
    ok = workspace.addChild(std::move(modified)) != nullptr && ok;
    return ok;
}

std::unique_ptr<ProjectNode> ProjectTreeBuilder::createWorkspace(ProjectModelHooks *model) const
{
    // The children are attached while the group is still owned locally, so the caller receives it
    // already populated.
    auto workspace = makeGroupNode(
            model, NodeIds::Workspace, QStringLiteral("Workspace"),
            QStringLiteral("Application Workspace"),
            QStringLiteral("This group contains the workspace of the application. This excludes "
                           "application settings."),
            QStringLiteral("workspace"));
    addCoreWorkspaceNodes(*workspace, model);
    return workspace;
}

std::unique_ptr<ProjectNode> ProjectTreeBuilder::createSettings(ProjectModelHooks *model) const
{
    return makeGroupNode(model, NodeIds::SettingsGroup, QStringLiteral("Settings"),
                         QStringLiteral("Application settings."),
                         QStringLiteral("Application settings."), QStringLiteral("settings"));
}

std::unique_ptr<ProjectNode> ProjectTreeBuilder::createToolbars(ProjectModelHooks *model) const
{
    // Unlike the settings, this list is a ProjectNodeDynamicGroup. The shortcut list below is made
    // the same way and differs only in id, key and texts.
    return std::make_unique<ProjectNodeDynamicGroup>(
            model, NodeIds::Toolbars, QStringLiteral("Toolbars"), QStringLiteral("Toolbars"),
            QStringLiteral("This group contains all toolbar definitions."),
            QStringLiteral("toolbars"));
}

std::unique_ptr<ProjectNode> ProjectTreeBuilder::createShortcuts(ProjectModelHooks *model) const
{
    return std::make_unique<ProjectNodeDynamicGroup>(
            model, NodeIds::Shortcuts, QStringLiteral("Shortcuts"), QStringLiteral("Shortcuts"),
            QStringLiteral("This group contains all shortcut definitions."),
            QStringLiteral("shortcuts"));
}

std::unique_ptr<ProjectNode>
ProjectTreeBuilder::createRecentDatasets(ProjectModelHooks *model) const
{
    // Only the model is passed; unlike the groups above, id, key and texts are not given here. The
    // same holds for the recent projects.
    return std::make_unique<ProjectNodeRecentDatasets>(model);
}

std::unique_ptr<ProjectNode>
ProjectTreeBuilder::createRecentProjects(ProjectModelHooks *model) const
{
    return std::make_unique<ProjectNodeRecentProjects>(model);
}

} // namespace Zv::Plot
