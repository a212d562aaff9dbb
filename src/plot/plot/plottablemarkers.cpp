// The plottable's user markers: creating, placing on the data, dragging, selecting and deleting
// them, their project nodes, and the statistic items handed to the plottable.

#include "plot/plot/plottable.h"

#include "base/util/log.h"
#include "plot/axes/axis.h"
#include "plot/data/localwallclock.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/plot/plottableparts.h"
#include "plot/plot/statisticitemsonplottable.h"
#include "plot/plot/wholepixel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodemarker.h"
#include "plot/schema/projectnodemarkers.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <cmath>
#include <vector>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using PositionType = Types::MarkerPositionType;

namespace {

// Stands for a marker that has gone. The removal methods emit it once the marker has left
// m_markers, so a receiver that looks the number up in response finds nothing.
MarkerInteraction removedInteraction()
{
    MarkerInteraction interaction;
    interaction.setRemoved(true);
    return interaction;
}

// Whether two coordinates name one place; NaN (no value) is one place too.
bool samePlace(double a, double b)
{
    // NaN == NaN is false, so without the second test a marker that has no value would look moved
    // each time its own position came back from the project node.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

// Marker numbers are unique only within one plottable: number 3 can exist on two of them. Sets and
// signals that may mix plottables therefore carry the number together with the plottable's id.
UniqueMarkerID Plottable::uniqueMarkerId(Types::MarkerID number) const
{
    return UniqueMarkerID{uniqueId(), number};
}

MarkerOnPlottable *Plottable::findMarker(Types::MarkerID number) const
{
    const auto it = m_markers.find(number);
    return it == m_markers.end() ? nullptr : it->second.get();
}

// The cursor is built from the marker's key alone; the marker's own y is not passed on. An unknown
// number gives a default cursor.
PlottableDataCursor Plottable::markerPosition(Types::MarkerID number) const
{
    const MarkerOnPlottable *marker = findMarker(number);
    if (!marker)
        return PlottableDataCursor();
    return PlottableDataCursor(this, marker->position().x);
}

// Returns `start` itself when it is free, otherwise the end of the unbroken run of numbers
// beginning there. With markers 0, 1 and 3, a start of 0 gives 2 and a start of 3 gives 4. The
// walk relies on m_markers iterating in ascending order of number.
Types::MarkerID Plottable::nextFreeMarkerID(Types::MarkerID start) const
{
    Types::MarkerID v = start;
    for (auto it = m_markers.find(v); it != m_markers.end() && it->first == v; ++it)
        ++v;
    return v;
}

// Turns a requested x and optional y into a place and a position type for addMarker. Without a
// valid x the result is returned before it is marked valid. A type given by the caller is kept in
// every branch; only a missing one is derived from the data.
Plottable::MarkerPosition Plottable::resolveMarkerPosition(Types::DoubleValue x,
                                                           Types::DoubleValue y,
                                                           std::optional<PositionType> type) const
{
    MarkerPosition r;
    r.type = type.value_or(PositionType::Anywhere);
    if (!x.valid)
        return r;
    PlottableKeyedValue looked;
    r.valid = true;
    // Without data at this key there is nothing to snap to, so the requested point is taken as it
    // is.
    if (!lookupKey(x.value, looked)) {
        r.position = Types::PointF(x.value, y.value, true);
        return r;
    }
    // No y, or a y that nearly equals the data, means the marker sits on the data: it takes the
    // looked-up key and value exactly, so that a small rounding difference does not leave it
    // beside the curve.
    if (!y.valid || isNearlyEqual(y.value, looked.value)) {
        r.position = Types::PointF(looked.key, looked.value, true);
        if (!type)
            r.type = looked.interpolated ? PositionType::OnInterpolatedData : PositionType::OnData;
        return r;
    }
    // A y away from the data is kept, while the key still comes from the lookup.
    r.position = Types::PointF(looked.key, y.value, true);
    return r;
}

// Makes a marker under the given number, or under the lowest free one from 0 up. It returns false
// if the number is taken or no marker could be made; `created` is filled in either case, so
// callers must go by the return value.
bool Plottable::addMarker(std::optional<Types::MarkerID> number, const MarkerPosition &position,
                          Types::MarkerGroupType type, UniqueMarkerID &created)
{
    const Types::MarkerID n = number ? *number : nextFreeMarkerID(0);
    created = uniqueMarkerId(n);
    if (m_markers.count(n) || !m_context.parts)
        return false;
    std::unique_ptr<MarkerOnPlottable> made = m_context.parts->createMarker(*this, n);
    if (!made)
        return false;
    // A new marker does not inherit the placed mark of an earlier marker with its number, and the
    // first moveTo below does not set it.
    m_placedMarkers.erase(n);
    MarkerOnPlottable &marker = *made;
    // The marker joins the map before it is initialised and moved, so that slots of this plottable
    // called meanwhile can find it by number.
    m_markers.emplace(n, std::move(made));
    marker.initialise();
    marker.moveTo(position.position);
    // The marker did not exist when the mouse last moved, so it is given the last known mouse
    // position here.
    marker.feedMouse(m_mouseInfo.mousePos());
    if (position.type != marker.positionType())
        marker.setPositionType(position.type);
    marker.setGroupType(type);
    // The node copies its values from the marker, so it is made only after position, position type
    // and group type are final. The signals follow last, when marker and node both exist.
    createMarkerNode(marker);
    emit markersChanged({created}, {}, {});
    emit redrawRequested();
    return true;
}

// Moves a marker onto the data at p.x; p.y is ignored. Returns false and leaves the marker as it
// was when p is invalid or there is no data at that key. Unless keepPosition is set, a key between
// two samples snaps to one of them.
bool Plottable::moveMarker(MarkerOnPlottable &marker, const Types::PointF &p, bool keepPosition)
{
    PlottableKeyedValue looked;
    if (!p.valid || !lookupKey(p.x, looked))
        return false;
    Types::PointF target;
    PositionType type = PositionType::OnData;
    // With samples at 10 and 20 and a key of 14, the distances are 6 to the later and 4 to the
    // earlier sample, so the marker goes to 10. At 15 both are 5, the test fails and it goes to
    // 20.
    if (looked.interpolated && !keepPosition) {
        // The nearer neighbour; at equal distance the later sample.
        if ((looked.key1 - looked.key) > (looked.key - looked.key0))
            target = Types::PointF(looked.key0, looked.value0, true);
        else
            target = Types::PointF(looked.key1, looked.value1, true);
    } else {
        // Either the key hit a sample or the caller wants to stay between samples; the latter is
        // recorded as OnInterpolatedData.
        target = Types::PointF(p.x, looked.value, true);
        if (looked.interpolated)
            type = PositionType::OnInterpolatedData;
    }
    // Marked as placed before the move, so that whatever the move sets off already sees the mark.
    m_placedMarkers.insert(marker.markerId());
    marker.moveTo(target);
    if (type != marker.positionType())
        marker.setPositionType(type);
    return true;
}

// Removes one marker in a fixed order: interaction and selection are withdrawn while the marker
// and its node still exist, then marker and node go, and the removal is reported last. Unknown
// numbers are ignored.
void Plottable::removeMarker(Types::MarkerID number)
{
    if (!findMarker(number))
        return;
    const UniqueMarkerID u = uniqueMarkerId(number);
    // A default interaction counts as neither hit nor dragging, so the marker leaves
    // m_interactingMarkers and the mouse marker comes back if no other marker holds it off.
    onMarkerInteractionChanged(number, MarkerInteraction());
    onMarkerSelectedChanged(number, false);
    // Taken out of the map first: whatever the marker says while it goes finds it gone.
    const auto it = m_markers.find(number);
    // Looked up anew because the two calls above emit signals, and a receiver may already have
    // removed this marker.
    if (it == m_markers.end())
        return;
    std::unique_ptr<MarkerOnPlottable> marker = std::move(it->second);
    m_markers.erase(it);
    m_placedMarkers.erase(number);
    marker.reset();
    removeMarkerNode(number);
    emit markerInteractionChanged(u, removedInteraction());
    emit markersChanged({}, {u}, {});
    emit redrawRequested();
}

// Removes the selected markers, or with allBut every marker not in the selection. With markers 1,
// 2 and 3 and a selection of 2, the plain call removes 2 and allBut removes 1 and 3. Entries of
// other plottables are passed over.
void Plottable::removeMarkers(const MarkerSelection &selection, bool allBut)
{
    // The numbers are collected first, since the removal below changes m_markers and the selection
    // passed in may change with the signals.
    std::vector<Types::MarkerID> numbers;
    if (allBut) {
        for (const auto &entry : m_markers)
            if (!selection.count(uniqueMarkerId(entry.first)))
                numbers.push_back(entry.first);
    } else {
        const UniquePlottableID self = uniqueId();
        for (const UniqueMarkerID &u : selection)
            if (u.plottable == self && m_markers.count(u.markerId))
                numbers.push_back(u.markerId);
    }
    if (numbers.empty())
        return;
    // All in one go: one report of the deselected markers, one of the removed markers and one
    // redraw request, and the project nodes taken together. Marker by marker, each report
    // would rebuild the tables and selections again.
    MarkerSelection removed;
    MarkerSelection deselected;
    // Remembered so that the mouse marker is switched on again only if this removal ended the last
    // interaction, not when it was never held off.
    const bool wasInteracting = !m_interactingMarkers.empty();
    for (const Types::MarkerID number : numbers) {
        const UniqueMarkerID u = uniqueMarkerId(number);
        removed.insert(u);
        m_interactingMarkers.erase(u);
        // Only markers that really were selected enter the deselection report; erase returns 0 for
        // the others.
        if (m_selectedMarkers.erase(u))
            deselected.insert(u);
    }
    if (wasInteracting && m_interactingMarkers.empty() && m_mouseMarker)
        m_mouseMarker->enable(true);
    if (!deselected.empty())
        emit markerSelectionChanged({}, deselected);
    // Taken out of the map first: whatever the markers say while they go finds them gone.
    std::vector<std::unique_ptr<MarkerOnPlottable>> going;
    going.reserve(numbers.size());
    for (const Types::MarkerID number : numbers) {
        // A receiver of the deselection report may have removed a marker already, hence the second
        // lookup.
        const auto it = m_markers.find(number);
        if (it == m_markers.end())
            continue;
        going.push_back(std::move(it->second));
        m_markers.erase(it);
        m_placedMarkers.erase(number);
    }
    // Destroys the markers here, while their project nodes are still in the tree; the nodes are
    // taken afterwards.
    going.clear();
    removeMarkerNodes(numbers);
    for (const UniqueMarkerID &u : removed)
        emit markerInteractionChanged(u, removedInteraction());
    emit markersChanged({}, removed, {});
    emit redrawRequested();
}

void Plottable::removeAllMarkers()
{
    MarkerSelection removed;
    std::vector<Types::MarkerID> numbers;
    // Starts again from begin() on each round instead of keeping an iterator, because a receiver
    // of the signal below may change m_markers.
    while (!m_markers.empty()) {
        const auto it = m_markers.begin();
        const Types::MarkerID number = it->first;
        const UniqueMarkerID u = uniqueMarkerId(number);
        removed.insert(u);
        numbers.push_back(number);
        std::unique_ptr<MarkerOnPlottable> marker = std::move(it->second);
        m_markers.erase(it);
        marker.reset();
        emit markerInteractionChanged(u, removedInteraction());
    }
    m_placedMarkers.clear();
    // The nodes go in one call after the loop rather than one by one with each marker.
    removeMarkerNodes(numbers);
    // Without announcing deselections; but a marker of the same number made later must not find
    // itself selected or interacting already.
    m_selectedMarkers.clear();
    // The mouse marker was disabled when the first interaction began. Clearing the set without
    // enabling it would leave it off, as no marker remains to report the end of an interaction.
    if (!m_interactingMarkers.empty()) {
        m_interactingMarkers.clear();
        if (m_mouseMarker)
            m_mouseMarker->enable(true);
    }
    if (!removed.empty()) {
        emit markersChanged({}, removed, {});
        emit redrawRequested();
    }
}

// Passes an item on to the item manager and asks for a redraw only if the manager reports that it
// was added. A null item is ignored.
void Plottable::addStatisticItem(const StatisticAlgorithm &algorithm, PlottableStatisticItem *item)
{
    if (!item)
        return;
    if (!m_statisticItems) {
        // Items come from the statistics layer, which gives every plottable its item manager.
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: No statistic item manager for plot %1").arg(name()));
        return;
    }
    if (m_statisticItems->addItem(algorithm, item))
        emit redrawRequested();
}

// --- Selection and interaction ------------------------------------------------------------

void Plottable::selectMarker(Types::MarkerID number, bool selected)
{
    if (MarkerOnPlottable *marker = findMarker(number))
        marker->select(selected);
}

// Makes this plottable's selection match the given one. Markers to drop are deselected before new
// ones are selected, and those selected in both are not touched. Entries of other plottables are
// ignored, so one common selection can be handed to several plottables.
void Plottable::setMarkerSelection(MarkerSelection selection)
{
    const UniquePlottableID self = uniqueId();
    // A copy, because deselecting a marker can come back through onMarkerSelectedChanged, which
    // erases from m_selectedMarkers while the loop would still be running over it.
    const MarkerSelection current = m_selectedMarkers;
    for (const UniqueMarkerID &u : current) {
        if (u.plottable == self && !selection.count(u))
            selectMarker(u.markerId, false);
    }
    for (const UniqueMarkerID &u : selection) {
        if (u.plottable != self || m_selectedMarkers.count(u))
            continue;
        if (MarkerOnPlottable *marker = findMarker(u.markerId))
            marker->select(true);
    }
}

// Records a marker's selection state in its node and in m_selectedMarkers. The signal goes out
// only if the set really changed, so a repeated report of the same state is not passed on.
void Plottable::onMarkerSelectedChanged(Types::MarkerID number, bool selected)
{
    if (ProjectNode *node = markerNode(number))
        node->setValue(Ids::MarkerSelected, selected);
    const UniqueMarkerID u = uniqueMarkerId(number);
    const bool changed = selected ? m_selectedMarkers.insert(u).second
                                  : m_selectedMarkers.erase(u) > 0;
    if (!changed)
        return;
    if (selected)
        emit markerSelectionChanged({u}, {});
    else
        emit markerSelectionChanged({}, {u});
}

// Keeps the set of markers that are hit or dragged. The mouse marker is switched only when a
// marker enters or leaves that set, but the signal is emitted on every call, since the interaction
// may change, say from hit to dragging, while the marker stays in the set.
void Plottable::onMarkerInteractionChanged(Types::MarkerID number, MarkerInteraction interaction)
{
    const UniqueMarkerID u = uniqueMarkerId(number);
    const bool interacting =
            (interaction.isHit() || interaction.isDragging()) && !interaction.isRemoved();
    const bool changed = interacting ? m_interactingMarkers.insert(u).second
                                     : m_interactingMarkers.erase(u) > 0;
    // The mouse marker steps aside while a marker of this plottable is under the mouse.
    if (changed && m_mouseMarker)
        m_mouseMarker->enable(m_interactingMarkers.empty());
    emit markerInteractionChanged(u, interaction);
}

// The loop runs directly over m_markers, so refresh() must not lead to markers being added or
// removed.
void Plottable::updateAllMarkers()
{
    for (const auto &entry : m_markers)
        entry.second->refresh();
}

// Reports the hit state of each marker, misses included, so that receivers can also tell when the
// mouse has left one. Each number is looked up again just before its test and skipped if the
// marker has gone.
void Plottable::testMarkerHits(const MousePos &pos)
{
    // A copy of the numbers: a receiver may remove markers.
    std::vector<Types::MarkerID> numbers;
    numbers.reserve(m_markers.size());
    for (const auto &entry : m_markers)
        numbers.push_back(entry.first);
    for (const Types::MarkerID number : numbers) {
        MarkerOnPlottable *marker = findMarker(number);
        if (!marker)
            continue;
        const bool hit = marker->hitTestMouse(pos);
        emit markerMouseHitStateCalculated(pos, marker->marker(), number, hit);
    }
}

// --- Dragging -----------------------------------------------------------------------------

QPoint Plottable::markerPixel(const MarkerOnPlottable &marker, const MousePos &mouse) const
{
    const Types::PointF &p = marker.position();
    if (!p.valid)
        return QPoint(mouse.x, mouse.y);
    const QPointF pixel = pixelOf(p.x, p.y);
    // Each axis falls back to the mouse on its own when the coordinate has no usable pixel. In
    // onMarkerDrag the offset of the dragged marker along that axis is then 0.
    return QPoint(truncatedPixel(pixel.x()).value_or(mouse.x),
                  truncatedPixel(pixel.y()).value_or(mouse.y));
}

// Drags a marker to the mouse. With the marker at pixel (100, 50) and the mouse at (110, 55), the
// offset is (10, 5). If the marker is selected and Shift is held, another selected marker at (200,
// 80) is then dragged to (210, 85).
void Plottable::onMarkerDrag(MarkerOnPlottable &marker, Types::Point point, MousePos mouse)
{
    Q_UNUSED(point)
    const QPoint pixel = markerPixel(marker, mouse);
    const QPoint offset(mouse.x - pixel.x(), mouse.y - pixel.y());
    // Number and selection state are read before the drag, whose signals may reach code that
    // changes them.
    const Types::MarkerID dragged = marker.markerId();
    const bool selected = marker.isSelected();
    dragMarker(marker, mouse, pixel + offset);
    if (!selected || !(mouse.modifiers & Qt::ShiftModifier))
        return;
    // The other selected markers move by the same pixel distance.
    const UniquePlottableID self = uniqueId();
    // A copy, as the moves below may cause changes to m_selectedMarkers. Each marker is looked up
    // again for the same reason.
    const MarkerSelection others = m_selectedMarkers;
    for (const UniqueMarkerID &u : others) {
        if (u.plottable != self || u.markerId == dragged)
            continue;
        if (MarkerOnPlottable *other = findMarker(u.markerId))
            dragMarker(*other, mouse, markerPixel(*other, mouse) + offset);
    }
}

// Moves one marker as if the mouse were at pixel `to`. The marker's present position type and the
// Ctrl and Alt keys decide whether it snaps to a sample, follows the interpolated data or moves
// freely.
void Plottable::dragMarker(MarkerOnPlottable &marker, const MousePos &mouse, const QPoint &to)
{
    MousePos target = mouse;
    target.x = to.x();
    target.y = to.y();
    target.valid = true;
    // A local MouseInfo is filled, so that the plottable's own m_mouseInfo keeps describing the
    // real mouse position.
    MouseInfo info;
    info.setMousePos(target);
    computeMouseInfo(target, pickTolerance(), info);

    const bool ctrl = mouse.modifiers & Qt::ControlModifier;
    const bool alt = mouse.modifiers & Qt::AltModifier;
    Types::PointF position;
    PositionType type;
    // A marker on the data goes to the closest sample, with Ctrl to the data's value at the key.
    // Ctrl with Alt uses that same value but makes the type Anywhere, so the next drag step
    // without Ctrl moves freely. From Anywhere, Ctrl without Alt brings the marker back onto the
    // data.
    switch (marker.positionType()) {
    case PositionType::OnData:
    case PositionType::OnInterpolatedData:
        if (!ctrl) {
            position = info.closestPoint();
            type = PositionType::OnData;
        } else {
            position = info.keyValue();
            type = alt ? PositionType::Anywhere : PositionType::OnInterpolatedData;
        }
        break;
    case PositionType::Anywhere:
        if (ctrl && !alt) {
            position = info.keyValue();
            type = PositionType::OnInterpolatedData;
        } else {
            position = info.mouseCoordinates();
            type = PositionType::Anywhere;
        }
        break;
    default:
        return;
    }
    m_placedMarkers.insert(marker.markerId());
    marker.moveTo(position);
    if (type != marker.positionType())
        marker.setPositionType(type);
}

// --- Position changes and handles ----------------------------------------------------------

void Plottable::onMarkerPosChanged(MarkerOnPlottable &marker, Types::PointF position)
{
    Q_UNUSED(position)
    if (ProjectNode *node = markerNode(marker.markerId()))
        writeMarkerPosition(*node, marker);
    emit markersChanged({}, {}, {uniqueMarkerId(marker.markerId())});
}

// The signal does not say which marker changed, so it is taken from sender(). That works only when
// this slot is called through a connection; a direct call finds no marker and writes nothing.
void Plottable::onMarkerPosTypeChanged(Types::MarkerPositionType type)
{
    Q_UNUSED(type)
    const auto *marker = dynamic_cast<const MarkerOnPlottable *>(sender());
    if (!marker)
        return;
    if (ProjectNode *node = markerNode(marker->markerId()))
        node->setValue(Ids::MarkerPositionType, Types::toString(marker->positionType()));
}

void Plottable::onMarkerHandlePositionChanged(Types::AxisDirection direction,
                                              MarkerHandlePosition position,
                                              MarkerHandlePositionCommands commands,
                                              MarkerOnPlottable &marker)
{
    emit markerHandlePositionChanged(direction, position, commands, m_id, marker.markerId());
}

void Plottable::onMouseMarkerHandlePositionChanged(Types::AxisDirection direction,
                                                   MarkerHandlePosition position,
                                                   MarkerHandlePositionCommands commands)
{
    emit mouseMarkerHandlePositionChanged(direction, position, commands, m_id);
}

// Called with the state already held, it does nothing, so receivers hear only of real switches.
// setClosestInPlot works the same way.
void Plottable::setClosestInGroup(bool closest)
{
    if (m_mouseInfo.isClosestInGroup() == closest)
        return;
    m_mouseInfo.setClosestInGroup(closest);
    m_mouseInfo.clearChanged();
    emit mouseInfoChanged(m_mouseInfo);
}

void Plottable::setClosestInPlot(bool closest)
{
    if (m_mouseInfo.isClosestInPlot() == closest)
        return;
    m_mouseInfo.setClosestInPlot(closest);
    m_mouseInfo.clearChanged();
    emit mouseInfoChanged(m_mouseInfo);
}

// The mouse marker stays optional: without parts, or when the maker returns null, nothing is
// initialised, and the code that switches it tests the pointer first.
void Plottable::createMouseMarker()
{
    if (m_context.parts)
        m_mouseMarker = m_context.parts->createMouseMarker(*this);
    if (m_mouseMarker)
        m_mouseMarker->initialise();
}

// --- Project nodes ------------------------------------------------------------------------

ProjectNode *Plottable::markerNode(Types::MarkerID number)
{
    auto *markers = qobject_cast<ProjectNodeMarkers *>(m_markersNode.data());
    return markers ? markers->elementByUid(QString::number(number)) : nullptr;
}

// Gives the marker a project element with its current values, reusing one that already has its
// number. Without a markers node the marker simply has no element.
void Plottable::createMarkerNode(const MarkerOnPlottable &marker)
{
    auto *markers = qobject_cast<ProjectNodeMarkers *>(m_markersNode.data());
    if (!markers)
        return;
    const QString key = QString::number(marker.markerId());
    const auto writeValues = [this, &marker](ProjectNode &node) {
        writeMarkerPosition(node, marker);
        node.setValue(Ids::MarkerType, Types::toString(marker.groupType()));
        node.setValue(Ids::MarkerPositionType, Types::toString(marker.positionType()));
        node.setValue(Ids::MarkerSelected, marker.isSelected());
    };
    // An element of that number that is there already (a restored project's) stays: it no longer
    // waits to be applied and takes the values. No element is made only to be thrown away.
    if (ProjectNodeDynamicGroupElement *existing = markers->elementByUid(key)) {
        existing->setApplyState(Types::ProjectNodeApplyState::ApplyNotRequired);
        writeValues(*existing);
        return;
    }
    // The element gets its values before it joins the tree: a value written into the tree is
    // reported to every group above it and to the project model, once per value and marker.
    std::unique_ptr<ProjectNodeMarker> made
            = markers->makeElement(key, Types::ProjectNodeApplyState::ApplyNotRequired);
    writeValues(*made);
    const auto added = markers->insertElementByUid(key, std::move(made), false);
    if (!added.first) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to add marker project node (id = %1) in %2")
                        .arg(key, markers->name()));
    }
}

