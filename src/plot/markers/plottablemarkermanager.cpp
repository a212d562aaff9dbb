/*
 * Keeps a plot's markers in step across its plottables: a line is a set of markers with one
 * number, and a line marker added to one plottable is spread to the others in slices on the event
 * loop. Reports from the plottable groups enter through the process methods, which update the
 * marker tables and pass the change on as signals. While a line spreads, markers are removed or a
 * project is applied, flags put off handle placement, so the order in which they are set and
 * cleared matters. Default lines are made for one plottable per turn and moved when a load ends.
 */
#include "plot/markers/plottablemarkermanager.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/markers/axismarker.h"
#include "plot/markers/defaultmarkershold.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace Zv::Plot {

using GroupType = Types::MarkerGroupType;
using PositionType = Types::MarkerPositionType;

namespace {

// x on the `from` axis mapped to the place at the same fraction of the `to` axis' visible range;
// false when the `from` range has no width.
bool mapBetweenAxes(const Axis &from, const Axis &to, double x, double &out)
{
    const Range &a = from.visibleRange();
    const Range &b = to.visibleRange();
    // Guards the division below; out keeps its old value then.
    if (a.width() == 0.0)
        return false;
    // With a visible range of 0 to 10 and one of 100 to 200, x = 3 lies at 30 percent and becomes
    // 130. An x outside the first range lands outside the second one by the same proportion.
    out = b.lower + b.width() * (x - a.lower) / a.width();
    return true;
}

// The point of the plottable's sample `index` itself; invalid when the sample is missing from
// either source or either coordinate is not a number. A curve cannot look its points up by key,
// and on a graph two samples may share one key.
Types::PointF samplePoint(const Plottable &plottable, unsigned index)
{
    const AxisSource *horizontal = plottable.horizontalSource();
    const AxisSource *vertical = plottable.verticalSource();
    if (!horizontal || !vertical || index >= horizontal->sampleCount()
        || index >= vertical->sampleCount())
        return {};
    const double x = horizontal->coordinateAt(index);
    const double y = vertical->coordinateAt(index);
    // Infinite coordinates are turned down as well as NaN.
    if (!std::isfinite(x) || !std::isfinite(y))
        return {};
    return Types::PointF(x, y, true);
}

} // namespace

// Gathers the reports of added and changed markers made during its lifetime into one. Holds may be
// nested, as when a marker made in createMarkers starts a spread; the outermost one sends the
// report when it ends.
class PlottableMarkerManager::ReportHold
{
public:
    explicit ReportHold(PlottableMarkerManager &manager)
        : m_manager(manager)
    {
        ++m_manager.m_reportHolds;
    }
    ~ReportHold()
    {
        if (--m_manager.m_reportHolds == 0)
            m_manager.reportHeld();
    }

    // A copy would lower the count a second time and end the hold too early.
    ReportHold(const ReportHold &) = delete;
    ReportHold &operator=(const ReportHold &) = delete;

private:
    PlottableMarkerManager &m_manager;
};

// The mouse marker manager may be null; creating markers at the mouse then fails.
PlottableMarkerManager::PlottableMarkerManager(Plot &plot, MouseMarkerManager *mouseMarkers,
                                               QObject *parent)
    : QObject(parent)
    , m_plot(plot)
    , m_mouseMarkers(mouseMarkers)
    , m_currentMarkers(plot)
{
    connect(&m_currentMarkers, &CurrentMarkers::requestRefreshLineMarkerHandles, this,
            &PlottableMarkerManager::refreshLineMarkerHandles);
    // Enrolled so that the end of a hold on default markers can reach onDefaultMarkersHoldEnded;
    // the destructor takes the manager off again before it is gone.
    DefaultMarkersHold::enroll(*this);
}

PlottableMarkerManager::~PlottableMarkerManager()
{
    DefaultMarkersHold::withdraw(*this);
}

bool PlottableMarkerManager::isApplyingProject() const
{
    // A plot without a configuration counts as having no project under way.
    const Config *config = m_plot.configuration();
    return config && config->project().isApplying();
}

Marker *PlottableMarkerManager::findMarker(const UniqueMarkerID &id) const
{
    const PlottableGroup *group = m_plot.findPlottableGroup(id.plottable.group);
    MarkerOnPlottable *marker
            = group ? group->findMarker(id.plottable.plottable, id.markerId) : nullptr;
    return marker ? &marker->marker() : nullptr;
}

void PlottableMarkerManager::setMousePos(MousePos pos)
{
    // The records describe one mouse position. They are emptied before the groups see the new one,
    // since the hit tests made for it fill them again.
    m_hitMarkers.clear();
    m_missedMarkers.clear();
    m_hitMarkersById.clear();
    for (const auto &entry : m_plot.groups())
        entry.second->setMousePos(pos);
}

