/*
 * Keeps one plottable for each pair of a horizontal and a vertical source from the same data set,
 * and adds or removes plottables as the sources of its two axes come and go. Each plottable takes
 * a colour and a shape from the group's sets, where there are any, and gives them back when it
 * goes. What the plottables report is relayed as signals of the group, and their mouse records are
 * compared to find the closest one, once per round of reports. Removal has a fixed order: markers
 * first, while the group still listens, then style, disconnection, deletion and the report.
 */
#include "plot/plot/plottablegroup.h"

#include "plot/axes/axis.h"
#include "plot/plot/curve.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graph.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablecontext.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <QScopedValueRollback>

#include <map>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace {

// Whether a mouse record takes part in the search for the closest plottable.
bool counts(const MouseInfo &info)
{
    return info.mousePos().valid && info.plottable() != nullptr;
}

} // namespace

PlottableGroup::PlottableGroup(const Context &context, Types::PlottableGroupID id,
                               const Resources &resources)
    : m_context(context)
    , m_id(id)
    , m_colors(resources.colors)
    , m_shapes(resources.shapes)
    , m_layers(resources.layers)
    , m_plottableParts(resources.plottableParts)
{
    // Connected in the constructor, ahead of any outside receiver: direct connections run in the
    // order they were made, so the plottables already know which of them is closest when the
    // others hear of it.
    connect(this, &PlottableGroup::closestMouseInfoInGroupChanged, this,
            &PlottableGroup::onClosestMouseInfoInGroupChanged);
    if (m_layers)
        connect(&m_layers->plot(), &FPSPlot::wheelRangesChanged, this,
                &PlottableGroup::onWheelRangesChanged);
}

PlottableGroup::~PlottableGroup()
{
    // Runs while the members still exist, since each removal uses the map, gives colour and shape
    // back and emits plottablesChanged. The colour and shape sets must therefore outlive the
    // group.
    removeAllPlottables();
}

Plottable *PlottableGroup::findPlottable(const Types::PlottableID &id) const
{
    const auto it = m_plottables.find(id);
    return it == m_plottables.end() ? nullptr : it->second.get();
}

void PlottableGroup::setHorizontalAxis(Axis *axis)
{
    setAxis(Types::AxisDirection::Horizontal, axis);
}

void PlottableGroup::setVerticalAxis(Axis *axis)
{
    setAxis(Types::AxisDirection::Vertical, axis);
}

void PlottableGroup::setAxis(Types::AxisDirection direction, Axis *axis)
{
    const bool horizontal = direction == Types::AxisDirection::Horizontal;
    // A reference to the member itself, so the assignment below changes the field of the chosen
    // direction.
    Axis *&current = horizontal ? m_horizontalAxis : m_verticalAxis;
    if (axis == current)
        return;
    if (current) {
        disconnect(current, &Axis::dataRangeChanged, this, &PlottableGroup::onAxisRangeSpreading);
        disconnect(current, &Axis::visibleRangeChanged, this,
                   &PlottableGroup::onAxisRangeSpreading);
        disconnect(current, &Axis::redrawRequested, this, &PlottableGroup::onAxisRangeSpread);
        if (horizontal) {
            disconnect(current, &Axis::sourcesChanged, this,
                       &PlottableGroup::changeHorizontalSources);
            disconnect(current, &Axis::aboutToBeDeleted, this,
                       &PlottableGroup::onHorizontalAxisAboutToBeDeleted);
        } else {
            disconnect(current, &Axis::sourcesChanged, this,
                       &PlottableGroup::changeVerticalSources);
            disconnect(current, &Axis::aboutToBeDeleted, this,
                       &PlottableGroup::onVerticalAxisAboutToBeDeleted);
        }
    }
    current = axis;
    // The old axis can no longer report the redraw that ends a range change. Left set, the flag
    // would keep holding back the search for the closest plottable.
    m_spreadingAxisRange = false;
    if (axis) {
        // Before the plottables' connections, which rebuildPlottables makes.
        connect(axis, &Axis::dataRangeChanged, this, &PlottableGroup::onAxisRangeSpreading);
        connect(axis, &Axis::visibleRangeChanged, this, &PlottableGroup::onAxisRangeSpreading);
        connect(axis, &Axis::redrawRequested, this, &PlottableGroup::onAxisRangeSpread);
        if (horizontal) {
            connect(axis, &Axis::sourcesChanged, this, &PlottableGroup::changeHorizontalSources);
            connect(axis, &Axis::aboutToBeDeleted, this,
                    &PlottableGroup::onHorizontalAxisAboutToBeDeleted);
        } else {
            connect(axis, &Axis::sourcesChanged, this, &PlottableGroup::changeVerticalSources);
            connect(axis, &Axis::aboutToBeDeleted, this,
                    &PlottableGroup::onVerticalAxisAboutToBeDeleted);
        }
    }
    // The new axis is already in place here. The plottables built on the old one go first, then
    // the new pairs come, and only after that is the axis recorded and announced, so receivers of
    // axisChanged find the finished set.
    rebuildPlottables();
    onAxisChanged(*this, direction, axis);
    emit redrawRequested();
}

