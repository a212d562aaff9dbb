/*
 * Turns the surface's mouse position into a state and a left-drag flag, and pushes them to the
 * surface only when one of the two has changed. updateInteractionState chooses the pair,
 * applyState carries it out through range drag, the selection-rectangle mode and the cursor, and
 * onOptionChanged runs applyState again because an option can change the cursor while the state
 * stays the same. The selection interactions are outside that path: they are set on every update,
 * from the marker test alone.
 */
#include "plot/plot/interactionmanager.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/interactionhost.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QCursor>
#include <QWidget>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

namespace {

// Range drag is not in this list: applyState switches it by state, while these five follow only
// whether a marker is under the mouse.
constexpr QCP::Interaction selectionInteractions[]
        = {QCP::iSelectPlottables, QCP::iSelectAxes, QCP::iSelectLegend, QCP::iSelectItems,
           QCP::iSelectOther};

// Switches the mode through the chart, which cancels a running rectangle when the mode becomes
// none and moves the rectangle's "accepted" signal from the slot of the old mode to the slot of
// the new one. A cancelled rectangle would stay drawn until the next redraw, so one is asked
// for.
void setSelectionRectMode(FPSPlot &surface, QCP::SelectionRectMode mode)
{
    QCPSelectionRect *rect = surface.selectionRect();
    // Read before the switch, since switching to none ends the rectangle; it also keeps the test
    // below from dereferencing a null rect.
    const bool wasActive = rect && rect->isActive();
    surface.setSelectionRectMode(mode);
    if (wasActive && !rect->isActive())
        surface.replot();
}

} // namespace

InteractionManager::InteractionManager(InteractionHost &host, FPSPlot &surface,
                                       Config *configuration)
    : m_host(host)
    , m_surface(surface)
{
    if (!configuration)
        return;
    ProjectNode *options = configuration->options().rootNode();
    bool dragSelectedOnly = m_dragSelectedOnly;
    // The value is read into a local, so the default stays when the read fails; the second option
    // is read only after the first was found.
    if (options && options->getValue(NodeIds::DragSelectedOnly, dragSelectedOnly)) {
        m_dragSelectedOnly = dragSelectedOnly;
        options->getValue(NodeIds::DragNoneSelected, m_dragNoneSelected);
    }
    connect(&configuration->options(), &ProjectSubModel::nodeChanged, this,
            &InteractionManager::onOptionChanged);
}

void InteractionManager::updateInteractionState()
{
    const MousePos &mouse = m_surface.mousePos();
    State state = m_state;
    bool drag = m_drag;
    if (m_host.isMarkerUnderMouse()) {
        setSelectionInteractions(false);
        if (m_host.isMarkerDragged() && m_surface.selectionRectMode() != QCP::srmNone)
            setSelectionRectMode(m_surface, QCP::srmNone);
        // A rectangle state counts as a running gesture even with no button down, the normal state
        // only while dragging. Both state and m_drag then keep their old values: a pan that
        // crosses a marker stays Normal with m_drag true, whereas a plain hover turns into
        // MarkerInteraction.
        const bool gestureRunning = m_state == State::RectZoom || m_state == State::RectSelection
                || (m_state == State::Normal && m_drag);
        if (!gestureRunning) {
            state = State::MarkerInteraction;
            drag = mouse.leftDrag;
        }
    } else {
        setSelectionInteractions(true);
        drag = mouse.leftDrag;
        const auto modifiers = Qt::KeyboardModifiers(mouse.modifiers);
        // Shift is tested first, so Shift and Ctrl together give the zoom rectangle.
        if (modifiers.testFlag(Qt::ShiftModifier))
            state = State::RectZoom;
        else if (modifiers.testFlag(Qt::ControlModifier))
            state = State::RectSelection;
        else
            state = State::Normal;
    }
    if (state == m_state && drag == m_drag)
        return;
    m_state = state;
    m_drag = drag;
    applyState();
}

void InteractionManager::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    bool *flag = nullptr;
    if (id == NodeIds::DragSelectedOnly)
        flag = &m_dragSelectedOnly;
    else if (id == NodeIds::DragNoneSelected)
        flag = &m_dragNoneSelected;
    else
        return;
    const QVariant value = node.value();
    if (!value.isValid() || !value.canConvert<bool>())
        return;
    *flag = value.toBool();
    applyState();
}

void InteractionManager::applyState()
{
    switch (m_state) {
    case State::Normal:
        m_surface.setInteraction(QCP::iRangeDrag, true);
        setSelectionRectMode(m_surface, QCP::srmNone);
        setCursorShape(normalCursorShape());
        break;
    case State::RectZoom:
    case State::RectSelection:
        m_surface.setInteraction(QCP::iRangeDrag, false);
        setSelectionRectMode(m_surface, m_state == State::RectZoom ? QCP::srmZoom : QCP::srmSelect);
        setCursorShape(m_drag ? Qt::CrossCursor : Qt::ArrowCursor);
        break;
    case State::MarkerInteraction:
        m_surface.setInteraction(QCP::iRangeDrag, false);
        setSelectionRectMode(m_surface, QCP::srmNone);
        setCursorShape(Qt::ArrowCursor);
        break;
    }
}

void InteractionManager::setSelectionInteractions(bool enabled)
{
    for (const QCP::Interaction interaction : selectionInteractions)
        m_surface.setInteraction(interaction, enabled);
}

// The selected axes matter only during a drag with m_dragSelectedOnly on. With only horizontal
// axes selected the cursor is then the horizontal arrow, and with none selected m_dragNoneSelected
// decides between the four-way arrow and the plain one.
int InteractionManager::normalCursorShape() const
{
    if (!m_drag)
        return Qt::ArrowCursor;
    if (!m_dragSelectedOnly)
        return Qt::SizeAllCursor;
    const bool horizontal = m_host.hasSelectedAxes(Types::AxisDirection::Horizontal);
    const bool vertical = m_host.hasSelectedAxes(Types::AxisDirection::Vertical);
    if (horizontal && vertical)
        return Qt::SizeAllCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return m_dragNoneSelected ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

void InteractionManager::setCursorShape(int shape)
{
    QWidget *widget = m_host.cursorWidget();
    if (widget && widget->cursor().shape() != Qt::CursorShape(shape))
        widget->setCursor(Qt::CursorShape(shape));
}

} // namespace Zv::Plot

#include "moc_interactionmanager.cpp"
