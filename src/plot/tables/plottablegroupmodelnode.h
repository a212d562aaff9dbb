#pragma once

#include "plot/tables/plotmodelnode.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"

#include <vector>

namespace Zv::Plot::PlottableGroupModelNode {

class AxesNode;
class AxisNode;
class GroupNode;
class PlotNode;
class PlotsNode;

// Collected nodes, in tree order.
using AxisNodes = std::vector<AxisNode *>;
using PlotNodes = std::vector<PlotNode *>;

// The nodes of the plot-group tree: the root holds a node per group; a group node holds its
// "Axes" node (key 0; a node per direction, the horizontal one first) and its "Plots" node
// (key 1; a node per plot, keyed by the plot's sources). Texts are looked up in the plot when
// asked; a group, axis or plot that has gone shows "<null>". GUI thread only.

class RootNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    using Node::Node;

    GroupNode *findGroupNode(Types::PlottableGroupID group) const;
    // Every plot node of every group.
    void collectPlotNodes(PlotNodes &nodes) const;
    // Every axis node that shows the axis (direction and identifier) in some group.
    void findAxisNodes(AxisNodes &nodes, Types::AxisDirection direction, Types::AxisID axis) const;
};

class GroupNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    // Made complete: the axes node with both axis nodes (no axis yet) and an empty plots node.
    GroupNode(Plot *plot, Types::PlottableGroupID group);

    Types::PlottableGroupID groupId() const { return m_group; }
    AxesNode *axesNode() const;
    PlotsNode *plotsNode() const;
    void collectAxisNodes(AxisNodes &nodes) const;
    void collectPlotNodes(PlotNodes &nodes) const;

    QVariant data(int row, int column, int role) const override;

private:
    Types::PlottableGroupID m_group;
};

class AxesNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    using Node::Node;

    AxisNode *axisNode(Types::AxisDirection direction) const;
    QVariant data(int row, int column, int role) const override;
};

class AxisNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    static constexpr int maxNameLength = 32;

    AxisNode(Plot *plot, Types::AxisDirection direction, Types::PlottableGroupID group);

    Types::AxisDirection direction() const { return m_direction; }
    Types::PlottableGroupID groupId() const { return m_group; }
    Types::AxisID axisId() const { return m_axis; }
    // Whether the group has an axis of this direction; the identifier counts only then.
    bool hasAxis() const { return m_hasAxis; }
    // The group's axis of the direction; null: the group has none.
    void setAxis(const Types::AxisID *axis);

    QVariant data(int row, int column, int role) const override;

private:
    Types::AxisDirection m_direction;
    Types::PlottableGroupID m_group;
    Types::AxisID m_axis;
    bool m_hasAxis = false;
};

class PlotsNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    using Node::Node;

    PlotNode *findPlotNode(const Types::PlottableID &plottable) const;
    QVariant data(int row, int column, int role) const override;
};

class PlotNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    PlotNode(Plot *plot, const Types::PlottableID &plottable, Types::PlottableGroupID group);

    const Types::PlottableID &plottableId() const { return m_plottable; }
    Types::PlottableGroupID groupId() const { return m_group; }

    QVariant data(int row, int column, int role) const override;

private:
    Types::PlottableID m_plottable;
    Types::PlottableGroupID m_group;
};

} // namespace Zv::Plot::PlottableGroupModelNode
