/*
 * Supplies the defaults that the root uses as they are and that the derived nodes override where
 * they have a value of their own.
 */
#include "plot/dialogs/toolbarsmodelnode.h"

namespace Zv::Plot {

// Virtual, so that a derived node can be deleted through a pointer to this class.
ToolbarsModelNode::~ToolbarsModelNode() = default;

QString ToolbarsModelNode::name() const
{
    return QString(QLatin1String(""));
}

QString ToolbarsModelNode::alias() const
{
    return QString(QLatin1String(""));
}

void ToolbarsModelNode::setAlias(const QString &) { }

void ToolbarsModelNode::setName(const QString &) { }

void ToolbarsModelNode::resetName() { }

QString ToolbarsModelNode::initialName() const
{
    return QString();
}

Base::App::Action *ToolbarsModelNode::action() const
{
    return nullptr;
}

// Action nodes keep this answer too, which is how ToolbarsModel::toolbarNode() turns them away.
bool ToolbarsModelNode::isToolbar() const
{
    return false;
}

bool ToolbarsModelNode::isAction() const
{
    return false;
}

void ToolbarsModelNode::setVisible(bool) { }

void ToolbarsModelNode::setPosition(int) { }

bool ToolbarsModelNode::isVisible() const
{
    return true;
}

int ToolbarsModelNode::position() const
{
    return 1;
}

bool ToolbarsModelNode::insertBreak() const
{
    return false;
}

void ToolbarsModelNode::setInsertBreak(bool) { }

} // namespace Zv::Plot
