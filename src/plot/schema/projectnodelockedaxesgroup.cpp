/*
 * Represents one group of axes that are locked together, with the axes themselves one level down
 * in a members node. The constructor leaves that node out, so whoever makes a group calls
 * createChildNodes afterwards.
 */
#include "plot/schema/projectnodelockedaxesgroup.h"

#include "plot/schema/projectnodelockedaxesgroupmembers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

// The state is passed here as well because a virtual call made while the base is being constructed
// would not reach the override below.
ProjectNodeLockedAxesGroup::ProjectNodeLockedAxesGroup(ProjectModelHooks *model,
                                                       const QString &uniqueId)
    : ProjectNodeDynamicGroupElement(
            model, Types::NodeIds::LockedAxesGroupElement, uniqueId,
            Types::ProjectNodeApplyState::ApplyNotRequired, 14, QStringLiteral("Locked Axes Group"),
            QStringLiteral("Locked Axes Group"),
            QStringLiteral("This group contains all the axis id's that in this locked axes "
                           "group"),
            QStringLiteral("locked-axes-group"))
{ }

bool ProjectNodeLockedAxesGroup::createChildNodes(ProjectModelHooks *model)
{
    return addChild(std::make_unique<ProjectNodeLockedAxesGroupMembers>(model)) != nullptr;
}

void ProjectNodeLockedAxesGroup::setApplyState(Types::ProjectNodeApplyState)
{
    // The requested state is dropped on purpose: whatever a caller or a walk over the tree asks
    // for, the base is told ApplyNotRequired.
    ProjectNodeDynamicGroupElement::setApplyState(Types::ProjectNodeApplyState::ApplyNotRequired);
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxesgroup.cpp"
