/*
 * Represents one axis that is locked to others and records which locking group it belongs to. The
 * axis is identified by the element's unique id and the group by a child node, which
 * createChildNodes adds after construction. The direction is kept as a plain member, not as a
 * node, so it is not among the children and has to be given again whenever an element is made.
 */
#include "plot/schema/projectnodelockedaxis.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeLockedAxis::ProjectNodeLockedAxis(ProjectModelHooks *model, const QString &uniqueId,
                                             Types::ProjectNodeApplyState applyState,
                                             Types::AxisDirection direction)
    : ProjectNodeDynamicGroupElement(
            model, Types::NodeIds::LockedAxisElement, uniqueId, applyState, 14,
            QStringLiteral("Locked Axis"), QStringLiteral("Locked Axis"),
            QStringLiteral("This group contains information about a single locked axis"),
            QStringLiteral("locked-axis"))
    , m_direction(direction)
{ }

bool ProjectNodeLockedAxis::createChildNodes(ProjectModelHooks *model)
{
    // A new axis starts with group id 0 until the real id is written to the node.
    auto groupId = makeIntNode(
            model, Types::NodeIds::LockedAxisGroupId, QStringLiteral("Group ID"),
            QStringLiteral("Group ID"),
            QStringLiteral("The ID of the locked axis group this axis id belongs to i.e. this "
                           "axis id is locked with all the axes of that group."),
            QStringLiteral("group-id"), 0, std::nullopt, std::nullopt, noOptionArgument());
    // Must come before the attach, because the move below leaves groupId empty.
    groupId->setReadOnly(true, true);
    return attachInOrder(*this, std::move(groupId));
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxis.cpp"