void PlottableGroup::rebuildPlottables()
{
    // With either axis missing the group stays empty. Otherwise every pair is offered and
    // addPlottable drops those that cross data sets: horizontal sources A1 and A2 with vertical
    // sources A3 and B1, the letter naming the data set, make four pairs and two plottables.
    removeAllPlottables();
    if (!m_horizontalAxis || !m_verticalAxis)
        return;
    // Copies: a plottable's creation may make an axis report, but never change its sources.
    const SourceIDSet horizontalSources = m_horizontalAxis->sourceIds();
    const SourceIDSet verticalSources = m_verticalAxis->sourceIds();
    for (const UniqueSourceID &h : horizontalSources)
        for (const UniqueSourceID &v : verticalSources)
            addPlottable(h, v);
}

void PlottableGroup::removeAllPlottables()
{
    // One by one, first key first; each removal is reported on its own.
    while (!m_plottables.empty())
        removePlottable(m_plottables.begin()->first);
}

void PlottableGroup::addPlottable(const UniqueSourceID &horizontal, const UniqueSourceID &vertical)
{
    if (horizontal.dataSet != vertical.dataSet)
        return;
    if (!m_horizontalAxis || !m_verticalAxis)
        return;
    const Types::PlottableID id(horizontal, vertical);
    // Looked up first: a duplicate would take a second colour and shape and a second project
    // element under the same key.
    if (m_plottables.count(id))
        return;

    PlottableContext context;
    context.configuration = m_context.configuration;
    context.dataViewNode = m_context.dataViewNode;
    context.groupId = m_id;
    context.parts = m_plottableParts;
    std::unique_ptr<Plottable> plottable;
    // The kind is chosen once, at creation; an axis set later leads to new plottables through
    // rebuildPlottables.
    if (m_horizontalAxis->isTimeAxis())
        plottable = std::make_unique<Graph>(context, id, this, m_horizontalAxis, horizontal,
                                            m_verticalAxis, vertical, m_layers);
    else
        plottable = std::make_unique<Curve>(context, id, this, m_horizontalAxis, horizontal,
                                            m_verticalAxis, vertical, m_layers);

    // Colour, shape and settings are applied before connectPlottable. Were the group already
    // listening, onPlottableColorChanged would answer setColor by marking the acquired colour as
    // used once more.
    const QColor color = m_colors ? m_colors->acquire(QColor()) : QColor();
    plottable->setDefaultColor(color);
    plottable->setColor(color);

    if (m_shapes) {
        const int shape = int(m_shapes->acquire(QCPScatterStyle::ssNone));
        if (shape != plottable->scatterShape()) {
            plottable->setScatterShape(shape);
            plottable->updateScatterStyle();
        }
    }

    // Settings made before this plottable existed reach it here. Its signals are not connected
    // yet, so nothing it reports can change m_dataViewSettings during the walk.
    for (const auto &[settingId, value] : m_dataViewSettings)
        plottable->setDataViewSetting(settingId, value);

    connectPlottable(*plottable);
    // Stored before the report, so a receiver of plottablesChanged can already look it up with
    // findPlottable. Moving the pointer leaves the object where it is, and the connections stay
    // valid.
    m_plottables.emplace(id, std::move(plottable));
    emit plottablesChanged(*this, {id}, {}, {});
}

