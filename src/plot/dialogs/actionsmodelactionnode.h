#pragma once

#include "plot/dialogs/actionsmodelnode.h"

#include <QPointer>

namespace Zv::Plot {

// A command of the menu tree with the key sequence the dialog gives it, at first the one it
// answers to in the program.
class ActionsModelActionNode : public ActionsModelNode
{
public:
    explicit ActionsModelActionNode(Base::App::Action *action);
    ~ActionsModelActionNode() override;

    // The command's text without mnemonic marks.
    QString name() const override;
    QKeySequence shortcut() const override { return m_shortcut; }
    void setShortcut(const QKeySequence &sequence) override { m_shortcut = sequence; }
    // The command's status text without the reason it is enabled or disabled.
    QString description() const override;
    bool isAction() const override { return true; }
    Base::App::Action *action() const override;

private:
    QPointer<Base::App::Action> m_action;
    QKeySequence m_shortcut;
};

} // namespace Zv::Plot
