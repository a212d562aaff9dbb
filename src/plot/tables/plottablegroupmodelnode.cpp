/*
 * Builds the nodes of the plot-group tree and gives the text and colour of their rows. Nodes hold
 * identifiers and are found by key below their parent, so the key used to append a child and the
 * key used to look it up must agree. Names and colours are fetched from the plot on each data
 * call; after a rename the views need a change signal, but the nodes need no update.
 */
#include "plot/tables/plottablegroupmodelnode.h"

#include "base/util/formatting.h"
#include "plot/axes/axis.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"

#include <QColor>

#include <memory>

namespace Zv::Plot::PlottableGroupModelNode {

namespace {

using PlotModelNode::NodeKey;

// Keys are looked up among the children of one node, so 0 and 1 do not clash with the group keys
// under the root or the direction keys under the axes node.
constexpr quint64 groupTreeAxesKey = 0;
constexpr quint64 groupTreePlotsKey = 1;

// The plain number is the key, so group 3 has key 3. PlottableGroupModel::changeGroups makes the
// same key when it appends a group.
NodeKey groupTreeGroupKey(Types::PlottableGroupID group)
{
    return NodeKey(quint64(group.value()));
}

NodeKey groupTreeDirectionKey(Types::AxisDirection direction)
{
    return NodeKey(quint64(direction));
}

} // namespace

// Goes by key and not by row, so it still finds the group after other rows were removed. Callers
// test the result for null.
GroupNode *RootNode::findGroupNode(Types::PlottableGroupID group) const
{
    return childOfKey<GroupNode>(groupTreeGroupKey(group));
}

// Adds to the list without clearing it, so callers pass an empty one.
void RootNode::collectPlotNodes(PlotNodes &nodes) const
{
    for (int row = 0; row < childCount(); ++row)
        if (const auto *group = dynamic_cast<const GroupNode *>(childAt(row)))
            group->collectPlotNodes(nodes);
}

// Each group adds at most one node, the one of the given direction. If groups 1 and 3 share a
// horizontal axis, a search for it gives two nodes.
void RootNode::findAxisNodes(AxisNodes &nodes, Types::AxisDirection direction,
                             Types::AxisID axis) const
{
    for (int row = 0; row < childCount(); ++row) {
        const auto *group = dynamic_cast<const GroupNode *>(childAt(row));
        AxesNode *axes = group ? group->axesNode() : nullptr;
        AxisNode *node = axes ? axes->axisNode(direction) : nullptr;
        // A node whose axis was taken away still holds the old identifier, so without the hasAxis
        // test it would match by mistake.
        if (node && node->hasAxis() && node->direction() == direction && node->axisId() == axis)
            nodes.push_back(node);
    }
}

GroupNode::GroupNode(Plot *plot, Types::PlottableGroupID group)
    : Node(plot)
    , m_group(group)
{
    auto axes = std::make_unique<AxesNode>(plot);
    // The order matters: AxisNode::data takes its label from the row and not from m_direction, so
    // swapping the two would swap the labels.
    for (const Types::AxisDirection direction :
         {Types::AxisDirection::Horizontal, Types::AxisDirection::Vertical})
        axes->appendChild(std::make_unique<AxisNode>(plot, direction, group),
                          groupTreeDirectionKey(direction));
    // Both children are in place before the group joins the tree, which is why changeGroups
    // announces the group's row alone.
    appendChild(std::move(axes), NodeKey(groupTreeAxesKey));
    appendChild(std::make_unique<PlotsNode>(plot), NodeKey(groupTreePlotsKey));
}

AxesNode *GroupNode::axesNode() const
{
    return childOfKey<AxesNode>(NodeKey(groupTreeAxesKey));
}

PlotsNode *GroupNode::plotsNode() const
{
    return childOfKey<PlotsNode>(NodeKey(groupTreePlotsKey));
}

// Nodes without an axis are listed too; callers test hasAxis themselves.
void GroupNode::collectAxisNodes(AxisNodes &nodes) const
{
    const AxesNode *axes = axesNode();
    for (int row = 0; axes && row < axes->childCount(); ++row)
        if (auto *axis = dynamic_cast<AxisNode *>(axes->childAt(row)))
            nodes.push_back(axis);
}

void GroupNode::collectPlotNodes(PlotNodes &nodes) const
{
    const PlotsNode *plots = plotsNode();
    for (int row = 0; plots && row < plots->childCount(); ++row)
        if (auto *plot = dynamic_cast<PlotNode *>(plots->childAt(row)))
            nodes.push_back(plot);
}

QVariant GroupNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (column != 0 || role != Qt::DisplayRole)
        return {};
    // The lookup only tells whether the plot still has the group; the number comes from the node.
    // It can fail between the end of the group and the removal of its row.
    if (plot() && plot()->findPlottableGroup(m_group))
        return QStringLiteral("Group #%1").arg(m_group.value());
    return QStringLiteral("Group <null>");
}

AxisNode *AxesNode::axisNode(Types::AxisDirection direction) const
{
    return childOfKey<AxisNode>(groupTreeDirectionKey(direction));
}

QVariant AxesNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (column != 0 || role != Qt::DisplayRole)
        return {};
    return QStringLiteral("Axes");
}

AxisNode::AxisNode(Plot *plot, Types::AxisDirection direction, Types::PlottableGroupID group)
    : Node(plot)
    , m_direction(direction)
    , m_group(group)
{ }

void AxisNode::setAxis(const Types::AxisID *axis)
{
    // Null resets the flag alone and leaves the old identifier in m_axis.
    m_hasAxis = axis != nullptr;
    if (axis)
        m_axis = *axis;
}

QVariant AxisNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (column != 0 || role != Qt::DisplayRole)
        return {};
    // The horizontal node is always appended first, so the row names the direction.
    const QString direction = this->row() == 0 ? QStringLiteral("Horizontal")
                                               : QStringLiteral("Vertical");
    QString name = QStringLiteral("<none>");
    if (m_hasAxis) {
        const Axis *axis = plot() ? plot()->findAxis(m_axis, m_direction) : nullptr;
        name = axis ? Base::Util::elideText(axis->name(), maxNameLength)
                    : QStringLiteral("<null>");
    }
    // Both arguments go into one arg call, so a "%1" or "%2" inside an axis name is left as it is.
    // An axis named "Energy" gives "Horizontal: Energy".
    return QStringLiteral("%1: %2").arg(direction, name);
}

PlotNode *PlotsNode::findPlotNode(const Types::PlottableID &plottable) const
{
    return childOfKey<PlotNode>(NodeKey::of(plottable));
}

QVariant PlotsNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (column != 0 || role != Qt::DisplayRole)
        return {};
    return QStringLiteral("Plots");
}

PlotNode::PlotNode(Plot *plot, const Types::PlottableID &plottable, Types::PlottableGroupID group)
    : Node(plot)
    , m_plottable(plottable)
    , m_group(group)
{ }

QVariant PlotNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    const Plottable *plottable = plot() ? plot()->findPlottable(m_group, m_plottable) : nullptr;
    if (column == 0 && role == Qt::DisplayRole)
        return plottable ? plottable->name() : QStringLiteral("<null>");
    // An invalid colour yields an empty value, and the view then paints its usual background.
    if (column == 1 && role == Qt::BackgroundRole && plottable && plottable->color().isValid())
        return plottable->color();
    return {};
}

} // namespace Zv::Plot::PlottableGroupModelNode

#include "moc_plottablegroupmodelnode.cpp"