void PlottableMarkerManager::processMarkerInteractionChanged(UniqueMarkerID markerID,
                                                             MarkerInteraction interaction)
{
    // A removed marker leaves both sets even if it was hit or dragged at that moment.
    if (interaction.isRemoved() || (!interaction.isHit() && !interaction.isDragging())) {
        m_interacting.erase(markerID);
        m_dragging.erase(markerID);
    } else {
        // A dragged marker counts as interacting too, also when the mouse is not on it.
        m_interacting.insert(markerID);
        if (interaction.isDragging())
            m_dragging.insert(markerID);
    }
    // Names no marker the tables may not have heard of yet.
    if (!m_interacting.empty() || !m_dragging.empty())
        reportHeld();
    // Listeners get the complete sets each time, not the difference.
    emit markerInteractionChanged(m_interacting, m_dragging);
}

void PlottableMarkerManager::processMarkerMouseHitStateCalculated(MousePos pos, Marker &marker,
                                                                  Types::MarkerID ID,
                                                                  bool hitState)
{
    Q_UNUSED(pos)
    if (hitState) {
        m_hitMarkers.emplace(&marker, ID);
        // Also kept by number, so that collectHitMarkers finds the hit members of one line
        // together.
        m_hitMarkersById[ID].insert(&marker);
    } else {
        m_missedMarkers.insert(&marker);
    }
}

// Picks the hit markers of a single number, since markers of several lines can lie under the
// mouse. The markers are added to out, which is not emptied first.
void PlottableMarkerManager::collectHitMarkers(MarkerSet &out, bool &dragging) const
{
    dragging = false;
    if (m_hitMarkers.empty())
        return;
    Types::MarkerID number = m_hitMarkers.begin()->second;
    if (!m_dragging.empty()) {
        // The dragged number goes before the first hit one: with M1 and M3 both hit and M3
        // dragged, just the M3 markers are given out.
        number = m_dragging.begin()->markerId;
        dragging = true;
    }
    const auto hit = m_hitMarkersById.find(number);
    if (hit != m_hitMarkersById.end())
        out.insert(hit->second.begin(), hit->second.end());
}

void PlottableMarkerManager::processPlottableGroupMarkerSelectionChanged(const MarkerSelection &selected,
                                                                         const MarkerSelection &deselected)
{
    m_selectedMarkers.insert(selected.begin(), selected.end());
    for (const UniqueMarkerID &id : deselected)
        m_selectedMarkers.erase(id);
    // Held additions go out first, so that listeners know a marker before they hear that it is
    // selected.
    reportHeld();
    emit markerSelectionChanged(selected, deselected);
}

// Takes in what a plottable group added, removed or changed: passes it on or holds it, enters the
// new markers in the tables, starts the spread of new lines and cleans up after removed markers.
void PlottableMarkerManager::processPlottableGroupMarkersChanged(const MarkerSelection &added,
                                                                 const MarkerSelection &removed,
                                                                 const MarkerSelection &changed)
{
    // A report with removals is never held. It sends the held ones ahead of it, so a marker added
    // and then removed within one hold is still announced in that order.
    if (m_reportHolds > 0 && removed.empty()) {
        m_heldAdded.insert(added.begin(), added.end());
        m_heldChanged.insert(changed.begin(), changed.end());
    } else {
        reportHeld();
        emit markersChanged(added, removed, changed);
    }
    for (const UniqueMarkerID &id : added) {
        const PlottableGroup *group = m_plot.findPlottableGroup(id.plottable.group);
        MarkerOnPlottable *marker
                = group ? group->findMarker(id.plottable.plottable, id.markerId) : nullptr;
        // The report has gone out by now, so the marker is looked up again and skipped if it is no
        // longer found.
        if (!marker)
            continue;
        const GroupType type = marker->groupType();
        // Entered before the members are read below, so the new marker is among them, possibly as
        // the first.
        m_currentMarkers.addMarker(id, type);
        if (type != GroupType::Line)
            continue;
        // A new member of a selected line becomes selected too. The line's first member tells
        // whether the line is selected; a marker that is itself the first has nobody to ask.
        const auto members = m_currentMarkers.lineMembers().find(id.markerId);
        if (members != m_currentMarkers.lineMembers().end() && !members->second.empty()
            && *members->second.begin() != id && m_selectedMarkers.count(*members->second.begin()))
            marker->select(true);
        // Markers made by a spread come through here as well. Without this test each of them would
        // queue its line again.
        if (m_propagating || isApplyingProject())
            continue;
        queueSpread(id);
        // The first slice runs at once, within the call that added the marker; what is left
        // follows on later turns.
        spreadSlice();
    }
    if (!removed.empty()) {
        // The hit records name markers by address and serve the mouse move that made them; a
        // removed marker must not stay named there.
        m_hitMarkers.clear();
        m_missedMarkers.clear();
        m_hitMarkersById.clear();
    }
    // While this flag is set, refreshLineMarkerHandles puts its work off to a later turn instead
    // of placing the handles amid the removal.
    m_removing = true;
    m_currentMarkers.removeMarkers(removed);
    m_removing = false;
    // Runs after the tables were updated, because a line has ended when they no longer list it.
    forgetEndedDefaults(removed);
}

