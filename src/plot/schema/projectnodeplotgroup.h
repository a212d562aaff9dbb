#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One plot group of a data view (element 50): the ids of its x-axis and y-axis (-1: none).
class ProjectNodePlotGroup : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodePlotGroup(ProjectModelHooks *model, const QString &uniqueId,
                         Types::ProjectNodeApplyState applyState);

    // Adds 137 and 138; true when both were added.
    bool createChildNodes(ProjectModelHooks *model);
};

} // namespace Zv::Plot
