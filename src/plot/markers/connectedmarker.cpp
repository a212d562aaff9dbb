/*
 * Hangs an annotation on a set of plottable markers and turns their moves, focus and selection
 * into updates of its own look. The constructor records a guard and the plottable of each attached
 * marker, connectToMarkers binds to them through the manager and connects their signals, and the
 * slots pass what they hear to virtual hooks. A shared pointer must already hold the object when
 * connectToMarkers runs, and the caller sets the connected flag afterwards. State changes follow
 * one pattern: compare, store, update, then call the hook.
 */
#include "plot/markers/connectedmarker.h"

#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plottable.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ConnectedMarker::ConnectedMarker(ProjectSubModel *settings, PlotLayers &layers,
                                 const std::set<PlottableMarker *> &attachedMarkers,
                                 std::optional<Types::ConnectedMarkerID> id)
    : Marker(settings, layers)
    , m_id(id)
    , m_attachedMarkers(attachedMarkers)
{
    // The built-in radius of 8 stays in force when the setting cannot be read.
    int radius = 0;
    if (readSetting(Ids::ConnectedMarkerRadius, radius))
        m_connectionPointRadius = radius;
    for (PlottableMarker *marker : m_attachedMarkers) {
        m_markerGuards[marker] = marker;
        // The entry is made even for a marker without a plottable; computeHidden then skips it
        // because its pointer is null.
        Attachment &attachment = m_attachments[marker];
        if (Plottable *plottable = marker->plottable()) {
            attachment.plottable = plottable;
            connect(plottable, &Plottable::visibilityChanged, this,
                    &ConnectedMarker::onVisibilityChanged);
        }
    }
    // Computed once the attachments are filled, because visibilityChanged reports later changes
    // only and a plottable may already be hidden.
    m_hidden = computeHidden();
    connect(this, qOverload<MarkerInteraction>(&Marker::interactionChanged), this,
            &ConnectedMarker::onInteractionChanged);
}

// Cuts the signal connections first, so that the attached markers cannot call into a
// half-destroyed object while they are told to forget it. A marker that went earlier has a null
// guard and is skipped.
ConnectedMarker::~ConnectedMarker()
{
    for (auto &[marker, attachment] : m_attachments) {
        for (const QMetaObject::Connection &connection : attachment.connections)
            disconnect(connection);
        attachment.connections.clear();
        if (Marker *alive = m_markerGuards[marker])
            alive->forgetConnectedMarker(this);
    }
    m_connected = false;
}

Plottable *ConnectedMarker::attachedPlottable(const PlottableMarker *marker) const
{
    // The pointer serves only as a lookup key and is not dereferenced, so the const_cast changes
    // nothing in the marker.
    const auto it = m_attachments.find(const_cast<PlottableMarker *>(marker));
    return it == m_attachments.end() ? nullptr : it->second.plottable.data();
}

void ConnectedMarker::setSelected(bool s)
{
    setSelfSelected(s);
}

void ConnectedMarker::setSelfSelected(bool selected)
{
    if (selected == m_selfSelected)
        return;
    // The flag is stored before updateAll because ownSelected combines it with the attached
    // selection; the hook runs last and sees the updated marker.
    m_selfSelected = selected;
    updateAll();
    onOwnSelectionChanged(m_selfSelected);
}

bool ConnectedMarker::isConnected() const
{
    // Both parts are needed: addConnectedMarker dereferences the identifier once this returns
    // true.
    return m_connected && m_id.has_value();
}