void PlottableMarkerManager::forgetEndedDefaults(const MarkerSelection &removed)
{
    // A line made later under the same number is no default one.
    for (const UniqueMarkerID &id : removed)
        if (!m_currentMarkers.lineMembers().count(id.markerId))
            m_defaultPlaces.erase(id.markerId);
}

void PlottableMarkerManager::reportHeld()
{
    if (m_heldAdded.empty() && m_heldChanged.empty())
        return;
    // The held sets are emptied before the signal goes out, so that reports made by its listeners
    // start new sets and are not lost or sent twice.
    const MarkerSelection added = std::exchange(m_heldAdded, {});
    MarkerSelection changed = std::exchange(m_heldChanged, {});
    // A marker both added and changed during the hold is reported as added alone.
    for (const UniqueMarkerID &id : added)
        changed.erase(id);
    emit markersChanged(added, {}, changed);
}

void PlottableMarkerManager::refreshLinesOfRemovedMarkers()
{
    // Emptied first: a line that comes in while these are placed finds the set empty and schedules
    // a turn of its own.
    const std::set<Types::MarkerID> lines = std::exchange(m_linesOfRemovedMarkers, {});
    for (const Types::MarkerID line : lines)
        placeLineMarkerHandles(line);
}

// Notes the plottables a new line marker has still to reach, which are the ones the plot has now
// except its own. Point markers do not spread.
void PlottableMarkerManager::queueSpread(const UniqueMarkerID &id)
{
    const auto type = m_currentMarkers.markerTypes().find(id);
    if (type == m_currentMarkers.markerTypes().end() || type->second != GroupType::Line)
        return;
    std::set<UniquePlottableID> others;
    for (const auto &[groupId, group] : m_plot.groups())
        for (const auto &entry : group->plottables())
            if (UniquePlottableID(groupId, entry.first) != id.plottable)
                others.emplace_hint(others.end(), groupId, entry.first);
    // A line that still spreads (deleted and made again meanwhile) starts over.
    const auto spreading = std::find_if(m_spreads.begin(), m_spreads.end(),
                                        [&id](const Spread &s) { return s.line == id.markerId; });
    if (spreading != m_spreads.end())
        spreading->remaining = std::move(others);
    else
        m_spreads.push_back(Spread{id.markerId, std::move(others)});
}

void PlottableMarkerManager::spreadOnLaterTurn()
{
    // Cleared before the slice runs; otherwise the slice would take a turn for already planned and
    // the rest of the lines would never spread.
    m_spreadScheduled = false;
    spreadSlice();
}

// Carries queued lines to further plottables until the queue is empty or the slice is used up.
// Unfinished work continues on a later turn with redraws held; finished work places the handles
// and releases the redraws.
void PlottableMarkerManager::spreadSlice()
{
    // Adding a marker leads back into this class, so a call from within a running slice is turned
    // away.
    if (m_propagating)
        return;
    // A project being applied brings its own markers.
    if (isApplyingProject())
        m_spreads.clear();
    QElapsedTimer timer;
    timer.start();
    int done = 0;
    m_propagating = true;
    // Lasts until the end of the method, so the markers of one slice go out as one report, on
    // either way out.
    ReportHold hold(*this);
    while (!m_spreads.empty()) {
        Spread &spread = m_spreads.front();
        const auto members = m_currentMarkers.lineMembers().find(spread.line);
        // Done, or deleted meanwhile: a deleted line spreads no further.
        if (spread.remaining.empty() || members == m_currentMarkers.lineMembers().end()
            || members->second.empty()) {
            // The loop condition is tested again after this, so lines that have ended are dropped
            // one after another without using up the slice.
            m_spreads.pop_front();
            continue;
        }
        // One plottable at least, so that every slice gets on.
        if (!m_spreadAtOnce && done >= std::max(m_spreadSlice.plottables, 1)
            && timer.elapsed() >= m_spreadSlice.budgetMs)
            break;
        // Both values are copied, because the set element they come from is erased next. Erasing
        // before the attempt also means that a plottable which cannot take the line is not tried
        // forever.
        const UniquePlottableID plottable = *spread.remaining.begin();
        const Types::MarkerID line = spread.line;
        spread.remaining.erase(spread.remaining.begin());
        // Finds the line's place on this plottable and adds the marker there. Its report returns
        // to processPlottableGroupMarkersChanged, where m_propagating stops it from being queued
        // anew.
        changePlottables(plottable.group, plottable.plottable, {line});
        // Counts attempts, whether or not a marker came of them. The slice ends when both limits
        // are reached: with a minimum of 4 plottables and a budget of 10 ms, 4 done after 6 ms go
        // on, 4 done after 15 ms stop.
        ++done;
    }
    // Has to be false before the handles are placed below, or refreshLineMarkerHandles would just
    // queue the lines again.
    m_propagating = false;
    if (!m_spreads.empty()) {
        // Nothing is drawn before the lines have spread: their handles are placed then, once.
        if (!m_spreadRedrawHold)
            m_spreadRedrawHold = std::make_unique<RedrawHold>();
        // One planned turn serves the whole queue, however many lines are added before it comes.
        if (!m_spreadScheduled) {
            m_spreadScheduled = true;
            m_delayedCalls.schedule(0, this, &PlottableMarkerManager::spreadOnLaterTurn);
        }
        followBusyState();
        return;
    }
    const std::set<Types::MarkerID> lines = std::exchange(m_linesToRefresh, {});
    for (const Types::MarkerID line : lines)
        refreshLineMarkerHandles(line);
    // Released after the handles have been placed, so that what is drawn next shows them at their
    // final places.
    m_spreadRedrawHold.reset();
    // The default markers waited for the lines.
    if (std::exchange(m_defaultsWaitForSpread, false))
        m_delayedCalls.schedule(0, this, &PlottableMarkerManager::updateDefaultMarkersNow);
    followBusyState();
}

