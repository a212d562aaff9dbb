#pragma once

#include <QItemSelection>

namespace Zv::Plot {

class PlotModel;
namespace PlotModelNode {
class Node;
}

// Rows of a plot tree gathered into ranges of consecutive rows under one parent, as the item
// selection of one select call: a table that applies a whole selection in one call reports it
// once and keeps few ranges. Rows added in tree order make the fewest ranges. GUI thread only.
class RowRuns
{
public:
    explicit RowRuns(const PlotModel &model);

    void add(const PlotModelNode::Node *node);
    bool isEmpty() const { return !m_parent && m_selection.isEmpty(); }
    const QItemSelection &selection();

private:
    void flush();

    const PlotModel &m_model;
    QItemSelection m_selection;
    const PlotModelNode::Node *m_parent = nullptr;
    int m_first = -1;
    int m_last = -1;
};

} // namespace Zv::Plot
