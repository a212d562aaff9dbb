/*
 * Keeps a tree of plot groups, with their axes and plots, in step with a plot and turns drags and
 * drops on it into signals. The change slots look nodes up by identifier and add or remove rows
 * one at a time, inside the begin and end calls that Qt's views rely on. A drag packs the
 * identifiers held by the nodes into a payload marked with the plot. A drop is checked by
 * acceptsDrop and then emitted as a request; no node changes until the slots are called with the
 * outcome. Visibility, highlight and settings of a plot are passed through and not stored here.
 */
#include "plot/tables/plottablegroupmodel.h"

#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/tables/selectiontypes.h"

#include <memory>

namespace Zv::Plot {

namespace GroupNodes = PlottableGroupModelNode;

namespace {

// Keeps only the data set and tag index of each source, the pair that the request signals know a
// source by.
SourceSelection groupDropSources(const SourceMimeType &payload)
{
    SourceSelection selection;
    for (const Source &source : payload.sources())
        selection.insert(UniqueSourceID(source.dataSet, source.tagIdx));
    return selection;
}

// Keeps the sources and leaves out the axes they were dragged from, which belong to another plot
// and mean nothing in this one.
SourceSelection groupDropSourcesOnly(const SourceAxisSelection &selection)
{
    SourceSelection sources;
    for (const auto &entry : selection)
        sources.insert(entry.first);
    return sources;
}

// Link and ignore actions are turned down here, so dropMimeData can read whatever is not a copy as
// a move.
bool isCopyOrMove(Qt::DropAction action)
{
    return action == Qt::CopyAction || action == Qt::MoveAction;
}

// plottableHighlightStates hands out a reference, so the empty answer needs an object that
// outlives the call. One static set serves each such call.
const std::set<Types::PlottableHighlightState> &noHighlightStates()
{
    static const std::set<Types::PlottableHighlightState> none;
    return none;
}

} // namespace

// The tree starts with a bare root; rows come only through changeGroups and changePlots.
PlottableGroupModel::PlottableGroupModel(Plot *plot)
    : PlotModel(plot)
    , m_root(plot)
{ }

PlottableGroupModel::~PlottableGroupModel() = default;

// In a const method m_root is const, while the base interface asks for a mutable node. The node is
// a member and lives as long as the model, so a caller must not delete it.
PlotModelNode::Node *PlottableGroupModel::rootNode() const
{
    return const_cast<GroupNodes::RootNode *>(&m_root);
}

bool PlottableGroupModel::isPlottableVisible(Types::PlottableGroupID groupID,
                                             const Types::PlottableID &plottableID) const
{
    const Plottable *plottable = plot() ? plot()->findPlottable(groupID, plottableID) : nullptr;
    return plottable && plottable->isVisible();
}

const PlottableGroupModel::HighlightStates &
PlottableGroupModel::plottableHighlightStates(Types::PlottableGroupID groupID,
                                             const Types::PlottableID &plottableID) const
{
    const Plottable *plottable = plot() ? plot()->findPlottable(groupID, plottableID) : nullptr;
    return plottable ? plottable->highlightStates() : noHighlightStates();
}

// The value goes straight to the plot and the model emits nothing itself. With no plot the call is
// dropped.
void PlottableGroupModel::setPlottableSetting(Types::PlottableGroupID groupID,
                                              const Types::PlottableID &plottableID,
                                              Types::PlottableSettingId id, const QVariant &value)
{
    if (plot())
        plot()->setPlottableSetting(groupID, plottableID, id, value);
}

// New groups go to the end, whatever their number: if the tree holds only group 5 and group 2 is
// added, group 2 gets row 1.
void PlottableGroupModel::changeGroups(GroupIDSet toAdd, GroupIDSet toRemove)
{
    for (const Types::PlottableGroupID group : toAdd) {
        // The count before the append is the index the new row will have; with three groups
        // present it is 3. It is read again for each group because the pass before made the tree
        // longer.
        const int row = m_root.childCount();
        beginInsertRows(QModelIndex(), row, row);
        // The key has to be built just as groupTreeGroupKey builds it, or findGroupNode will not
        // find the row again.
        m_root.appendChild(std::make_unique<GroupNodes::GroupNode>(plot(), group),
                           PlotModelNode::NodeKey(quint64(group.value())));
        endInsertRows();
    }
    for (const Types::PlottableGroupID group : toRemove) {
        const GroupNodes::GroupNode *node = m_root.findGroupNode(group);
        // A group without a row is skipped, because beginRemoveRows must not be given a row that
        // does not exist.
        if (!node || node->row() < 0)
            continue;
        // Read now and not gathered ahead, since each removal moves the later rows up: once row 1
        // has gone, the former row 3 is row 2.
        const int row = node->row();
        beginRemoveRows(QModelIndex(), row, row);
        m_root.removeChildAt(row);
        endRemoveRows();
    }
}

// setAxis copies the identifier, so axisID has to stay valid only until this slot returns.
void PlottableGroupModel::changeAxis(Types::PlottableGroupID groupID,
                                     Types::AxisDirection direction, const Types::AxisID *axisID)
{
    // The chain stops at the first node that is missing, and a change for an unknown group is then
    // ignored.
    const GroupNodes::GroupNode *group = m_root.findGroupNode(groupID);
    const GroupNodes::AxesNode *axes = group ? group->axesNode() : nullptr;
    GroupNodes::AxisNode *node = axes ? axes->axisNode(direction) : nullptr;
    if (!node)
        return;
    node->setAxis(axisID);
    // The empty role list tells the views that any role may have changed, over the whole row from
    // column 0 to the last.
    emit dataChanged(indexOf(node, 0), indexOf(node, node->columnCount() - 1), {});
}

// The order is add, remove, refresh. A plot added in this call can thus be refreshed as well,
// while one that was removed is no longer found and is passed over.
void PlottableGroupModel::changePlots(Types::PlottableGroupID groupID,
                                      std::set<Types::PlottableID> toAdd,
                                      std::set<Types::PlottableID> toRemove,
                                      std::set<Types::PlottableID> toRefresh)
{
    const GroupNodes::GroupNode *group = m_root.findGroupNode(groupID);
    GroupNodes::PlotsNode *plots = group ? group->plotsNode() : nullptr;
    // The group's row must exist before its plots arrive: for an unknown group the whole change is
    // dropped, additions included.
    if (!plots)
        return;
    // One index serves both loops, because rows change only below the plots node and its own place
    // stays the same.
    const QModelIndex parent = indexOf(plots);
    for (const Types::PlottableID &plottable : toAdd) {
        const int row = plots->childCount();
        beginInsertRows(parent, row, row);
        // The node keeps the group as well, since the plot looks a plottable up by group and
        // identifier together. The key must be the one that findPlotNode uses.
        plots->appendChild(std::make_unique<GroupNodes::PlotNode>(plot(), plottable, groupID),
                           PlotModelNode::NodeKey::of(plottable));
        endInsertRows();
    }
    for (const Types::PlottableID &plottable : toRemove) {
        const GroupNodes::PlotNode *node = plots->findPlotNode(plottable);
        if (!node || node->row() < 0)
            continue;
        const int row = node->row();
        beginRemoveRows(parent, row, row);
        plots->removeChildAt(row);
        endRemoveRows();
    }
    for (const Types::PlottableID &plottable : toRefresh)
        if (const GroupNodes::PlotNode *node = plots->findPlotNode(plottable))
            notifyRowChanged(indexOf(node));
}

// Passed on as a signal of its own and not as dataChanged, because no node shows visibility in its
// data.
void PlottableGroupModel::onPlottableVisibilityChanged(Types::PlottableGroupID groupID,
                                                       Types::PlottableID plottableID,
                                                       bool visibility)
{
    emit plottableVisibilityChanged(groupID, plottableID, visibility);
}

void PlottableGroupModel::onPlottableHighlightChanged(
        Types::PlottableGroupID groupID, Types::PlottableID plottableID,
        PlottableHighlightStates highlightState)
{
    emit plottableHighlightChanged(groupID, plottableID, highlightState);
}

// An axis row gets both flags even while it has no axis; mimeData then leaves it out and
// acceptsDrop refuses it. The Plots row gets neither flag here.
Qt::ItemFlags PlottableGroupModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = PlotModel::flags(index);
    const PlotModelNode::Node *node = nodeOf(index);
    if (dynamic_cast<const GroupNodes::AxisNode *>(node))
        result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    else if (dynamic_cast<const GroupNodes::PlotNode *>(node))
        result |= Qt::ItemIsDragEnabled;
    else if (dynamic_cast<const GroupNodes::GroupNode *>(node) || dynamic_cast<const GroupNodes::AxesNode *>(node))
        result |= Qt::ItemIsDropEnabled;
    return result;
}

