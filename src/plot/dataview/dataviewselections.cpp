// The data view's selections as the commands follow them, the slots of the selection hub and
// the project mirroring that build on them, and the relays of the plot's changes.

#include "plot/dataview/dataview.h"

#include "plot/axes/axis.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/plot.h"
#include "plot/project/projectnode.h"
#include "plot/tables/axistable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tagtable.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

// Each expansion replaces one copy in m_selections and then emits a signal without arguments, so
// receivers read the new value from the data view. The signal goes out even if the new selection
// equals the old one, and no table or plot is touched here. The second argument names both the
// member and the signal: "axis, Axis" gives setAxisSelection(), m_selections.axis and
// axisSelectionChanged().
#define CURVALO_DATAVIEW_SELECTION(Type, name, Name)                                               \
    void DataView::set##Name##Selection(Type selection)                                            \
    {                                                                                              \
        m_selections.name = SharedSelection<Type>(std::move(selection));                           \
        emit name##SelectionChanged();                                                             \
    }

CURVALO_DATAVIEW_SELECTION(SourceSelection, source, Source)
CURVALO_DATAVIEW_SELECTION(SourceAxisSelection, sourceAxis, SourceAxis)
CURVALO_DATAVIEW_SELECTION(AxisInGroupSelection, axisInGroup, AxisInGroup)
CURVALO_DATAVIEW_SELECTION(AxisSelection, axis, Axis)
CURVALO_DATAVIEW_SELECTION(AxisTypeSelection, axisType, AxisType)
CURVALO_DATAVIEW_SELECTION(GroupSelection, group, Group)
CURVALO_DATAVIEW_SELECTION(PlottableSelection, plottable, Plottable)
CURVALO_DATAVIEW_SELECTION(DatasetSelection, dataset, Dataset)
CURVALO_DATAVIEW_SELECTION(MarkerSelection, marker, Marker)
CURVALO_DATAVIEW_SELECTION(ConnectedMarkerSelection, connectedMarker, ConnectedMarker)
CURVALO_DATAVIEW_SELECTION(StatisticSelection, statistic, Statistic)

#undef CURVALO_DATAVIEW_SELECTION

// ---- selection hub ----
//
// Every receiving slot follows one pattern: return while its guard is set, else set it; update
// the data view's copy; give every other place that shows the same things its own current
// selection with the selected elements added and the deselected ones removed; emit the copy.
// The places report the pushed selections back synchronously, which the guards ignore.