void PlottableMarkerManager::followBusyState()
{
    // The redraws held for the lines are asked for before the watch's hold ends: that redraw
    // is still the held work's.
    const bool busy = m_defaultUpdatePending || !m_spreads.empty();
    // The hold is made or dropped just when it does not match the state, so this may be called
    // after any change of the pending work.
    if (busy && !m_rateWatchHold)
        m_rateWatchHold = std::make_unique<UpdateRateWatchHold>();
    else if (!busy)
        m_rateWatchHold.reset();
}

bool PlottableMarkerManager::isSpreadPending(Types::MarkerID line,
                                             const UniquePlottableID &plottable) const
{
    // queueSpread keeps one entry per line, so the first match gives the answer.
    for (const Spread &spread : m_spreads)
        if (spread.line == line)
            return spread.remaining.count(plottable) > 0;
    return false;
}

// Adds the given lines to one plottable, at the x they have elsewhere. A line is left out when no
// x can be found for it or the plottable has no value there.
void PlottableMarkerManager::changePlottables(Types::PlottableGroupID group,
                                              const Types::PlottableID &plottableId,
                                              const LineIds &lines)
{
    Plottable *plottable = m_plot.findPlottable(group, plottableId);
    if (!plottable)
        return;
    const ReportHold hold(*this);
    Axis *axis = plottable->horizontalAxis();
    std::map<Types::MarkerID, Plottable::MarkerPosition> places;
    for (const Types::MarkerID number : lines) {
        double x = 0.0;
        bool found = false;
        const auto byAxis = m_currentMarkers.lineMembersByAxis().find(number);
        if (byAxis != m_currentMarkers.lineMembersByAxis().end()) {
            const auto sameAxis = byAxis->second.find(axis);
            // A member on the same x axis gives its x directly, with no conversion and no rounding
            // from one.
            if (axis && sameAxis != byAxis->second.end() && !sameAxis->second.empty()) {
                if (const Marker *member = findMarker(*sameAxis->second.begin())) {
                    x = member->position().x;
                    found = true;
                }
            }
        }
        const auto members = m_currentMarkers.lineMembers().find(number);
        if (!found && members != m_currentMarkers.lineMembers().end()
            && !members->second.empty()) {
            // Otherwise the line's first member gives the place, taken over as a fraction of the
            // visible range. If its x is 3 on an axis showing 0 to 10, this plottable is asked for
            // 130 on an axis showing 100 to 200.
            const UniqueMarkerID &first = *members->second.begin();
            const Marker *member = findMarker(first);
            const auto memberAxis = m_currentMarkers.lineAxis().find(first);
            const Axis *from = memberAxis == m_currentMarkers.lineAxis().end()
                    ? nullptr
                    : memberAxis->second;
            if (member && from && axis)
                found = mapBetweenAxes(*from, *axis, member->position().x, x);
        }
        if (!found)
            continue;
        PlottableKeyedValue keyed;
        if (!plottable->lookupKey(x, keyed))
            continue;
        Plottable::MarkerPosition place;
        // The key the plottable found is used, not the x asked for, so that position and value
        // belong together.
        place.position = Types::PointF(keyed.key, keyed.value, true);
        place.type = keyed.interpolated ? PositionType::OnInterpolatedData : PositionType::OnData;
        place.valid = true;
        places[number] = place;
    }
    // Markers are added after all places are known, because adding one changes the member tables
    // the loop above reads.
    for (const auto &[number, place] : places) {
        UniqueMarkerID created;
        plottable->addMarker(number, place, GroupType::Line, created);
    }
}

