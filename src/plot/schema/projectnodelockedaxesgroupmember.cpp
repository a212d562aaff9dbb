/*
 * Represents one axis inside a locking group by its unique id alone, so an element is complete
 * once constructed and needs no createChildNodes step. The apply state is pinned both in the
 * constructor and in the setter.
 */
#include "plot/schema/projectnodelockedaxesgroupmember.h"

#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeLockedAxesGroupMember::ProjectNodeLockedAxesGroupMember(ProjectModelHooks *model,
                                                                   const QString &uniqueId)
    : ProjectNodeDynamicGroupElement(
            model, Types::NodeIds::LockedAxesGroupMemberElement, uniqueId,
            Types::ProjectNodeApplyState::ApplyNotRequired, 14,
            QStringLiteral("Locked Axes Group Member"), QStringLiteral("Locked Axes Group Member"),
            QStringLiteral("This group contains te information about a member (axis id) of a "
                           "locked axes group"),
            QStringLiteral("member"))
{ }

void ProjectNodeLockedAxesGroupMember::setApplyState(Types::ProjectNodeApplyState)
{
    // Forwarding the argument instead would let a member be marked as waiting to be applied, which
    // must not happen for an entry that is not applied by itself.
    ProjectNodeDynamicGroupElement::setApplyState(Types::ProjectNodeApplyState::ApplyNotRequired);
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxesgroupmember.cpp"
