/*
 * Shows the plot-group tree and keeps three stored selections, of groups, of axes within groups
 * and of plots, in step with the selected rows. A change made by the user arrives in
 * onSelectionChanged, which updates the stored selections and emits the differences; the setters
 * fill the stored selection first and then select or deselect just the rows that differ.
 * Identifier widgets are persistent editors made by the delegate, opened for the first plots and
 * for the rows in view. Showing, scrolling, resizing and row changes ask for that work through
 * updateLater, which gathers many requests into one pass of the event loop.
 */
#include "plot/tables/plottablegrouptable.h"

#include "plot/data/plottablemimetype.h"
#include "plot/plot/plot.h"
#include "plot/tables/plotiddelegate.h"
#include "plot/tables/plottablegroupmodel.h"
#include "plot/tables/plottreeview.h"
#include "plot/tables/rowruns.h"

#include <QDragEnterEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace Zv::Plot {

namespace GroupNodes = PlottableGroupModelNode;

namespace {

// Forms the union in place: groups and directions that are missing are created, and an identifier
// already there stays single.
void mergeAxesInGroups(AxisInGroupSelection &into, const AxisInGroupSelection &more)
{
    for (const auto &[group, axes] : more)
        for (const auto &[direction, ids] : axes)
            into[group][direction].insert(ids.begin(), ids.end());
}

void addAxisInGroup(AxisInGroupSelection &selection, const GroupNodes::AxisNode &node)
{
    selection[node.groupId()][node.direction()].insert(node.axisId());
}

// Erases what becomes empty on the way up, so a selection without axes is really empty() and does
// not hold a group with nothing in it. Taking out the only axis of group 1 removes its direction
// and then group 1.
void removeAxisInGroup(AxisInGroupSelection &selection, const GroupNodes::AxisNode &node)
{
    // Uses find and not the index operator, which would create the very entry that is to go.
    const auto group = selection.find(node.groupId());
    if (group == selection.end())
        return;
    const auto direction = group->second.find(node.direction());
    if (direction != group->second.end()) {
        direction->second.erase(node.axisId());
        if (direction->second.empty())
            group->second.erase(direction);
    }
    if (group->second.empty())
        selection.erase(group);
}

// Drops a group with its last plot. startDrag relies on this when it asks whether m_plottables is
// empty.
void removePlottableFrom(PlottableSelection &selection, Types::PlottableGroupID group,
                         const Types::PlottableID &plottable)
{
    const auto found = selection.find(group);
    if (found == selection.end())
        return;
    found->second.erase(plottable);
    if (found->second.empty())
        selection.erase(found);
}

// The nodes of the rows of the ranges, by kind. A node may come twice when its row's columns
// came in two ranges; the selections built from them hold it once.
struct GroupTreeNodes
{
    std::vector<const GroupNodes::GroupNode *> groups;
    std::vector<const GroupNodes::AxisNode *> axes;
    std::vector<const GroupNodes::PlotNode *> plots;
};

// Rows of the Axes and Plots nodes match none of the three kinds and are left out, so selecting
// them reports nothing.
GroupTreeNodes groupTreeNodesOf(const QItemSelection &ranges)
{
    GroupTreeNodes nodes;
    for (const PlotModelNode::Node *node : PlotModel::rowNodesOf(ranges)) {
        if (const auto *plot = dynamic_cast<const GroupNodes::PlotNode *>(node))
            nodes.plots.push_back(plot);
        else if (const auto *axis = dynamic_cast<const GroupNodes::AxisNode *>(node))
            nodes.axes.push_back(axis);
        else if (const auto *group = dynamic_cast<const GroupNodes::GroupNode *>(node))
            nodes.groups.push_back(group);
    }
    return nodes;
}

} // namespace

PlottableGroupTable::PlottableGroupTable(const DataViewTableContext &context, QWidget *parent)
    : QTreeView(parent)
    , m_context(context)
{
    setUpPlotTreeView(*this);

    Plot *plot = context.plot();
    // Without a plot, or with a model of another class, this passes null; the view then has no
    // model and the methods that need one return early.
    setPlottableGroupModel(plot ? qobject_cast<PlottableGroupModel *>(plot->plottableGroupModel())
                                : nullptr);

    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    // Opens the rows the model has already; those that come later are expanded by onRowsInserted.
    expandAll();
}