void PlottableGroup::connectPlottable(Plottable &plottable)
{
    connect(&plottable, &Plottable::redrawRequested, this, &PlottableGroup::redrawRequested);
    connect(&plottable, &Plottable::mouseInfoChanged, this, &PlottableGroup::onMouseInfoChanged);
    connect(&plottable, &Plottable::selectedChanged, this,
            &PlottableGroup::onPlottableSelectedChanged);
    connect(&plottable, &Plottable::colorChanged, this, &PlottableGroup::onPlottableColorChanged);
    connect(&plottable, &Plottable::mouseMarkerChanged, this,
            &PlottableGroup::onMouseMarkerChanged);
    connect(&plottable, &Plottable::dataViewSettingChanged, this,
            &PlottableGroup::onDataViewSettingChanged);
    // The setting signal does not say which plottable sent it, so the lambda keeps its own copy of
    // the identifier.
    const Types::PlottableID id = plottable.id();
    connect(&plottable, &Plottable::plottableSettingChanged, this,
            [this, id](Types::PlottableSettingId setting, const QVariant &value) {
                emit plottableSettingChanged(id, setting, value);
            });
    connect(&plottable, &Plottable::visibilityChanged, this,
            &PlottableGroup::onPlottableVisibilityChanged);
    connect(&plottable, &Plottable::highlightChanged, this,
            &PlottableGroup::onPlottableHighlightChanged);
    // These two run the other way, from the group to the plottable. A mouse position sent here may
    // come back as mouseInfoChanged during the same emit, which setMousePos prepares for.
    connect(this, &PlottableGroup::mousePosChanged, &plottable, &Plottable::setMousePos);
    connect(this, &PlottableGroup::plotResized, &plottable, &Plottable::onPlotResized);
    connectPlottableMarkers(plottable);
}

void PlottableGroup::removePlottable(const Types::PlottableID &which)
{
    // A copy: the argument may be the map's own key, which the erase below destroys.
    const Types::PlottableID id = which;
    auto it = m_plottables.find(id);
    if (it == m_plottables.end())
        return;
    // Taken out of the map but kept alive: from here findPlottable no longer returns it, while its
    // markers, style and address are still needed below.
    std::unique_ptr<Plottable> plottable = std::move(it->second);
    m_plottables.erase(it);
    // Its markers go while the group still relays what the plottable says: the marker
    // managers, the marker table and the statistics rows hear of them like of any removed
    // marker. Gone with the plottable after the disconnect below, they would stay listed.
    plottable->removeMarkers({}, true);
    // Reads the colour and the shape from the plottable, so it has to come before the deletion.
    releaseStyleOf(*plottable);
    // Nothing the plottable says while it goes concerns the group any more.
    disconnect(plottable.get(), nullptr, this, nullptr);
    if (m_closestInGroup == id)
        m_closestInGroup.reset();
    if (m_closestInPlot == id)
        m_closestInPlot.reset();
    // The record holds the plottable's address. It is compared and cleared before the deletion, so
    // that no pointer to a deleted object stays behind.
    const bool wasClosest = m_closestMouseInfo.plottable() == plottable.get();
    if (wasClosest)
        m_closestMouseInfo.reset();
    plottable.reset();
    emit plottablesChanged(*this, {}, {id}, {});
    // The record named the plottable just deleted: look again among those left.
    if (wasClosest)
        onMouseInfoChanged(MouseInfo());
}

