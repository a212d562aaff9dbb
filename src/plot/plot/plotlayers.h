#pragma once

#include "base/util/instance.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"
#include "plot/types/uniqueplottableid.h"

#include <list>
#include <map>
#include <vector>

class QCPLayer;

namespace Zv::Plot {

class FPSPlot;

// The layers of one plot. Adds the marker and item layers to the surface's default layers
// (bottom to top: background, grid, main, the plottable layers, axes, markers, items, legend,
// markers_selected, markers_focused, markers_focused_selected, overlay), makes the often
// redrawn ones buffered so that each can be redrawn alone, and gives every plottable a layer of
// its own so that a selected plottable can be drawn above the others. Plottables are named by
// their UniquePlottableID. The layers belong to the surface; GUI thread only.
class PlotLayers : public Base::Util::InstanceOf<PlotLayers>
{
public:
    explicit PlotLayers(FPSPlot &plot);
    ~PlotLayers();

    PlotLayers(const PlotLayers &) = delete;
    PlotLayers &operator=(const PlotLayers &) = delete;

    FPSPlot &plot() const { return m_plot; }
    QCPLayer *main() const { return m_main; }
    QCPLayer *axes() const { return m_axes; }
    QCPLayer *markers() const { return m_markers; }
    QCPLayer *markersSelected() const { return m_markersSelected; }
    QCPLayer *markersFocused() const { return m_markersFocused; }
    QCPLayer *markersFocusedSelected() const { return m_markersFocusedSelected; }
    QCPLayer *legend() const { return m_legend; }
    QCPLayer *items() const { return m_items; }

    // The plottable layers, topmost first.
    const std::list<QCPLayer *> &plottableLayerOrder() const { return m_order; }

    // The plottable's layer; null when it has none.
    QCPLayer *layerOf(const UniquePlottableID &plottable) const;
    // The plottable's layer, created above all other plottable layers when it has none; null
    // when the surface refuses the new layer.
    QCPLayer *createLayerFor(const UniquePlottableID &plottable);
    // Removes the plottable's layer from the record and the surface; false when it had none or
    // the surface refused.
    bool removeLayerOf(const UniquePlottableID &plottable);
    // Moves the plottable's layer above all other plottable layers; while a RaiseBatch lives,
    // when the batch ends.
    void raiseLayerOf(const UniquePlottableID &plottable);
    // Forgets every plottable layer and leaves it on the surface, which deletes it with itself;
    // for a plot that goes as a whole. Removing the layers one at a time would renumber all
    // layers of the surface for each of them.
    void leavePlottableLayersToSurface();

    // Collects the raises made while it lives and moves their layers in one reorder of the
    // surface's layers when it ends, as if each had been raised alone in turn: the layers
    // raised, the last one on top, above the others, which keep their order. Raising each
    // alone renumbers all layers every time, which costs the square of the plottables when
    // many are selected at once. Batches may nest; the outermost one applies. The record may
    // be null (nothing is collected).
    class RaiseBatch
    {
    public:
        explicit RaiseBatch(PlotLayers *layers);
        ~RaiseBatch();
        RaiseBatch(const RaiseBatch &) = delete;
        RaiseBatch &operator=(const RaiseBatch &) = delete;

    private:
        PlotLayers *m_layers;
    };

    // Keeps a picture of its own only for a marker or item layer that holds something: the
    // surface keeps one picture of the plot's size for every buffered layer, and an empty one
    // would only cost memory (five of them made an empty data view cost several megabytes). A
    // layer that gains its first item is buffered from the next full redraw on; until then a
    // request to redraw it alone redraws the whole plot. Called before every full redraw.
    void bufferLayersInUse();

private:
    void raiseCollected();

    FPSPlot &m_plot;
    QCPLayer *m_main;
    QCPLayer *m_axes;
    std::map<Types::PlottableGroupID, std::map<Types::PlottableID, QCPLayer *>> m_byIdentity;
    std::list<QCPLayer *> m_order;
    QCPLayer *m_markers;
    QCPLayer *m_markersSelected;
    QCPLayer *m_markersFocused;
    QCPLayer *m_markersFocusedSelected;
    QCPLayer *m_legend;
    QCPLayer *m_items;
    // Numbers the plottable layers' names, unique for the life of the record.
    quint64 m_nextLayerNumber = 1;
    // The layers raised while a RaiseBatch lives, in the order of the raises.
    std::vector<QCPLayer *> m_raised;
    int m_raiseBatchDepth = 0;
};

} // namespace Zv::Plot
