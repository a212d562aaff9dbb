#pragma once

#include "plot/project/projecttreebuilder.h"

namespace Zv::Plot {

// The program's tree builder: the settings group holds the complete settings tree. Hand it to
// the ProjectModel constructor; the other top-level groups keep the framework's defaults.
class SchemaTreeBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override;
};

} // namespace Zv::Plot
