#include "plot/schema/schematreebuilder.h"

#include "plot/schema/projectnodesettings.h"

namespace Zv::Plot {

std::unique_ptr<ProjectNode> SchemaTreeBuilder::createSettings(ProjectModelHooks *model) const
{
    auto settings = std::make_unique<ProjectNodeSettings>(model);
    // A failed build keeps what was attached; start-up goes on with it.
    settings->createChildNodes(model);
    return settings;
}

} // namespace Zv::Plot
