/*
 * Presents a two-level tree of nodes, tool bars and the actions on them, through Qt's item model
 * interface and edits it. An index carries a pointer to its node, and nodeFromIndex() and
 * indexFromNode() translate between the two; the root node stands for the invalid index. Edits
 * check their arguments first, then change the node and tell the views, with begin and end calls
 * around changes of structure and dataChanged() after changes of a value. Removing and moving
 * share one helper for both levels.
 */
#include "plot/dialogs/toolbarsmodel.h"

#include "plot/dialogs/toolbarsmodelactionnode.h"
#include "plot/dialogs/toolbarsmodeltoolbarnode.h"

namespace Zv::Plot {

namespace {

// ToolbarsColumnCount is one past the last column; columnCount() returns it and index() checks
// against it, so a new column goes in front of it.
enum ToolbarsColumn { ToolbarsNameColumn = 0, ToolbarsAliasColumn = 1, ToolbarsColumnCount = 2 };

constexpr int toolbarRightSide = 1;

} // namespace

ToolbarsModel::ToolbarsModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<ToolbarsModelNode>())
{ }

ToolbarsModel::~ToolbarsModel() = default;

// Children hang under column 0 alone, as is usual in Qt tree models. A row without a node gives
// the invalid index.
QModelIndex ToolbarsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ToolbarsColumnCount || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const ToolbarsModelNode *parentNode = parent.isValid() ? nodeFromIndex(parent) : m_root.get();
    ToolbarsModelNode *child = parentNode ? parentNode->childAt(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

// A tool bar's parent is the root, which views know as the invalid index. An action's parent is
// its tool bar, with the tool bar's own row and column 0.
QModelIndex ToolbarsModel::parent(const QModelIndex &index) const
{
    const ToolbarsModelNode *node = nodeFromIndex(index);
    ToolbarsModelNode *parentNode = node ? node->parent() : nullptr;
    if (!parentNode || parentNode == m_root.get())
        return QModelIndex();
    return createIndex(parentNode->row(), 0, parentNode);
}

int ToolbarsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const ToolbarsModelNode *node = parent.isValid() ? nodeFromIndex(parent) : m_root.get();
    return node ? node->childCount() : 0;
}

int ToolbarsModel::columnCount(const QModelIndex &) const
{
    return ToolbarsColumnCount;
}

QVariant ToolbarsModel::data(const QModelIndex &index, int role) const
{
    const ToolbarsModelNode *node = nodeFromIndex(index);
    if (!node || role != Qt::DisplayRole)
        return QVariant();
    // A tool bar node has no alias of its own, so its second column shows the base class's empty
    // text.
    return index.column() == ToolbarsNameColumn ? node->name() : node->alias();
}

QVariant ToolbarsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ToolbarsNameColumn:
        return QStringLiteral("Name");
    case ToolbarsAliasColumn:
        return QStringLiteral("Alias");
    default:
        return QVariant();
    }
}

ToolbarsModelNode *ToolbarsModel::nodeFromIndex(const QModelIndex &index) const
{
    // The pointer in another model's index leads to something else, so the model is compared
    // before the cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ToolbarsModelNode *>(index.internalPointer());
}

QModelIndex ToolbarsModel::indexFromNode(const ToolbarsModelNode *node, int column) const
{
    if (!node || node == m_root.get())
        return QModelIndex();
    return createIndex(node->row(), column, const_cast<ToolbarsModelNode *>(node));
}

// The check shared by the edits that take a tool bar index: an invalid index, another model's
// index or an action gives null, and the caller then does nothing.
ToolbarsModelNode *ToolbarsModel::toolbarNode(const QModelIndex &index) const
{
    ToolbarsModelNode *node = nodeFromIndex(index);
    return node && node->isToolbar() ? node : nullptr;
}

std::pair<ToolbarsModelToolbarNode *, QModelIndex> ToolbarsModel::appendToolbar()
{
    // The count is both the new row and the base of the name: with two bars the row is 2 and the
    // name "Toolbar #3". Names can repeat after a removal. At INT_MAX the row + 1 below would
    // overflow.
    const int row = m_root->childCount();
    if (row == INT_MAX)
        return {};
    auto toolbar = std::make_unique<ToolbarsModelToolbarNode>(
            QStringLiteral("Toolbar #%1").arg(row + 1), true, toolbarRightSide, false);
    beginInsertRows(QModelIndex(), row, row);
    // The unique_ptr is empty after the move, so the node is reached through the pointer that
    // appendChild() returns. The cast holds because the node was created as this type just above.
    auto *node = static_cast<ToolbarsModelToolbarNode *>(m_root->appendChild(std::move(toolbar)));
    endInsertRows();
    return {node, indexFromNode(node)};
}