bool ConnectedMarker::connectToMarkers(ConnectedMarkerManager &manager)
{
    if (m_connected)
        return true;
    for (PlottableMarker *marker : m_attachedMarkers) {
        Marker *alive = m_markerGuards[marker];
        // Gives null instead of throwing when no shared pointer holds the marker, and the binding
        // then fails with false.
        const std::shared_ptr<ConnectedMarker> self = weak_from_this().lock();
        if (!alive || !self || !alive->bindConnectedMarker(manager, self))
            return false;
        // Signals are connected only after the binding succeeded, and the handles are kept so that
        // the destructor can cut them.
        std::vector<QMetaObject::Connection> &connections = m_attachments[marker].connections;
        connections.push_back(connect(alive, qOverload<Types::PointF>(&Marker::posChanged), this,
                                      &ConnectedMarker::onPosChanged));
        connections.push_back(connect(alive, &Marker::focusedChanged, this,
                                      &ConnectedMarker::handleMarkerFocusedChanged));
        connections.push_back(connect(alive, qOverload<bool>(&Marker::selectedChanged), this,
                                      &ConnectedMarker::handleMarkerSelectedChanged));
    }
    return true;
}

void ConnectedMarker::onAttachedMarkerMoved(Marker &marker, Types::PointF position)
{
    Q_UNUSED(marker)
    Q_UNUSED(position)
}

void ConnectedMarker::setAttachedMarkerFocused(Marker &marker, bool focused)
{
    Q_UNUSED(marker)
    if (focused == m_attachedFocused)
        return;
    m_attachedFocused = focused;
    updateAll();
    onAttachedFocusChanged(m_attachedFocused);
}

void ConnectedMarker::setAttachedMarkerSelected(Marker &marker, bool selected)
{
    Q_UNUSED(marker)
    if (selected == m_attachedSelected)
        return;
    m_attachedSelected = selected;
    updateAll();
    onAttachedSelectionChanged(m_attachedSelected);
}

// Asks the attached markers directly instead of waiting for a signal, since a marker selected
// before the connections were made has nothing new to report. One selected marker out of two is
// enough for true.
void ConnectedMarker::refreshAttachedMarkerSelected()
{
    bool any = false;
    for (PlottableMarker *marker : m_attachedMarkers) {
        const Marker *alive = m_markerGuards[marker];
        any = any || (alive && alive->isSelected());
    }
    if (any == m_attachedSelected)
        return;
    m_attachedSelected = any;
    updateAll();
    onAttachedSelectionChanged(m_attachedSelected);
}

void ConnectedMarker::onInteractionChanged(MarkerInteraction interaction)
{
    // Sends the base class signal on with the identifier added, the form in which the manager
    // listens to it.
    emit interactionChanged(m_id.value_or(0), interaction);
}

void ConnectedMarker::onVisibilityChanged(Plottable &plottable, bool visible)
{
    Q_UNUSED(plottable)
    Q_UNUSED(visible)
    m_hidden = computeHidden();
    updateValidity();
}

void ConnectedMarker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    switch (optionId) {
    case Ids::HideMarkerItemWhenAnyPlotHidden:
    case Ids::HideMarkerItemWhenAllPlotsHidden:
        m_hidden = computeHidden();
        updateValidity();
        break;
    case Ids::ConnectedMarkerRadius: {
        const QVariant value = node.value();
        bool ok = false;
        // An invalid or unconvertible value leaves ok false, so it is ignored like 0 or a negative
        // radius. A change from 8 to 12 is stored, handed to the subclass, laid out and then
        // announced.
        const int radius = value.isValid() ? value.toInt(&ok) : 0;
        if (!ok || radius <= 0 || radius == m_connectionPointRadius)
            return;
        m_connectionPointRadius = radius;
        setConnectionPointRadius(radius);
        updateItems();
        emit connectionPointRadiusChanged(radius);
        break;
    }
    default:
        break;
    }
}

void ConnectedMarker::onPosChanged(Types::PointF position)
{
    // The signal carries no marker, so it is taken from sender(), which is set only while a signal
    // is being delivered; a plain call of this slot does nothing.
    auto *marker = qobject_cast<Marker *>(sender());
    if (!marker)
        return;
    updateAll();
    onAttachedMarkerMoved(*marker, position);
}

