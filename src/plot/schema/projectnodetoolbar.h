#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnodeenum.h"
#include "plot/types/settingenums.h"

#include <memory>

namespace Zv::Plot {

class ProjectNodeArgument;

// One tool bar (element 53): position, name, visibility, a break before it and its actions
// (group 31).
class ProjectNodeToolbar : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeToolbar(ProjectModelHooks *model, const QString &uniqueId,
                       Types::ProjectNodeApplyState applyState);

    // Adds 159, 158, 156, 157 and an empty actions group; stops at the first refused child.
    bool createChildNodes(ProjectModelHooks *model, const QString &name, int position, bool visible,
                          bool lineBreak);
};

// "toolbar-position": Left, Right, Top, Bottom; a text that names none gives the value 0 and no
// default.
std::unique_ptr<ProjectNodeEnum<Types::ToolbarPositionType>>
makeToolbarPositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &text,
                        const ProjectNodeArgument &argument);

} // namespace Zv::Plot
