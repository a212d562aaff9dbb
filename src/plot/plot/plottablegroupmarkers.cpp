// The markers of a plot group's plottables: finding them, the group-wide next free number, the
// marker selection handed down and the marker signals relayed up with the group's identity.

#include "plot/plot/plottablegroup.h"

#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottable.h"

namespace Zv::Plot {

// The plottable is looked up first and only a plottable that exists is asked for the number, so an
// identifier the group does not hold ends in null and is never dereferenced.
MarkerOnPlottable *PlottableGroup::findMarker(const Types::PlottableID &plottable,
                                              Types::MarkerID number) const
{
    const Plottable *found = findPlottable(plottable);
    return found ? found->findMarker(number) : nullptr;
}

// Only inserts into found and never clears it, so one set can gather the markers of several calls.
void PlottableGroup::markersWithID(Types::MarkerID number,
                                   std::set<MarkerOnPlottable *> &found) const
{
    for (const auto &entry : m_plottables) {
        if (MarkerOnPlottable *marker = entry.second->findMarker(number))
            found.insert(marker);
    }
}

// Raises the candidate until one whole pass over the plottables leaves it alone. One pass is not
// enough, because a later plottable can push the number onto one that an earlier plottable uses.
// Say start is 1, the first plottable uses 1 and 3 and the second uses 2: pass one goes to 2, then
// 3; pass two goes to 4; pass three changes nothing, so 4 is returned. Without plottables the
// result is start itself.
Types::MarkerID PlottableGroup::nextFreeMarkerID(Types::MarkerID start) const
{
    Types::MarkerID value = start;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto &entry : m_plottables) {
            const Types::MarkerID next = entry.second->nextFreeMarkerID(value);
            // Keeps a move made earlier in the pass; taking only the last plottable's answer could
            // end the loop too soon.
            changed = changed || next != value;
            value = next;
        }
    }
    return value;
}

namespace {

// The marker when the identifier names one of the group's.
MarkerOnPlottable *ownMarker(const PlottableGroup &group, const UniqueMarkerID &marker)
{
    // findMarker compares only the plottable and the number, so the group has to be checked here,
    // or a marker of another group with the same two values would match.
    if (marker.plottable.group != group.id())
        return nullptr;
    return group.findMarker(marker.plottable.plottable, marker.markerId);
}

} // namespace

bool PlottableGroup::setMarkerHandlePosition(const UniqueMarkerID &marker,
                                             Types::AxisDirection direction,
                                             const MarkerHandlePosition &position,
                                             MarkerHandlePositionCommands commands)
{
    MarkerOnPlottable *found = ownMarker(*this, marker);
    return found && found->setAxisMarkerHandle(direction, position, commands);
}

void PlottableGroup::refreshMarkerHandle(const UniqueMarkerID &marker,
                                         MarkerHandlePositionCommands commands)
{
    if (MarkerOnPlottable *found = ownMarker(*this, marker))
        found->refreshHorizontalHandle(commands);
}

// Every plottable gets a call, even with an empty set, so that one the selection no longer names
// hears of it too. Entries of other groups equal no uniqueId here and are passed over.
void PlottableGroup::setMarkerSelection(MarkerSelection selection)
{
    for (const auto &entry : m_plottables) {
        const UniquePlottableID self = entry.second->uniqueId();
        MarkerSelection own;
        for (const UniqueMarkerID &u : selection) {
            if (u.plottable == self)
                own.insert(u);
        }
        entry.second->setMarkerSelection(own);
    }
}

// The plottable reports itself without its group; m_id is added here so that receivers can tell
// apart equal plottable identifiers of different groups.
void PlottableGroup::onMarkerHandlePositionChanged(Types::AxisDirection direction,
                                                   MarkerHandlePosition position,
                                                   MarkerHandlePositionCommands commands,
                                                   Types::PlottableID plottable,
                                                   Types::MarkerID number)
{
    emit markerHandlePositionChanged(direction, position, commands,
                                     UniqueMarkerID{UniquePlottableID(m_id, plottable), number});
}

void PlottableGroup::onMouseMarkerHandlePositionChanged(Types::AxisDirection direction,
                                                        MarkerHandlePosition position,
                                                        MarkerHandlePositionCommands commands,
                                                        Types::PlottableID plottable)
{
    emit mouseMarkerHandlePositionChanged(direction, position, commands,
                                          UniquePlottableID(m_id, plottable));
}

// Signals that need nothing added are connected straight to the group's own signals. The two
// handle position signals go through slots instead, which add the group's identifier.
void PlottableGroup::connectPlottableMarkers(Plottable &plottable)
{
    connect(&plottable, &Plottable::markerInteractionChanged, this,
            &PlottableGroup::markerInteractionChanged);
    connect(&plottable, &Plottable::markersChanged, this, &PlottableGroup::markersChanged);
    connect(&plottable, &Plottable::markerSelectionChanged, this,
            &PlottableGroup::markerSelectionChanged);
    connect(&plottable, &Plottable::markerMouseHitStateCalculated, this,
            &PlottableGroup::markerMouseHitStateCalculated);
    connect(&plottable, &Plottable::markerHandlePositionChanged, this,
            &PlottableGroup::onMarkerHandlePositionChanged);
    connect(&plottable, &Plottable::mouseMarkerHandlePositionChanged, this,
            &PlottableGroup::onMouseMarkerHandlePositionChanged);
}

} // namespace Zv::Plot
