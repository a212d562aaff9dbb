/*
 * Joins three marker managers behind one object. Signals flow outward from the managers and are
 * re-emitted here, while the plot's group signals flow inward through the process slots, each of
 * which hands its arguments to one manager. The real decision is in setMousePos: it gives the
 * position to the plottable and connected managers, lets the missed markers react, then collects
 * the hit markers of both and lets one group handle the mouse. Apart from the three managers the
 * class holds no state, so each mouse position is decided afresh from what they report.
 */
#include "plot/markers/markermanager.h"

#include "plot/markers/connectedmarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/plot.h"

#include <qcustomplot.h>

#include <vector>

namespace Zv::Plot {

// Relays are signal-to-signal connections, so no slot runs in between. The interaction signals of
// the plottable and connected managers both end in the same interactionChanged, which has no
// arguments, so a listener cannot tell from it which kind of marker changed.
MarkerManager::MarkerManager(Plot &plot, QObject *parent)
    : QObject(parent)
{
    m_connectedMarkers = std::make_unique<ConnectedMarkerManager>(plot.dataView());
    ConnectedMarkerManager *connected = m_connectedMarkers.get();
    connect(connected, &ConnectedMarkerManager::redrawRequested, this,
            &MarkerManager::redrawRequested);
    connect(connected, &ConnectedMarkerManager::connectedMarkerSelectionChanged, this,
            &MarkerManager::connectedMarkerSelectionChanged);
    connect(connected, &ConnectedMarkerManager::connectedMarkerInteractionChanged, this,
            &MarkerManager::interactionChanged);
    connect(connected, &ConnectedMarkerManager::connectedMarkerAdded, this,
            &MarkerManager::connectedMarkerAdded);
    connect(connected, &ConnectedMarkerManager::connectedMarkerRemoved, this,
            &MarkerManager::connectedMarkerRemoved);

    // The plottable-marker manager places markers at the mouse markers, so the mouse-marker
    // manager is made first; it is still deleted first.
    m_mouseMarkers = std::make_unique<MouseMarkerManager>(plot);
    m_plottableMarkers = std::make_unique<PlottableMarkerManager>(plot, m_mouseMarkers.get());
    PlottableMarkerManager *plottables = m_plottableMarkers.get();
    connect(plottables, &PlottableMarkerManager::markerSelectionChanged, this,
            &MarkerManager::markerSelectionChanged);
    connect(plottables, &PlottableMarkerManager::defaultMarkersCreated, this,
            &MarkerManager::defaultMarkersCreated);
    connect(plottables, &PlottableMarkerManager::markersChanged, this,
            &MarkerManager::markersChanged);
    connect(plottables, &PlottableMarkerManager::markerInteractionChanged, this,
            &MarkerManager::interactionChanged);
    connect(m_mouseMarkers.get(), &MouseMarkerManager::mouseMarkerChanged, this,
            &MarkerManager::mouseMarkerChanged);

    // The plot's signals are connected last: the slots dereference the manager pointers without a
    // check, so all three managers must exist before the first of these signals arrives.
    connect(&plot, &Plot::plottableGroupMarkerInteractionChanged, this,
            &MarkerManager::processMarkerInteractionChanged);
    connect(&plot, &Plot::plottableGroupMarkersChanged, this,
            &MarkerManager::processPlottableGroupMarkersChanged);
    connect(&plot, &Plot::plottableGroupMarkerSelectionChanged, this,
            &MarkerManager::processPlottableGroupMarkerSelectionChanged);
    connect(&plot, &Plot::plottableGroupMarkerMouseHitStateCalculated, this,
            &MarkerManager::processMarkerMouseHitStateCalculated);
    connect(&plot, &Plot::plottableGroupMarkerHandlePositionChanged, this,
            &MarkerManager::processPlottableGroupMarkerHandlePositionChanged);
    connect(&plot, &Plot::plottableGroupMouseMarkerHandlePositionChanged, this,
            &MarkerManager::processPlottableGroupMouseMarkerHandlePositionChanged);
    connect(&plot, &Plot::plottableGroupMouseMarkerChanged, this,
            &MarkerManager::processMouseMarkerChanged);
}

// The explicit resets match the reverse order of the member declarations, and they keep the
// deletion order the same if those declarations are ever rearranged. Each reset leaves its pointer
// null, so the matching accessor must not be used from then on.
MarkerManager::~MarkerManager()
{
    m_mouseMarkers.reset();
    m_connectedMarkers.reset();
    m_plottableMarkers.reset();
}

std::pair<bool, Types::ConnectedMarkerID>
MarkerManager::addConnectedMarker(const std::shared_ptr<ConnectedMarker> &marker)
{
    return m_connectedMarkers->addConnectedMarker(marker);
}

namespace {

int layerIndex(const Marker *marker)
{
    return marker && marker->layer() ? marker->layer()->index() : -1;
}

// For a connected marker only its own selection counts, not what isSelected() reports. The marker
// must not be null, since the fallback dereferences it.
bool ownSelection(const Marker *marker)
{
    if (const auto *connected = qobject_cast<const ConnectedMarker *>(marker))
        return connected->isSelfSelected();
    return marker->isSelected();
}

} // namespace

// Both managers must receive the position before anything else, because the missed and hit markers
// read below are asked from them for this position.
void MarkerManager::setMousePos(MousePos pos)
{
    m_plottableMarkers->setMousePos(pos);
    m_connectedMarkers->setMousePos(pos);

    // Markers the mouse is not over only finish or follow a running drag.
    const std::unordered_set<Marker *> missed = m_plottableMarkers->missedMarkers();
    // The loops over missed markers walk local sets, so a manager changing its own set while a
    // marker reacts does not disturb the iteration. They also run before the hit markers and drag
    // flags are collected, so those already reflect what the missed markers did.
    for (Marker *marker : missed)
        marker->processMouse(pos, false);
    const std::set<ConnectedMarker *> notHit = m_connectedMarkers->notHitMarkers();
    for (ConnectedMarker *marker : notHit)
        marker->processMouse(pos, false);

    PlottableMarkerManager::MarkerSet a;
    bool dragA = false;
    m_plottableMarkers->collectHitMarkers(a, dragA);
    ConnectedMarkerManager::MarkerSet b;
    bool dragB = false;
    m_connectedMarkers->currentMouseMarker(b, dragB);

    // The plottable markers win unless the connected ones are shown to take precedence, so with no
    // connected marker hit this list stands as it is.
    std::vector<Marker *> winners(a.begin(), a.end());
    if (!b.empty()) {
        // Only the front marker of each set takes part in the comparison; the others win or lose
        // with it.
        const Marker *first = a.empty() ? nullptr : *a.begin();
        const Marker *other = *b.begin();
        // The cases in order: no plottable hit, connected wins; connected dragging, it wins unless
        // a plottable drag runs too; only a plottable dragging, plottable wins; no drag, the
        // higher layer wins. With a plottable marker on layer 5 and a connected one on layer 6, 6
        // > 5 and the connected one wins; with both on 5, or either without a layer, the plottable
        // marker does.
        bool connectedWins = false;
        if (!first)
            connectedWins = true;
        else if (dragB)
            connectedWins = !dragA;
        else if (!dragA)
            connectedWins = first->layer() && other->layer()
                    && layerIndex(other) > layerIndex(first);
        // The whole list is replaced, never merged, so hit markers of the losing group are not
        // processed as hit for this position.
        if (connectedWins)
            winners.assign(b.begin(), b.end());
    }

    if (!winners.empty()) {
        // The mode is read once from the front marker before the loop, because processing a marker
        // may change its selection. All winners thus get the same mode, even if their own
        // selections differ.
        const int mode = ownSelection(winners.front()) ? 2 : 1;
        for (Marker *marker : winners) {
            // The mode applies only while this marker processes the mouse; it goes back to 0 right
            // after, so no later call sees it.
            marker->setClickSelectionMode(mode);
            marker->processMouse(pos, true);
            marker->setClickSelectionMode(0);
        }
    }
    // Emitted for every position, even when no marker was hit, and in addition to any
    // interactionChanged relayed from the managers during the steps above.
    emit interactionChanged();
}

void MarkerManager::updateDefaultMarkersLater()
{
    m_plottableMarkers->updateDefaultMarkersLater();
}

void MarkerManager::updateDefaultMarkersNow()
{
    m_plottableMarkers->updateDefaultMarkersNow();
}

// This slot and the next three pass plottable marker events on unchanged; nothing about them is
// kept here.
void MarkerManager::processMarkerInteractionChanged(UniqueMarkerID markerID,
                                                    MarkerInteraction interaction)
{
    m_plottableMarkers->processMarkerInteractionChanged(markerID, interaction);
}

void MarkerManager::processMarkerMouseHitStateCalculated(MousePos pos, Marker &marker,
                                                         Types::MarkerID ID, bool hitState)
{
    m_plottableMarkers->processMarkerMouseHitStateCalculated(pos, marker, ID, hitState);
}

void MarkerManager::processPlottableGroupMarkerSelectionChanged(const MarkerSelection &selected,
                                                                const MarkerSelection &deselected)
{
    m_plottableMarkers->processPlottableGroupMarkerSelectionChanged(selected, deselected);
}

void MarkerManager::processPlottableGroupMarkersChanged(const MarkerSelection &added,
                                                        const MarkerSelection &removed,
                                                        const MarkerSelection &changed)
{
    m_plottableMarkers->processPlottableGroupMarkersChanged(added, removed, changed);
}

void MarkerManager::processMouseMarkerChanged(Types::PlottableGroupID groupID,
                                              Types::PlottableID plottableID,
                                              MouseMarkerPosition position)
{
    m_mouseMarkers->processMouseMarkerChanged(groupID, plottableID, position);
}

void MarkerManager::processPlottableGroupMarkerHandlePositionChanged(
        Types::AxisDirection axisDirection, MarkerHandlePosition position,
        MarkerHandlePositionCommands changeCommands, UniqueMarkerID markerId)
{
    m_plottableMarkers->processPlottableGroupMarkerHandlePositionChanged(axisDirection, position,
                                                                         changeCommands, markerId);
}

// Handle moves are split by what they identify: those with a plottable ID go to the mouse-marker
// manager, those with a marker ID to the plottable-marker manager above.
void MarkerManager::processPlottableGroupMouseMarkerHandlePositionChanged(
        Types::AxisDirection axisDirection, MarkerHandlePosition position,
        MarkerHandlePositionCommands changeCommands, UniquePlottableID plottableId)
{
    m_mouseMarkers->processMouseMarkerHandlePositionChanged(axisDirection, position,
                                                            changeCommands, plottableId);
}

} // namespace Zv::Plot

#include "moc_markermanager.cpp"
