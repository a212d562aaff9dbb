/*
 * Builds the node of one action on a tool bar. The action's id, name and alias go in as the
 * defaults of three child nodes, of which the first two are then locked. The nodes stay in local
 * pointers until they are moved into the element together.
 */
#include "plot/schema/projectnodetoolbaraction.h"

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeToolbarAction::ProjectNodeToolbarAction(ProjectModelHooks *model,
                                                   const QString &uniqueId,
                                                   Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(model, Ids::ToolbarActionElement, uniqueId, applyState, 16,
                                     QStringLiteral("Action"), QStringLiteral("Action"),
                                     QStringLiteral("This group contains a single action "
                                                    "assigned to a toolbar."),
                                     QStringLiteral("action"))
{ }

bool ProjectNodeToolbarAction::createChildNodes(ProjectModelHooks *model, int actionId,
                                                const QString &actionName, const QString &alias)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // Neither a minimum nor a maximum is set, so the node puts no limit on the ids an action may
    // have.
    auto id = makeIntNode(model, Ids::ToolbarActionId, QStringLiteral("Action ID"),
                          QStringLiteral("Action ID"),
                          QStringLiteral("The ID of the action that is assigned to the toolbar."),
                          QStringLiteral("action-id"), actionId, std::nullopt, std::nullopt, arg);
    // Id and name say which action is meant, so both are locked once they hold their values. The
    // alias below stays editable, as it changes the shown text and not the action.
    id->setReadOnly(true, true);
    auto name = makeStringNode(
            model, Ids::ToolbarActionName, QStringLiteral("Action Name"),
            QStringLiteral("Action Name"),
            QStringLiteral("The name of the action that is assigned to the toolbar."),
            QStringLiteral("action-name"), QVariant(actionName), arg);
    name->setReadOnly(true, true);
    // An empty alias is a valid value: an action named "Open" without an alias appears as "Open"
    // in the tool bar.
    auto aliasNode = makeStringNode(
            model, Ids::ToolbarActionAlias, QStringLiteral("Action Name Alias"),
            QStringLiteral("Action Name Alias"),
            QStringLiteral("The alias name of the action that is assigned to the toolbar. This is "
                           "the name that is visible in the toolbar. The alias may be empty. This "
                           "means the alias is the same as the name."),
            QStringLiteral("action-alias"), QVariant(alias), arg);
    return attachInOrder(*this, std::move(id), std::move(name), std::move(aliasNode));
}

} // namespace Zv::Plot

#include "moc_projectnodetoolbaraction.cpp"
