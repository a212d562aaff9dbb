/*
 * Runs the state of a marker and its children and turns mouse events into hover, click and drag.
 * An entry operation such as setPos() first runs the matching Self step on this marker and then,
 * in a recursive context, repeats itself on the children. A Self setter stores the new value,
 * marks in m_dirty what depends on it and calls update(), which works the marks off through
 * further setters. Flag setters clear their own mark before comparing values, which ends the
 * recursion. One MarkerRedrawRequest travels by reference through the whole chain.
 */
#include "plot/markers/marker.h"

#include "plot/markers/connectedmarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/types/markerhandleposition.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/nearlyequal.h"

#include <qcustomplot.h>

namespace Zv::Plot {

Marker::Marker(ProjectSubModel *settings, PlotLayers &layers)
    : m_settings(settings)
    , m_layers(layers)
    , m_layer(layers.markers())
{
    if (m_settings)
        connect(m_settings, &ProjectSubModel::nodeChanged, this, &Marker::onOptionChanged);
}

Marker::~Marker()
{
    // Sent while the children and items still exist, but the subclass part is already gone, so
    // virtual calls made by a listener end in Marker's own versions.
    emit aboutToBeDeleted();
    for (Marker *child : m_children)
        delete child;
    m_children.clear();
    FPSPlot &surface = plot();
    for (QCPAbstractItem *item : m_items)
        surface.removeChartItem(item);
    m_items.clear();
    m_connectedMarkers.clear();
}

QCPLayer *Marker::layerFor(const PlotLayers &layers, bool focused, bool selected)
{
    if (focused)
        return selected ? layers.markersFocusedSelected() : layers.markersFocused();
    return selected ? layers.markersSelected() : layers.markers();
}

FPSPlot &Marker::plot() const
{
    return m_layers.plot();
}

void Marker::setPositionType(Types::MarkerPositionType type)
{
    if (type == m_positionType)
        return;
    m_positionType = type;
    emit posTypeChanged(type);
}

Axis *Marker::axis(Types::AxisDirection direction) const
{
    Q_UNUSED(direction)
    return nullptr;
}

// The entry operations: this marker, then (recursive) every child one level deeper.
#define ZV_MARKER_ENTRY(call)                                                                      \
    do {                                                                                           \
        if (ctx.recursive)                                                                         \
            for (Marker *child : m_children) {                                                     \
                const MarkerUpdateContext ctx2 = ctx.child();                                      \
                child->call;                                                                       \
            }                                                                                      \
    } while (false)

// The marker goes before its children because their validity, visibility, focus and selection are
// worked out from its flags.
void Marker::setPos(const Types::PointF &p, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setPosSelf(p, ctx, redraw);
    ZV_MARKER_ENTRY(setPos(p, ctx2, redraw));
}

void Marker::setLayer(QCPLayer *l, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setLayerSelf(l, ctx, redraw);
    ZV_MARKER_ENTRY(setLayer(l, ctx2, redraw));
}

void Marker::updateValidity(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateValiditySelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateValidity(ctx2, redraw));
}

void Marker::updateVisibility(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateVisibilitySelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateVisibility(ctx2, redraw));
}

void Marker::updateFocus(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateFocusSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateFocus(ctx2, redraw));
}

void Marker::updateItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateItemsSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateItems(ctx2, redraw));
}

void Marker::updateAll(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateAllSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateAll(ctx2, redraw));
}

void Marker::updateSelectable(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateSelectableSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateSelectable(ctx2, redraw));
}

void Marker::updateSelected(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateSelectedSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateSelected(ctx2, redraw));
}

void Marker::setSelected(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setSelectedSelf(s, ctx, redraw);
    ZV_MARKER_ENTRY(setSelected(s, ctx2, redraw));
}

void Marker::setSelected(bool s)
{
    MarkerRedrawRequest redraw;
    setSelected(s, MarkerUpdateContext(), redraw);
}

void Marker::setSelectable(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setSelectableSelf(s, ctx, redraw);
    ZV_MARKER_ENTRY(setSelectable(s, ctx2, redraw));
}

void Marker::setValid(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setValidSelf(v, ctx, redraw);
    ZV_MARKER_ENTRY(setValid(v, ctx2, redraw));
}