// Finds a number that is free in each group by asking again from the highest answer until nobody
// raises it. If one group uses 0 and another uses 1, the passes give 1, then 2, and the third
// confirms 2. Without groups the answer is 0.
Types::MarkerID PlottableMarkerManager::nextFreeLineMarkerId() const
{
    Types::MarkerID current = 0;
    for (;;) {
        Types::MarkerID next = current;
        for (const auto &entry : m_plot.groups())
            next = std::max(next, entry.second->nextFreeMarkerID(current));
        if (next == current)
            return current;
        current = next;
    }
}

// Makes one marker on the first candidate that takes it. With an empty selection the candidates
// are the first plottables of the groups.
bool PlottableMarkerManager::createMarkers(const PlottableSelection &selection, GroupType type,
                                           int mode, const Types::PointF &point,
                                           std::optional<Types::MarkerID> id,
                                           std::optional<PositionType> positionType)
{
    // A line takes the given or the next free line number; a point marker the given number or
    // the plottable's next free one.
    const std::optional<Types::MarkerID> number
            = type == GroupType::Line ? std::optional<Types::MarkerID>(
                      id.value_or(nextFreeLineMarkerId()))
                                      : id;
    // Joins the new marker and the first slice of its line's spread into one report.
    const ReportHold hold(*this);
    std::vector<Plottable *> candidates;
    if (selection.empty()) {
        for (const auto &entry : m_plot.groups())
            if (!entry.second->plottables().empty())
                candidates.push_back(entry.second->plottables().begin()->second.get());
    } else {
        for (const auto &[group, plottables] : selection)
            for (const Types::PlottableID &plottable : plottables)
                if (Plottable *p = m_plot.findPlottable(group, plottable))
                    candidates.push_back(p);
    }
    // Stops at the first success: a line reaches the other plottables by spreading, and a point
    // marker stays on this one.
    for (Plottable *plottable : candidates)
        if (createMarkerOn(type, number, *plottable, mode, point, positionType))
            return true;
    return false;
}

// Turns the mode into a place on the plottable and adds the marker there. It returns false for an
// unknown mode or when a sample mode finds no samples.
bool PlottableMarkerManager::createMarkerOn(GroupType type, std::optional<Types::MarkerID> number,
                                            Plottable &plottable, int mode,
                                            const Types::PointF &point,
                                            std::optional<PositionType> positionType)
{
    Plottable::MarkerPosition place;
    // Works from the mouse markers, with numbers of its own: the plottable, number, point and
    // position type passed in are not used.
    if (mode == AtMouse)
        return createMarkerAtMousePos(type);
    if (mode == GivenPoint) {
        // The point has a single valid flag, which is passed on for both of its coordinates.
        place = plottable.resolveMarkerPosition(Types::DoubleValue(point.x, point.valid),
                                                Types::DoubleValue(point.y, point.valid),
                                                positionType);
    } else {
        double x = point.x;
        Types::PointF sample;
        if (mode == FirstSample || mode == LastSample || mode == MiddleSample) {
            const AxisSource *source = plottable.horizontalSource();
            const unsigned count = source ? source->sampleCount() : 0;
            // Nothing to place a marker on.
            if (count == 0)
                return false;
            // With 5 samples the indexes are 0, 4 and 2; with 4 samples the middle one is 2. The
            // test for zero above keeps count - 1 from wrapping around.
            const unsigned index = mode == FirstSample ? 0
                    : mode == LastSample               ? count - 1
                                                       : count / 2;
            // Kept besides the sample itself: when the sample's y is not a finite number, the
            // plottable is asked for a value at this x instead.
            x = source->coordinateAt(index);
            sample = samplePoint(plottable, index);
        } else if (mode != GivenX) {
            return false;
        }
        PlottableKeyedValue keyed;
        if (sample.valid) {
            place.position = sample;
            // A position type given by the caller goes before the one found, here and in the other
            // branches.
            place.type = positionType.value_or(PositionType::OnData);
        } else if (plottable.lookupKey(x, keyed)) {
            place.position = Types::PointF(keyed.key, keyed.value, true);
            place.type = positionType.value_or(keyed.interpolated ? PositionType::OnInterpolatedData
                                                                  : PositionType::OnData);
        } else {
            // Without a value at x the marker is still made, at y = 0 and tied to no data.
            place.position = Types::PointF(x, 0.0, true);
            place.type = positionType.value_or(PositionType::Anywhere);
        }
        place.valid = true;
    }
    UniqueMarkerID created;
    return plottable.addMarker(number, place, type, created);
}

