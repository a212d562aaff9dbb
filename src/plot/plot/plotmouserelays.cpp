// The plot's relays of the mouse and of its drawing surface: the closest curve over all groups,
// the context menu, the mouse entering and leaving, and the delayed resize report.

#include "plot/plot/plot.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/types/nearlyequal.h"

#include <qcustomplot.h>

namespace Zv::Plot {

void Plot::onClosestMouseInfoInGroupChanged(MouseInfo info)
{
    Q_UNUSED(info)
    const Types::DoubleValue before = m_closestMouseInfo.lineDistance();
    if (!isNearlyEqual(before.value, 0.0) || before.valid)
        m_closestMouseInfo.setLineDistance(Types::DoubleValue(0.0, false));
    for (const auto &entry : m_groups) {
        const MouseInfo &candidate = entry.second->closestMouseInfo();
        const Types::DoubleValue current = m_closestMouseInfo.lineDistance();
        if (!current.valid
            || (candidate.lineDistance().valid && candidate.lineDistance().value < current.value))
            m_closestMouseInfo = candidate;
    }
    const Types::DoubleValue after = m_closestMouseInfo.lineDistance();
    if (isNearlyEqual(after.value, before.value) && after.valid == before.valid)
        return;
    m_parts->updateInteractionState();
    // The groups learn the closest plottable at once, by pointer; the signal names it by
    // identifier only.
    for (const auto &entry : m_groups)
        entry.second->setClosestMouseInfoInPlot(m_closestMouseInfo);
    MouseInfo published = m_closestMouseInfo;
    UniquePlottableID closest;
    const Plottable *plottable = m_closestMouseInfo.plottable();
    if (plottable) {
        closest = plottable->uniqueId();
        published.setPlottable(nullptr);
    }
    emit closestMouseInfoInPlotChanged(published, closest, plottable != nullptr);
}

// The drawing surface

void Plot::onCustomContextMenuRequested(QPoint pos)
{
    emit contextMenuRequested(m_surface->mapToGlobal(pos));
}

void Plot::onMouseInAreaChanged(bool inside)
{
    m_parts->updateInteractionState();
    if (!inside)
        setDropTarget(DropTarget());
}

void Plot::onMousePosChanged(MousePos pos)
{
    m_parts->setMousePos(pos);
}

void Plot::onDefaultMarkersCreated()
{ }

void Plot::emitPlotResizedLater()
{
    if (m_destroying)
        return;
    m_delayedCalls.schedule(0, this, &Plot::emitPlotResizedNow);
}

void Plot::emitPlotResizedNow()
{
    emit plotResized();
}

} // namespace Zv::Plot