PlottableGroupTable::~PlottableGroupTable()
{
    // The identifier widgets go with the view; the delegate that made them goes first.
    setItemDelegateForColumn(plottableColumn, nullptr);
    // Qt's views do not own their delegates, so the delegate is destroyed only once the view has
    // stopped pointing at it.
    m_delegate.reset();
}

void PlottableGroupTable::setPlottableGroupModel(PlottableGroupModel *model)
{
    // While a model is set, a further one is ignored, so the connections below are not made twice.
    if (!model || m_model)
        return;
    m_model = model;
    // Before the view's own handlers of the same signals.
    connect(model, &QAbstractItemModel::rowsInserted, this, &PlottableGroupTable::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PlottableGroupTable::onRowsRemoved);
    setModel(model);
    // setModel gives the view a new selection model, so this connection cannot be made any
    // earlier.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlottableGroupTable::onSelectionChanged);
    m_delegate = std::make_unique<PlotIDDelegate>(PlotIDDelegate::GroupTreeMode, model, nullptr);
    setItemDelegateForColumn(plottableColumn, m_delegate.get());
    // Comes last because openEditorsInView returns at once while there is no delegate.
    openEditorsInView();
}

// Merges the groups, so an axis selected in groups 1 and 3 appears once under its direction.
AxisSelection PlottableGroupTable::axisSelection() const
{
    AxisSelection axes;
    for (const auto &[group, groupAxes] : m_axesInGroups)
        for (const auto &[direction, ids] : groupAxes)
            axes[direction].insert(ids.begin(), ids.end());
    return axes;
}

// Handles the three kinds of row one after the other. A change that touches only plot rows leaves
// the other two selections alone and emits only the plot signal.
void PlottableGroupTable::onSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    const GroupTreeNodes on = groupTreeNodesOf(selected);
    const GroupTreeNodes off = groupTreeNodesOf(deselected);

    // A listener may change the selection in answer to the signal, which leads back into this
    // method. The flag stops the same kind from being reported again, while the other kinds are
    // still handled in the nested call. A skipped kind is not stored here either, which is why the
    // setters fill the stored selections themselves.
    if (!m_reportingGroups) {
        m_reportingGroups = true;
        GroupSelection groupsOn;
        GroupSelection groupsOff;
        for (const GroupNodes::GroupNode *group : on.groups)
            groupsOn.insert(group->groupId());
        for (const GroupNodes::GroupNode *group : off.groups)
            groupsOff.insert(group->groupId());
        if (!groupsOn.empty() || !groupsOff.empty()) {
            m_groups.insert(groupsOn.begin(), groupsOn.end());
            for (const Types::PlottableGroupID group : groupsOff)
                m_groups.erase(group);
            emit groupSelectionChanged(groupsOn, groupsOff);
        }
        m_reportingGroups = false;
    }

    if (!m_reportingAxes) {
        m_reportingAxes = true;
        AxisInGroupSelection axesOn;
        AxisInGroupSelection axesOff;
        for (const GroupNodes::AxisNode *axis : on.axes)
            if (axis->hasAxis())
                addAxisInGroup(axesOn, *axis);
        for (const GroupNodes::AxisNode *axis : off.axes)
            if (axis->hasAxis())
                addAxisInGroup(axesOff, *axis);
        if (!axesOn.empty() || !axesOff.empty()) {
            // Stored before the signal goes out, so a listener that calls axisSelection() gets the
            // new state.
            mergeAxesInGroups(m_axesInGroups, axesOn);
            for (const GroupNodes::AxisNode *axis : off.axes)
                if (axis->hasAxis())
                    removeAxisInGroup(m_axesInGroups, *axis);
            emit axisInGroupSelectionChanged(axesOn, axesOff);
        }
        m_reportingAxes = false;
    }

    if (!m_reportingPlottables) {
        m_reportingPlottables = true;
        PlottableSelection plotsOn;
        PlottableSelection plotsOff;
        for (const GroupNodes::PlotNode *plot : on.plots)
            plotsOn[plot->groupId()].insert(plot->plottableId());
        for (const GroupNodes::PlotNode *plot : off.plots)
            plotsOff[plot->groupId()].insert(plot->plottableId());
        if (!plotsOn.empty() || !plotsOff.empty()) {
            for (const auto &[group, plottables] : plotsOn)
                m_plottables[group].insert(plottables.begin(), plottables.end());
            // Removal goes through the helper and not through a plain erase, so that a group left
            // without plots disappears too.
            for (const GroupNodes::PlotNode *plot : off.plots)
                removePlottableFrom(m_plottables, plot->groupId(), plot->plottableId());
            emit plottableSelectionChanged(std::move(plotsOn), std::move(plotsOff));
        }
        m_reportingPlottables = false;
    }
}

