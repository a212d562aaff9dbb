#pragma once

#include "base/app/widgets/menuitem.h"
#include "base/util/instance.h"

#include <QMenu>
#include <QPointer>

namespace Zv::Base::App {

// A menu with a program-wide identifier (its own registry, separate from the actions'). Tells
// the actions it holds when it is about to be shown or hidden. A disabled entry under the mouse
// shows its status tip (with the reason it is disabled) where Qt shows those of enabled
// entries: the main window's status bar. GUI thread only.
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

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Qt says nothing of a disabled entry: its tip is shown here, and taken away again when no
    // entry is hovered any more.
    void followHoveredEntry(QAction *entry);
    void showStatusTip(const QString &tip, QAction *entry);

    int m_id;
    QPointer<QAction> m_disabledEntryShown;
};

} // namespace Zv::Base::App
