/*
 * Supplies the defaults that the root, menus and groups inherit, so that a walk of the tree can
 * question a node without a cast. A node that keeps a sequence must override setShortcut.
 */
#include "plot/dialogs/actionsmodelnode.h"

namespace Zv::Plot {

ActionsModelNode::~ActionsModelNode() = default;

QString ActionsModelNode::name() const
{
    return QString(QLatin1String(""));
}

QKeySequence ActionsModelNode::shortcut() const
{
    return QKeySequence();
}

void ActionsModelNode::setShortcut(const QKeySequence &) { }

QString ActionsModelNode::description() const
{
    return QString(QLatin1String(""));
}

bool ActionsModelNode::isAction() const
{
    return false;
}

Base::App::Action *ActionsModelNode::action() const
{
    return nullptr;
}

} // namespace Zv::Plot
