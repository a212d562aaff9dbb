/*
 * Keeps the link between a statistic item and its plottable, and leaves the drawing to subclasses
 * through addToPlot(), removeFromPlot() and setLayer(). The surface is looked up through the
 * plottable at each use, while the plot whose clicks are followed is remembered separately, so
 * disconnecting does not ask the plottable.
 */
#include "plot/statistics/plottablestatisticitem.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"

#include <qcustomplot.h>

namespace Zv::Plot {

PlottableStatisticItem::PlottableStatisticItem() = default;

// Cannot remove the chart items: the subclass part is already gone and removeFromPlot() is pure
// virtual here. A subclass does that in its own destructor.
PlottableStatisticItem::~PlottableStatisticItem() = default;

FPSPlot *PlottableStatisticItem::surface() const
{
    return m_plottable && m_plottable->layers() ? &m_plottable->layers()->plot() : nullptr;
}

void PlottableStatisticItem::connectClicks(FPSPlot &plot)
{
    m_clickSurface = &plot;
    // The unique connection keeps a repeated call from handling one click twice.
    connect(&plot, &QCustomPlot::itemClick, this, &PlottableStatisticItem::onItemClicked,
            Qt::UniqueConnection);
}

void PlottableStatisticItem::disconnectClicks()
{
    if (m_clickSurface)
        disconnect(m_clickSurface.data(), &QCustomPlot::itemClick, this,
                   &PlottableStatisticItem::onItemClicked);
    m_clickSurface = nullptr;
}

void PlottableStatisticItem::attachToPlottable(Plottable &plottable)
{
    if (m_plottable) {
        if (m_clickable)
            disconnectClicks();
        // Must run while m_plottable still names the former plottable and before addToPlot()
        // creates new chart items.
        removeFromPlot(*m_plottable);
    }
    addToPlot(plottable);
    m_plottable = &plottable;
    if (m_clickable) {
        if (FPSPlot *plot = surface())
            connectClicks(*plot);
    }
    // Comes last because it acts on chart items, which exist only after addToPlot().
    setSelectable(false);
}

void PlottableStatisticItem::detachFromPlottable()
{
    if (!m_plottable)
        return;
    if (m_clickable)
        disconnectClicks();
    removeFromPlot(*m_plottable);
    m_plottable = nullptr;
}

bool PlottableStatisticItem::ownsItem(const QCPAbstractItem *item) const
{
    // Without an override no click counts as the item's own, and onItemClicked() returns early.
    Q_UNUSED(item)
    return false;
}

void PlottableStatisticItem::setClickable(bool clickable)
{
    m_clickable = clickable;
    if (!clickable && m_plottable)
        disconnectClicks();
}

void PlottableStatisticItem::bringToFront()
{
    FPSPlot *plot = surface();
    if (!plot)
        return;
    PlotLayers &layers = *m_plottable->layers();
    // Passing through another layer appends every object at the top of "items" again.
    setLayer(layers.markersFocused());
    emit redrawRequested();
    setLayer(layers.items());
    emit redrawRequested();
}

void PlottableStatisticItem::bringItemToFront(QCPLayerable *layerable)
{
    if (!layerable || !surface())
        return;
    PlotLayers &layers = *m_plottable->layers();
    layerable->setLayer(layers.markersFocused());
    emit redrawRequested();
    layerable->setLayer(layers.items());
    emit redrawRequested();
}

void PlottableStatisticItem::onItemClicked(QCPAbstractItem *item, QMouseEvent *event)
{
    Q_UNUSED(event)
    if (!ownsItem(item))
        return;
    // The order sets the stacking: a listening compound raises all its children first, then this
    // item goes above them, and the clicked object ends on top. clicked follows once the stacking
    // is final.
    emit aboutToBeBroughtToFront(*this);
    bringToFront();
    bringItemToFront(item);
    emit clicked(*this);
}

} // namespace Zv::Plot

#include "moc_plottablestatisticitem.cpp"
