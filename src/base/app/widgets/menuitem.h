#pragma once

#include <QtPlugin>

#include <memory>
#include <vector>

namespace Zv::Base::App {

// Everything a menu can hold: an Action or a Menu, each with a program-wide identifier.
// The visibility operations carry "Item" in their names so that they do not replace
// QWidget::setVisible of a menu.
class MenuItem
{
public:
    virtual bool isAction() const = 0;
    virtual bool isMenu() const = 0;
    virtual int id() const = 0;
    // An action's own visibility; a menu's menu-action visibility.
    virtual bool isItemVisible() const = 0;
    virtual void setItemVisible(bool visible) = 0;
    virtual ~MenuItem() = default;
};

using MenuItemPtr = std::unique_ptr<MenuItem>;
using MenuItems = std::vector<MenuItemPtr>;

} // namespace Zv::Base::App

Q_DECLARE_INTERFACE(Zv::Base::App::MenuItem, "Zv.Base.App.MenuItem")