// Takes the differences found by a setter. At most two selection changes come of it, and none when
// both lists are empty.
void PlottableGroupTable::applyRowSelection(RowRuns &toSelect, RowRuns &toDeselect)
{
    // One select call each: the whole change is reported once, not once per row.
    if (!toDeselect.isEmpty())
        selectionModel()->select(toDeselect.selection(),
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The Rows flag widens the selection to the full row, so the setters need to test only column
    // 0.
    if (!toSelect.isEmpty())
        selectionModel()->select(toSelect.selection(),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// An axis is selected in each group that shows it: if groups 1 and 3 share the axis, both rows are
// selected.
void PlottableGroupTable::setAxisSelection(AxisSelection selectedAxes)
{
    // Filled anew from the rows found below, so it ends up with just those wanted axes that a row
    // shows. Without a model it stays empty.
    m_axesInGroups.clear();
    if (!m_model)
        return;
    RowRuns toSelect(*m_model);
    RowRuns toDeselect(*m_model);
    const GroupNodes::RootNode &root = m_model->root();
    for (int row = 0; row < root.childCount(); ++row) {
        const auto *group = dynamic_cast<const GroupNodes::GroupNode *>(root.childAt(row));
        if (!group)
            continue;
        GroupNodes::AxisNodes axes;
        group->collectAxisNodes(axes);
        for (const GroupNodes::AxisNode *axis : axes) {
            if (!axis->hasAxis())
                continue;
            const auto wantedDirection = selectedAxes.find(axis->direction());
            const bool wanted = wantedDirection != selectedAxes.end()
                    && wantedDirection->second.count(axis->axisId()) != 0;
            if (wanted)
                addAxisInGroup(m_axesInGroups, *axis);
            else
                removeAxisInGroup(m_axesInGroups, *axis);
            // Only rows whose state differs are gathered. Setting a selection that is already
            // shown therefore makes no select call and emits nothing, which ends the exchange
            // between tables that follow each other's signals.
            if (selectionModel()->isSelected(m_model->indexOf(axis, 0)) != wanted)
                (wanted ? toSelect : toDeselect).add(axis);
        }
    }
    // onSelectionChanged runs within this call and emits the axis change, unless an axis change is
    // already being reported.
    applyRowSelection(toSelect, toDeselect);
}

// Groups without a row are dropped. With rows for groups 1 and 2, group 2 selected and {1, 4}
// asked for, the stored selection becomes {1}, row 1 is selected and row 2 deselected.
void PlottableGroupTable::setGroupSelection(GroupSelection selectedGroups)
{
    m_groups.clear();
    if (!m_model)
        return;
    RowRuns toSelect(*m_model);
    RowRuns toDeselect(*m_model);
    const GroupNodes::RootNode &root = m_model->root();
    for (int row = 0; row < root.childCount(); ++row) {
        const auto *group = dynamic_cast<const GroupNodes::GroupNode *>(root.childAt(row));
        if (!group)
            continue;
        const bool wanted = selectedGroups.count(group->groupId()) != 0;
        if (wanted)
            m_groups.insert(group->groupId());
        else
            m_groups.erase(group->groupId());
        if (selectionModel()->isSelected(m_model->indexOf(group, 0)) != wanted)
            (wanted ? toSelect : toDeselect).add(group);
    }
    applyRowSelection(toSelect, toDeselect);
}

// Works on the plot nodes of the whole tree and stores only plots that have a row.
void PlottableGroupTable::setPlottableSelection(PlottableSelection selectedPlottables)
{
    m_plottables.clear();
    if (!m_model)
        return;
    GroupNodes::PlotNodes plots;
    m_model->root().collectPlotNodes(plots);
    RowRuns toSelect(*m_model);
    RowRuns toDeselect(*m_model);
    for (const GroupNodes::PlotNode *plot : plots) {
        // Group and identifier must both match, so a plot that appears in two groups can be
        // selected in one and not in the other.
        const auto group = selectedPlottables.find(plot->groupId());
        const bool wanted =
                group != selectedPlottables.end() && group->second.count(plot->plottableId()) != 0;
        if (wanted)
            m_plottables[plot->groupId()].insert(plot->plottableId());
        else
            removePlottableFrom(m_plottables, plot->groupId(), plot->plottableId());
        if (selectionModel()->isSelected(m_model->indexOf(plot, 0)) != wanted)
            (wanted ? toSelect : toDeselect).add(plot);
    }
    applyRowSelection(toSelect, toDeselect);
}

// The nodes fetch the axis name when asked, so announcing a change is enough to bring a new name
// onto the screen, in each group that uses the axis.
void PlottableGroupTable::updateAxisRows(Types::AxisDirection direction, Types::AxisID axis)
{
    if (!m_model)
        return;
    GroupNodes::AxisNodes nodes;
    m_model->root().findAxisNodes(nodes, direction, axis);
    const int lastColumn = m_model->columnCount() - 1;
    for (const GroupNodes::AxisNode *node : nodes) {
        // The whole row: a single changed cell makes the view lay out a pending change of the
        // tree at once, which plotting many sources would do once per source.
        emit m_model->dataChanged(m_model->indexOf(node, 0),
                                  m_model->indexOf(node, std::max(lastColumn, 0)), {});
    }
}

void PlottableGroupTable::showRow(const QModelIndex &index)
{
    expand(index);
    // Expanding happens at once but scrolling waits for the timer. Each call replaces the target,
    // so after a burst the view scrolls once, to the last row asked for.
    m_scrollTarget = index;
    updateLater();
}

void PlottableGroupTable::updateLater()
{
    // One waiting timer is enough: fifty plots inserted in a row lead to a single pass.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // A zero timer fires once control is back in the event loop. With this as its context it does
    // not fire after the table has been destroyed.
    QTimer::singleShot(0, this, &PlottableGroupTable::onUpdateLater);
}

void PlottableGroupTable::onUpdateLater()
{
    // Reset before the work, because scrolling below can come back to updateLater through
    // scrollContentsBy, and that request must be able to start a new timer.
    m_updatePending = false;
    // The target is invalid when no row was asked for or when its row has been removed meanwhile.
    if (m_scrollTarget.isValid())
        scrollTo(m_scrollTarget, QAbstractItemView::EnsureVisible);
    // Forgotten after use; otherwise the next pass, such as one started by the user's scrolling,
    // would jump back to this row.
    m_scrollTarget = QPersistentModelIndex();
    openEditorsInView();
}

// Any column of the row will do as the index. Rows that are not plots are passed over, and so are
// cells that have their widget already, so the same rows can be visited again at little cost.
void PlottableGroupTable::openEditor(const QModelIndex &index)
{
    const QModelIndex cell = index.siblingAtColumn(plottableColumn);
    if (cell.isValid() && dynamic_cast<const GroupNodes::PlotNode *>(PlotModel::nodeOf(cell))
        && !indexWidget(cell))
        openPersistentEditor(cell);
}

// Works in two steps: the first eagerWidgetPlots plots get their widgets whether in view or not,
// then the rows on screen get theirs. The remaining plots wait until they are scrolled into view.
// Widgets are not closed here.
void PlottableGroupTable::openEditorsInView()
{
    if (!m_model || !m_delegate)
        return;
    GroupNodes::PlotNodes plots;
    m_model->root().collectPlotNodes(plots);
    const std::size_t eager = std::min(plots.size(), std::size_t(eagerWidgetPlots));
    for (std::size_t i = 0; i < eager; ++i)
        openEditor(m_model->indexOf(plots[i], plottableColumn));
    const int bottom = viewport()->height();
    // Walks down from the top row until a row starts at or below the lower edge. With a viewport
    // 100 pixels high and rows of 20, the rows starting at 0 to 80 are visited. A row cut off by
    // the edge is included, and an empty view gives an invalid index and no step.
    for (QModelIndex row = indexAt(QPoint(0, 0)); row.isValid() && visualRect(row).top() < bottom;
         row = indexBelow(row))
        openEditor(row);
}

void PlottableGroupTable::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    updateLater();
}

void PlottableGroupTable::scrollContentsBy(int dx, int dy)
{
    // The base class moves the contents first, so the later pass sees the new rows. A purely
    // horizontal move brings no new rows and asks for nothing.
    QTreeView::scrollContentsBy(dx, dy);
    if (dy != 0)
        updateLater();
}

void PlottableGroupTable::updateGeometries()
{
    QTreeView::updateGeometries();
    // The viewport may show other rows now (resized, rows inserted, expanded or collapsed).
    updateLater();
}

void PlottableGroupTable::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    // With the layout pending, expanding a row only notes it.
    scheduleDelayedItemsLayout();
    const PlotModelNode::Node *parentNode = PlotModel::nodeOf(parent);
    if (dynamic_cast<const GroupNodes::PlotsNode *>(parentNode) && last >= first)
        updateLater();
    // For rows below an existing node, the parent is expanded and scrolled to, not the new rows.
    // This is also how the Plots node of a group gets expanded, when its first plot arrives.
    if (parent.isValid()) {
        showRow(parent);
        return;
    }
    // Without a valid parent the new rows are groups. Each group and its Axes node are opened
    // here, because the axis rows came along with the group and get no insert signal of their own.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        const auto *group = dynamic_cast<const GroupNodes::GroupNode *>(PlotModel::nodeOf(index));
        if (!group)
            continue;
        showRow(index);
        if (const GroupNodes::AxesNode *axes = group->axesNode())
            showRow(m_model->indexOf(axes, 0));
    }
}

