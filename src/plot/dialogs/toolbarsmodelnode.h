#pragma once

#include "base/util/instance.h"
#include "plot/dialogs/treemodelnode.h"

#include <QString>

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {

// A node of the tool bars being edited in the configure-actions dialog. The base is the
// invisible root; its children are tool bars (ToolbarsModelToolbarNode), theirs the commands
// on them (ToolbarsModelActionNode). The base answers the neutral values of every property and
// ignores every change. GUI thread only.
class ToolbarsModelNode : public TreeModelNode<ToolbarsModelNode>,
                          public Base::Util::InstanceOf<ToolbarsModelNode>
{
public:
    ToolbarsModelNode() = default;
    virtual ~ToolbarsModelNode();

    virtual QString name() const;
    virtual QString alias() const;
    virtual void setAlias(const QString &alias);
    virtual void setName(const QString &name);
    virtual void resetName();
    virtual QString initialName() const;
    virtual Base::App::Action *action() const;
    virtual bool isToolbar() const;
    virtual bool isAction() const;
    virtual void setVisible(bool visible);
    virtual void setPosition(int position);
    virtual bool isVisible() const;
    virtual int position() const;
    virtual bool insertBreak() const;
    virtual void setInsertBreak(bool insertBreak);
};

} // namespace Zv::Plot