// Qt compares the formats of a payload with this list, so each kind that acceptsDrop knows has to
// be named here, including the two source kinds that mimeData does not make.
QStringList PlottableGroupModel::mimeTypes() const
{
    return {SourceAndAxisMimeType::format(), SourceMimeType::format(), PlottableMimeType::format(),
            AxisMimeType::format()};
}

// Both actions are offered because the one chosen at the drop becomes the add flag of the
// requests.
Qt::DropActions PlottableGroupModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions PlottableGroupModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// A payload carries one kind only: if the dragged rows hold both plots and axes, the plots win and
// the axes are left out. The caller owns the returned object.
QMimeData *PlottableGroupModel::mimeData(const QModelIndexList &indexes) const
{
    PlottableSelection plottables;
    AxisSelection axes;
    // Several columns of one row lead to the same node, and inserting its identifier again changes
    // nothing.
    for (const QModelIndex &index : indexes) {
        const PlotModelNode::Node *node = nodeOf(index);
        if (const auto *plotNode = dynamic_cast<const GroupNodes::PlotNode *>(node))
            plottables[plotNode->groupId()].insert(plotNode->plottableId());
        else if (const auto *axisNode = dynamic_cast<const GroupNodes::AxisNode *>(node))
            if (axisNode->hasAxis())
                axes[axisNode->direction()].insert(axisNode->axisId());
    }
    if (!plottables.empty()) {
        auto *payload = new PlottableMimeType;
        payload->selection() = std::move(plottables);
        // The origin lets acceptsDrop refuse plots that were dragged out of another plot.
        payload->setOrigin(plot());
        return payload;
    }
    if (!axes.empty()) {
        auto *payload = new AxisMimeType;
        payload->selection() = std::move(axes);
        payload->setOrigin(plot());
        return payload;
    }
    // With null Qt's views start no drag, as when only rows without an axis were picked.
    return nullptr;
}