// Writes the position and, beside it, a UTC offset for each axis, told whether that axis shows a
// time source. Both nodes are written together so that the offsets belong to the saved position.
void Plottable::writeMarkerPosition(ProjectNode &element, const MarkerOnPlottable &marker) const
{
    const Types::PointF &at = marker.position();
    element.setValue(Ids::MarkerPosition, QPointF(at.x, at.y));
    element.setValue(Ids::MarkerPositionUtcOffset,
                     QPointF(utcOffsetToSave(at.x, m_id.horizontal.isTimeSource()),
                             utcOffsetToSave(at.y, m_id.vertical.isTimeSource())));
}

void Plottable::removeMarkerNode(Types::MarkerID number)
{
    if (auto *markers = qobject_cast<ProjectNodeMarkers *>(m_markersNode.data()))
        markers->takeElementByUid(QString::number(number));
}

// Turns the numbers into uids and takes all the elements in one call. An empty list returns early
// and leaves the tree alone.
void Plottable::removeMarkerNodes(const std::vector<Types::MarkerID> &numbers)
{
    auto *markers = qobject_cast<ProjectNodeMarkers *>(m_markersNode.data());
    if (!markers || numbers.empty())
        return;
    std::vector<QString> uids;
    uids.reserve(numbers.size());
    for (const Types::MarkerID number : numbers)
        uids.push_back(QString::number(number));
    markers->takeElementsByUid(uids);
}

