#pragma once

#include "plot/markers/plotmarkerparts.h"

#include <memory>

namespace Zv::Plot {

class AxisModel;

// The parts of every plot of the GUI program: the marker parts plus the item models of the
// data view's tables. The models are made after the plot's layers and go before them, in the
// plot's order (createModels, deleteModels); each model has its own pair of functions below.
// The plot's model hooks (sources of an axis changed, an axis' row needs refreshing) are
// forwarded to the models that show them.
//
// GUI thread only.
class TablePlotParts : public PlotMarkerParts
{
public:
    TablePlotParts();
    ~TablePlotParts() override;

    void createModels(Plot &plot) override;
    void deleteModels() override;

    QAbstractItemModel *axisModel() const override;
    AxisModel *axes() const { return m_axisModel.get(); }

    void changeAxisSources(Axis &axis, const SourceIDSet &added, const SourceIDSet &removed,
                           const SourceIDSet &changed) override;
    void notifyAxisChanged(Types::AxisDirection direction, const AxisIDSet &axes) override;

    // Makes every plot created afterwards get these parts; called by the GUI program's start-up
    // in place of PlotMarkerParts::install.
    static void install();

private:
    // The axis model follows the plot's axesChanged and sends its drop requests to the plot.
    void createAxisModel(Plot &plot);
    void deleteAxisModel();

    std::unique_ptr<AxisModel> m_axisModel;
};

} // namespace Zv::Plot