// Places a marker on each plottable that has a mouse marker, at that mouse marker's position. It
// returns true if at least one was added.
bool PlottableMarkerManager::createMarkerAtMousePos(GroupType type)
{
    if (!m_mouseMarkers)
        return false;
    // Line markers share one number, asked for once before the loop, since the first marker added
    // would already take it. Point markers leave the choice of number to their plottable.
    const std::optional<Types::MarkerID> number = type == GroupType::Line
            ? std::optional<Types::MarkerID>(nextFreeLineMarkerId())
            : std::nullopt;
    const ReportHold hold(*this);
    bool any = false;
    // A copy: adding markers may move the mouse markers.
    const Types::CurrentMouseMarkers mouseMarkers = m_mouseMarkers->mouseMarkers();
    for (const auto &[id, mouse] : mouseMarkers) {
        Plottable *plottable = m_plot.findPlottable(id.group, id.plottable);
        // A plottable the new line still spreads to gets it at the line's place, as the
        // plottables it has reached already did.
        if (!plottable || (number && isSpreadPending(*number, id)))
            continue;
        Plottable::MarkerPosition place;
        place.position = mouse.position;
        place.type = mouse.positionType;
        place.valid = true;
        UniqueMarkerID created;
        // The call stands before the "or", because with any in front it would be skipped after the
        // first success.
        any = plottable->addMarker(number, place, type, created) || any;
    }
    return any;
}

void PlottableMarkerManager::deleteMarkers(MarkerSelection selection, bool allExcept)
{
    // Done before the removal, while the tables still list the lines. Once the flag is set,
    // updateDefaultMarkersNow makes no more default lines.
    for (const UniqueMarkerID &id : selection) {
        const LineIds &lines
                = m_currentMarkers.lineMarkerIds(id.plottable.group, id.plottable.plottable);
        auto it = lines.begin();
        for (int i = 0; i < 2 && it != lines.end(); ++i, ++it)
            if (*it == id.markerId)
                m_defaultMarkersOff = true;
    }
    std::vector<Plottable *> plottables;
    for (const auto &entry : m_plot.groups())
        for (const auto &p : entry.second->plottables())
            plottables.push_back(p.second.get());
    for (Plottable *plottable : plottables)
        plottable->removeMarkers(selection, allExcept);
}

// Requests made before the planned turn are joined into one. Being pending also counts as busy, so
// the update rate watch is held from here on.
void PlottableMarkerManager::updateDefaultMarkersLater()
{
    if (m_defaultUpdatePending)
        return;
    m_defaultUpdatePending = true;
    m_delayedCalls.schedule(0, this, &PlottableMarkerManager::updateDefaultMarkersNow);
    followBusyState();
}

void PlottableMarkerManager::onDefaultMarkersHoldEnded()
{
    // Acts just when an update was stopped by the hold; otherwise the end of the hold needs no
    // work.
    if (std::exchange(m_defaultsWaitForHold, false))
        m_delayedCalls.schedule(0, this, &PlottableMarkerManager::updateDefaultMarkersNow);
}