namespace {

// The end of the recursion in the map overload: elements already in the target stay as they are,
// so adding a selection twice changes nothing.
template<class K, class C, class A>
void addToSelection(std::set<K, C, A> &target, const std::set<K, C, A> &items)
{
    target.insert(items.begin(), items.end());
}

// Elements missing from the target are passed over. The two arguments must be different objects,
// as erasing the element the loop stands on would invalidate the iteration.
template<class K, class C, class A>
void removeFromSelection(std::set<K, C, A> &target, const std::set<K, C, A> &items)
{
    for (const K &item : items)
        target.erase(item);
}

// SourceSelection and MarkerSelection have overloads of their own that are not templates; overload
// resolution prefers them, so changedSelection() can treat all selection types alike.
void addToSelection(SourceSelection &target, const SourceSelection &items)
{
    for (const UniqueSourceID &item : items)
        target.insert(item);
}

void removeFromSelection(SourceSelection &target, const SourceSelection &items)
{
    target.erase(items);
}

void addToSelection(MarkerSelection &target, const MarkerSelection &items)
{
    // Goes by selectionOrder() instead of plain iteration, so the target receives the markers in
    // that order. The removal below needs no such care, since the same markers are gone whichever
    // is erased first.
    for (const UniqueMarkerID &item : items.selectionOrder())
        target.insert(item);
}

void removeFromSelection(MarkerSelection &target, const MarkerSelection &items)
{
    for (const UniqueMarkerID &item : items)
        target.erase(item);
}

// Merges key by key and lets the overload for the value type do the rest, which also covers maps
// of maps such as AxisInGroupSelection. The overloads for the values have to be declared above,
// where the call inside can find them.
template<class K, class V, class C, class A>
void addToSelection(std::map<K, V, C, A> &target, const std::map<K, V, C, A> &items)
{
    for (const auto &[key, value] : items) {
        // target[key] creates a missing entry, so empty values are skipped before it is reached.
        // Otherwise adding {3: {}} would leave key 3 in the target with nothing selected under it.
        if (!value.empty())
            addToSelection(target[key], value);
    }
}

template<class K, class V, class C, class A>
void removeFromSelection(std::map<K, V, C, A> &target, const std::map<K, V, C, A> &items)
{
    for (const auto &[key, value] : items) {
        // Looked up with find(), because operator[] would insert the very key that is to be
        // removed.
        const auto it = target.find(key);
        if (it == target.end())
            continue;
        removeFromSelection(it->second, value);
        // An entry left empty goes away with its last element, at every level of a nested map: {1:
        // {a, b}, 2: {c}} without {2: {c}} becomes {1: {a, b}}. Erasing ends the use of the
        // iterator, so this comes last.
        if (it->second.empty())
            target.erase(it);
    }
}

// A copy of the current selection with the selected elements added and the deselected removed.
template<class T>
T changedSelection(const T &current, const T &selected, const T &deselected)
{
    T result = current;
    addToSelection(result, selected);
    // Removal comes second, so an element named in both changes ends up deselected: {1, 2} with 3
    // selected and 1 and 3 deselected gives {2}.
    removeFromSelection(result, deselected);
    return result;
}

// The axes an axes-in-groups selection names, whatever their groups.
AxisSelection axesNamedIn(const AxisInGroupSelection &selection)
{
    AxisSelection axes;
    // Drops the group keys and merges the axes by direction, so an axis named under several groups
    // appears once in the result.
    for (const auto &group : selection)
        addToSelection(axes, group.second);
    return axes;
}

bool namesAnyAxis(const AxisSelection &axes)
{
    // Looks into the sets because a map can hold directions whose sets are empty; a test for an
    // empty map would count those as named axes.
    for (const auto &direction : axes) {
        if (!direction.second.empty())
            return true;
    }
    return false;
}

// Sets a guard for the lifetime of the object.
class HubGuard
{
public:
    // The flag must be false beforehand: the destructor clears it and does not restore an earlier
    // value, so a nested guard on the same flag would open it too early. That is why the slots
    // test the flag before they create a guard.
    explicit HubGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~HubGuard() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the original is still meant to hold
    // it.
    HubGuard(const HubGuard &) = delete;
    HubGuard &operator=(const HubGuard &) = delete;

private:
    bool &m_flag;
};

const MarkerSelection &plotMarkerSelection(const Plot &plot)
{
    // Static, so that the returned reference stays valid when there is no manager to ask.
    // qobject_cast gives null for a missing manager as well as for one of another class.
    static const MarkerSelection none;
    auto *manager = qobject_cast<MarkerManager *>(plot.parts().markerManager());
    return manager ? manager->plottableMarkers().selectedMarkers() : none;
}

} // namespace

// ---- sources ----

void DataView::onTagTableSourceSelectionChanged(const SourceSelection &selected,
                                                const SourceSelection &deselected)
{
    if (m_inSources)
        return;
    // Lasts to the end of the slot and so covers the emit: a receiver that changes one of the two
    // tables directly from the signal has that table's report ignored as well.
    const HubGuard guard(m_inSources);
    m_selections.source = SharedSelection<SourceSelection>(
            changedSelection(m_selections.source.get(), selected, deselected));
    if (m_axes) {
        AxisTable *table = m_axes->table();
        // Built on the table's own selection, which may differ from the data view's copy. With {A}
        // in the table and {A, B} in the copy, selecting C gives {A, C} here and {A, B, C} there.
        table->setSourceSelection(changedSelection(table->sourceSelection(), selected, deselected));
    }
    emit sourceSelectionChanged();
}

