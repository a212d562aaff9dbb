#pragma once

#include "plot/markers/plotmarkerparts.h"

#include <memory>

namespace Zv::Plot {

class AxisModel;
class MarkerModel;
class PlottableGroupModel;
class StatisticsModel;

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
    QAbstractItemModel *plottableGroupModel() const override;
    PlottableGroupModel *plottableGroups() const { return m_groupModel.get(); }
    QAbstractItemModel *markerModel() const override;
    MarkerModel *markers() const { return m_markerModel.get(); }
    QAbstractItemModel *statisticsModel() const override;
    StatisticsModel *statistics() const { return m_statisticsModel.get(); }

    void changeGroupAxis(Types::PlottableGroupID group, Types::AxisDirection direction,
                         const Types::AxisID *axis) override;
    void changeGroupPlots(Types::PlottableGroupID group, const PlottableIDSet &added,
                          const PlottableIDSet &removed, const PlottableIDSet &changed) override;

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

    // The plot-group model follows the plot's groups and the plots' visibility and highlight
    // and sends its drop requests to the plot.
    void createGroupModel(Plot &plot);
    void deleteGroupModel();
    // The marker model follows the marker manager's marker changes; the statistics model keeps
    // one row per marker row and follows the markers.
    void createMarkerModel(Plot &plot);
    void deleteMarkerModel();
    void createStatisticsModel(Plot &plot);
    void deleteStatisticsModel();

    std::unique_ptr<PlottableGroupModel> m_groupModel;
    std::unique_ptr<AxisModel> m_axisModel;
    std::unique_ptr<MarkerModel> m_markerModel;
    std::unique_ptr<StatisticsModel> m_statisticsModel;
};

} // namespace Zv::Plot
