/*
 * Maps Qt's index, parent and count calls onto a tree of nodes. The node pointer stored in each
 * index leads straight back to its node, which supplies child counts, columns and cell data. The
 * root itself has no index: an invalid index stands for it, and its children form the top level.
 */
#include "plot/tables/plotmodel.h"

#include "plot/tables/plotmodelnode.h"

#include <QItemSelection>

namespace Zv::Plot {

using PlotModelNode::Node;

PlotModel::PlotModel(Plot *plot)
    : m_plot(plot)
{ }

PlotModel::~PlotModel() = default;

// The index must come from a PlotModel, because its internal pointer is read as a Node without a
// check.
Node *PlotModel::nodeOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

std::vector<const Node *> PlotModel::rowNodesOf(const QItemSelection &ranges)
{
    std::vector<const Node *> nodes;
    for (const QItemSelectionRange &range : ranges) {
        if (!range.isValid())
            continue;
        const QModelIndex parent = range.parent();
        const QAbstractItemModel *model = range.model();
        // One node is added per row, whatever the number of columns: a range over rows 2 to 4
        // gives three nodes.
        for (int row = range.top(); row <= range.bottom(); ++row)
            nodes.push_back(nodeOf(model->index(row, range.left(), parent)));
    }
    return nodes;
}

QModelIndex PlotModel::indexOf(const Node *node, int column) const
{
    // A root, or a node not yet appended, has row -1 and no parent, and so gets the invalid index.
    if (!node || node->row() < 0 || !node->parentNode())
        return QModelIndex();
    return createIndex(node->row(), column, const_cast<Node *>(node));
}

QModelIndex PlotModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, and only rows and columns inside the parent's children
    // have an index.
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    const Node *node = parent.isValid() ? nodeOf(parent) : rootNode();
    if (!node || row < 0 || column < 0 || column >= node->columnCount())
        return QModelIndex();
    // The upper bound of the row is checked by childAt, which returns null past the last child.
    Node *child = node->childAt(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex PlotModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    const Node *up = node ? node->parentNode() : nullptr;
    // A row of -1 marks the root, so top-level rows report an invalid parent. Other parents are
    // given in column 0, the only column with children.
    if (!up || up->row() < 0)
        return QModelIndex();
    return createIndex(up->row(), 0, const_cast<Node *>(up));
}

int PlotModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rootNode() ? rootNode()->childCount() : 0;
    if (parent.column() != 0)
        return 0;
    const Node *node = nodeOf(parent);
    return node ? node->childCount() : 0;
}

int PlotModel::columnCount(const QModelIndex &parent) const
{
    const Node *node = parent.isValid() ? nodeOf(parent) : rootNode();
    return node ? node->columnCount() : 0;
}

QVariant PlotModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeOf(index);
    if (!node || index.row() < 0 || index.column() < 0)
        return QVariant();
    return node->data(index.row(), index.column(), role);
}

void PlotModel::notifyRowChanged(const QModelIndex &index)
{
    const Node *node = nodeOf(index);
    if (!node)
        return;
    // With two columns the range runs from column 0 to 1. The empty role list tells views that any
    // role may have changed.
    const int last = columnCount(QModelIndex()) - 1;
    emit dataChanged(indexOf(node, 0), indexOf(node, last), {});
}

} // namespace Zv::Plot
