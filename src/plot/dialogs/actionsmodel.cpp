/*
 * Presents the menus as a tree for item views and keeps a map from key sequence to the node that
 * answers it. The constructor walks the menus depth-first, wraps each menu or command in a node
 * and enters the commands' sequences in the shortcuts model and the map. Each index carries a raw
 * node pointer, so the tree's shape has to stay as built while indexes are in use. Later edits go
 * through setShortcut, which changes the nodes, repairs the map and tells the views, but leaves
 * the command and the shortcuts model alone.
 */
#include "plot/dialogs/actionsmodel.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "plot/dialogs/actionsmodelactionnode.h"
#include "plot/dialogs/actionsmodelgroupnode.h"
#include "plot/dialogs/actionsmodelmenunode.h"
#include "plot/dialogs/shortcutsmodel.h"

#include <QMenuBar>

#include <algorithm>

namespace Zv::Plot {

namespace {

// The values are the column numbers the views use, counted from 0, so the count must stay last.
enum ActionsColumn {
    ActionsNameColumn = 0,
    ActionsShortcutColumn = 1,
    ActionsDescriptionColumn = 2,
    ActionsColumnCount = 3
};

// Looks at a node before its children, so the first match in menu order wins. Callers rule out a
// null action, because it would match a node whose command has been destroyed.
const ActionsModelNode *findActionNode(const ActionsModelNode &node,
                                       const Base::App::Action *action)
{
    for (int row = 0; row < node.childCount(); ++row) {
        const ActionsModelNode *child = node.childAt(row);
        if (child->isAction() && child->action() == action)
            return child;
        if (const ActionsModelNode *found = findActionNode(*child, action))
            return found;
    }
    return nullptr;
}

// Unlike findActionNode it goes on after a match, because a command has one node for each menu
// that lists it.
void collectActionNodes(const ActionsModelNode &node, const Base::App::Action *action,
                        std::vector<ActionsModelNode *> &nodes)
{
    for (int row = 0; row < node.childCount(); ++row) {
        ActionsModelNode *child = node.childAt(row);
        if (child->isAction() && child->action() == action)
            nodes.push_back(child);
        collectActionNodes(*child, action, nodes);
    }
}

// The sequence must not be empty: an empty one would match the first command without a shortcut.
ActionsModelNode *findShortcutNode(const ActionsModelNode &node, const QKeySequence &sequence)
{
    for (int row = 0; row < node.childCount(); ++row) {
        ActionsModelNode *child = node.childAt(row);
        if (child->isAction() && child->shortcut() == sequence)
            return child;
        if (ActionsModelNode *found = findShortcutNode(*child, sequence))
            return found;
    }
    return nullptr;
}

} // namespace

ActionsModel::ActionsModel(const std::vector<Base::App::Menu *> &menus,
                           const std::vector<Base::App::Action *> &commandsWithoutMenu,
                           ShortcutsModel *shortcuts, QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<ActionsModelNode>())
    , m_shortcuts(shortcuts)
{
    std::vector<const QMenu *> path;
    for (Base::App::Menu *menu : menus) {
        if (!menu)
            continue;
        ActionsModelNode *node = m_root->appendChild(std::make_unique<ActionsModelMenuNode>(menu));
        if (node)
            fillMenu(*node, *menu, path);
    }
    if (commandsWithoutMenu.empty())
        return;
    ActionsModelNode *group = m_root->appendChild(
            std::make_unique<ActionsModelGroupNode>(commandsWithoutMenuName()));
    for (Base::App::Action *action : commandsWithoutMenu) {
        if (group && action && action->isRegularAction())
            appendAction(*group, action);
    }
}

ActionsModel::~ActionsModel() = default;

QString ActionsModel::commandsWithoutMenuName()
{
    return QStringLiteral("Commands Without a Menu");
}

std::vector<Base::App::Menu *> ActionsModel::menuBarMenus(const QMenuBar &menuBar)
{
    std::vector<Base::App::Menu *> menus;
    for (QAction *entry : menuBar.actions()) {
        // An entry without a menu, or with a plain QMenu, gives null from the cast and is skipped.
        if (auto *menu = qobject_cast<Base::App::Menu *>(entry->menu()))
            menus.push_back(menu);
    }
    return menus;
}

void ActionsModel::fillMenu(ActionsModelNode &node, const QMenu &menu,
                            std::vector<const QMenu *> &path)
{
    // A menu that holds itself, directly or further down, is listed once.
    if (std::find(path.begin(), path.end(), &menu) != path.end())
        return;
    // The path holds just the menus being descended into, so a submenu reached through two
    // separate branches is filled in both. For A holding B holding A, the inner A gets a node but
    // no children.
    path.push_back(&menu);
    for (QAction *entry : menu.actions()) {
        // An entry with some other kind of menu falls through to the command test below.
        if (auto *submenu = qobject_cast<Base::App::Menu *>(entry->menu())) {
            if (ActionsModelNode *child
                = node.appendChild(std::make_unique<ActionsModelMenuNode>(submenu)))
                fillMenu(*child, *submenu, path);
            continue;
        }
        auto *action = qobject_cast<Base::App::Action *>(entry);
        if (action && action->isRegularAction())
            appendAction(node, action);
    }
    path.pop_back();
}

// The node reads the command's shortcut itself, so it shows the sequence even when the shortcuts
// model is null or does not take it; only the map entry depends on addShortcut's answer. An empty
// sequence never becomes a key of the map.
void ActionsModel::appendAction(ActionsModelNode &node, Base::App::Action *action)
{
    const QKeySequence sequence = action->shortcut();
    const bool added
            = !sequence.isEmpty() && m_shortcuts && m_shortcuts->addShortcut(sequence, action);
    ActionsModelNode *child = node.appendChild(std::make_unique<ActionsModelActionNode>(action));
    if (child && added)
        m_nodeByKeySequence.emplace(sequence, child); // the first node keeps the sequence
}

QModelIndex ActionsModel::index(int row, int column, const QModelIndex &parent) const
{
    // Children hang under column 0 only, and rowCount keeps to the same rule.
    if (column < 0 || column >= ActionsColumnCount || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const ActionsModelNode *parentNode = parent.isValid() ? nodeFromIndex(parent) : m_root.get();
    ActionsModelNode *child = parentNode ? parentNode->childAt(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ActionsModel::parent(const QModelIndex &index) const
{
    const ActionsModelNode *node = nodeFromIndex(index);
    ActionsModelNode *parentNode = node ? node->parent() : nullptr;
    // The root has no index of its own, so top-level nodes report an invalid parent. Other parents
    // are given in column 0, matching index().
    if (!parentNode || parentNode == m_root.get())
        return QModelIndex();
    return createIndex(parentNode->row(), 0, parentNode);
}

int ActionsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const ActionsModelNode *node = parent.isValid() ? nodeFromIndex(parent) : m_root.get();
    return node ? node->childCount() : 0;
}

int ActionsModel::columnCount(const QModelIndex &) const
{
    return ActionsColumnCount;
}

// Texts are read from the node at each call, so nothing has to be refreshed here after an edit
// beyond the dataChanged signal.
QVariant ActionsModel::data(const QModelIndex &index, int role) const
{
    const ActionsModelNode *node = nodeFromIndex(index);
    if (!node || role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case ActionsNameColumn:
        return node->name();
    case ActionsShortcutColumn:
        return node->shortcut().toString(QKeySequence::PortableText);
    default:
        return node->description();
    }
}

QVariant ActionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ActionsNameColumn:
        return QStringLiteral("Name");
    case ActionsShortcutColumn:
        return QStringLiteral("Shortcut");
    case ActionsDescriptionColumn:
        return QStringLiteral("Description");
    default:
        return QVariant();
    }
}

ActionsModelNode *ActionsModel::nodeFromIndex(const QModelIndex &index) const
{
    // An index of another model, such as a proxy, carries a pointer of a different meaning, so it
    // must be turned away before the cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ActionsModelNode *>(index.internalPointer());
}

QModelIndex ActionsModel::indexFromNode(const ActionsModelNode *node, int column) const
{
    if (!node || node == m_root.get())
        return QModelIndex();
    // The cast only lets the index carry the pointer; nodeFromIndex hands it back as non-const.
    return createIndex(node->row(), column, const_cast<ActionsModelNode *>(node));
}

QPersistentModelIndex ActionsModel::indexOf(const Base::App::Action *action) const
{
    if (!action)
        return QPersistentModelIndex();
    return QPersistentModelIndex(indexFromNode(findActionNode(*m_root, action)));
}

// Answers from the map without a walk of the tree. The empty sequence is never a key, so it gives
// an invalid index.
QPersistentModelIndex ActionsModel::indexOf(const QKeySequence &sequence) const
{
    const auto found = m_nodeByKeySequence.find(sequence);
    return found != m_nodeByKeySequence.end()
            ? QPersistentModelIndex(indexFromNode(found->second))
            : QPersistentModelIndex();
}

// Returns true as well when the nodes already had the sequence; then no signal is sent. An empty
// sequence clears the shortcut.
bool ActionsModel::setShortcut(const Base::App::Action *action, const QKeySequence &sequence)
{
    if (!action)
        return false;
    std::vector<ActionsModelNode *> nodes;
    // All nodes are gathered before the first change, so the loop below works on a fixed list.
    collectActionNodes(*m_root, action, nodes);
    if (nodes.empty())
        return false;
    // A command listed in several menus shows the same sequence in each of them.
    for (ActionsModelNode *node : nodes) {
        const QKeySequence old = node->shortcut();
        if (old == sequence)
            continue;
        node->setShortcut(sequence);
        // Other commands may keep the old sequence; the first of them in the tree answers it.
        const auto previous
                = old.isEmpty() ? m_nodeByKeySequence.end() : m_nodeByKeySequence.find(old);
        // The map entry is given up only if this node holds it. Example: a command in two menus
        // goes from Ctrl+A to Ctrl+B and no other has either. The first node passes Ctrl+A to the
        // second, which still shows it; the second node's turn then removes the entry.
        if (previous != m_nodeByKeySequence.end() && previous->second == node) {
            m_nodeByKeySequence.erase(previous);
            if (ActionsModelNode *holder = findShortcutNode(*m_root, old))
                m_nodeByKeySequence.emplace(old, holder);
        }
        // emplace does not replace an entry, so a node that already answers the new sequence keeps
        // it.
        if (!sequence.isEmpty())
            m_nodeByKeySequence.emplace(sequence, node);
        emit dataChanged(indexFromNode(node, ActionsNameColumn),
                         indexFromNode(node, ActionsDescriptionColumn), {Qt::DisplayRole});
    }
    return true;
}

} // namespace Zv::Plot
