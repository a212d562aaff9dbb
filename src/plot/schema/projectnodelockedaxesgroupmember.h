#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One axis of a locking group (element 57); its unique id is the axis id and it has no
// children beyond the element's own. Never applied by itself.
class ProjectNodeLockedAxesGroupMember : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeLockedAxesGroupMember(ProjectModelHooks *model, const QString &uniqueId);

    void setApplyState(Types::ProjectNodeApplyState state) override;
};

} // namespace Zv::Plot
