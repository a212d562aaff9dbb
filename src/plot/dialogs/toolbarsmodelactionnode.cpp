/*
 * Wraps an action as a tree node that takes its name from the action at each call.
 */
#include "plot/dialogs/toolbarsmodelactionnode.h"

#include "base/app/widgets/action.h"

namespace Zv::Plot {

ToolbarsModelActionNode::ToolbarsModelActionNode(Base::App::Action *action)
    : m_action(action)
{ }

ToolbarsModelActionNode::~ToolbarsModelActionNode() = default;

QString ToolbarsModelActionNode::name() const
{
    // "&Open" gives "Open". The QPointer becomes null when the action is destroyed, and the name
    // is then empty.
    return m_action ? m_action->QAction::text().remove(QLatin1Char('&'))
                    : QString(QLatin1String(""));
}

Base::App::Action *ToolbarsModelActionNode::action() const
{
    return m_action.data();
}

} // namespace Zv::Plot
