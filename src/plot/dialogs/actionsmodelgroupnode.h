#pragma once

#include "plot/dialogs/actionsmodelnode.h"

namespace Zv::Plot {

// A group of commands that no menu holds, shown as a menu of their own with a fixed name; its
// children are the commands.
class ActionsModelGroupNode : public ActionsModelNode
{
public:
    explicit ActionsModelGroupNode(const QString &name);
    ~ActionsModelGroupNode() override;

    QString name() const override { return m_name; }

private:
    const QString m_name;
};

} // namespace Zv::Plot