void DataView::onAxisTableSourceSelectionChanged(const SourceSelection &selected,
                                                 const SourceSelection &deselected)
{
    if (m_inSources)
        return;
    const HubGuard guard(m_inSources);
    m_selections.source = SharedSelection<SourceSelection>(
            changedSelection(m_selections.source.get(), selected, deselected));
    // The mirror of the slot above under the same flag, so whichever table reports first, the
    // answer of the other one stops at the check.
    if (m_tags) {
        TagTable *table = m_tags->table();
        table->setTagSelection(changedSelection(table->tagSelection(), selected, deselected));
    }
    emit sourceSelectionChanged();
}

void DataView::onAxisTableSourceAxisSelectionChanged(const SourceAxisSelection &selected,
                                                     const SourceAxisSelection &deselected)
{
    // Nothing is pushed to another place from here, so no guard is needed and the setter does both
    // the storing and the emitting. The slots for axis types, groups and datasets work the same
    // way.
    setSourceAxisSelection(changedSelection(m_selections.sourceAxis.get(), selected, deselected));
}

void DataView::onFilteredSourceRowsUpdated(QVector<int>) { }

// ---- axes ----

void DataView::onAxisTableAxisSelectionChanged(const AxisSelection &selected,
                                               const AxisSelection &deselected)
{
    if (m_inAxes)
        return;
    const HubGuard guard(m_inAxes);
    m_selections.axis = SharedSelection<AxisSelection>(
            changedSelection(m_selections.axis.get(), selected, deselected));
    if (Plot *thePlot = plot())
        thePlot->setAxisSelection(changedSelection(thePlot->selectedAxes(), selected, deselected));
    // The group table is left out while its own axis-in-group report is being handled, so it is
    // not written to in the middle of that.
    if (m_plots && !m_inAxesInGroups) {
        PlottableGroupTable *table = m_plots->table();
        table->setAxisSelection(changedSelection(table->axisSelection(), selected, deselected));
    }
    emit axisSelectionChanged();
}

void DataView::onPlotAxisSelectionChanged(const AxisSelection &selected,
                                          const AxisSelection &deselected)
{
    if (m_inAxes)
        return;
    const HubGuard guard(m_inAxes);
    m_selections.axis = SharedSelection<AxisSelection>(
            changedSelection(m_selections.axis.get(), selected, deselected));
    if (m_axes) {
        AxisTable *table = m_axes->table();
        table->setAxisSelection(changedSelection(table->axisSelection(), selected, deselected));
    }
    if (m_plots && !m_inAxesInGroups) {
        PlottableGroupTable *table = m_plots->table();
        table->setAxisSelection(changedSelection(table->axisSelection(), selected, deselected));
    }
    // Only the differences go to the project: an axis that stays selected keeps its stored value
    // untouched.
    storeAxisSelected(selected, true);
    storeAxisSelected(deselected, false);
    emit axisSelectionChanged();
}

void DataView::storeAxisSelected(const AxisSelection &axes, bool selected)
{
    Plot *thePlot = plot();
    if (!thePlot || !dataViewNode())
        return;
    for (const auto &[direction, ids] : axes) {
        for (const Types::AxisID id : ids) {
            // The id is looked up together with its direction. An axis the plot does not find is
            // skipped, since its source type is needed to locate the project element.
            const Axis *axis = thePlot->findAxis(id, direction);
            if (!axis)
                continue;
            if (ProjectNode *element = axisElement(direction, id, axis->sourceType()))
                element->setValue<bool>(Ids::AxisSelected, selected);
        }
    }
}

