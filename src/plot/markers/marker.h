#pragma once

#include "base/util/instance.h"
#include "plot/axes/pointf.h"
#include "plot/markers/markerstate.h"
#include "plot/plot/mousepos.h"
#include "plot/types/axisdirection.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/point.h"
#include "plot/types/projectnodeid.h"

#include <QObject>

#include <memory>
#include <set>
#include <vector>

class QCPAbstractItem;
class QCPItemAnchor;
class QCPItemPosition;
class QCPLayer;

namespace Zv::Plot {

class Axis;
class ConnectedMarker;
class ConnectedMarkerManager;
class FPSPlot;
class Plottable;
class PlotLayers;
class ProjectNode;
class ProjectSubModel;

// A marker drawn on a plot: a few chart items and optional child markers, a position in data
// coordinates and six state flags (visible, focused, valid, enabled, selectable, selected).
// A child's flags follow its parent's. Every change runs through one scheme of dirty flags,
// applied by update() in a fixed order, so only what changed is laid out again; only the
// outermost call (depth 0) asks the surface for a redraw: of the marker's buffered layer, or
// the whole plot when a marker changed layer (focus or selection).
//
// The marker also implements the mouse behaviour shared by all markers: hover, click
// selection, double click and dragging.
//
// `settings` may be null (then every setting reads as unreadable). GUI thread only.
class Marker : public QObject, public Base::Util::InstanceOf<Marker>
{
    Q_OBJECT

public:
    Marker(ProjectSubModel *settings, PlotLayers &layers);
    ~Marker() override;

    Marker(const Marker &) = delete;
    Marker &operator=(const Marker &) = delete;

    // The layer for a marker of these flags.
    static QCPLayer *layerFor(const PlotLayers &layers, bool focused, bool selected);

