/*
 * Reads name and description from the command at each call, but keeps its own copy of the key
 * sequence, so edits in the tree do not reach the command. A null or destroyed command gives empty
 * texts.
 */
#include "plot/dialogs/actionsmodelactionnode.h"

#include "base/app/widgets/action.h"

namespace Zv::Plot {

ActionsModelActionNode::ActionsModelActionNode(Base::App::Action *action)
    : m_action(action)
    , m_shortcut(action ? action->shortcut() : QKeySequence())
{ }

ActionsModelActionNode::~ActionsModelActionNode() = default;

QString ActionsModelActionNode::name() const
{
    return m_action ? m_action->QAction::text().remove(QLatin1Char('&'))
                    : QString(QLatin1String(""));
}

QString ActionsModelActionNode::description() const
{
    return m_action ? m_action->description() : QString(QLatin1String(""));
}

Base::App::Action *ActionsModelActionNode::action() const
{
    return m_action.data();
}

} // namespace Zv::Plot