// The kind of node is settled first, then the payload by its C++ class and not by its format text.
// A drag from another process arrives as a plain QMimeData, fails each cast and is refused, and so
// does null data.
bool PlottableGroupModel::acceptsDrop(const QMimeData *data, Qt::DropAction action,
                                      const PlotModelNode::Node *node) const
{
    if (!isCopyOrMove(action))
        return false;
    if (const auto *axis = dynamic_cast<const GroupNodes::AxisNode *>(node)) {
        // Without an axis the row has no identifier to use as the target of a request.
        if (!axis->hasAxis())
            return false;
        // The origin of sources is not checked here; dropMimeData picks a different request for
        // those from another plot.
        if (const auto *sourceAxes = dynamic_cast<const SourceAndAxisMimeType *>(data))
            return sourceAxes->hasSourcesAndAxes();
        if (const auto *sources = dynamic_cast<const SourceMimeType *>(data))
            return sources->hasSources();
        if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data))
            return plottables->hasPlottables() && plottables->isFrom(plot());
        // An axis payload ends up here: axes can be dropped on a group but not on another axis.
        return false;
    }
    // Drops on the Plots row, on a plot row or outside the rows are refused.
    if (!dynamic_cast<const GroupNodes::GroupNode *>(node) && !dynamic_cast<const GroupNodes::AxesNode *>(node))
        return false;
    if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data))
        return plottables->hasPlottables() && plottables->isFrom(plot());
    if (const auto *axes = dynamic_cast<const AxisMimeType *>(data))
        return axes->hasAxes() && axes->isFrom(plot());
    return false;
}

