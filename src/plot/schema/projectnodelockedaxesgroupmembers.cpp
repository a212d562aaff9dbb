/*
 * Lists the axes that belong to one locking group, one element for each axis. makeElement is the
 * way to add an axis whose id is known; createElement covers the generic case and draws the next
 * unique id.
 */
#include "plot/schema/projectnodelockedaxesgroupmembers.h"

#include "plot/schema/projectnodelockedaxesgroupmember.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeLockedAxesGroupMembers::ProjectNodeLockedAxesGroupMembers(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::LockedAxesGroupMembers,
                              QStringLiteral("Members"), QStringLiteral("Members"),
                              QStringLiteral("This group contains the members of a locked axes "
                                             "group"),
                              QStringLiteral("members"))
{ }

// The state is left unnamed because makeElement has no parameter for it: a member fixes its own
// state to ApplyNotRequired.
std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeLockedAxesGroupMembers::createElement(Types::ProjectNodeApplyState)
{
    return makeElement(nextUniqueId());
}

bool ProjectNodeLockedAxesGroupMembers::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeLockedAxesGroupMembers::elementKeyPrefix() const
{
    return QStringLiteral("member");
}

std::unique_ptr<ProjectNodeLockedAxesGroupMember>
ProjectNodeLockedAxesGroupMembers::makeElement(const QString &uniqueId)
{
    // The element is returned as constructed, as a member has no child nodes of its own to attach.
    return std::make_unique<ProjectNodeLockedAxesGroupMember>(modelHooks(), uniqueId);
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxesgroupmembers.cpp"
