/*
 * Keeps a tree of directions, axis types, axes and sources in step with a plot. The upper two
 * levels are built once in the constructor; axis and source nodes come and go through changeAxes
 * and changeSources, which announce each change to the views before making it. An axis needs its
 * node before sources can be put below it. User actions run the other way: drops become signals
 * and the grid mode becomes a call on the plot, and neither alters the tree directly.
 */
#include "plot/tables/axismodel.h"

#include "plot/axes/axis.h"
#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/plot/plot.h"

#include <algorithm>
#include <set>

namespace Zv::Plot {

using namespace AxisModelNode;
using PlotModelNode::Node;
using PlotModelNode::NodeKey;

namespace {

// This is also the order in which the constructor appends the top rows: Horizontal first, then
// Vertical.
constexpr Types::AxisDirection axisModelDirections[] = {Types::AxisDirection::Horizontal,
                                                         Types::AxisDirection::Vertical};

SourceSelection sourcesOfPayload(const SourceMimeType &payload)
{
    SourceSelection sources;
    for (const Source &source : payload.sources())
        sources.insert(UniqueSourceID(source.dataSet, source.tagIdx));
    return sources;
}

// Keeps the keys and drops the axes stored with them: a source found on one horizontal and two
// vertical axes becomes a single source.
SourceSelection sourcesWithoutAxes(const SourceAxisSelection &selection)
{
    SourceSelection sources;
    for (const auto &entry : selection)
        sources.insert(entry.first);
    return sources;
}

} // namespace

AxisModel::AxisModel(Plot *plot)
    : PlotModel(plot)
    , m_root(plot)
{
    // No view can be attached yet, so these nodes are appended without beginInsertRows. Both type
    // nodes exist even while empty, because changeAxes needs them as parents.
    for (const Types::AxisDirection direction : axisModelDirections) {
        auto node = std::make_unique<DirectionNode>(plot, direction);
        node->appendChild(std::make_unique<TimeAxesNode>(plot, direction),
                          NodeKey::of(SourceType::time()));
        node->appendChild(std::make_unique<DataAxesNode>(plot, direction),
                          NodeKey::of(SourceType::tagValues()));
        m_root.appendChild(std::move(node), NodeKey(quint64(quint32(direction))));
    }
}

AxisModel::~AxisModel() = default;

RootNode *AxisModel::rootNode() const
{
    return &m_root;
}

AxisNode *AxisModel::findAxisNode(Types::AxisDirection direction, Types::AxisID id) const
{
    const DirectionNode *node = m_root.findDirectionNode(direction);
    return node ? node->findAxisNode(id) : nullptr;
}

void AxisModel::changeAxes(Types::AxisDirection direction, AxisIDSet toAdd, AxisIDSet toRemove)
{
    DirectionNode *directionNode = m_root.findDirectionNode(direction);
    if (!directionNode)
        return;
    for (const Types::AxisID id : toAdd) {
        // The plot must know an axis before it is added here, because the axis' source type
        // decides its parent node. Removal below consults the tree alone, so it also works after
        // the plot has dropped the axis.
        const Axis *axis = plot() ? plot()->findAxis(id, direction) : nullptr;
        AxisTypeNode *type = axis ? directionNode->findTypeNode(axis->sourceType()) : nullptr;
        if (!type)
            continue;
        // Neighbouring identifiers may belong under different type nodes, so each axis is
        // announced as an insertion of its own. It goes last: with three axes present, the new row
        // is 3.
        const int row = type->childCount();
        beginInsertRows(indexOf(type), row, row);
        type->appendChild(std::make_unique<AxisNode>(plot(), direction, id),
                          NodeKey(quint64(id.value())));
        endInsertRows();
    }
    for (const Types::AxisID id : toRemove) {
        AxisNode *axis = directionNode->findAxisNode(id);
        if (axis && axis->row() >= 0)
            removeRow(*axis->parentNode(), axis->row());
    }
}

void AxisModel::notifyAxisChanged(Types::AxisDirection direction, AxisIDSet toRefresh)
{
    const DirectionNode *directionNode = m_root.findDirectionNode(direction);
    if (!directionNode)
        return;
    for (const Types::AxisID id : toRefresh)
        if (const AxisNode *axis = directionNode->findAxisNode(id))
            notifyRowChanged(indexOf(axis));
}

void AxisModel::notifyAxisLabelChanged(Types::AxisDirection direction, Types::AxisID id)
{
    // The whole row: a single changed cell makes the view lay out a pending change of the
    // tree at once (every row measured), which plotting many sources would do once per source.
    const AxisNode *node = findAxisNode(direction, id);
    // An unknown axis has a null node, and an invalid index for it ends the call without a signal.
    // The empty role list at the emit means that any role may have changed.
    const QModelIndex first = indexOf(node, 0);
    if (first.isValid())
        emit dataChanged(first, indexOf(node, std::max(columnCount(first.parent()) - 1, 0)), {});
}

void AxisModel::changeSources(Axis &axis, SourceIDSet toAdd, SourceIDSet toRemove,
                              SourceIDSet toRefresh)
{
    const DirectionNode *directionNode = m_root.findDirectionNode(axis.direction());
    const AxisTypeNode *type = directionNode ? directionNode->findTypeNode(axis.sourceType())
                                             : nullptr;
    AxisNode *axisNode = type ? type->findAxisNode(axis.id()) : nullptr;
    // Sources for an axis without a node are ignored, so changeAxes has to add the axis first.
    if (!axisNode)
        return;
    // beginInsertRows needs a last row not below the first, so an empty set must not get there.
    // With two children and three new sources, rows 2 to 4 are announced.
    if (!toAdd.empty()) {
        const int first = axisNode->childCount();
        beginInsertRows(indexOf(axisNode), first, first + int(toAdd.size()) - 1);
        for (const UniqueSourceID &source : toAdd)
            axisNode->appendChild(
                    std::make_unique<SourceNode>(plot(), source, axis.direction(), axis.id()),
                    NodeKey::of(source));
        endInsertRows();
    }
    // Every removal shifts the rows behind it, so the row is asked for anew for each source.
    for (const UniqueSourceID &source : toRemove) {
        const SourceNode *node = axisNode->findSourceNode(source);
        if (node && node->row() >= 0)
            removeRow(*axisNode, node->row());
    }
    // Refreshing comes last, so that the indexes describe the rows after the insertions and
    // removals.
    for (const UniqueSourceID &source : toRefresh)
        if (const SourceNode *node = axisNode->findSourceNode(source))
            notifyRowChanged(indexOf(node));
}

// The row must be a valid child of the parent. The removal has to sit between the two calls, which
// let views and persistent indexes adjust to it.
void AxisModel::removeRow(Node &parent, int row)
{
    beginRemoveRows(indexOf(&parent), row, row);
    parent.removeChildAt(row);
    endRemoveRows();
}

void AxisModel::setAxisGridShowMode(Types::AxisDirection direction, Types::AxisID id,
                                    Types::AxisGridShowMode mode)
{
    if (!plot())
        return;
    AxisSelection axes;
    axes[direction].insert(id);
    plot()->setAxisGridShowMode(axes, mode);
}

Qt::ItemFlags AxisModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    const Node *node = nodeOf(index);
    // Sources can be dragged but take no drops themselves, while axes do both. Direction and type
    // rows keep the flags of the base class.
    if (dynamic_cast<const SourceNode *>(node))
        flags |= Qt::ItemIsDragEnabled;
    else if (dynamic_cast<const AxisNode *>(node))
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

QStringList AxisModel::mimeTypes() const
{
    // QAbstractItemModel::canDropMimeData compares incoming data with this list, so a format
    // missing here would be refused before its content is looked at.
    return {SourceAndAxisMimeType::format(), SourceMimeType::format(), AxisMimeType::format(),
            PlottableMimeType::format()};
}

Qt::DropActions AxisModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions AxisModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QMimeData *AxisModel::mimeData(const QModelIndexList &indexes) const
{
    // Both columns of a dragged row arrive; each node counts once, in the order first seen.
    std::set<const Node *> seen;
    std::vector<const SourceNode *> sources;
    std::vector<const AxisNode *> axes;
    for (const QModelIndex &index : indexes) {
        const Node *node = nodeOf(index);
        if (!node || !seen.insert(node).second)
            continue;
        if (const auto *source = dynamic_cast<const SourceNode *>(node))
            sources.push_back(source);
        else if (const auto *axis = dynamic_cast<const AxisNode *>(node))
            axes.push_back(axis);
    }
    // Sources win over axes: when a drag holds both kinds of rows, the axis rows are left out of
    // the payload.
    if (!sources.empty()) {
        auto payload = std::make_unique<SourceAndAxisMimeType>();
        // Rows of the same source merge into one entry. A source dragged from horizontal axes 1
        // and 2 gives that source with Horizontal and the set {1, 2}.
        for (const SourceNode *source : sources)
            payload->selection()[source->source()][source->direction()].insert(source->axisId());
        // The drop compares this origin with its own plot to tell whether the dragged axes are its
        // own.
        payload->setOrigin(plot());
        return payload.release();
    }
    if (!axes.empty()) {
        auto payload = std::make_unique<AxisMimeType>();
        for (const AxisNode *axis : axes)
            payload->selection()[axis->direction()].insert(axis->axisId());
        payload->setOrigin(plot());
        return payload.release();
    }
    return nullptr;
}

// For a drop between two rows Qt passes their common parent. Between two sources that is their
// axis, which counts as the target; between two axes it is the type node, which gives a null
// pointer.
AxisNode *AxisModel::dropTarget(const QModelIndex &parent) const
{
    return dynamic_cast<AxisNode *>(nodeOf(parent));
}

bool AxisModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                const QModelIndex &parent) const
{
    if (!QAbstractItemModel::canDropMimeData(data, action, row, column, parent))
        return false;
    if (!dropTarget(parent))
        return false;
    bool accepted = false;
    // The class of the data object is tested, not just its format, so plain QMimeData with a
    // matching format is refused.
    if (const auto *sourceAxes = dynamic_cast<const SourceAndAxisMimeType *>(data))
        accepted = sourceAxes->hasSourcesAndAxes();
    else if (const auto *sources = dynamic_cast<const SourceMimeType *>(data))
        accepted = sources->hasSources();
    else if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data))
        // Plot identifiers name plots of one plot only.
        accepted = plottables->hasPlottables() && plottables->isFrom(plot());
    return accepted && (action == Qt::CopyAction || action == Qt::MoveAction);
}

