#pragma once

#include "plot/dialogs/toolbarsmodelnode.h"

#include <QPointer>

namespace Zv::Plot {

// A command on a tool bar being edited, with the label its button shows instead of the
// command's text (empty: the text).
class ToolbarsModelActionNode : public ToolbarsModelNode
{
public:
    explicit ToolbarsModelActionNode(Base::App::Action *action);
    ~ToolbarsModelActionNode() override;

    // The command's text without mnemonic marks.
    QString name() const override;
    QString alias() const override { return m_alias; }
    void setAlias(const QString &alias) override { m_alias = alias; }
    Base::App::Action *action() const override;
    bool isAction() const override { return true; }

private:
    QPointer<Base::App::Action> m_action;
    QString m_alias;
};

} // namespace Zv::Plot