void PlottableGroup::removeAllPlottablesTogether()
{
    // Taken out of the map first: whatever the plottables say while they go finds them gone.
    Plottables going;
    going.swap(m_plottables);
    // The plot goes: no plottable is left to be the closest to the mouse.
    removeTogether(std::move(going), false);
}

void PlottableGroup::removePlottablesTogether(const std::vector<Types::PlottableID> &ids)
{
    // Taken out of the map first: whatever the plottables say while they go finds them gone.
    Plottables going;
    for (const Types::PlottableID &id : ids) {
        // extract hands the map node over without copying the plottable's entry; identifiers that
        // are not in the map are skipped. followSources passes them in map order, so the hint at
        // the end fits, and in any other order the entry still lands in its sorted place.
        auto node = m_plottables.extract(id);
        if (!node.empty())
            going.insert(going.end(), std::move(node));
    }
    removeTogether(std::move(going), true);
}

// Owns the plottables in `going` and deletes them as one batch, with one report per kind instead
// of one per plottable. The steps depend on each other: marker identifiers are gathered before the
// markers go, project elements are looked up while the plottables still exist, and the closest
// record is cleared before its plottable is deleted.
void PlottableGroup::removeTogether(Plottables going, bool lookForClosest)
{
    if (going.empty())
        return;
    // The surface deletes the marker items and packs its legend once, after all of them: item
    // by item and entry by entry, each would look through (and lay out) all those left.
    FPSPlot *surface = m_layers ? &m_layers->plot() : nullptr;
    // Each hold needs its release further down, so nothing in between may return early.
    if (surface) {
        surface->holdItemRemoval();
        surface->holdLegendPacking();
    }
    MarkerSelection removedMarkers;
    MarkerSelection deselectedMarkers;
    PlottableIDSet removed;
    bool wasClosest = false;
    for (const auto &[id, plottable] : going) {
        // `going` is sorted by the same identifiers, so each one belongs at the end of the set and
        // the hint is right.
        removed.emplace_hint(removed.end(), id);
        wasClosest = wasClosest || m_closestMouseInfo.plottable() == plottable.get();
        // Gathered before removeMarkers below, because the reports after the loop need the
        // identifiers of markers that no longer exist by then.
        for (const auto &entry : plottable->markers())
            removedMarkers.insert(plottable->uniqueMarkerId(entry.first));
        const MarkerSelection &selected = plottable->selectedMarkers();
        deselectedMarkers.insert(selected.begin(), selected.end());
        // The marker reports of all plottables are made once below; the interaction of each
        // removed marker is still relayed as it ends.
        disconnect(plottable.get(), &Plottable::markersChanged, this,
                   &PlottableGroup::markersChanged);
        disconnect(plottable.get(), &Plottable::markerSelectionChanged, this,
                   &PlottableGroup::markerSelectionChanged);
        plottable->removeMarkers({}, true);
    }
    // Deselection is reported ahead of removal, so a receiver can drop a marker from its selection
    // before it hears that the marker is gone.
    if (!deselectedMarkers.empty())
        emit markerSelectionChanged({}, deselectedMarkers);
    if (!removedMarkers.empty())
        emit markersChanged({}, removedMarkers, {});

    if (m_closestInGroup && removed.count(*m_closestInGroup))
        m_closestInGroup.reset();
    if (m_closestInPlot && removed.count(*m_closestInPlot))
        m_closestInPlot.reset();
    if (wasClosest)
        m_closestMouseInfo.reset();
    // Their project elements go together: taken one by one as each plottable goes, each would
    // renumber every element after it.
    std::map<ProjectNodeDynamicGroup *, std::vector<QString>> elements;
    for (const auto &[id, plottable] : going) {
        // A plottable without a project element, or whose element lies in no dynamic group, gives
        // a null pointer here and is passed over.
        auto *element
                = dynamic_cast<ProjectNodeDynamicGroupElement *>(plottable->followedPlotNode());
        auto *list = element ? dynamic_cast<ProjectNodeDynamicGroup *>(element->parent()) : nullptr;
        if (list)
            elements[list].push_back(element->uniqueId());
    }
    for (const auto &[list, uids] : elements)
        list->takeElementsByUid(uids); // deleted here
    // Each plottable is deleted inside the loop, right after its style is given back and its
    // signals are cut off. The clear below then only drops entries with null pointers.
    for (auto &[id, plottable] : going) {
        releaseStyleOf(*plottable);
        disconnect(plottable.get(), nullptr, this, nullptr);
        plottable.reset();
    }
    going.clear();
    // Released in the reverse order of the holds, and before the report, so receivers of
    // plottablesChanged meet a surface that is no longer held.
    if (surface) {
        surface->releaseLegendPacking();
        surface->releaseItemRemoval();
    }
    emit plottablesChanged(*this, {}, removed, {});
    // The record named a plottable just deleted: look again among those left.
    if (wasClosest && lookForClosest)
        onMouseInfoChanged(MouseInfo());
}