// False is returned even after a request was emitted: on true, the view that started a move could
// go on to remove the dragged rows itself. The drop position is ignored, since only the target
// axis matters.
bool AxisModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                             const QModelIndex &parent)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const AxisNode *target = dropTarget(parent);
    if (!target || !data || (action != Qt::CopyAction && action != Qt::MoveAction))
        return false;
    AxisSelection axes;
    axes[target->direction()].insert(target->axisId());
    // Copy asks for the items to be added to the target axis, Move for them to be moved there.
    const bool add = action == Qt::CopyAction;
    const auto *sourceAxes = dynamic_cast<const SourceAndAxisMimeType *>(data);
    const auto *sources = dynamic_cast<const SourceMimeType *>(data);
    const auto *plottables = dynamic_cast<const PlottableMimeType *>(data);
    if (sourceAxes && sourceAxes->hasSourcesAndAxes()) {
        // Sources dragged off another plot's axes are added; the axes they came from are not
        // this plot's to move them off.
        if (sourceAxes->isFrom(plot()))
            emit addOrMoveSourceRequest(sourceAxes->selection(), axes, add);
        else
            emit addSourceRequest(sourcesWithoutAxes(sourceAxes->selection()), axes);
    } else if (sources && sources->hasSources()) {
        // This payload names no axes to move the sources off, so Copy and Move both add.
        emit addSourceRequest(sourcesOfPayload(*sources), axes);
    } else if (plottables && plottables->hasPlottables() && plottables->isFrom(plot())) {
        emit addOrMovePlottableRequest(plottables->selection(), axes, add);
    }
    // The plot carries the request out and its change signals update the tree.
    return false;
}

} // namespace Zv::Plot

#include "moc_axismodel.cpp"