// Gives plottables with fewer than two lines their missing default ones. It first waits for a hold
// or a running spread to end, and it handles one plottable per turn.
void PlottableMarkerManager::updateDefaultMarkersNow()
{
    if (DefaultMarkersHold::isActive()) {
        // Still pending while it waits, so that updateDefaultMarkersLater does not plan a second
        // run. The end of the hold plans this one again.
        m_defaultUpdatePending = true;
        m_defaultsWaitForHold = true;
        followBusyState();
        return;
    }
    // A plottable a line has not reached yet would take the next free numbers: the defaults
    // wait until the lines have spread.
    if (isSpreading()) {
        m_defaultUpdatePending = true;
        // Read by spreadSlice, which plans this method again when the last line has spread.
        m_defaultsWaitForSpread = true;
        followBusyState();
        return;
    }
    if (!isApplyingProject()) {
        for (const auto &entry : m_plot.groups())
            for (const auto &plottable : entry.second->plottables())
                watchLoadsOf(*plottable.second);
    }
    bool nextPlanned = false;
    if (!m_defaultMarkersOff && !isApplyingProject()) {
        // The ids are collected first and each one is looked up again below, because making
        // markers sends signals while the loop runs.
        std::vector<UniquePlottableID> plottables;
        for (const auto &[groupId, group] : m_plot.groups())
            for (const auto &entry : group->plottables())
                plottables.emplace_back(groupId, entry.first);
        for (const UniquePlottableID &id : plottables) {
            if (!m_plot.findPlottable(id.group, id.plottable))
                continue;
            const std::size_t lines
                    = m_currentMarkers.lineMarkerIds(id.group, id.plottable).size();
            int created = 0;
            // Lets each new line reach the other plottables before createMarkers returns. With
            // slices, the next free number would be asked for while some plottables still lack the
            // line.
            const QScopedValueRollback<bool> atOnce(m_spreadAtOnce, true);
            // Starts from the lines already there: a plottable with none gets the first and the
            // last sample, one with a single line gets just the last.
            for (std::size_t i = lines; i < 2; ++i) {
                const PositionMode mode = i == 0 ? FirstSample : LastSample;
                const Types::MarkerID number = nextFreeLineMarkerId();
                if (createMarkers({{id.group, {id.plottable}}}, GroupType::Line, mode, {},
                                  number)) {
                    // Remembered so that placeDefaultMarkersNow can move the line to the new first
                    // or last sample after a load.
                    m_defaultPlaces[number] = mode;
                    ++created;
                }
            }
            if (created > 0) {
                // The next plottable on a later turn of the event loop.
                m_delayedCalls.schedule(0, this, &PlottableMarkerManager::updateDefaultMarkersNow);
                nextPlanned = true;
                // Sends additions that a surrounding hold may still keep back, so that listeners
                // know the markers when the next signal arrives.
                reportHeld();
                emit defaultMarkersCreated();
                break;
            }
        }
    }
    // Stays pending while another turn is planned, which keeps the watch on the update rate held
    // between the turns.
    m_defaultUpdatePending = nextPlanned;
    followBusyState();
}

void PlottableMarkerManager::watchLoadsOf(const Plottable &plottable)
{
    for (const AxisSource *source : {plottable.horizontalSource(), plottable.verticalSource()})
        if (source)
            watchLoad(source->dataSet());
}

void PlottableMarkerManager::watchLoad(TagDataSet &dataSet)
{
    // Data that is not being loaded needs no watch. The insertion fails for a data set already
    // watched, so sources that share one do not connect twice.
    if (!dataSet.isBeingProcessed() || !m_watchedLoads.insert(&dataSet).second)
        return;
    const TagDataSet *watched = &dataSet;
    // The set holds addresses. A later data set at the same address would be taken for a watched
    // one if the entry stayed.
    connect(&dataSet, &TagDataSet::aboutToBeDeleted, this,
            [this, watched] { m_watchedLoads.erase(watched); });
    // On a later turn: the plot takes the last rows first.
    connect(&dataSet, &TagDataSet::beingProcessedChanged, this,
            [this](Types::DataSetIdxType, bool beingProcessed) {
                // Reacts to the end of processing. The connection stays, so later loads of the
                // same data set move the default lines as well.
                if (!beingProcessed)
                    m_delayedCalls.schedule(0, this,
                                            &PlottableMarkerManager::placeDefaultMarkersNow);
            });
}

// Moves the default lines to the first and last sample of the data now loaded, unless the user has
// placed one of their markers, and then asks for defaults that are still missing.
void PlottableMarkerManager::placeDefaultMarkersNow()
{
    if (isApplyingProject())
        return;
    const ReportHold hold(*this);
    const auto &lines = m_currentMarkers.lineMembers();
    for (auto place = m_defaultPlaces.begin(); place != m_defaultPlaces.end();) {
        const auto members = lines.find(place->first);
        const bool placedByUser = members == lines.end()
                || std::any_of(members->second.begin(), members->second.end(),
                               [this](const UniqueMarkerID &id) {
                                   const Plottable *plottable = m_plot.findPlottable(
                                           id.plottable.group, id.plottable.plottable);
                                   return plottable && plottable->isMarkerPlaced(id.markerId);
                               });
        // One marker placed by the user is enough to free the whole line: it leaves the table and
        // later loads no longer move it.
        if (placedByUser) {
            place = m_defaultPlaces.erase(place);
            continue;
        }
        placeDefaultLine(members->second, place->second);
        ++place;
    }
    // Plottables made before their first samples get their defaults now.
    updateDefaultMarkersLater();
}

