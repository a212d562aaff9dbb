#pragma once

#include <memory>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNode;

// Makes the top-level groups whose contents belong to the program's schema: the workspace
// (id 1), the settings (id 186), the tool bar and shortcut lists (ids 30, 32) and the two
// recent-file lists (ids 39, 40). The project model arranges them under the root.
//
// The defaults give the least tree the model itself relies on: a workspace holding the
// datasets (4), data views (5), project file name and path (77, 78) and modified flag (79),
// an empty settings group, tool bar and shortcut lists without element kinds, and the two
// recent-file lists.
class ProjectTreeBuilder
{
public:
    virtual ~ProjectTreeBuilder() = default;

    virtual std::unique_ptr<ProjectNode> createWorkspace(ProjectModelHooks *model) const;
    virtual std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const;
    virtual std::unique_ptr<ProjectNode> createToolbars(ProjectModelHooks *model) const;
    virtual std::unique_ptr<ProjectNode> createShortcuts(ProjectModelHooks *model) const;
    virtual std::unique_ptr<ProjectNode> createRecentDatasets(ProjectModelHooks *model) const;
    virtual std::unique_ptr<ProjectNode> createRecentProjects(ProjectModelHooks *model) const;
};

// Adds the workspace children the project model relies on (ids 4, 5, 77, 78, 79) to a
// workspace group; true when all were added.
bool addCoreWorkspaceNodes(ProjectNode &workspace, ProjectModelHooks *model);

} // namespace Zv::Plot