void DataView::onGroupTableAxisInGroupSelectionChanged(const AxisInGroupSelection &selected,
                                                       const AxisInGroupSelection &deselected)
{
    if (m_inAxesInGroups)
        return;
    const HubGuard guard(m_inAxesInGroups);
    const AxisInGroupSelection updated
            = changedSelection(m_selections.axisInGroup.get(), selected, deselected);
    m_selections.axisInGroup = SharedSelection<AxisInGroupSelection>(updated);
    // With m_inAxes set, an axes slot is already at work and this report is the group table's
    // answer to its push. The axis copy and the other places are that slot's task, so just the
    // axis-in-group copy is updated.
    if (!m_inAxes) {
        const HubGuard axesGuard(m_inAxes);
        // An axis shown under two groups stays selected while one of its rows is.
        const AxisSelection added = axesNamedIn(selected);
        AxisSelection removed = axesNamedIn(deselected);
        // With axis 5 selected under groups 1 and 2, deselecting its row in group 1 leaves {2:
        // {5}} in updated. Axis 5 is then struck from removed, and with nothing added the block
        // below is skipped.
        removeFromSelection(removed, axesNamedIn(updated));
        if (namesAnyAxis(added) || namesAnyAxis(removed)) {
            m_selections.axis = SharedSelection<AxisSelection>(
                    changedSelection(m_selections.axis.get(), added, removed));
            if (Plot *thePlot = plot())
                thePlot->setAxisSelection(changedSelection(thePlot->selectedAxes(), added, removed));
            if (m_axes) {
                AxisTable *table = m_axes->table();
                table->setAxisSelection(changedSelection(table->axisSelection(), added, removed));
            }
            emit axisSelectionChanged();
        }
    }
    emit axisInGroupSelectionChanged();
}

void DataView::onAxisTableAxisTypeSelectionChanged(AxisTypeSelection selected,
                                                   AxisTypeSelection deselected)
{
    setAxisTypeSelection(changedSelection(m_selections.axisType.get(), selected, deselected));
}

// ---- groups and datasets ----

void DataView::onGroupTableGroupSelectionChanged(GroupSelection selected, GroupSelection deselected)
{
    setGroupSelection(changedSelection(m_selections.group.get(), selected, deselected));
}

void DataView::onDataSetsTableDatasetSelectionChanged(DatasetSelection selected,
                                                      DatasetSelection deselected)
{
    setDatasetSelection(changedSelection(m_selections.dataset.get(), selected, deselected));
}

// ---- plottables ----

void DataView::onPlottableSelectionChanged(const PlottableSelection &selected,
                                           const PlottableSelection &deselected)
{
    // The three plottable slots share this flag. Each updates the two places that did not report,
    // out of plot, group table and marker table, so a further place that shows plottables has to
    // be added to all three.
    if (m_inPlottables)
        return;
    const HubGuard guard(m_inPlottables);
    m_selections.plottable = SharedSelection<PlottableSelection>(
            changedSelection(m_selections.plottable.get(), selected, deselected));
    if (m_plots) {
        PlottableGroupTable *table = m_plots->table();
        table->setPlottableSelection(
                changedSelection(table->plottableSelection(), selected, deselected));
    }
    if (m_markers) {
        MarkerTable *table = m_markers->table();
        table->setPlottableSelection(
                changedSelection(table->plottableSelection(), selected, deselected));
    }
    emit plottableSelectionChanged();
    // Runs after the copy is updated, because it reads m_selections.plottable. The axis and tag
    // changes it causes are not held back by this guard: their slots have flags of their own.
    handlePlottableSelectionChanged(selected, deselected);
}

void DataView::onGroupTablePlottableSelectionChanged(const PlottableSelection &selected,
                                                     const PlottableSelection &deselected)
{
    if (m_inPlottables)
        return;
    const HubGuard guard(m_inPlottables);
    m_selections.plottable = SharedSelection<PlottableSelection>(
            changedSelection(m_selections.plottable.get(), selected, deselected));
    if (Plot *thePlot = plot())
        thePlot->setPlottableSelection(
                changedSelection(thePlot->selectedPlottables(), selected, deselected));
    if (m_markers) {
        MarkerTable *table = m_markers->table();
        table->setPlottableSelection(
                changedSelection(table->plottableSelection(), selected, deselected));
    }
    emit plottableSelectionChanged();
    handlePlottableSelectionChanged(selected, deselected);
}

