#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One group of axes locked together (element 56); its only own child is the members group 34.
// It is never applied by itself: its apply state stays ApplyNotRequired.
class ProjectNodeLockedAxesGroup : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeLockedAxesGroup(ProjectModelHooks *model, const QString &uniqueId);

    // Adds the (empty) members group; true when it was added.
    bool createChildNodes(ProjectModelHooks *model);

    void setApplyState(Types::ProjectNodeApplyState state) override;
};

} // namespace Zv::Plot
