// The drawing surface's input: the mouse, the wheel and the keys as the chart hands them on,
// turned into the surface's mouse record, published through the mouse timing.

#include "plot/plot/fpsplot.h"

#include "plot/plot/fpsplottiming.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace Zv::Plot {

void FPSPlot::updateMousePos(const MousePos &pos)
{
    if (pos == m_mousePos)
        return;
    m_mousePos = pos;
    m_mouseTiming->requestExecution();
}

MousePos FPSPlot::positionFrom(const QMouseEvent *event) const
{
    MousePos pos = m_mousePos;
    pos.x = event->pos().x();
    pos.y = event->pos().y();
    pos.valid = true;
    pos.buttons = qint32(event->buttons());
    pos.modifiers = qint32(event->modifiers());
    return pos;
}

void FPSPlot::onMouseMove(QMouseEvent *event)
{
    MousePos pos = positionFrom(event);
    if (event->buttons() & Qt::LeftButton)
        pos.leftDrag = true;
    updateMousePos(pos);
}

void FPSPlot::onMousePress(QMouseEvent *event)
{
    MousePos pos = positionFrom(event);
    if (event->buttons() & Qt::LeftButton) {
        m_pressX = pos.x;
        m_pressY = pos.y;
        m_pressRecorded = true;
        pos.leftPressed = true;
        m_mousePos = pos;
        emit mousePosChanged(m_mousePos);
        pos.leftPressed = false;
    }
    updateMousePos(pos);
    setFocus();
    // The surface's handler of the chart's press signal is the program's last code before the
    // chart's own search for the press's target (in a selection rectangle's mode the chart
    // looks for nothing).
    if (m_deliveringPress && selectionRectMode() == QCP::srmNone) {
        m_searchingPressTarget = true;
        m_clickTargetPending = true;
    }
}

void FPSPlot::onMouseRelease(QMouseEvent *event)
{
    MousePos pos = positionFrom(event);
    if (event->buttons() & Qt::LeftButton) {
        updateMousePos(pos);
        return;
    }
    pos.leftDrag = false;
    if (m_pressRecorded) {
        m_pressRecorded = false;
        const double dx = double(pos.x) - double(m_pressX);
        const double dy = double(pos.y) - double(m_pressY);
        if (std::sqrt(dx * dx + dy * dy) == 0.0) {
            pos.leftClicked = true;
            m_mousePos = pos;
            processMousePosNow();
            pos.leftClicked = false;
            updateMousePos(pos);
            emit leftMouseClicked();
            return;
        }
    }
    updateMousePos(pos);
}

void FPSPlot::onMouseWheel(QWheelEvent *event)
{
    MousePos pos = m_mousePos;
    pos.x = qint32(event->position().x());
    pos.y = qint32(event->position().y());
    pos.valid = true;
    pos.buttons = qint32(event->buttons());
    pos.modifiers = qint32(event->modifiers());
    // Published after the delivery: what follows the position may hit-test the plottables.
    if (m_deliveringWheel)
        m_wheelMousePos = pos;
    else
        updateMousePos(pos);
}

namespace {

// The layerables' event handlers are protected; the chart calls them as their friend. This
// names the wheel handler for the surface, which hands the wheel on as the chart does.
struct LayerableWheel : QCPLayerable
{
    static void deliver(QCPLayerable &target, QWheelEvent *event)
    {
        (target.*(&LayerableWheel::wheelEvent))(event);
    }
};

} // namespace

QList<QCPLayerable *> FPSPlot::wheelTargetsAt(const QPointF &pos) const
{
    // The chart's own search (layerableListAt) asks every visible layerable for its distance
    // to the pointer: with many plots, thousands of marker items at each wheel step. Items and
    // plottables keep the layerable's wheel handler, which passes the wheel on, so they are
    // left out, known by their addresses alone: looking into each of them costs as much as the
    // rest of the search. The others are found in the chart's order, from the top layer down.
    std::vector<const QCPLayerable *> passing;
    passing.reserve(std::size_t(mItems.size() + mPlottables.size()));
    passing.insert(passing.end(), mItems.cbegin(), mItems.cend());
    passing.insert(passing.end(), mPlottables.cbegin(), mPlottables.cend());
    std::sort(passing.begin(), passing.end());
    QList<QCPLayerable *> targets;
    for (int layer = mLayers.size() - 1; layer >= 0; --layer) {
        const QList<QCPLayerable *> &children = mLayers.at(layer)->children();
        for (int i = children.size() - 1; i >= 0; --i) {
            QCPLayerable *candidate = children.at(i);
            if (std::binary_search(passing.cbegin(), passing.cend(), candidate)
                || !candidate->realVisibility())
                continue;
            const double distance = candidate->selectTest(pos, false, nullptr);
            if (distance >= 0 && distance < selectionTolerance())
                targets.append(candidate);
        }
    }
    return targets;
}

