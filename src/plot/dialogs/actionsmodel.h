#pragma once

#include "base/util/instance.h"

#include <QAbstractItemModel>
#include <QKeySequence>
#include <QPersistentModelIndex>

#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;

namespace Zv::Base::App {
class Action;
class Menu;
} // namespace Zv::Base::App

namespace Zv::Plot {

class ActionsModelNode;
class ShortcutsModel;

// The program's menus and the commands in them, as the configure-actions dialog shows them:
// columns "Name", "Shortcut" (portable text, empty for menus) and "Description", display role
// only. Built once from the menus it is given, in their order: a submenu that is a program menu
// becomes a nested menu, separators and commands the user may not configure are left out, and
// a command in two menus appears twice. The commands that no menu holds follow as a group of
// their own, "Commands Without a Menu" (none when there are none), so that they too can be
// given keys and put on tool bars. Building also fills the shortcuts model with every listed
// command's present key sequence. Afterwards only setShortcut changes the tree. Menus and
// commands are not owned. GUI thread only.
class ActionsModel : public QAbstractItemModel, public Base::Util::InstanceOf<ActionsModel>
{
public:
    ActionsModel(const std::vector<Base::App::Menu *> &menus,
                 const std::vector<Base::App::Action *> &commandsWithoutMenu,
                 ShortcutsModel *shortcuts, QObject *parent = nullptr);
    ~ActionsModel() override;

    // The name of the group of commands that no menu holds.
    static QString commandsWithoutMenuName();

    // The program menus of a menu bar, in menu-bar order.
    static std::vector<Base::App::Menu *> menuBarMenus(const QMenuBar &menuBar);

    // QAbstractItemModel
    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    ActionsModelNode &root() const { return *m_root; }
    // The node of an index of this model; null for the invalid index.
    ActionsModelNode *nodeFromIndex(const QModelIndex &index) const;

    // Column 0 of the command's first node in depth-first order; invalid for none.
    QPersistentModelIndex indexOf(const Base::App::Action *action) const;
    // Column 0 of the node that first received the key sequence; invalid for none.
    QPersistentModelIndex indexOf(const QKeySequence &sequence) const;
    // Gives every node of the command the key sequence; false when the command has none.
    bool setShortcut(const Base::App::Action *action, const QKeySequence &sequence);

private:
    void fillMenu(ActionsModelNode &node, const QMenu &menu, std::vector<const QMenu *> &path);
    // Appends the command's node, with its present key sequence, to the node.
    void appendAction(ActionsModelNode &node, Base::App::Action *action);
    QModelIndex indexFromNode(const ActionsModelNode *node, int column = 0) const;

    std::unique_ptr<ActionsModelNode> m_root;
    ShortcutsModel *m_shortcuts;
    std::map<QKeySequence, ActionsModelNode *> m_nodeByKeySequence;
};

} // namespace Zv::Plot
