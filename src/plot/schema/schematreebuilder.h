#pragma once

#include "plot/project/projecttreebuilder.h"

namespace Zv::Plot {

// The program's tree builder: the workspace, the settings group and the tool bar and shortcut
// lists hold their complete trees.
// Hand it to the ProjectModel constructor; the other top-level groups keep the framework's
// defaults.
class SchemaTreeBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createWorkspace(ProjectModelHooks *model) const override;
    std::unique_ptr<ProjectNode> createToolbars(ProjectModelHooks *model) const override;
    std::unique_ptr<ProjectNode> createShortcuts(ProjectModelHooks *model) const override;
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override;
};

} // namespace Zv::Plot
