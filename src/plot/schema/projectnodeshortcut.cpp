/*
 * Defines the node of one shortcut, which keeps an action name and a key sequence as two read-only
 * strings. The constructor leaves these children out; ProjectNodeShortcuts::makeElement follows it
 * with createChildNodes, which passes both texts to the new nodes as their default values, locks
 * the nodes and then attaches them.
 */
#include "plot/schema/projectnodeshortcut.h"

#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeShortcut::ProjectNodeShortcut(ProjectModelHooks *model, const QString &uniqueId,
                                         Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(model, Ids::ShortcutElement, uniqueId, applyState, 17,
                                     QStringLiteral("Shortcut"), QStringLiteral("Shortcut"),
                                     QStringLiteral("This group contains a single shortcut "
                                                    "definition."),
                                     QStringLiteral("shortcut"))
{ }

bool ProjectNodeShortcut::createChildNodes(ProjectModelHooks *model, const QString &actionName,
                                           const QString &keySequence)
{
    const ProjectNodeArgument arg = noOptionArgument();
    auto name
            = makeStringNode(model, Ids::ShortcutActionName, QStringLiteral("Shortcut Action Name"),
                             QStringLiteral("Shortcut Action Name"),
                             QStringLiteral("The name of the action of the shortcut definition."),
                             QStringLiteral("action-name"), QVariant(actionName), arg);
    // The factory has already put the text into the node as its default, so the node can be locked
    // before it is attached.
    name->setReadOnly(true, true);
    auto sequence = makeStringNode(model, Ids::ShortcutKeySequence,
                                   QStringLiteral("Shortcut Key Sequence"),
                                   QStringLiteral("Shortcut Key Sequence"),
                                   QStringLiteral("The key sequence of the shortcut definition."),
                                   QStringLiteral("action-shortcut"), QVariant(keySequence), arg);
    sequence->setReadOnly(true, true);
    // The name goes first. Attaching stops at a refusal, so when the name is refused the key
    // sequence is not attached either.
    return attachInOrder(*this, std::move(name), std::move(sequence));
}

} // namespace Zv::Plot

#include "moc_projectnodeshortcut.cpp"
