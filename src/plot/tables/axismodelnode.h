#pragma once

#include "plot/tables/plotmodelnode.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <vector>

// The node kinds of the axis model's tree: the root, one node per direction, below each the
// "Time Axes" and "Data Axes" nodes, below those one node per axis and below each axis one node
// per source on it. The kinds are small and only make sense together, so they share this
// header. Every node names its object by identifiers and looks it up in the plot when asked
// for a text; "<null>" stands for an object that has gone.
namespace Zv::Plot::AxisModelNode {

class AxisNode;
class SourceNode;
class DirectionNode;
class AxisTypeNode;

using AxisNodes = std::vector<AxisNode *>;
using SourceNodes = std::vector<SourceNode *>;

class RootNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    explicit RootNode(Plot *plot);
    ~RootNode() override;

    DirectionNode *findDirectionNode(Types::AxisDirection direction) const;
    // Appends every axis node of the tree, in tree order.
    void collectAxisNodes(AxisNodes &nodes) const;
};

class DirectionNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    DirectionNode(Plot *plot, Types::AxisDirection direction);
    ~DirectionNode() override;

    Types::AxisDirection direction() const { return m_direction; }
    AxisTypeNode *findTypeNode(const SourceType &type) const;
    // The axis among the time axes, else among the data axes.
    AxisNode *findAxisNode(Types::AxisID id) const;
    void collectAxisNodes(AxisNodes &nodes) const;

    QVariant data(int row, int column, int role) const override;

private:
    Types::AxisDirection m_direction;
};

// The "Time Axes" or "Data Axes" node of a direction.
class AxisTypeNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    ~AxisTypeNode() override;

    Types::AxisDirection direction() const { return m_direction; }
    const SourceType &sourceType() const { return m_sourceType; }
    AxisNode *findAxisNode(Types::AxisID id) const;
    void collectAxisNodes(AxisNodes &nodes) const;
    // Appends every source node of every axis below, in tree order.
    void collectSourceNodes(SourceNodes &nodes) const;

protected:
    AxisTypeNode(Plot *plot, Types::AxisDirection direction, const SourceType &type);

private:
    Types::AxisDirection m_direction;
    SourceType m_sourceType;
};

class TimeAxesNode : public AxisTypeNode
{
    Q_OBJECT

public:
    TimeAxesNode(Plot *plot, Types::AxisDirection direction);
    ~TimeAxesNode() override;

    QVariant data(int row, int column, int role) const override;
};

class DataAxesNode : public AxisTypeNode
{
    Q_OBJECT

public:
    DataAxesNode(Plot *plot, Types::AxisDirection direction);
    ~DataAxesNode() override;

    QVariant data(int row, int column, int role) const override;
};

class AxisNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    // The longest text of an axis row; longer ones are cut with "...".
    static constexpr int maxTextLength = 32;

    AxisNode(Plot *plot, Types::AxisDirection direction, Types::AxisID id);
    ~AxisNode() override;

    Types::AxisDirection direction() const { return m_direction; }
    Types::AxisID axisId() const { return m_id; }
    SourceNode *findSourceNode(const UniqueSourceID &source) const;

    // Column 0: the axis name, with its lock text when locked; "<null>" in both columns once
    // the axis has gone.
    QVariant data(int row, int column, int role) const override;

private:
    Types::AxisDirection m_direction;
    Types::AxisID m_id;
};

class SourceNode : public PlotModelNode::Node
{
    Q_OBJECT

public:
    SourceNode(Plot *plot, const UniqueSourceID &source, Types::AxisDirection direction,
               Types::AxisID axis);
    ~SourceNode() override;

    const UniqueSourceID &source() const { return m_source; }
    Types::AxisDirection direction() const { return m_direction; }
    Types::AxisID axisId() const { return m_axis; }

    // Column 0 the source's name, column 1 its description; "<null>" in both once the axis or
    // the source has gone.
    QVariant data(int row, int column, int role) const override;

private:
    UniqueSourceID m_source;
    Types::AxisDirection m_direction;
    Types::AxisID m_axis;
};

} // namespace Zv::Plot::AxisModelNode
