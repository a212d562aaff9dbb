#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/plotids.h"

namespace Zv::Plot {

// One locked axis (element 58): the read-only id of the locking group it belongs to (172).
class ProjectNodeLockedAxis : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeLockedAxis(ProjectModelHooks *model, const QString &uniqueId,
                          Types::ProjectNodeApplyState applyState, Types::AxisDirection direction);

    // Adds 172; true when it was added.
    bool createChildNodes(ProjectModelHooks *model);

    Types::AxisDirection direction() const { return m_direction; }

private:
    Types::AxisDirection m_direction;
};

} // namespace Zv::Plot
