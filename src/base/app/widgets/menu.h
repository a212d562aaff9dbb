#pragma once

#include "base/app/widgets/menuitem.h"
#include "base/util/instance.h"

#include <QMenu>

namespace Zv::Base::App {

// A menu with a program-wide identifier (its own registry, separate from the actions'). Tells
// the actions it holds when it is about to be shown or hidden. GUI thread only.
class Menu : public QMenu, public MenuItem, public Util::InstanceOf<Menu>
{
    Q_OBJECT
    Q_INTERFACES(Zv::Base::App::MenuItem)

public:
    // Throws Util::DuplicateIdException when a living menu holds id.
    Menu(int id, const QString &title, QWidget *parent);
    ~Menu() override;

    bool isAction() const override { return false; }
    bool isMenu() const override { return true; }
    int id() const override { return m_id; }
    bool isItemVisible() const override;
    void setItemVisible(bool visible) override;

public slots:
    virtual void onAboutToShow();
    virtual void onAboutToHide();

private:
    int m_id;
};

} // namespace Zv::Base::App
