#pragma once

#include "base/util/instance.h"

#include <QAbstractItemModel>

#include <vector>

class QItemSelection;

namespace Zv::Plot {

class Plot;

namespace PlotModelNode {
class Node;
}

// The item model over a tree of PlotModelNode::Node: every index carries the node it stands
// for as its internal pointer, the root's children are the top-level rows, and a node's row
// in the tree is its model row. Indexes exist only for rows and columns inside their parent's
// children, and only column 0 has children. The concrete models own their root as a member,
// change the tree only from their slots and announce every change through Qt's notification
// pairs (appendRows, removeRow), so views and the model tester see a consistent tree. Items are
// never editable.
//
// GUI thread only.
class PlotModel : public QAbstractItemModel, public Base::Util::InstanceOf<PlotModel>
{
public:
    explicit PlotModel(Plot *plot);
    ~PlotModel() override;

    Plot *plot() const { return m_plot; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The root of the tree, owned by the concrete model.
    virtual PlotModelNode::Node *rootNode() const = 0;

    // The node behind an index; null for an invalid index.
    static PlotModelNode::Node *nodeOf(const QModelIndex &index);
    // The nodes of the rows of the ranges, range by range; a row whose columns came in two
    // ranges gives its node twice.
    static std::vector<const PlotModelNode::Node *> rowNodesOf(const QItemSelection &ranges);
    // The index of a node's row in column; invalid for the root (and a node not in a tree).
    QModelIndex indexOf(const PlotModelNode::Node *node, int column = 0) const;
    // Announces a change of every column of the row of index.
    void notifyRowChanged(const QModelIndex &index);

private:
    Plot *m_plot = nullptr;
};

} // namespace Zv::Plot