void Marker::setVisible(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setVisibleSelf(v, ctx, redraw);
    ZV_MARKER_ENTRY(setVisible(v, ctx2, redraw));
}

void Marker::setFocused(bool f, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setFocusedSelf(f, ctx, redraw);
    ZV_MARKER_ENTRY(setFocused(f, ctx2, redraw));
}

void Marker::updateSelectionLook(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    updateSelectionLookSelf(ctx, redraw);
    ZV_MARKER_ENTRY(updateSelectionLook(ctx2, redraw));
}

#undef ZV_MARKER_ENTRY

void Marker::setPos(const Types::PointF &p)
{
    MarkerRedrawRequest redraw;
    setPos(p, MarkerUpdateContext(), redraw);
}

void Marker::updateValidity()
{
    MarkerRedrawRequest redraw;
    updateValidity(MarkerUpdateContext(), redraw);
}

void Marker::updateItems()
{
    MarkerRedrawRequest redraw;
    updateItems(MarkerUpdateContext(), redraw);
}

void Marker::updateFocus()
{
    MarkerRedrawRequest redraw;
    updateFocus(MarkerUpdateContext(), redraw);
}

void Marker::updateAll()
{
    MarkerRedrawRequest redraw;
    updateAll(MarkerUpdateContext(), redraw);
}

// Without force, a position nearly equal to the stored one is dropped and not stored. Later calls
// still compare with the old position, so a slow drift is applied once its sum is large enough.
void Marker::setPosSelf(const Types::PointF &p, MarkerUpdateContext ctx,
                        MarkerRedrawRequest &redraw)
{
    if (!ctx.force && p.valid == m_position.valid && isNearlyEqual(m_position.x, p.x)
        && isNearlyEqual(m_position.y, p.y))
        return;
    m_position = p;
    m_dirty.validity = true;
    // An invalid marker needs no visibility mark here: if it turns valid, setValidSelf() sets the
    // mark.
    if (m_valid)
        m_dirty.visibility = true;
    // A hidden marker skips its layout; setVisibleSelf() sets the same marks when the marker is
    // shown.
    if (m_visible) {
        m_dirty.focus = m_dirty.items = m_dirty.selectable = true;
        m_dirty.selectionLook = m_dirty.selected = true;
    }
    redraw.layer = true;
    update(ctx, redraw);
    emit posChanged(p);
}

void Marker::setValidSelf(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.validity = false;
    if (v == m_valid)
        return;
    if (m_visible)
        m_dirty.items = m_dirty.selectionLook = m_dirty.selectable = m_dirty.selected = true;
    m_valid = v;
    m_dirty.visibility = m_dirty.focus = true;
    redraw.layer = true;
    update(ctx, redraw);
    emit validityChanged(v);
}

void Marker::setVisibleSelf(bool v, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.visibility = false;
    if (v == m_visible)
        return;
    m_dirty.focus = true;
    // Showing marks everything for a new layout, hiding drops these marks. The selected flag
    // therefore survives hiding on this path, while the focus is worked out again and lost, since
    // updateFocusSelf() asks for a visible marker.
    m_dirty.items = m_dirty.selectionLook = m_dirty.selectable = m_dirty.selected = v;
    m_visible = v;
    redraw.layer = true;
    setItemsVisible(v);
    update(ctx, redraw);
    emit visibilityChanged(v);
}

void Marker::setFocusedSelf(bool f, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.focus = false;
    if (f == m_focused)
        return;
    m_focused = f;
    // The layer depends on both flags together, so it is chosen after the new focus is stored.
    // Moving items changes two layers, which is why the whole plot is redrawn.
    m_layer = layerFor(m_layers, m_focused, m_selected);
    applyFocusLook(f);
    moveItemsToLayer(m_layer);
    redraw.full = true;
    update(ctx, redraw);
    notifyFocusedChanged(f);
}

void Marker::notifyFocusedChanged(bool f)
{
    emit focusedChanged(f);
}

void Marker::setSelectableSelf(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.selectable = false;
    if (s == m_selectable)
        return;
    m_selectable = s;
    // An unselectable marker must not stay selected. The Self step leaves the children out, and
    // m_selectable is already false when selectedChanged() goes out.
    if (!s && m_selected)
        setSelectedSelf(false, ctx, redraw);
    redraw.layer = true;
    update(ctx, redraw);
    emit selectableChanged(s);
}

