/*
 * Creates the shortcut elements, filling in the action name and key sequence at creation because
 * both nodes are read-only afterwards. createElement supplies neutral texts and the next unique
 * id, then shares makeElement with callers that have real values.
 */
#include "plot/schema/projectnodeshortcuts.h"

#include "plot/schema/projectnodeshortcut.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeShortcuts::ProjectNodeShortcuts(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::Shortcuts, QStringLiteral("Shortcuts"),
                              QStringLiteral("Shortcuts"),
                              QStringLiteral("This group contains all shortcut definitions."),
                              QStringLiteral("shortcuts"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeShortcuts::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), QStringLiteral("NoAction"), QString(), applyState);
}

// Elements are identified by the action's id and not by their position in the group.
bool ProjectNodeShortcuts::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeShortcuts::elementKeyPrefix() const
{
    return QStringLiteral("shortcut");
}

std::unique_ptr<ProjectNodeShortcut>
ProjectNodeShortcuts::makeElement(const QString &uniqueId, const QString &actionName,
                                  const QString &keySequence,
                                  Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeShortcut>(modelHooks(), uniqueId, applyState);
    // Both texts are QString, so swapping them would still compile: the action name comes first,
    // then the key sequence.
    element->createChildNodes(modelHooks(), actionName, keySequence);
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodeshortcuts.cpp"
