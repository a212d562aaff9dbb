#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One action on a tool bar (element 54): the action's id and name (read-only) and the alias
// shown in the tool bar (empty: the name).
class ProjectNodeToolbarAction : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeToolbarAction(ProjectModelHooks *model, const QString &uniqueId,
                             Types::ProjectNodeApplyState applyState);

    // Adds 160, 161, 162; stops at the first refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model, int actionId, const QString &actionName,
                          const QString &alias);
};

} // namespace Zv::Plot