// Carries a change of a marker's node over to the marker: finds the element above the node, reads
// the marker number from its uid and applies a new position or selection. Elements without a
// matching marker are ignored.
void Plottable::applyMarkerNodeChange(Types::ProjectNodeID id, ProjectNode &node)
{
    ProjectNode *markers = m_markersNode;
    if (!markers)
        return;
    // The marker element is the changed node's ancestor right below the markers node.
    ProjectNode *element = &node;
    // For a node that is not below the markers node the walk ends at null, and the cast after it
    // yields null as well.
    while (element && element->parent() != markers)
        element = element->parent();
    const auto *markerElement = dynamic_cast<const ProjectNodeDynamicGroupElement *>(element);
    if (!markerElement)
        return;
    bool ok = false;
    const Types::MarkerID number = markerElement->uniqueId().toUInt(&ok);
    MarkerOnPlottable *marker = ok ? findMarker(number) : nullptr;
    if (!marker)
        return;
    const QVariant value = node.value();
    if (id == Ids::MarkerPosition && value.canConvert<QPointF>()) {
        const QPointF p = value.toPointF();
        // The node also hears of every move the marker makes itself: only another place is an
        // edit.
        const Types::PointF &now = marker->position();
        // Compared before moveTo, which would make both places equal. When the marker's own move
        // was just written to the node, the coordinates match and the marker is not marked as
        // placed.
        if (!samePlace(now.x, p.x()) || !samePlace(now.y, p.y()))
            m_placedMarkers.insert(number);
        marker->moveTo(Types::PointF(p.x(), p.y(), true));
    } else if (id == Ids::MarkerSelected && value.canConvert<bool>()) {
        marker->select(value.toBool());
    }
}

} // namespace Zv::Plot