void PlottableGroupTable::rowsInserted(const QModelIndex &parent, int start, int end)
{
    Q_UNUSED(parent)
    Q_UNUSED(start)
    Q_UNUSED(end)
    // The tree is laid out again once after a burst of insertions. The base view would move the
    // open identifier widgets at once, and that lays the whole tree out, every row's text
    // measured for the columns that fit their contents, for every inserted plot.
    scheduleDelayedItemsLayout();
}

// Keeps the parent of the removed rows open and in view. A removed group has no parent row, so the
// view stays where it is.
void PlottableGroupTable::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    if (parent.isValid())
        showRow(parent);
}

void PlottableGroupTable::startDrag(Qt::DropActions supportedActions)
{
    // mimeData leaves the axes out when plots are dragged with them. Clearing the axis selection
    // first makes the selected rows agree with what the drag carries.
    if (!m_plottables.empty())
        setAxisSelection(AxisSelection());
    QTreeView::startDrag(supportedActions);
}

void PlottableGroupTable::dragEnterEvent(QDragEnterEvent *event)
{
    // Applies to plots dragged from any table, before the base class and the model decide whether
    // the drag is taken; the axis selection is cleared even if it is refused.
    if (dynamic_cast<const PlottableMimeType *>(event->mimeData()))
        setAxisSelection(AxisSelection());
    QTreeView::dragEnterEvent(event);
}

void PlottableGroupTable::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, so listeners of focusChanged run after the view has dealt with
    // its new focus.
    QTreeView::focusInEvent(event);
    emit focusChanged(true);
}

void PlottableGroupTable::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot

#include "moc_plottablegrouptable.cpp"