// Moves each member of a default line to match its first or last sample. The members must not be
// empty.
void PlottableMarkerManager::placeDefaultLine(const MarkerSelection &members, PositionMode mode)
{
    // The plottable the line was made on gives the place, as when it was made; the others take
    // it as the line's spread gave it to them.
    const UniqueMarkerID &first = *members.begin();
    const Plottable *origin = m_plot.findPlottable(first.plottable.group,
                                                   first.plottable.plottable);
    const AxisSource *source = origin ? origin->horizontalSource() : nullptr;
    const Axis *axis = origin ? origin->horizontalAxis() : nullptr;
    const unsigned count = source ? source->sampleCount() : 0;
    if (!axis || count == 0)
        return;
    // updateDefaultMarkersNow stores no modes but FirstSample and LastSample, so anything other
    // than the first means the last.
    const unsigned index = mode == FirstSample ? 0 : count - 1;
    const double x = source->coordinateAt(index);
    const Types::PointF sample = samplePoint(*origin, index);
    // Runs over a copy, because moving a marker sends signals that may lead to changes in the
    // member table.
    for (const UniqueMarkerID &id : MarkerSelection(members)) {
        Plottable *plottable = m_plot.findPlottable(id.plottable.group, id.plottable.plottable);
        MarkerOnPlottable *marker = plottable ? plottable->findMarker(id.markerId) : nullptr;
        const Axis *own = plottable ? plottable->horizontalAxis() : nullptr;
        double at = x;
        // A plottable on the same axis takes x as it is, another one its place at the same
        // fraction of the visible range. A member whose place cannot be worked out stays where it
        // was.
        if (!marker || !own || (own != axis && !mapBetweenAxes(*axis, *own, x, at)))
            continue;
        PlottableKeyedValue keyed;
        if (plottable == origin && sample.valid) {
            marker->moveTo(sample);
            marker->setPositionType(PositionType::OnData);
        } else if (plottable->lookupKey(at, keyed)) {
            marker->moveTo(Types::PointF(keyed.key, keyed.value, true));
            marker->setPositionType(keyed.interpolated ? PositionType::OnInterpolatedData
                                                       : PositionType::OnData);
        } else if (plottable == origin) {
            marker->moveTo(Types::PointF(x, 0.0, true));
            marker->setPositionType(PositionType::Anywhere);
        }
    }
}

void PlottableMarkerManager::processPlottableGroupMarkerHandlePositionChanged(
        Types::AxisDirection axisDirection, MarkerHandlePosition position,
        MarkerHandlePositionCommands changeCommands, UniqueMarkerID markerId)
{
    // Stops the echo: the places handed to the other members below carry Override without
    // AutoPlace, so a report of that change ends here.
    if (!changeCommands.testFlag(MarkerHandlePositionCommand::AutoPlace))
        return;
    // While a line spreads its handles are placed once, all together, when it has reached every
    // plottable: handing each new member's place to every member before it would cost the square
    // of the number of plots.
    if (m_propagating) {
        m_linesToRefresh.insert(markerId.markerId);
        return;
    }
    const auto members = m_currentMarkers.lineMembers().find(markerId.markerId);
    if (members == m_currentMarkers.lineMembers().end())
        return;
    // A copy, since setting a handle can send signals back into this class.
    const MarkerSelection others = members->second;
    for (const UniqueMarkerID &id : others) {
        if (id == markerId)
            continue;
        if (PlottableGroup *group = m_plot.findPlottableGroup(id.plottable.group))
            group->setMarkerHandlePosition(id, axisDirection, position,
                                           MarkerHandlePositionCommand::Override);
    }
}

// Decides when a line's handles are placed: after the spread if lines are spreading, on a later
// turn during a removal or while a project is applied, otherwise at once.
void PlottableMarkerManager::refreshLineMarkerHandles(Types::MarkerID markerID)
{
    if (m_propagating) {
        m_linesToRefresh.insert(markerID);
        return;
    }
    // A project being applied brings a line's members one at a time: the line is placed once on
    // a later turn, like one that lost members.
    if (m_removing || isApplyingProject()) {
        // An empty set means that no turn is planned yet, so the test comes before the insertion.
        // Further lines join the same turn.
        if (m_linesOfRemovedMarkers.empty())
            m_delayedCalls.schedule(0, this,
                                    &PlottableMarkerManager::refreshLinesOfRemovedMarkers);
        m_linesOfRemovedMarkers.insert(markerID);
        return;
    }
    placeLineMarkerHandles(markerID);
}

void PlottableMarkerManager::placeLineMarkerHandles(Types::MarkerID markerID)
{
    const auto members = m_currentMarkers.lineMembers().find(markerID);
    if (members == m_currentMarkers.lineMembers().end())
        return;
    const MarkerSelection line = members->second;
    // Two rounds over the whole line: the first clears the overrides of its members, the second
    // places the handles. In a single round, a member placed early would hand its place to the
    // others, and those would clear it again when their turn came.
    for (const MarkerHandlePositionCommands commands :
         {MarkerHandlePositionCommands(MarkerHandlePositionCommand::ClearOverride),
          MarkerHandlePositionCommands()})
        for (const UniqueMarkerID &id : line)
            if (PlottableGroup *group = m_plot.findPlottableGroup(id.plottable.group))
                group->refreshMarkerHandle(id, commands);
}

} // namespace Zv::Plot

#include "moc_plottablemarkermanager.cpp"