// Gives back the colour the plottable has now, which need not be the one it was created with:
// onPlottableColorChanged moves the use along with each change.
void PlottableGroup::releaseStyleOf(const Plottable &plottable)
{
    if (m_colors)
        m_colors->release(plottable.color());
    if (m_shapes)
        m_shapes->release(QCPScatterStyle::ScatterShape(plottable.scatterShape()));
}

std::set<Plottable *> PlottableGroup::plottablesUsingSource(const Axis *axis,
                                                            const UniqueSourceID &source) const
{
    std::set<Plottable *> result;
    if (!axis)
        return result;
    const bool horizontal = axis == m_horizontalAxis;
    // An axis that serves this group in neither direction gives an empty set, as a null axis does.
    // The pointers returned are not owned and last only until the plottable is removed.
    if (!horizontal && axis != m_verticalAxis)
        return result;
    for (const auto &[id, plottable] : m_plottables)
        if ((horizontal ? id.horizontal : id.vertical) == source)
            result.insert(plottable.get());
    return result;
}

void PlottableGroup::collectSourceUse(
        const UniqueSourceID &source,
        std::map<Types::AxisDirection, std::map<Types::AxisID, std::set<UniquePlottableID>>> &use)
        const
{
    // Adds to `use` without clearing it, so one map can gather the answers of several groups. A
    // plottable that takes both its keys and its values from the source is entered under both
    // directions.
    for (const auto &[id, plottable] : m_plottables) {
        const UniquePlottableID unique(m_id, id);
        if (id.horizontal == source && plottable->horizontalAxis())
            use[Types::AxisDirection::Horizontal][plottable->horizontalAxis()->id()].insert(unique);
        if (id.vertical == source && plottable->verticalAxis())
            use[Types::AxisDirection::Vertical][plottable->verticalAxis()->id()].insert(unique);
    }
}

PlottableSelection PlottableGroup::plottableSelection() const
{
    PlottableSelection selection;
    // An empty group makes no entry at all, rather than an entry with an empty set; the lookup
    // below would create one.
    if (m_plottables.empty())
        return selection;
    PlottableIDSet &ids = selection[m_id];
    for (const auto &entry : m_plottables)
        ids.insert(entry.first);
    return selection;
}

