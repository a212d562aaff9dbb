/*
 * Builds the node of one tool bar from plain values. Name, side, visibility and break become child
 * nodes that receive their values as defaults on creation, and a group for the actions follows
 * them. The nodes are made detached and then moved into the element together.
 */
#include "plot/schema/projectnodetoolbar.h"

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/projectnodetoolbaractions.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeToolbar::ProjectNodeToolbar(ProjectModelHooks *model, const QString &uniqueId,
                                       Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(model, Ids::ToolbarElement, uniqueId, applyState, 15,
                                     QStringLiteral("Toolbar"), QStringLiteral("Toolbar"),
                                     QStringLiteral("This group contains a single toolbar "
                                                    "definition."),
                                     QStringLiteral("toolbar"))
{ }

// The side arrives as text and becomes the default of the node. A caller that holds a number has
// to convert it first, as createChildNodes does with sideToText.
std::unique_ptr<ProjectNodeEnum<Types::ToolbarPositionType>>
makeToolbarPositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &text,
                        const ProjectNodeArgument &argument)
{
    return makeEnumNode<Types::ToolbarPositionType>(
            model, id, QStringLiteral("Toolbar Position"), QStringLiteral("Toolbar Position"),
            QStringLiteral("The position of the toolbar left, right, top or bottom."),
            QStringLiteral("toolbar-position"), text, argument);
}

// position must be the number of a ToolbarPositionType value, since the cast to the enum does not
// check the range. When a child is refused the result is false, and nodes that were not attached
// are destroyed with their unique pointers.
bool ProjectNodeToolbar::createChildNodes(ProjectModelHooks *model, const QString &name,
                                          int position, bool visible, bool lineBreak)
{
    const ProjectNodeArgument arg = noOptionArgument();
    auto positionNode
            = makeToolbarPositionNode(model, Ids::ToolbarPosition,
                                      Types::sideToText(Types::ToolbarPositionType(position)), arg);
    auto nameNode = makeStringNode(
            model, Ids::ToolbarName, QStringLiteral("Toolbar Name"),
            QStringLiteral("The name of the toolbar."),
            QStringLiteral("The name (or title) of the toolbar displayed at the top or left of "
                           "the toolbar."),
            QStringLiteral("toolbar-name"), QVariant(name), arg);
    auto visibleNode = makeBoolNode(model, Ids::ToolbarVisible, QStringLiteral("Toolbar Visible"),
                                    QStringLiteral("The visibility of the toolbar."),
                                    QStringLiteral("Whether or not the toolbar is visible."),
                                    QStringLiteral("toolbar-visible"), visible, arg);
    // The break is stored with the tool bar that comes after it: set on the second of three bars,
    // it moves the second and third to another row or column.
    auto breakNode = makeBoolNode(
            model, Ids::ToolbarBreak, QStringLiteral("Toolbar Break"),
            QStringLiteral("Insert toolbar break."),
            QStringLiteral("Whether or not to insert a toolbar break before this toolbar. "
                           "Toolbars added after a toolbar break will be displayed in a different "
                           "row/column."),
            QStringLiteral("toolbar-break"), lineBreak, arg);
    // The group starts without actions; they are elements of the group and not values of this tool
    // bar, so they are added to it separately.
    auto actions = std::make_unique<ProjectNodeToolbarActions>(model);
    return attachInOrder(*this, std::move(positionNode), std::move(nameNode),
                         std::move(visibleNode), std::move(breakNode), std::move(actions));
}

} // namespace Zv::Plot

#include "moc_projectnodetoolbar.cpp"