// Does not look at m_selectable; for clicks, handleClick() has checked it. A hidden marker gets no
// look mark, as showing it sets one.
void Marker::setSelectedSelf(bool s, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.selected = false;
    if (s == m_selected)
        return;
    if (m_visible)
        m_dirty.selectionLook = true;
    m_selected = s;
    m_layer = layerFor(m_layers, m_focused, m_selected);
    moveItemsToLayer(m_layer);
    redraw.full = true;
    update(ctx, redraw);
    notifySelectedChanged(s);
}

void Marker::notifySelectedChanged(bool s)
{
    emit selectedChanged(s);
}

void Marker::setLayerSelf(QCPLayer *l, MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    if (l == m_layer)
        return;
    // A layer set here holds until the focus or selection changes, when layerFor() picks one from
    // the flags again.
    m_layer = l;
    moveItemsToLayer(l);
    redraw.full = true;
    update(ctx, redraw);
}

void Marker::update(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    // The order follows the dependencies: visibility needs validity, and focus, selectable and
    // selected need visibility. The marks are read again at each step, because an earlier setter
    // can set or clear later ones. When a visible marker turns invalid, setValidSelf(false) leads
    // through a nested update() to setVisibleSelf(false), which clears the layout marks, so the
    // steps below find nothing to do.
    if (m_dirty.validity)
        updateValiditySelf(ctx, redraw);
    if (m_dirty.visibility)
        updateVisibilitySelf(ctx, redraw);
    if (m_dirty.focus)
        updateFocusSelf(ctx, redraw);
    if (m_dirty.selectable)
        updateSelectableSelf(ctx, redraw);
    if (m_dirty.selected)
        updateSelectedSelf(ctx, redraw);
    if (m_dirty.items)
        updateItemsSelf(ctx, redraw);
    if (m_dirty.selectionLook)
        updateSelectionLookSelf(ctx, redraw);
    if (ctx.depth != 0)
        return;
    // Clearing the request once it is served keeps the outer update() calls, which share it, from
    // asking again. A full redraw covers the layer as well.
    if (redraw.full) {
        redraw.full = false;
        redraw.layer = false;
        plot().replot();
    } else if (redraw.layer) {
        redraw.layer = false;
        // A layer that is not buffered (yet) is redrawn with the whole plot.
        if (m_layer)
            plot().replotLater(*m_layer);
    }
}

// Marks everything but forces nothing: a setter with an unchanged flag returns at once, while the
// layout and the selection look, which have no such check, are done anew unless the marker hides
// on the way.
void Marker::updateAllSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    m_dirty.validity = m_dirty.visibility = m_dirty.focus = m_dirty.items = true;
    m_dirty.selectable = m_dirty.selectionLook = m_dirty.selected = true;
    update(ctx, redraw);
}

void Marker::updateValiditySelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    // Non-recursive, as the entry operation visits the children itself. setEnabled() only stores
    // its flag, so the flag takes effect here, at the next validity update.
    setValid(m_enabled && canBeValid(), ctx.nonRecursive(), redraw);
}

void Marker::updateVisibilitySelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setVisible(m_valid && canBeVisible(), ctx.nonRecursive(), redraw);
}

void Marker::updateFocusSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setFocused(m_visible && shouldBeFocused(), ctx.nonRecursive(), redraw);
}

void Marker::updateItemsSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    redraw.layer = true;
    m_dirty.items = false;
    layoutItems(ctx, redraw);
    notifyItemsUpdated();
    update(ctx.nonRecursive(), redraw);
}

void Marker::notifyItemsUpdated()
{
    emit itemsUpdated(*this);
}

void Marker::updateSelectionLookSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    redraw.layer = true;
    m_dirty.selectionLook = false;
    applySelectedLook(m_selected);
    update(ctx.nonRecursive(), redraw);
}

void Marker::updateSelectableSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setSelectable(m_visible && shouldBeSelectable(), ctx.nonRecursive(), redraw);
}

void Marker::updateSelectedSelf(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    setSelected(m_visible && shouldBeSelected(), ctx.nonRecursive(), redraw);
}

bool Marker::canBeValid() const
{
    return m_position.valid && (!m_parent || m_parent->isValid());
}

bool Marker::canBeVisible() const
{
    return !m_parent || m_parent->isVisible();
}