bool PlottableGroupModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                          int column, const QModelIndex &parent) const
{
    if (!PlotModel::canDropMimeData(data, action, row, column, parent))
        return false;
    // Only the parent counts. For a drop between two rows Qt passes their common parent, so a drop
    // between the two direction rows is judged as one on the Axes row.
    return acceptsDrop(data, action, nodeOf(parent));
}

bool PlottableGroupModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                       int column, const QModelIndex &parent)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const PlotModelNode::Node *node = nodeOf(parent);
    // Checked again, because this method can be called without canDropMimeData before it.
    if (!acceptsDrop(data, action, node))
        return false;
    const bool add = action == Qt::CopyAction;

    if (const auto *axis = dynamic_cast<const GroupNodes::AxisNode *>(node)) {
        AxisSelection target;
        // acceptsDrop has made sure that the node has an axis, so axisId() holds a valid value
        // here.
        target[axis->direction()].insert(axis->axisId());
        if (const auto *sourceAxes = dynamic_cast<const SourceAndAxisMimeType *>(data)) {
            // Sources off another plot's axes are added; only this plot's can be moved.
            if (sourceAxes->isFrom(plot()))
                emit addOrMoveSourceRequest(sourceAxes->selection(), target, add);
            else
                emit addSourceRequest(groupDropSourcesOnly(sourceAxes->selection()), target);
        } else if (const auto *sources = dynamic_cast<const SourceMimeType *>(data)) {
            // Plain sources come without axes to be moved from, so a copy and a move both lead to
            // the same request.
            emit addSourceRequest(groupDropSources(*sources), target);
        } else if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data)) {
            emit addOrMovePlottableRequest(plottables->selection(), target, add);
        }
        // After a move that was accepted, Qt's views remove the dragged rows themselves. Answering
        // false leaves the rows to the change slots.
        return false;
    }

    // A drop on the Axes row counts as a drop on the group it belongs to.
    const auto *group = dynamic_cast<const GroupNodes::GroupNode *>(node);
    if (!group)
        if (const auto *axes = dynamic_cast<const GroupNodes::AxesNode *>(node))
            group = dynamic_cast<const GroupNodes::GroupNode *>(axes->parentNode());
    if (!group)
        return false;
    if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data)) {
        // Directions without an axis are left out: a group with just a horizontal axis gives one
        // entry, and a group without axes gives an empty target, which is still sent.
        AxisSelection target;
        GroupNodes::AxisNodes axisNodes;
        group->collectAxisNodes(axisNodes);
        for (const GroupNodes::AxisNode *axis : axisNodes)
            if (axis->hasAxis())
                target[axis->direction()].insert(axis->axisId());
        emit addOrMovePlottableRequest(plottables->selection(), target, add);
    } else if (const auto *axes = dynamic_cast<const AxisMimeType *>(data)) {
        // The drop action plays no part here: copy and move both assign the axes.
        emit assignAxisToGroupRequest(axes->selection(), GroupSelection{group->groupId()});
    }
    return false;
}

void registerPlottableGroupMetaTypes()
{
    // The text must match the spelling in the signal declarations, namespace included; otherwise
    // the type is registered under a name that no signal uses.
    qRegisterMetaType<GroupSelection>("Zv::Plot::GroupSelection");
    qRegisterMetaType<GroupIDSet>("Zv::Plot::GroupIDSet");
    qRegisterMetaType<PlottableSelection>("Zv::Plot::PlottableSelection");
    qRegisterMetaType<AxisSelection>("Zv::Plot::AxisSelection");
    qRegisterMetaType<SourceSelection>("Zv::Plot::SourceSelection");
    qRegisterMetaType<SourceAxisSelection>("Zv::Plot::SourceAxisSelection");
    qRegisterMetaType<PlottableHighlightStates>("Zv::Plot::PlottableHighlightStates");
}

} // namespace Zv::Plot

#include "moc_plottablegroupmodel.cpp"