void FPSPlot::wheelEvent(QWheelEvent *event)
{
    {
        const QScopedValueRollback<bool> delivering(m_deliveringWheel, true);
        {
            const QScopedValueRollback<bool> changing(m_wheelChangingRanges, true);
            // As the chart's own handler: the signal, then the targets in turn until one takes
            // it; the surface takes every wheel event.
            emit mouseWheel(event);
            const QList<QCPLayerable *> targets = wheelTargetsAt(event->position());
            for (QCPLayerable *target : targets) {
                event->accept();
                LayerableWheel::deliver(*target, event);
                if (event->isAccepted())
                    break;
            }
        }
        emit wheelRangesChanged();
        event->accept();
    }
    if (const std::optional<MousePos> pos = std::exchange(m_wheelMousePos, std::nullopt))
        updateMousePos(*pos);
}

void FPSPlot::mousePressEvent(QMouseEvent *event)
{
    m_clickTargetPending = false;
    {
        const QScopedValueRollback<bool> delivering(m_deliveringPress, true);
        QCustomPlot::mousePressEvent(event);
    }
    m_searchingPressTarget = false;
}

void FPSPlot::mouseReleaseEvent(QMouseEvent *event)
{
    // A click (the pointer stayed near the press) names the topmost layerable at the press
    // position, plottables included, before the chart emits its signals.
    if (std::exchange(m_clickTargetPending, false) && !mMouseHasMoved) {
        QList<QVariant> details;
        const QList<QCPLayerable *> hit = layerableListAt(mMousePressPos, false, &details);
        mMouseSignalLayerable = hit.value(0);
        mMouseSignalLayerableDetails = details.value(0);
    }
    QCustomPlot::mouseReleaseEvent(event);
}

void FPSPlot::onMouseDoubleClick(QMouseEvent *event)
{
    MousePos pos = positionFrom(event);
    pos.doubleClicked = true;
    m_mousePos = pos;
    emit mousePosChanged(m_mousePos);
    pos.doubleClicked = false;
    updateMousePos(pos);
    emit doubleClicked();
}

void FPSPlot::keyPressEvent(QKeyEvent *event)
{
    QCustomPlot::keyPressEvent(event);
    MousePos pos = m_mousePos;
    pos.modifiers = qint32(event->modifiers());
    updateMousePos(pos);
    const Qt::KeyboardModifiers modifiers = event->modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    emit keyPressed(QKeySequence(event->key() | int(modifiers)));
}

void FPSPlot::keyReleaseEvent(QKeyEvent *event)
{
    QCustomPlot::keyReleaseEvent(event);
    MousePos pos = m_mousePos;
    pos.modifiers = qint32(event->modifiers());
    updateMousePos(pos);
}

void FPSPlot::focusInEvent(QFocusEvent *event)
{
    QCustomPlot::focusInEvent(event);
    emit focusChanged(true);
}

void FPSPlot::focusOutEvent(QFocusEvent *event)
{
    QCustomPlot::focusOutEvent(event);
    emit focusChanged(false);
}

void FPSPlot::enterEvent(QEvent *event)
{
    QCustomPlot::enterEvent(event);
    MousePos pos = m_mousePos;
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    pos.x = cursor.x();
    pos.y = cursor.y();
    pos.valid = true;
    updateMousePos(pos);
    emit mouseInAreaChanged(true);
}

void FPSPlot::leaveEvent(QEvent *event)
{
    QCustomPlot::leaveEvent(event);
    MousePos pos = m_mousePos;
    // Leaving into a popup that lies over the plot keeps the position.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        pos = MousePos();
    updateMousePos(pos);
    emit mouseInAreaChanged(false);
}

void FPSPlot::processMousePosLater()
{
    m_mouseTiming->requestExecution();
}

void FPSPlot::processMousePosNow()
{
    emit mousePosChanged(m_mousePos);
}

} // namespace Zv::Plot