bool Marker::shouldBeFocused() const
{
    return m_parent ? m_parent->isFocused() : ownFocus();
}

bool Marker::shouldBeSelectable() const
{
    // Without a parent the answer is false, unlike in the other checks, so a subclass used at the
    // top level has to override this to stay selectable.
    return m_parent && m_parent->isSelectable();
}

bool Marker::shouldBeSelected() const
{
    return m_parent ? m_parent->isSelected() : ownSelected();
}

bool Marker::hitTest(const MousePos &pos) const
{
    for (QCPAbstractItem *item : m_items)
        if (itemHit(pos.x, pos.y, item))
            return true;
    return false;
}

void Marker::setItemsVisible(bool visible)
{
    for (QCPAbstractItem *item : m_items)
        item->setVisible(visible);
}

void Marker::moveItemsToLayer(QCPLayer *layer)
{
    if (!layer)
        return;
    FPSPlot &surface = plot();
    for (QCPAbstractItem *item : m_items)
        surface.moveChartItem(item, layer);
}

void Marker::onHitChanged(bool hit)
{
    Q_UNUSED(hit)
    emit interactionChanged(m_interaction);
}

void Marker::handleClick(int modifiers)
{
    if (m_selectable)
        applyClickSelection(modifiers, m_clickSelectionMode);
}

// Mode 0 toggles, 1 selects and any other value, such as 2, deselects.
void Marker::applyClickSelection(int modifiers, int mode)
{
    Q_UNUSED(modifiers)
    if (mode == 0)
        setSelected(!m_selected);
    else
        setSelected(mode == 1);
}

// False refuses the drag: its start and end are still reported, but dragTo() is not called.
bool Marker::startDrag(const Types::Point &pressPoint)
{
    Q_UNUSED(pressPoint)
    return false;
}

void Marker::onDragStarted(const Types::Point &pressPoint)
{
    Q_UNUSED(pressPoint)
    emit interactionChanged(m_interaction);
}

void Marker::onDragEnded(const Types::Point &pressPoint, const MousePos &pos)
{
    Q_UNUSED(pressPoint)
    Q_UNUSED(pos)
    emit interactionChanged(m_interaction);
}

void Marker::dragTo(const Types::Point &pressPoint, const MousePos &pos)
{
    Q_UNUSED(pressPoint)
    Q_UNUSED(pos)
}

void Marker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    Q_UNUSED(optionId)
    Q_UNUSED(node)
}

// Ownership passes to this marker, so a child must not be adopted twice or deleted elsewhere. The
// child's flags stay as they are until its next update.
void Marker::adoptChild(Marker *child)
{
    m_children.push_back(child);
    child->m_parent = this;
}

void Marker::adoptItem(QCPAbstractItem *item)
{
    if (item->selectable())
        item->setSelectable(false);
    // Stays hidden until setItemsVisible() runs, so an item adopted by an already visible marker
    // does not show by itself.
    item->setVisible(false);
    plot().moveChartItem(item, m_layer);
    m_items.push_back(item);
}

bool Marker::updateMouseHit(const MousePos &pos)
{
    bool childHit = false;
    // The call stands left of || so that it runs for every child; after it, a hit on the first
    // child would leave the others with an old hover state.
    for (Marker *child : m_children)
        childHit = child->updateMouseHit(pos) || childHit;
    // A position that is not known (the mouse is off the plot) hits nothing: its (0, 0) would
    // hit whatever lies in the top left corner.
    const bool hit = (pos.valid && m_visible && hitTest(pos)) || childHit;
    if (!m_interaction.hasHit || m_interaction.hit != hit) {
        m_interaction.setHit(hit);
        onHitChanged(hit);
    }
    return hit;
}

void Marker::processMouse(const MousePos &pos, bool hit)
{
    for (Marker *child : m_children)
        child->processMouse(pos, hit);
    processMouseEvent(pos, hit, m_visible);
}

void Marker::processMouse(const MousePos &pos)
{
    // The children count for the hit but get no event, so a click on a child is handled by this
    // marker.
    const bool hit = updateMouseHit(pos);
    processMouseEvent(pos, hit, m_visible);
}