bool PlottableGroup::setDataViewSetting(int id, const QVariant &value)
{
    bool plottableChanged = false;
    // The call stands left of the ||, so every plottable receives the setting. With the operands
    // swapped, the first change would keep the rest from being asked.
    for (const auto &entry : m_plottables)
        plottableChanged = entry.second->setDataViewSetting(id, value) || plottableChanged;
    // Kept for the group even when it has no plottables, so that addPlottable can hand it to later
    // ones. If a plottable reported the change during the loop, onDataViewSettingChanged has
    // already stored this value.
    if (setDataViewSettingValue(m_dataViewSettings, id, value))
        emit dataViewSettingChanged(id, value);
    return plottableChanged;
}

void PlottableGroup::changeHorizontalSources(Axis &axis, SourceIDSet added, SourceIDSet removed,
                                             SourceIDSet changed)
{
    Q_UNUSED(axis)
    Q_UNUSED(changed)
    followSources(Types::AxisDirection::Horizontal, added, removed);
}

void PlottableGroup::changeVerticalSources(Axis &axis, SourceIDSet added, SourceIDSet removed,
                                           SourceIDSet changed)
{
    Q_UNUSED(axis)
    Q_UNUSED(changed)
    followSources(Types::AxisDirection::Vertical, added, removed);
}

void PlottableGroup::followSources(Types::AxisDirection direction, const SourceIDSet &added,
                                   const SourceIDSet &removed)
{
    // Removal comes before addition, so a source named in both sets loses its old plottables and
    // gets new ones. The identifiers are collected first because removing changes the map being
    // walked.
    const bool horizontal = direction == Types::AxisDirection::Horizontal;
    std::vector<Types::PlottableID> gone;
    // A source that comes alone takes nothing away: no walk over every plottable for it.
    if (!removed.empty())
        for (const auto &entry : m_plottables)
            if (removed.count(horizontal ? entry.first.horizontal : entry.first.vertical))
                gone.push_back(entry.first);
    // The plots of the sources that left go together, in one report.
    removePlottablesTogether(gone);

    Axis *other = horizontal ? m_verticalAxis : m_horizontalAxis;
    if (!other || added.empty())
        return;
    const SourceIDSet otherSources = other->sourceIds();
    // Only pairs with a new source are offered: one added horizontal source against three vertical
    // ones makes three calls. The identifier always has the horizontal source first, whichever
    // axis changed.
    for (const UniqueSourceID &o : otherSources)
        for (const UniqueSourceID &a : added) {
            if (horizontal)
                addPlottable(a, o);
            else
                addPlottable(o, a);
        }
}

// Runs askAll, which makes the plottables renew their mouse records, and looks for the closest one
// once afterwards. Without this, 50 plottables reporting in turn would start 50 searches over 50
// records each.
template<class AskAll>
void PlottableGroup::collectMouseInfos(AskAll askAll)
{
    {
        // The inner block ends the hold before the search; still held, onMouseInfoChanged would
        // merely mark it as pending again. The rollback restores the previous value, so a nested
        // call leaves the search to the outer one.
        const QScopedValueRollback<bool> spreading(m_spreadingMousePos, true);
        askAll();
    }
    if (std::exchange(m_mouseInfoPending, false))
        onMouseInfoChanged(MouseInfo());
}

void PlottableGroup::setMousePos(MousePos pos)
{
    collectMouseInfos([this, pos] { emit mousePosChanged(pos); });
}

void PlottableGroup::onWheelRangesChanged()
{
    collectMouseInfos([this] {
        for (const auto &entry : m_plottables)
            entry.second->takeMouseInfoAfterWheel();
    });
}

