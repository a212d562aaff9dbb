/*
 * Builds the group node that holds the tool bar definitions. createElement passes default values
 * to makeElement, which creates the tool bar together with its child nodes and hands ownership to
 * the caller.
 */
#include "plot/schema/projectnodetoolbars.h"

#include "plot/schema/projectnodetoolbar.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

namespace Zv::Plot {

ProjectNodeToolbars::ProjectNodeToolbars(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::Toolbars, QStringLiteral("Toolbars"),
                              QStringLiteral("Toolbars"),
                              QStringLiteral("This group contains all toolbar definitions."),
                              QStringLiteral("toolbars"))
{ }

// The side travels as an int: Right is converted to its number here, cast back to the enum in
// ProjectNodeToolbar::createChildNodes and turned into text there, which becomes the default of
// the position node. The two flags are visible and line break, in that order.
std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeToolbars::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), QStringLiteral("NoName"),
                       int(Types::ToolbarPositionType::Right), true, false, applyState);
}

bool ProjectNodeToolbars::usesIndexAsUid() const
{
    return true;
}

QString ProjectNodeToolbars::elementKeyPrefix() const
{
    return QStringLiteral("toolbar");
}

std::unique_ptr<ProjectNodeToolbar>
ProjectNodeToolbars::makeElement(const QString &uniqueId, const QString &name, int position,
                                 bool visible, bool lineBreak,
                                 Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeToolbar>(modelHooks(), uniqueId, applyState);
    element->createChildNodes(modelHooks(), name, position, visible, lineBreak);
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodetoolbars.cpp"