void ConnectedMarker::handleMarkerFocusedChanged(bool isFocused)
{
    if (auto *marker = qobject_cast<Marker *>(sender()))
        setAttachedMarkerFocused(*marker, isFocused);
}

void ConnectedMarker::handleMarkerSelectedChanged(bool selected)
{
    if (auto *marker = qobject_cast<Marker *>(sender()))
        setAttachedMarkerSelected(*marker, selected);
}

bool ConnectedMarker::canBeValid() const
{
    if (parentMarker() && !parentMarker()->isValid())
        return false;
    return !m_hidden;
}

void ConnectedMarker::onHitChanged(bool hit)
{
    Marker::onHitChanged(hit);
    if (hit == m_hovered)
        return;
    m_hovered = hit;
    updateAll();
    onHoverChanged(m_hovered);
}

void ConnectedMarker::applyClickSelection(int modifiers, int mode)
{
    // Mode 0 toggles, 1 selects and other values deselect: a selected marker clicked with mode 0
    // ends up deselected.
    Q_UNUSED(modifiers)
    setSelfSelected(mode == 0 ? !m_selfSelected : mode == 1);
}

bool ConnectedMarker::startDrag(const Types::Point &pressPoint)
{
    // A drag needs at least one item collected by onDragStarted; a subclass that keeps the empty
    // collectDragItems therefore refuses it.
    Q_UNUSED(pressPoint)
    return !m_draggedItems.empty();
}

void ConnectedMarker::onDragStarted(const Types::Point &pressPoint)
{
    Marker::onDragStarted(pressPoint);
    // Items of the previous drag must not move along with this one.
    m_draggedItems.clear();
    collectDragItems(pressPoint, m_draggedItems);
}

void ConnectedMarker::dragTo(const Types::Point &pressPoint, const MousePos &pos)
{
    dragItems(m_draggedItems, pressPoint, pos);
    updateItems();
}

void ConnectedMarker::collectDragItems(const Types::Point &pressPoint,
                                       std::set<QCPAbstractItem *> &draggedItems)
{
    Q_UNUSED(pressPoint)
    Q_UNUSED(draggedItems)
}

void ConnectedMarker::dragItems(const std::set<QCPAbstractItem *> &draggedItems,
                                const Types::Point &pressPoint, const MousePos &pos)
{
    Q_UNUSED(draggedItems)
    Q_UNUSED(pressPoint)
    Q_UNUSED(pos)
}

void ConnectedMarker::addItem(QCPAbstractItem *item)
{
    // Positions are prepared before the item is adopted.
    preparePositions(*item);
    adoptItem(item);
}

void ConnectedMarker::preparePositions(QCPAbstractItem &item)
{
    for (QCPItemPosition *position : item.positions()) {
        // Coordinates come last because QCustomPlot may convert the old ones to keep the pixel
        // position when the type changes. Zero then means no offset from the anchor the position
        // is later hung on.
        position->setType(QCPItemPosition::ptAbsolute);
        position->setAxes(nullptr, nullptr);
        position->setCoords(0, 0);
    }
}

// Counts the plottables that still exist and how many of them are hidden. With 1 of 3 hidden only
// the "any" option hides the marker; with 3 of 3 either option does. Without plottables nothing is
// hidden and the result is false.
bool ConnectedMarker::computeHidden() const
{
    int plottables = 0;
    int hidden = 0;
    for (const auto &entry : m_attachments) {
        const Plottable *plottable = entry.second.plottable;
        if (!plottable)
            continue;
        ++plottables;
        if (!plottable->isVisible())
            ++hidden;
    }
    if (hidden == 0)
        return false;
    bool any = false;
    const bool anyOn = readSetting(Ids::HideMarkerItemWhenAnyPlotHidden, any) && any;
    if (hidden < plottables)
        return anyOn;
    bool all = false;
    return anyOn || (readSetting(Ids::HideMarkerItemWhenAllPlotsHidden, all) && all);
}

} // namespace Zv::Plot

#include "moc_connectedmarker.cpp"
