#pragma once

#include "base/util/instance.h"
#include "plot/dialogs/treemodelnode.h"

#include <QKeySequence>
#include <QString>

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {

// A node of the menu tree of the configure-actions dialog. The base is the invisible root;
// below it are menus (ActionsModelMenuNode), nested menus and commands
// (ActionsModelActionNode). The base answers the neutral values and ignores every change.
// GUI thread only.
class ActionsModelNode : public TreeModelNode<ActionsModelNode>,
                         public Base::Util::InstanceOf<ActionsModelNode>
{
public:
    ActionsModelNode() = default;
    virtual ~ActionsModelNode();

    virtual QString name() const;
    virtual QKeySequence shortcut() const;
    virtual void setShortcut(const QKeySequence &sequence);
    virtual QString description() const;
    virtual bool isAction() const;
    virtual Base::App::Action *action() const;
};

} // namespace Zv::Plot
