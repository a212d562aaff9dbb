#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One marker on a plot (element 63): type, position type, position with the UTC offsets of its
// time coordinates, and selection.
class ProjectNodeMarker : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeMarker(ProjectModelHooks *model, const QString &uniqueId,
                      Types::ProjectNodeApplyState applyState);

    // Adds 153, 154, 152, 185, 155; stops at the first refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model);
};

} // namespace Zv::Plot