    const Types::PointF &position() const { return m_position; }
    Types::MarkerPositionType positionType() const { return m_positionType; }
    void setPositionType(Types::MarkerPositionType type);
    QCPLayer *layer() const { return m_layer; }
    Marker *parentMarker() const { return m_parent; }
    const std::vector<Marker *> &children() const { return m_children; }
    const std::vector<QCPAbstractItem *> &items() const { return m_items; }
    bool isVisible() const { return m_visible; }
    bool isFocused() const { return m_focused; }
    bool isValid() const { return m_valid; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isSelectable() const { return m_selectable; }
    bool isSelected() const { return m_selected; }
    const MarkerInteraction &interaction() const { return m_interaction; }
    bool isDragAccepted() const { return m_dragAccepted; }
    const Types::Point &pressPoint() const { return m_pressPoint; }
    int clickSelectionMode() const { return m_clickSelectionMode; }
    void setClickSelectionMode(int mode) { m_clickSelectionMode = mode; }
    PlotLayers &layers() const { return m_layers; }
    FPSPlot &plot() const;
    // The display state: focused + 2 x selected.
    int displayState() const { return int(m_focused) + 2 * int(m_selected); }

    virtual void setPos(const Types::PointF &p, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setLayer(QCPLayer *l, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateValidity(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateVisibility(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateFocus(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateAll(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateSelectable(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateSelected(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setSelected(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setSelected(bool s);
    virtual QCPItemAnchor *connectionAnchor() const { return nullptr; }
    virtual QCPItemPosition *positionAnchor() const { return nullptr; }
    virtual Axis *axis(Types::AxisDirection direction) const;
    virtual Plottable *plottable() const { return nullptr; }
    virtual void reapplyChildStates() { }
    virtual void setSelectable(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setValid(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setVisible(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setFocused(bool f, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateSelectionLook(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);

    // Convenience forms with the default context and a fresh request.
    void setPos(const Types::PointF &p);
    void updateValidity();
    void updateItems();
    void updateFocus();
    void updateAll();

    // The hover test of this marker and its children; records the result in the interaction.
    // Nothing is hit while the position is not valid.
    bool updateMouseHit(const MousePos &pos);
    // Feeds a mouse event to the children and to this marker with the hit decided by the caller.
    void processMouse(const MousePos &pos, bool hit);
    // Decides the hit itself, then handles the event.
    void processMouse(const MousePos &pos);
    // The click and drag state machine.
    void processMouseEvent(const MousePos &pos, bool hit, bool visible);
    // Whether the item lies within the surface's selection tolerance of the pixel.
    bool itemHit(int x, int y, QCPAbstractItem *item) const;

    // Lets the note or delta marker hang itself on this marker's connection anchor and has the
    // manager register it; true when both succeeded (it is then one of connectedMarkers()).
    bool bindConnectedMarker(ConnectedMarkerManager &manager,
                             const std::shared_ptr<ConnectedMarker> &connectedMarker);
    // The notes and delta markers hanging on this marker (not owned).
    const std::set<ConnectedMarker *> &connectedMarkers() const { return m_connectedMarkers; }
    // Called by a connected marker that lets go of this marker.
    void forgetConnectedMarker(ConnectedMarker *connectedMarker);

signals:
    void aboutToBeDeleted();
    void posChanged(Zv::Plot::Types::PointF position);
    void validityChanged(bool isValid);
    void visibilityChanged(bool isVisible);
    void focusedChanged(bool isFocused);
    void selectableChanged(bool selectable);
    void selectedChanged(bool selected);
    void interactionChanged(Zv::Plot::MarkerInteraction interaction);
    void posTypeChanged(Zv::Plot::Types::MarkerPositionType posType);
    void itemsUpdated(Zv::Plot::Marker &updatedMarker);

public slots:
    virtual void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                                 Zv::Plot::ProjectNode &node);

protected:
    virtual void setSelectedSelf(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void notifySelectedChanged(bool s);
    virtual void setSelectableSelf(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setPosSelf(const Types::PointF &p, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setValidSelf(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setVisibleSelf(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void setFocusedSelf(bool f, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void notifyFocusedChanged(bool f);
    virtual void setLayerSelf(QCPLayer *l, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void update(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateAllSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateValiditySelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateVisibilitySelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateFocusSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateItemsSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void notifyItemsUpdated();
    virtual void updateSelectionLookSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateSelectableSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual void updateSelectedSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw);
    virtual bool canBeValid() const;
    virtual bool canBeVisible() const;
    virtual bool shouldBeFocused() const;
    virtual bool shouldBeSelectable() const;
    virtual bool shouldBeSelected() const;
    virtual bool ownSelected() const { return m_selected; }
    virtual bool ownFocus() const { return false; }
    virtual bool hitTest(const MousePos &pos) const;
    virtual void setItemsVisible(bool visible);
    virtual void applyFocusLook(bool focused) = 0;
    virtual void moveItemsToLayer(QCPLayer *layer);
    virtual void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) = 0;
    virtual void applySelectedLook(bool selected) = 0;
    virtual void onHitChanged(bool hit);
    virtual void onClicked(int modifiers) { handleClick(modifiers); }
    virtual void onDoubleClicked(int modifiers) { handleDoubleClick(modifiers); }
    virtual void handleClick(int modifiers);
    virtual void handleDoubleClick(int modifiers) { Q_UNUSED(modifiers) }
    virtual void applyClickSelection(int modifiers, int mode);
    virtual bool startDrag(const Types::Point &pressPoint);
    virtual void onDragStarted(const Types::Point &pressPoint);
    virtual void onDragEnded(const Types::Point &pressPoint, const MousePos &pos);
    virtual void dragTo(const Types::Point &pressPoint, const MousePos &pos);

    void notifyItemsUpdated(Marker &marker) { emit itemsUpdated(marker); }
    // Makes a new child ours; the child is deleted with this marker.
    void adoptChild(Marker *child);
    // Makes a new item unselectable and invisible on the marker's layer, and lists it.
    void adoptItem(QCPAbstractItem *item);
    ProjectSubModel *settings() const { return m_settings; }
    // Reads a setting from the settings root; false when unreadable.
    template<typename T>
    bool readSetting(Types::ProjectNodeID id, T &value) const;

private:
    void startDragging();
    void stopDragging(const MousePos &pos);

    ProjectSubModel *m_settings;
    PlotLayers &m_layers;
    QCPLayer *m_layer;
    Types::PointF m_position;
    bool m_visible = false;
    bool m_focused = false;
    bool m_valid = false;
    bool m_enabled = true;
    bool m_selectable = false;
    bool m_selected = false;
    std::vector<Marker *> m_children;
    Marker *m_parent = nullptr;
    std::vector<QCPAbstractItem *> m_items;
    struct Dirty
    {
        bool validity = false;
        bool visibility = false;
        bool focus = false;
        bool items = false;
        bool selectable = false;
        bool selectionLook = false;
        bool selected = false;
    } m_dirty;
    Types::Point m_pressPoint;
    MarkerInteraction m_interaction;
    Types::MarkerPositionType m_positionType = Types::MarkerPositionType::OnData;
    bool m_dragAccepted = false;
    int m_clickSelectionMode = 0;
    std::set<ConnectedMarker *> m_connectedMarkers;
};

// Registers the types marker signals carry.
void registerMarkerMetaTypes();

} // namespace Zv::Plot

#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"

template<typename T>
bool Zv::Plot::Marker::readSetting(Types::ProjectNodeID id, T &value) const
{
    if (!m_settings)
        return false;
    const ProjectNode *root = m_settings->rootNode();
    return root && root->getValue(id, value);
}