void PlottableGroup::setPlottableSelection(const PlottableIDSet &selection)
{
    // The plottables report one by one; a call made while they do adds to the same change.
    const bool collecting = !m_selectionChange;
    if (collecting)
        m_selectionChange.emplace();
    // The selection and the plottables are both in the order of their identifiers: one walk
    // along the selection instead of a search in it per plottable.
    auto named = selection.begin();
    for (const auto &[id, plottable] : m_plottables) {
        // With plottables 1, 2, 3, 4 and the selection 2, 4, 9, the walk selects 2 and 4 and
        // deselects 1 and 3; 9 has no plottable and is ignored. Neither identifier being less than
        // the other means they are equal.
        while (named != selection.end() && *named < id)
            ++named;
        const bool wanted = named != selection.end() && !(id < *named);
        if (plottable->isSelected() != wanted)
            plottable->setSelected(wanted);
    }
    if (!collecting)
        return;
    // Moved out and reset before the signal, so that a selection made by a receiver starts a
    // change of its own instead of adding to one already reported.
    const auto [selected, deselected] = std::move(*m_selectionChange);
    m_selectionChange.reset();
    if (!selected.empty() || !deselected.empty())
        emit plottableSelectionChanged(*this, selected, deselected);
}

void PlottableGroup::setClosestMouseInfoInPlot(MouseInfo info)
{
    // A record that names no plottable of this group gives an empty optional, which equals no key,
    // so the mark is taken from all of them.
    m_closestInPlot = closestOf(info);
    for (const auto &entry : m_plottables)
        entry.second->setClosestInPlot(m_closestInPlot == entry.first);
}

void PlottableGroup::onAxisRangeSpreading()
{
    // Set by either range signal of an axis and cleared by its next redrawRequested. The group is
    // connected ahead of the plottables, so the flag is up before they react to the new range.
    m_spreadingAxisRange = true;
}

void PlottableGroup::onAxisRangeSpread()
{
    // The order of the conditions matters: the axis flag is cleared in any case, but the pending
    // mark is taken only when the search can run now. During a mouse round it stays set for
    // collectMouseInfos to find.
    if (std::exchange(m_spreadingAxisRange, false) && !m_spreadingMousePos
        && std::exchange(m_mouseInfoPending, false))
        onMouseInfoChanged(MouseInfo());
}

void PlottableGroup::onMouseInfoChanged(MouseInfo info)
{
    // The argument is ignored, since the search reads the current record of every plottable;
    // callers without a record pass an empty one.
    Q_UNUSED(info)
    if (m_spreadingMousePos || m_spreadingAxisRange) {
        m_mouseInfoPending = true;
        return;
    }
    // The old state is read before the record is overwritten, for the comparison that decides
    // about the signal.
    const bool counted = counts(m_closestMouseInfo);
    const Types::DoubleValue distance = m_closestMouseInfo.lineDistance();

    MouseInfo closest;
    for (const auto &entry : m_plottables) {
        const MouseInfo &candidate = entry.second->mouseInfo();
        // Until a counting record is found, each candidate replaces the last. After that only a
        // strictly smaller distance wins: counting records at 5, 3 and 3 leave the second, the
        // first in key order at that distance.
        if (!counts(closest)
            || (candidate.lineDistance().valid && closest.lineDistance().valid
                && closest.lineDistance().value > candidate.lineDistance().value))
            closest = candidate;
    }
    // Stored even when no signal follows, because the removal methods compare its plottable with
    // the one that goes.
    m_closestMouseInfo = closest;

    if (counts(closest) == counted && closest.lineDistance().valid == distance.valid
        && isNearlyEqual(closest.lineDistance().value, distance.value))
        return;
    emit closestMouseInfoInGroupChanged(closest);
}

void PlottableGroup::onClosestMouseInfoInGroupChanged(MouseInfo info)
{
    m_closestInGroup = closestOf(info);
    for (const auto &entry : m_plottables)
        entry.second->setClosestInGroup(m_closestInGroup == entry.first);
}

std::optional<Types::PlottableID> PlottableGroup::closestOf(const MouseInfo &info) const
{
    // Compared by address: the record may name a plottable of another group.
    for (const auto &entry : m_plottables)
        if (info.plottable() == entry.second.get())
            return entry.first;
    return std::nullopt;
}

