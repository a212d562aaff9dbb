#include "plot/schema/schematreebuilder.h"

#include "plot/schema/projectnodesettings.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/projectnodetoolbars.h"
#include "plot/schema/projectnodeworkspace.h"

namespace Zv::Plot {

std::unique_ptr<ProjectNode> SchemaTreeBuilder::createWorkspace(ProjectModelHooks *model) const
{
    auto workspace = std::make_unique<ProjectNodeWorkspace>(model);
    // A failed build keeps what was attached.
    workspace->createChildNodes(model);
    return workspace;
}

std::unique_ptr<ProjectNode> SchemaTreeBuilder::createSettings(ProjectModelHooks *model) const
{
    auto settings = std::make_unique<ProjectNodeSettings>(model);
    // A failed build keeps what was attached; start-up goes on with it.
    settings->createChildNodes(model);
    return settings;
}

std::unique_ptr<ProjectNode> SchemaTreeBuilder::createToolbars(ProjectModelHooks *model) const
{
    return std::make_unique<ProjectNodeToolbars>(model);
}

std::unique_ptr<ProjectNode> SchemaTreeBuilder::createShortcuts(ProjectModelHooks *model) const
{
    return std::make_unique<ProjectNodeShortcuts>(model);
}

} // namespace Zv::Plot
