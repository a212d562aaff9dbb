/*
 * Builds the group node that holds the actions of one tool bar. createElement fills in placeholder
 * values and the next id, then calls makeElement, which is also the way to add an action with
 * known values. The returned element has its children, and the caller owns it until it is added to
 * the group.
 */
#include "plot/schema/projectnodetoolbaractions.h"

#include "plot/schema/projectnodetoolbaraction.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeToolbarActions::ProjectNodeToolbarActions(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::ToolbarActions, QStringLiteral("Actions"),
                              QStringLiteral("Actions"),
                              QStringLiteral("This group contains all actions assigned to a "
                                             "toolbar."),
                              QStringLiteral("actions"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeToolbarActions::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), 0, QStringLiteral("NoName"), QString(), applyState);
}

// True because the order of the actions matters: the id follows the position in the tool bar and
// does not identify the action, whose own id is a child node.
bool ProjectNodeToolbarActions::usesIndexAsUid() const
{
    return true;
}

QString ProjectNodeToolbarActions::elementKeyPrefix() const
{
    return QStringLiteral("action");
}

std::unique_ptr<ProjectNodeToolbarAction>
ProjectNodeToolbarActions::makeElement(const QString &uniqueId, int actionId,
                                       const QString &actionName, const QString &alias,
                                       Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeToolbarAction>(modelHooks(), uniqueId, applyState);
    element->createChildNodes(modelHooks(), actionId, actionName, alias);
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodetoolbaractions.cpp"
