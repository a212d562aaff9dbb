/*
 * Keeps a record of a plot's QCustomPlot layers in step with the surface that owns them. A
 * plottable's identity leads through a two-level map to its layer, and a list holds the same
 * layers topmost first; creating and removing change map, list and surface together, so a layer is
 * in the map exactly when it is in the list. Raises reach the surface at once or, while a batch is
 * open, are collected and applied as one reorder when the outermost batch ends.
 */
#include "plot/plot/plotlayers.h"

#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

#include <algorithm>

namespace Zv::Plot {

namespace {

// A layer that is buffered while it holds something (PlotLayers::bufferLayersInUse); it starts
// empty and so unbuffered. Its items are many: the surface adds them without searching it.
QCPLayer *addMarkerLayer(FPSPlot &plot, const QString &name, QCPLayer *below)
{
    QCPLayer *layer = plot.addItemLayer(name, below);
    if (layer)
        layer->setMode(QCPLayer::lmLogical);
    return layer;
}

} // namespace

// The order of these lines matters: each call names the layer that the new one goes above, so that
// layer must already be set.
PlotLayers::PlotLayers(FPSPlot &plot)
    : m_plot(plot)
    , m_main(plot.layer(QStringLiteral("main")))
    , m_axes(plot.layer(QStringLiteral("axes")))
{
    m_legend = plot.layer(QStringLiteral("legend"));
    m_markers = addMarkerLayer(plot, QStringLiteral("markers"), m_axes);
    m_items = addMarkerLayer(plot, QStringLiteral("items"), m_markers);
    m_markersSelected = addMarkerLayer(plot, QStringLiteral("markers_selected"), m_legend);
    m_markersFocused = addMarkerLayer(plot, QStringLiteral("markers_focused"), m_markersSelected);
    m_markersFocusedSelected
            = addMarkerLayer(plot, QStringLiteral("markers_focused_selected"), m_markersFocused);
}

PlotLayers::~PlotLayers() = default;

void PlotLayers::bufferLayersInUse()
{
    for (QCPLayer *layer :
         {m_markers, m_items, m_markersSelected, m_markersFocused, m_markersFocusedSelected}) {
        if (!layer)
            continue;
        const QCPLayer::LayerMode wanted
                = layer->children().isEmpty() ? QCPLayer::lmLogical : QCPLayer::lmBuffered;
        if (layer->mode() != wanted)
            layer->setMode(wanted);
    }
}

QCPLayer *PlotLayers::layerOf(const UniquePlottableID &plottable) const
{
    const auto group = m_byIdentity.find(plottable.group);
    if (group == m_byIdentity.end())
        return nullptr;
    const auto entry = group->second.find(plottable.plottable);
    return entry == group->second.end() ? nullptr : entry->second;
}

QCPLayer *PlotLayers::createLayerFor(const UniquePlottableID &plottable)
{
    if (QCPLayer *existing = layerOf(plottable))
        return existing;
    // The number is used up even when the surface refuses the layer, so no name is tried twice.
    // The first layer goes above main as plottable_1, the next above it as plottable_2.
    const QString name = QStringLiteral("plottable_%1").arg(m_nextLayerNumber++);
    QCPLayer *below = m_order.empty() ? m_main : m_order.front();
    // The numbered names are this record's own: no other layer has one.
    QCPLayer *layer = m_plot.addLayerWithNewName(name, below);
    if (!layer)
        return nullptr;
    m_byIdentity[plottable.group][plottable.plottable] = layer;
    m_order.push_front(layer);
    return layer;
}

bool PlotLayers::removeLayerOf(const UniquePlottableID &plottable)
{
    QCPLayer *layer = layerOf(plottable);
    if (!layer)
        return false;
    const auto position = std::find(m_order.begin(), m_order.end(), layer);
    if (position == m_order.end())
        return false;
    m_order.erase(position);
    // One layer can be in the raises several times. All its entries must go, or raiseCollected
    // would call index() on a layer the surface has deleted.
    m_raised.erase(std::remove(m_raised.begin(), m_raised.end(), layer), m_raised.end());
    auto group = m_byIdentity.find(plottable.group);
    group->second.erase(plottable.plottable);
    if (group->second.empty())
        m_byIdentity.erase(group);
    return m_plot.removeLayer(layer);
}

void PlotLayers::leavePlottableLayersToSurface()
{
    // The name counter is not reset, so a layer created later cannot take the name of one left on
    // the surface.
    m_byIdentity.clear();
    m_order.clear();
}

void PlotLayers::raiseLayerOf(const UniquePlottableID &plottable)
{
    QCPLayer *layer = layerOf(plottable);
    // Even the topmost layer is collected, because a later raise in the same batch may put another
    // one above it.
    if (layer && m_raiseBatchDepth > 0) {
        m_raised.push_back(layer);
        return;
    }
    if (!layer || m_order.empty() || m_order.front() == layer)
        return;
    const auto position = std::find(m_order.begin(), m_order.end(), layer);
    if (position == m_order.end())
        return;
    // The list follows only after the surface has accepted the move, so both keep the same order.
    if (m_plot.moveLayer(layer, m_order.front(), QCustomPlot::limAbove)) {
        m_order.erase(position);
        m_order.push_front(layer);
    }
}

void PlotLayers::raiseCollected()
{
    if (m_raised.empty())
        return;
    // The last raise of a layer decides its place: its position in the raises, by the layer's
    // place in the surface.
    std::vector<int> lastRaise(std::size_t(m_plot.layerCount()), -1);
    for (std::size_t i = 0; i < m_raised.size(); ++i)
        lastRaise[std::size_t(m_raised[i]->index())] = int(i);
    // Bottom to top: the others in their order, then the raised ones, the last on top.
    std::vector<QCPLayer *> bottomToTop;
    // With C on top of B on top of A, raising A, B, A gives A the last raise 2 and B 1. C comes
    // first as not raised, A is skipped at 0, then B and A follow: C, B, A from bottom to top.
    bottomToTop.reserve(m_order.size());
    for (auto layer = m_order.rbegin(); layer != m_order.rend(); ++layer)
        if (lastRaise[std::size_t((*layer)->index())] < 0)
            bottomToTop.push_back(*layer);
    for (std::size_t i = 0; i < m_raised.size(); ++i)
        if (lastRaise[std::size_t(m_raised[i]->index())] == int(i))
            bottomToTop.push_back(m_raised[i]);
    m_raised.clear();
    // A differing count means that a raised layer is not in the list; an equal order needs no
    // renumbering.
    if (bottomToTop.size() != m_order.size()
        || std::equal(bottomToTop.begin(), bottomToTop.end(), m_order.rbegin()))
        return;
    if (m_plot.reorderLayers(bottomToTop))
        std::copy(bottomToTop.rbegin(), bottomToTop.rend(), m_order.begin());
}

PlotLayers::RaiseBatch::RaiseBatch(PlotLayers *layers)
    : m_layers(layers)
{
    if (m_layers)
        ++m_layers->m_raiseBatchDepth;
}

PlotLayers::RaiseBatch::~RaiseBatch()
{
    // A null record stops the test before the count is touched. With two nested batches the inner
    // end takes the depth from 2 to 1 and applies nothing; the outer one reaches 0.
    if (m_layers && --m_layers->m_raiseBatchDepth == 0)
        m_layers->raiseCollected();
}

} // namespace Zv::Plot