void PlottableGroup::onHorizontalAxisAboutToBeDeleted()
{
    // Takes the same way as any change of axis: the group disconnects from the axis, removes the
    // plottables built on it and records that it has none.
    setHorizontalAxis(nullptr);
}

void PlottableGroup::onVerticalAxisAboutToBeDeleted()
{
    setVerticalAxis(nullptr);
}

void PlottableGroup::onPlottableSelectedChanged(Plottable &plottable, bool selected)
{
    if (m_selectionChange) {
        // Selected and deselected again within one change is no change.
        auto &[on, off] = *m_selectionChange;
        // erase returns 1 when the opposite report came earlier in this change, and the two cancel
        // out. A plottable deselected and then selected again ends up in neither set, and if
        // nothing else changed, setPlottableSelection emits nothing.
        if (!(selected ? off : on).erase(plottable.id()))
            (selected ? on : off).insert(plottable.id());
        return;
    }
    if (selected)
        emit plottableSelectionChanged(*this, {plottable.id()}, {});
    else
        emit plottableSelectionChanged(*this, {}, {plottable.id()});
}

void PlottableGroup::onPlottableVisibilityChanged(Plottable &plottable, bool visible)
{
    emit plottableVisibilityChanged(*this, plottable.id(), visible);
}

void PlottableGroup::onPlottableHighlightChanged(Plottable &plottable,
                                                 PlottableHighlightStates states)
{
    emit plottableHighlightChanged(*this, plottable.id(), states);
}

void PlottableGroup::onPlottableColorChanged(Plottable &plottable, QColor color, QColor oldColor)
{
    if (m_colors) {
        // The use moves from the old colour to the new one, which keeps releaseStyleOf in step
        // when the plottable goes. A colour without a position in the set is not marked.
        m_colors->release(oldColor);
        // The new colour is in use from now on, so that the next plottable avoids it and the
        // removal of this one gives back what it took.
        if (const auto position = m_colors->positionOf(color))
            m_colors->changeUse(*position, true);
    }
    emit plottablesChanged(*this, {}, {}, {plottable.id()});
}

void PlottableGroup::onMouseMarkerChanged(Types::PlottableID plottable,
                                          MouseMarkerPosition position)
{
    emit mouseMarkerChanged(m_id, plottable, position);
}

void PlottableGroup::onDataViewSettingChanged(int id, QVariant value)
{
    // A value set on one plottable becomes the group's value for plottables added later; the
    // existing ones are not told here.
    if (setDataViewSettingValue(m_dataViewSettings, id, value))
        emit dataViewSettingChanged(id, value);
}

void PlottableGroup::onAxisChanged(PlottableGroup &group, Types::AxisDirection direction,
                                   Axis *axis)
{
    // Recorded first, so that a receiver of axisChanged who reads the project finds the new axis
    // there.
    recordAxis(direction, axis);
    emit axisChanged(group, direction, axis);
}

void PlottableGroup::recordAxis(Types::AxisDirection direction, const Axis *axis)
{
    ProjectNode *dataView = m_context.dataViewNode;
    if (!dataView)
        return;
    auto *groups = dynamic_cast<ProjectNodeDynamicGroup *>(
            dataView->findNode(Types::NodeIds::DataViewPlotGroups, true));
    if (!groups)
        return;
    // The element is found by the group's identifier in decimal text. If any step of the lookup
    // finds nothing, the axis goes unrecorded; no element is created here.
    ProjectNodeDynamicGroupElement *element = groups->elementByUid(QString::number(m_id.value()));
    if (!element)
        return;
    const Types::ProjectNodeID nodeId = direction == Types::AxisDirection::Horizontal
            ? Types::NodeIds::PlotGroupXAxis
            : Types::NodeIds::PlotGroupYAxis;
    // No axis is stored as -1, an axis with identifier 3 as 3.
    element->setValue(nodeId, axis ? int(axis->id().value()) : -1);
}

} // namespace Zv::Plot

#include "moc_plottablegroup.cpp"