void DataView::onMarkerTablePlottableSelectionChanged(const PlottableSelection &selected,
                                                      const PlottableSelection &deselected)
{
    if (m_inPlottables)
        return;
    const HubGuard guard(m_inPlottables);
    m_selections.plottable = SharedSelection<PlottableSelection>(
            changedSelection(m_selections.plottable.get(), selected, deselected));
    if (Plot *thePlot = plot())
        thePlot->setPlottableSelection(
                changedSelection(thePlot->selectedPlottables(), selected, deselected));
    if (m_plots) {
        PlottableGroupTable *table = m_plots->table();
        table->setPlottableSelection(
                changedSelection(table->plottableSelection(), selected, deselected));
    }
    emit plottableSelectionChanged();
    handlePlottableSelectionChanged(selected, deselected);
}

void DataView::handlePlottableSelectionChanged(const PlottableSelection &selected,
                                               const PlottableSelection &deselected)
{
    Plot *thePlot = m_view ? plot() : nullptr;
    AxisSelection axes = m_selections.axis.get();
    if (thePlot) {
        // Removes before adding, unlike changedSelection(), so an axis shared by an old and a new
        // group survives. Going from a group with axes {5, 6} to one with {6, 7} gives {6, 7};
        // adding first would leave just {7}.
        for (const auto &group : deselected)
            removeFromSelection(axes, thePlot->groupAxisSelection(group.first));
        for (const auto &group : selected)
            addToSelection(axes, thePlot->groupAxisSelection(group.first));
    }
    // The tags of the selected plottables, never a dataset's timestamps.
    SourceSelection sources;
    // Collected afresh from the whole selection and not from the change, so a tag used by two
    // plottables stays selected when one of them is deselected.
    for (const auto &group : m_selections.plottable.get()) {
        for (const Types::PlottableID &plottable : group.second) {
            for (const UniqueSourceID &source : {plottable.horizontal, plottable.vertical}) {
                if (!source.isTimeSource())
                    sources.insert(source);
            }
        }
    }
    // A change that merely deselects leaves the plot's axes as they are. The plot's report of a
    // new axis selection then reaches the axis tables through onPlotAxisSelectionChanged().
    if (m_autoSelectAxes && !selected.empty() && thePlot)
        thePlot->setAxisSelection(axes);
    // Replaces the tag selection instead of merging into it, so tags picked by hand are dropped,
    // and with no plottable selected the table is given an empty selection.
    if (m_tags)
        m_tags->table()->setTagSelection(std::move(sources));
}

// ---- markers and statistics ----

void DataView::onMarkerTableMarkerSelectionChanged(MarkerSelection selected,
                                                   MarkerSelection deselected)
{
    if (m_inMarkers)
        return;
    const HubGuard guard(m_inMarkers);
    m_selections.marker = SharedSelection<MarkerSelection>(
            changedSelection(m_selections.marker.get(), selected, deselected));
    // The plot's markers are read through plotMarkerSelection(), so without a suitable manager the
    // change is applied to an empty selection.
    if (Plot *thePlot = plot())
        thePlot->setMarkerSelection(
                changedSelection(plotMarkerSelection(*thePlot), selected, deselected));
    emit markerSelectionChanged();
}

void DataView::onPlotMarkerSelectionChanged(MarkerSelection selected, MarkerSelection deselected)
{
    if (m_inMarkers)
        return;
    const HubGuard guard(m_inMarkers);
    m_selections.marker = SharedSelection<MarkerSelection>(
            changedSelection(m_selections.marker.get(), selected, deselected));
    if (m_markers) {
        MarkerTable *table = m_markers->table();
        table->setMarkerSelection(changedSelection(table->markerSelection(), selected, deselected));
    }
    emit markerSelectionChanged();
}