void Marker::processMouseEvent(const MousePos &pos, bool hit, bool visible)
{
    // Only the first matching event is handled. A press at (100, 50) stores that point and a later
    // drag event over the marker starts the drag; without a stored press, as when the button went
    // down beside the marker, nothing starts.
    if (hit && visible) {
        if (pos.leftClicked)
            onClicked(pos.modifiers);
        else if (pos.leftPressed) {
            if (!m_pressPoint.valid)
                m_pressPoint = Types::Point{pos.x, pos.y, true};
        } else if (pos.doubleClicked)
            onDoubleClicked(pos.modifiers);
        else if (pos.leftDrag && m_pressPoint.valid && !m_interaction.isDragging())
            startDragging();
    }
    // Runs without a hit, so a release off the marker ends the drag too. The press point is
    // cleared last because stopDragging() still reads it.
    if (!(pos.buttons & Qt::LeftButton)) {
        if (m_interaction.isDragging())
            stopDragging(pos);
        m_pressPoint = Types::Point();
    }
    // Needs no hit either, so the pointer can leave the marker during a drag. The event that
    // starts an accepted drag gets here as well and calls dragTo() at once.
    if (m_interaction.isDragging() && pos.leftDrag && m_dragAccepted)
        dragTo(m_pressPoint, pos);
}

void Marker::startDragging()
{
    const Types::Point press = m_pressPoint;
    // The ancestors are told about the drag with this marker's press point, and each decides
    // through startDrag() whether it accepts; one that is already dragging is passed over.
    for (Marker *m = this; m; m = m->m_parent) {
        if (m->m_interaction.hasDragging && m->m_interaction.dragging)
            continue;
        m->m_interaction.setDragging(true);
        m->onDragStarted(press);
        if (m->startDrag(press))
            m->m_dragAccepted = true;
    }
}

void Marker::stopDragging(const MousePos &pos)
{
    const Types::Point press = m_pressPoint;
    for (Marker *m = this; m; m = m->m_parent) {
        if (m->m_interaction.hasDragging && !m->m_interaction.dragging)
            continue;
        m->m_interaction.setDragging(false);
        m->m_dragAccepted = false;
        m->onDragEnded(press, pos);
    }
}

bool Marker::itemHit(int x, int y, QCPAbstractItem *item) const
{
    if (!item)
        return false;
    // The false lets unselectable items take part, which is needed because adoptItem() makes them
    // unselectable. selectTest() returns a negative distance for a miss.
    const double d = item->selectTest(QPointF(x, y), false, nullptr);
    return d >= 0 && d <= plot().selectionTolerance();
}

bool Marker::bindConnectedMarker(ConnectedMarkerManager &manager,
                                 const std::shared_ptr<ConnectedMarker> &connectedMarker)
{
    QCPItemAnchor *anchor = connectionAnchor();
    if (!connectedMarker || !anchor)
        return false;
    if (!connectedMarker->attachTo(*this, anchor))
        return false;
    if (!manager.registerAttachment(*this, connectedMarker).first)
        return false;
    // Kept as a plain pointer, so the connected marker has to call forgetConnectedMarker() before
    // it is destroyed.
    m_connectedMarkers.insert(connectedMarker.get());
    return true;
}

void Marker::forgetConnectedMarker(ConnectedMarker *connectedMarker)
{
    m_connectedMarkers.erase(connectedMarker);
}

void registerMarkerMetaTypes()
{
    // Queued connections need their argument types registered, so this has to run before such a
    // connection is made. The two IDs are registered under two spellings, as Qt finds a type by
    // the name written in the signal.
    qRegisterMetaType<MarkerInteraction>();
    qRegisterMetaType<Types::PointF>();
    qRegisterMetaType<Types::MarkerPositionType>();
    qRegisterMetaType<Types::Point>();
    qRegisterMetaType<Types::MarkerID>("Zv::Plot::Types::MarkerID");
    qRegisterMetaType<Types::MarkerID>("Types::MarkerID");
    qRegisterMetaType<MousePos>();
    qRegisterMetaType<MarkerHandlePosition>();
    qRegisterMetaType<MarkerHandlePositionCommands>();
    qRegisterMetaType<Types::AxisDirection>();
    qRegisterMetaType<Types::ConnectedMarkerID>("Zv::Plot::Types::ConnectedMarkerID");
    qRegisterMetaType<Types::ConnectedMarkerID>("Types::ConnectedMarkerID");
    qRegisterMetaType<ConnectedMarkerSelection>();
}

} // namespace Zv::Plot

#include "moc_marker.cpp"