std::pair<ToolbarsModelActionNode *, QModelIndex>
ToolbarsModel::insertAction(const QModelIndex &toolbar, Base::App::Action *action,
                            const QModelIndex &before)
{
    ToolbarsModelNode *parentNode = toolbarNode(toolbar);
    if (!parentNode || !action || parentNode->childCount() == INT_MAX)
        return {};
    int row = parentNode->childCount();
    const ToolbarsModelNode *beforeNode = nodeFromIndex(before);
    // A node on another tool bar does not count as a position. With four actions, before at row 1
    // gives row 1, and a foreign or invalid before gives row 4, the end.
    if (beforeNode && beforeNode->parent() == parentNode)
        row = beforeNode->row();
    const QModelIndex parentIndex = indexFromNode(parentNode);
    // Views must hear of the row before the tree changes, and endInsertRows() has to follow once
    // the node is in place.
    beginInsertRows(parentIndex, row, row);
    auto *node = static_cast<ToolbarsModelActionNode *>(
            parentNode->insertChild(std::make_unique<ToolbarsModelActionNode>(action), row));
    endInsertRows();
    return {node, indexFromNode(node)};
}

void ToolbarsModel::setActionAlias(const QModelIndex &toolbar, const QModelIndex &action,
                                   const QString &alias)
{
    ToolbarsModelNode *node = nodeFromIndex(action);
    if (!toolbarNode(toolbar) || !node || !node->isAction())
        return;
    // Cut before the comparison, so that setting the same overlong label again counts as no change
    // and sends no signal.
    const QString text = alias.left(maxTextLength);
    if (text == node->alias())
        return;
    node->setAlias(text);
    const QModelIndex cell = indexFromNode(node, ToolbarsAliasColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ToolbarsModel::setToolbarName(const QModelIndex &toolbar, const QString &name)
{
    ToolbarsModelNode *node = toolbarNode(toolbar);
    if (!node)
        return;
    const QString text = name.left(maxTextLength);
    if (!text.isEmpty()) {
        if (text == node->name())
            return;
        node->setName(text);
    } else {
        // The name already is the initial one, so there is nothing to restore and no signal to
        // send.
        if (node->name() == node->initialName())
            return;
        node->resetName();
    }
    const QModelIndex cell = indexFromNode(node);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ToolbarsModel::setToolbarVisible(const QModelIndex &toolbar, bool visible)
{
    ToolbarsModelNode *node = toolbarNode(toolbar);
    if (!node || node->isVisible() == visible)
        return;
    node->setVisible(visible);
    const QModelIndex cell = indexFromNode(node);
    // Visibility is not among the data the columns show. The signal without a role list tells
    // listeners that anything about the row may have changed; the position and break setters do
    // the same.
    emit dataChanged(cell, cell);
}

void ToolbarsModel::setToolbarPosition(const QModelIndex &toolbar, int position)
{
    ToolbarsModelNode *node = toolbarNode(toolbar);
    if (!node || node->position() == position)
        return;
    node->setPosition(position);
    const QModelIndex cell = indexFromNode(node);
    emit dataChanged(cell, cell);
}

void ToolbarsModel::setToolbarInsertBreak(const QModelIndex &toolbar, bool insertBreak)
{
    ToolbarsModelNode *node = toolbarNode(toolbar);
    if (!node || node->insertBreak() == insertBreak)
        return;
    node->setInsertBreak(insertBreak);
    const QModelIndex cell = indexFromNode(node);
    emit dataChanged(cell, cell);
}

void ToolbarsModel::removeToolbar(int row)
{
    // The root's children are top-level rows, so the parent index is the invalid one.
    removeChild(*m_root, QModelIndex(), row);
}

void ToolbarsModel::moveToolbar(int row, int to)
{
    moveChild(*m_root, QModelIndex(), row, to);
}

void ToolbarsModel::removeAction(const QModelIndex &toolbar, int row)
{
    if (ToolbarsModelNode *node = toolbarNode(toolbar))
        removeChild(*node, indexFromNode(node), row);
}

void ToolbarsModel::moveAction(const QModelIndex &toolbar, int row, int to)
{
    if (ToolbarsModelNode *node = toolbarNode(toolbar))
        moveChild(*node, indexFromNode(node), row, to);
}

void ToolbarsModel::removeChild(ToolbarsModelNode &parent, const QModelIndex &parentIndex, int row)
{
    // Checked before beginRemoveRows(), since a begin call must be followed by its end call.
    if (row < 0 || row >= parent.childCount())
        return;
    beginRemoveRows(parentIndex, row, row);
    parent.takeChild(row);
    endRemoveRows();
}

// Here to is the row the node has after the move. With four rows, moving 0 to 2 tells Qt
// destination 3, the row it goes in front of, while moving 3 to 1 tells it 1. Equal rows are
// turned away first, as Qt refuses a move onto itself.
void ToolbarsModel::moveChild(ToolbarsModelNode &parent, const QModelIndex &parentIndex, int row,
                              int to)
{
    const int count = parent.childCount();
    if (row < 0 || row >= count || to < 0 || to >= count || row == to)
        return;
    // Qt counts the destination as the row the moved one goes in front of, before the move.
    if (!beginMoveRows(parentIndex, row, row, parentIndex, to > row ? to + 1 : to))
        return;
    parent.moveChild(row, to);
    endMoveRows();
}

} // namespace Zv::Plot