void DataView::onPlotConnectedMarkerSelectionChanged(ConnectedMarkerSelection selected,
                                                     ConnectedMarkerSelection deselected)
{
    if (m_inConnectedMarkers)
        return;
    // Here the guard surrounds the setter's signal and not a push: a change reported while
    // receivers of connectedMarkerSelectionChanged() run is ignored. The statistics slot below
    // does the same.
    const HubGuard guard(m_inConnectedMarkers);
    setConnectedMarkerSelection(
            changedSelection(m_selections.connectedMarker.get(), selected, deselected));
}

void DataView::onStatisticSelectionChanged(StatisticSelection selected,
                                           StatisticSelection deselected)
{
    if (m_inStatistics)
        return;
    const HubGuard guard(m_inStatistics);
    setStatisticSelection(changedSelection(m_selections.statistic.get(), selected, deselected));
}

// ---- commands ----

void DataView::selectSources(SourceSelection sources, bool select)
{
    // No guard: the tables' reports of the change update the data view's copy.
    const SourceSelection none;
    // none is a named object so that both references can bind without copying: selecting passes
    // the sources as added and nothing as removed, deselecting the reverse.
    const SourceSelection &added = select ? sources : none;
    const SourceSelection &removed = select ? none : sources;
    std::optional<SourceSelection> axesSources;
    std::optional<SourceSelection> tagSources;
    // Both results are computed before either table is set, because setting the axis table already
    // changes the tag table through onAxisTableSourceSelectionChanged(). The second call is still
    // needed when there is no axis table to pass the change on.
    if (m_axes)
        axesSources = changedSelection(m_axes->table()->sourceSelection(), added, removed);
    if (m_tags)
        tagSources = changedSelection(m_tags->table()->tagSelection(), added, removed);
    if (axesSources)
        m_axes->table()->setSourceSelection(*axesSources);
    if (tagSources)
        m_tags->table()->setTagSelection(*tagSources);
}

void DataView::selectSource(UniqueSourceID source, bool select)
{
    selectSources(SourceSelection{source}, select);
}

void DataView::selectAxes(AxisSelection axes, bool select)
{
    const AxisSelection none;
    const AxisSelection &added = select ? axes : none;
    const AxisSelection &removed = select ? none : axes;
    // Computed up front for all three places, as in selectSources(): the first setter already
    // makes the slots update the other two.
    std::optional<AxisSelection> inAxesTable;
    std::optional<AxisSelection> inPlotsTable;
    std::optional<AxisSelection> inPlot;
    if (m_axes)
        inAxesTable = changedSelection(m_axes->table()->axisSelection(), added, removed);
    if (m_plots)
        inPlotsTable = changedSelection(m_plots->table()->axisSelection(), added, removed);
    if (Plot *thePlot = plot())
        inPlot = changedSelection(thePlot->selectedAxes(), added, removed);
    // The pointers are tested again and plot() is asked anew, because slots and signal receivers
    // run inside each setter. A place is set only if it was there when its selection was computed
    // and still is now.
    if (inAxesTable && m_axes)
        m_axes->table()->setAxisSelection(*inAxesTable);
    if (inPlotsTable && m_plots)
        m_plots->table()->setAxisSelection(*inPlotsTable);
    if (Plot *thePlot = plot(); inPlot && thePlot)
        thePlot->setAxisSelection(*inPlot);
}

void DataView::selectGroups(GroupSelection groups, bool select)
{
    if (!m_plots)
        return;
    PlottableGroupTable *table = m_plots->table();
    const GroupSelection none;
    // Changes the table alone; its report reaches onGroupTableGroupSelectionChanged(), which
    // updates the data view's copy and emits. Without the group table the command therefore has no
    // effect.
    table->setGroupSelection(changedSelection(table->groupSelection(), select ? groups : none,
                                              select ? none : groups));
}

// ---- the plot's changes ----

void DataView::onPlottablesChanged(Types::PlottableGroupID, PlottableIDSet, PlottableIDSet,
                                   PlottableIDSet)
{ }
void DataView::onMarkersChanged(const MarkerSelection &, const MarkerSelection &,
                                const MarkerSelection &)
{ }

} // namespace Zv::Plot
