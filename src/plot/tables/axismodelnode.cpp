/*
 * Finds child rows by key, gathers the rows below a node and supplies the texts of the axis tree.
 * Searches narrow level by level, while the collecting methods walk children in row order and
 * append to the caller's vector. Direction and type rows answer with fixed captions. Axis and
 * source rows keep identifiers and ask the plot afresh for each text, so they hold no axis or
 * source pointer that could dangle.
 */
#include "plot/tables/axismodelnode.h"

#include "base/util/formatting.h"
#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/plot/plot.h"

namespace Zv::Plot::AxisModelNode {

using PlotModelNode::NodeKey;

namespace {

const QString nullText = QStringLiteral("<null>");

// Caption rows have text in the first column only; the invalid QVariant tells the view that there
// is nothing for other columns and roles.
QVariant textOfColumnZero(int column, int role, const QString &text)
{
    if (role != Qt::DisplayRole || column != 0)
        return QVariant();
    return text;
}

} // namespace

// ---- root ----

RootNode::RootNode(Plot *plot)
    : Node(plot)
{ }

RootNode::~RootNode() = default;

DirectionNode *RootNode::findDirectionNode(Types::AxisDirection direction) const
{
    // The key must equal the one the node was filed under. Going through quint32 keeps the upper
    // 32 bits zero: an enumerator of -1 would give 4294967295.
    return childOfKey<DirectionNode>(NodeKey(quint64(quint32(direction))));
}

void RootNode::collectAxisNodes(AxisNodes &nodes) const
{
    for (int row = 0; row < childCount(); ++row)
        if (const auto *direction = dynamic_cast<const DirectionNode *>(childAt(row)))
            direction->collectAxisNodes(nodes);
}

// ---- direction ----

DirectionNode::DirectionNode(Plot *plot, Types::AxisDirection direction)
    : Node(plot)
    , m_direction(direction)
{ }

DirectionNode::~DirectionNode() = default;

AxisTypeNode *DirectionNode::findTypeNode(const SourceType &type) const
{
    return childOfKey<AxisTypeNode>(NodeKey::of(type));
}

AxisNode *DirectionNode::findAxisNode(Types::AxisID id) const
{
    // The identifier does not tell the axis type, so each type node is asked in row order, and the
    // first hit ends the search.
    for (int row = 0; row < childCount(); ++row)
        if (const auto *type = dynamic_cast<const AxisTypeNode *>(childAt(row)))
            if (AxisNode *axis = type->findAxisNode(id))
                return axis;
    return nullptr;
}

void DirectionNode::collectAxisNodes(AxisNodes &nodes) const
{
    for (int row = 0; row < childCount(); ++row)
        if (const auto *type = dynamic_cast<const AxisTypeNode *>(childAt(row)))
            type->collectAxisNodes(nodes);
}

QVariant DirectionNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    return textOfColumnZero(column, role,
                            m_direction == Types::AxisDirection::Horizontal
                                    ? QStringLiteral("Horizontal Axes")
                                    : QStringLiteral("Vertical Axes"));
}

// ---- axis types ----

AxisTypeNode::AxisTypeNode(Plot *plot, Types::AxisDirection direction, const SourceType &type)
    : Node(plot)
    , m_direction(direction)
    , m_sourceType(type)
{ }

AxisTypeNode::~AxisTypeNode() = default;

AxisNode *AxisTypeNode::findAxisNode(Types::AxisID id) const
{
    return childOfKey<AxisNode>(NodeKey(quint64(id.value())));
}

void AxisTypeNode::collectAxisNodes(AxisNodes &nodes) const
{
    for (int row = 0; row < childCount(); ++row)
        if (auto *axis = dynamic_cast<AxisNode *>(childAt(row)))
            nodes.push_back(axis);
}

void AxisTypeNode::collectSourceNodes(SourceNodes &nodes) const
{
    // A source has one node per axis it is on, so the result can name it repeatedly: with source S
    // on axes 1 and 2, two nodes of S are appended.
    for (int row = 0; row < childCount(); ++row) {
        const Node *axis = dynamic_cast<const AxisNode *>(childAt(row));
        if (!axis)
            continue;
        for (int sourceRow = 0; sourceRow < axis->childCount(); ++sourceRow)
            if (auto *source = dynamic_cast<SourceNode *>(axis->childAt(sourceRow)))
                nodes.push_back(source);
    }
}

TimeAxesNode::TimeAxesNode(Plot *plot, Types::AxisDirection direction)
    : AxisTypeNode(plot, direction, SourceType::time())
{ }

TimeAxesNode::~TimeAxesNode() = default;

QVariant TimeAxesNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    return textOfColumnZero(column, role, QStringLiteral("Time Axes"));
}

DataAxesNode::DataAxesNode(Plot *plot, Types::AxisDirection direction)
    : AxisTypeNode(plot, direction, SourceType::tagValues())
{ }

DataAxesNode::~DataAxesNode() = default;

QVariant DataAxesNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    return textOfColumnZero(column, role, QStringLiteral("Data Axes"));
}

// ---- axis ----

AxisNode::AxisNode(Plot *plot, Types::AxisDirection direction, Types::AxisID id)
    : Node(plot)
    , m_direction(direction)
    , m_id(id)
{ }

AxisNode::~AxisNode() = default;

SourceNode *AxisNode::findSourceNode(const UniqueSourceID &source) const
{
    return childOfKey<SourceNode>(NodeKey::of(source));
}

QVariant AxisNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (role != Qt::DisplayRole)
        return QVariant();
    const Axis *axis = plot() ? plot()->findAxis(m_id, m_direction) : nullptr;
    // Tested before the column, so that a missing axis shows in every column; an existing axis has
    // no text beyond column 0.
    if (!axis)
        return nullText;
    if (column != 0)
        return QVariant();
    const QString lock = axis->lockText();
    // The two-argument arg() fills both places in one pass. Chained calls would also replace a
    // "%2" that happens to be part of the axis name.
    const QString text =
            lock.isEmpty() ? axis->name() : QStringLiteral("%1 %2").arg(axis->name(), lock);
    // The limit covers name and lock text together: a name of 30 characters, a space and a lock
    // text of 4 make 35, which is over 32 and gets cut.
    return Base::Util::elideText(text, maxTextLength);
}

// ---- source ----

SourceNode::SourceNode(Plot *plot, const UniqueSourceID &source, Types::AxisDirection direction,
                       Types::AxisID axis)
    : Node(plot)
    , m_source(source)
    , m_direction(direction)
    , m_axis(axis)
{ }

SourceNode::~SourceNode() = default;

QVariant SourceNode::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    if (role != Qt::DisplayRole)
        return QVariant();
    const Axis *axis = plot() ? plot()->findAxis(m_axis, m_direction) : nullptr;
    if (!axis)
        return nullText;
    // The source is looked up on this axis, not in the whole plot: once it has left this axis, the
    // row reads as gone even if another axis still has it.
    const auto found = axis->sources().find(m_source);
    if (found == axis->sources().end() || !found->second)
        return nullText;
    switch (column) {
    case 0:
        return found->second->displayName();
    case 1:
        return found->second->description();
    default:
        return QVariant();
    }
}

} // namespace Zv::Plot::AxisModelNode

#include "moc_axismodelnode.cpp"
