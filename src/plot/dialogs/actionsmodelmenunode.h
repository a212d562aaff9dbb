#pragma once

#include "plot/dialogs/actionsmodelnode.h"

#include <QPointer>

namespace Zv::Base::App {
class Menu;
}

namespace Zv::Plot {

// A menu of the menu tree; its children are its commands and submenus in menu order.
class ActionsModelMenuNode : public ActionsModelNode
{
public:
    explicit ActionsModelMenuNode(Base::App::Menu *menu);
    ~ActionsModelMenuNode() override;

    // The menu's title without mnemonic marks.
    QString name() const override;
    Base::App::Menu *menu() const;

private:
    QPointer<Base::App::Menu> m_menu;
};

} // namespace Zv::Plot
