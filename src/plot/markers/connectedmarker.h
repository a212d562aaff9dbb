#pragma once

#include "plot/markers/marker.h"
#include "plot/types/plotids.h"

#include <QMetaObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QCPAbstractItem;
class QCPItemAnchor;

namespace Zv::Plot {

class ConnectedMarkerManager;
class Plottable;
class PlottableMarker;

// A note or delta marker: an annotation that hangs on plottable markers instead of data. It
// draws its own items, follows the position, focus and selection of the markers it hangs on,
// and hides with their plottables as the options "hide-marker-item-when-any/all-plot(s)-hidden"
// ask. Its own selection (a click, a command, the project) is kept apart from the selection it
// shows because a marker it hangs on is selected.
//
// Held under shared ownership (the connected-marker manager holds it), so that it can hand out
// shared references to itself; it carries the identifier the manager gives it. The markers it
// hangs on are not owned and must either outlive it or let go of it through the manager before
// they go. GUI thread only; all connections are direct.
class ConnectedMarker : public Marker, public std::enable_shared_from_this<ConnectedMarker>
{
    Q_OBJECT

public:
    static constexpr int defaultConnectionPointRadius = 8;

    ~ConnectedMarker() override;

    const std::optional<Types::ConnectedMarkerID> &id() const { return m_id; }
    // Given by the manager when it registers the marker.
    void setId(Types::ConnectedMarkerID id) { m_id = id; }
    bool isHidden() const { return m_hidden; }
    bool isHovered() const { return m_hovered; }
    bool isSelfSelected() const { return m_selfSelected; }
    bool isAttachedSelected() const { return m_attachedSelected; }
    bool isAttachedFocused() const { return m_attachedFocused; }
    int connectionPointRadius() const { return m_connectionPointRadius; }
    void setConnected(bool connected) { m_connected = connected; }
    // The plottable markers it hangs on, by identity.
    const std::set<PlottableMarker *> &attachedMarkers() const { return m_attachedMarkers; }
    // The plottable of an attached marker; null when unknown or gone.
    Plottable *attachedPlottable(const PlottableMarker *marker) const;

    // Its own selection; the selection shown also follows the markers it hangs on.
    using Marker::setSelected;
    void setSelected(bool s) override;

    virtual bool isConnected() const;
    virtual bool attachTo(Marker &marker, QCPItemAnchor *anchor) = 0;
    virtual const QColor &selectedColor() const = 0;
    virtual const QColor &normalColor() const = 0;
    // Hangs the marker on each of its plottable markers through the manager; false at the first
    // refusal (the attachments made before stay).
    virtual bool connectToMarkers(ConnectedMarkerManager &manager);
    virtual void onAttachedMarkerMoved(Marker &marker, Types::PointF position);
    virtual void setAttachedMarkerFocused(Marker &marker, bool focused);
    virtual void setAttachedMarkerSelected(Marker &marker, bool selected);
    virtual void refreshAttachedMarkerSelected();
    virtual void setConnectionPointRadius(int radius) = 0;

signals:
    void interactionChanged(Zv::Plot::Types::ConnectedMarkerID connectedMarkerID,
                            Zv::Plot::MarkerInteraction interaction);
    void connectionPointRadiusChanged(int radius);

public slots:
    void onInteractionChanged(Zv::Plot::MarkerInteraction interaction);
    void onVisibilityChanged(Zv::Plot::Plottable &plottable, bool visible);
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                         Zv::Plot::ProjectNode &node) override;
    void onPosChanged(Zv::Plot::Types::PointF position);
    void handleMarkerFocusedChanged(bool isFocused);
    void handleMarkerSelectedChanged(bool selected);

protected:
    ConnectedMarker(ProjectSubModel *settings, PlotLayers &layers,
                    const std::set<PlottableMarker *> &attachedMarkers,
                    std::optional<Types::ConnectedMarkerID> id);

    bool canBeValid() const override;
    bool shouldBeSelectable() const override { return true; }
    bool ownSelected() const override { return m_selfSelected || m_attachedSelected; }
    bool ownFocus() const override { return m_hovered || m_attachedFocused; }
    void onHitChanged(bool hit) override;
    void applyClickSelection(int modifiers, int mode) override;
    bool startDrag(const Types::Point &pressPoint) override;
    void onDragStarted(const Types::Point &pressPoint) override;
    void dragTo(const Types::Point &pressPoint, const MousePos &pos) override;

    virtual void collectDragItems(const Types::Point &pressPoint,
                                  std::set<QCPAbstractItem *> &draggedItems);
    virtual void dragItems(const std::set<QCPAbstractItem *> &draggedItems,
                           const Types::Point &pressPoint, const MousePos &pos);
    virtual void onHoverChanged(bool hovered) { Q_UNUSED(hovered) }
    virtual void onAttachedFocusChanged(bool focused) { Q_UNUSED(focused) }
    virtual void onOwnSelectionChanged(bool selected) { Q_UNUSED(selected) }
    virtual void onAttachedSelectionChanged(bool selected) { Q_UNUSED(selected) }

    // Adopts a new item of the surface (unselectable, invisible, on the marker's layer) with
    // every position turned into pixels without axes at (0, 0), ready to hang on an anchor.
    void addItem(QCPAbstractItem *item);
    const std::set<QCPAbstractItem *> &draggedItems() const { return m_draggedItems; }

private:
    bool computeHidden() const;
    void setSelfSelected(bool selected);
    static void preparePositions(QCPAbstractItem &item);

    struct Attachment
    {
        QPointer<Plottable> plottable;
        std::vector<QMetaObject::Connection> connections;
    };

    bool m_connected = false;
    bool m_hovered = false;
    bool m_attachedFocused = false;
    bool m_selfSelected = false;
    bool m_attachedSelected = false;
    bool m_hidden = false;
    std::optional<Types::ConnectedMarkerID> m_id;
    std::set<PlottableMarker *> m_attachedMarkers;
    // Guards for the attached markers, which are not owned. They guard the marker base: a marker
    // lets its connected markers go while it is destroyed, when only its base is left.
    std::map<PlottableMarker *, QPointer<Marker>> m_markerGuards;
    std::map<PlottableMarker *, Attachment> m_attachments;
    std::set<QCPAbstractItem *> m_draggedItems;
    int m_connectionPointRadius = defaultConnectionPointRadius;
};

} // namespace Zv::Plot
