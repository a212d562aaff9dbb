/*
 * Builds the four item models behind the data view's tables, connects them to the plot and hands
 * the plot's change hooks on to them. Creation runs from the base class through the group, axis
 * and marker models to the statistics model, and deletion runs the opposite way. The last two
 * depend on each other: the statistics model is constructed with a pointer to the marker model, so
 * it is made later and destroyed earlier. The hooks call the base class first and then the models
 * that exist, so they may also arrive while there are none.
 */
#include "plot/tables/tableplotparts.h"

#include "plot/markers/markermanager.h"
#include "plot/plot/plot.h"
#include "plot/statistics/plottablestatisticparts.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/plottablegroupmodel.h"

namespace Zv::Plot {

// The base class takes over the statistic parts; the four model pointers stay null until
// createModels.
TablePlotParts::TablePlotParts()
    : PlotMarkerParts(std::make_unique<PlottableStatisticParts>())
{ }

// Resetting an empty pointer does nothing, so this also works when deleteModels has already run.
TablePlotParts::~TablePlotParts()
{
    // Models left over go before the marker parts, as the plot deletes them.
    deleteStatisticsModel();
    deleteMarkerModel();
    deleteAxisModel();
    deleteGroupModel();
}

void TablePlotParts::createModels(Plot &plot)
{
    // The plot's order: the plot-group model, the axis model, the marker model.
    PlotMarkerParts::createModels(plot);
    createGroupModel(plot);
    createAxisModel(plot);
    createMarkerModel(plot);
    // Has to come last: it reads m_markerModel, and with a null pointer there it would skip its
    // three connections.
    createStatisticsModel(plot);
}

void TablePlotParts::deleteModels()
{
    // The plot's order: the statistics, marker, axis and plot-group models.
    deleteStatisticsModel();
    deleteMarkerModel();
    deleteAxisModel();
    deleteGroupModel();
    PlotMarkerParts::deleteModels();
}

void TablePlotParts::createAxisModel(Plot &plot)
{
    m_axisModel = std::make_unique<AxisModel>(&plot);
    AxisModel *model = m_axisModel.get();
    // No function here disconnects anything: Qt ends a connection when either end is destroyed, so
    // resetting the model is enough.
    QObject::connect(&plot, &Plot::axesChanged, model, &AxisModel::changeAxes);
    QObject::connect(model, &AxisModel::addOrMoveSourceRequest, &plot,
                     &Plot::onAddOrMoveSourceRequest);
    QObject::connect(model, &AxisModel::addSourceRequest, &plot, &Plot::onAddSourceRequest);
    QObject::connect(model, &AxisModel::addOrMovePlottableRequest, &plot,
                     &Plot::onAddOrMovePlottableRequest);
}

void TablePlotParts::deleteAxisModel()
{
    m_axisModel.reset();
}

// Null while no model exists. Returning it as a QAbstractItemModel needs the complete type, which
// is why the model headers are included here.
QAbstractItemModel *TablePlotParts::axisModel() const
{
    return m_axisModel.get();
}

void TablePlotParts::changeAxisSources(Axis &axis, const SourceIDSet &added,
                                       const SourceIDSet &removed, const SourceIDSet &changed)
{
    PlotMarkerParts::changeAxisSources(axis, added, removed, changed);
    if (m_axisModel)
        m_axisModel->changeSources(axis, added, removed, changed);
}

void TablePlotParts::notifyAxisChanged(Types::AxisDirection direction, const AxisIDSet &axes)
{
    PlotMarkerParts::notifyAxisChanged(direction, axes);
    if (m_axisModel)
        m_axisModel->notifyAxisChanged(direction, axes);
}

void TablePlotParts::createGroupModel(Plot &plot)
{
    m_groupModel = std::make_unique<PlottableGroupModel>(&plot);
    PlottableGroupModel *model = m_groupModel.get();
    // The model hears of groups, visibility and highlight by signal, but of a group's axis and
    // plots by direct calls from changeGroupAxis and changeGroupPlots.
    QObject::connect(&plot, &Plot::groupsChanged, model, &PlottableGroupModel::changeGroups);
    QObject::connect(&plot, &Plot::plottableVisibilityChanged, model,
                     &PlottableGroupModel::onPlottableVisibilityChanged);
    QObject::connect(&plot, &Plot::plottableHighlightChanged, model,
                     &PlottableGroupModel::onPlottableHighlightChanged);
    QObject::connect(model, &PlottableGroupModel::addOrMoveSourceRequest, &plot,
                     &Plot::onAddOrMoveSourceRequest);
    QObject::connect(model, &PlottableGroupModel::addSourceRequest, &plot,
                     &Plot::onAddSourceRequest);
    QObject::connect(model, &PlottableGroupModel::addOrMovePlottableRequest, &plot,
                     &Plot::onAddOrMovePlottableRequest);
    QObject::connect(model, &PlottableGroupModel::assignAxisToGroupRequest, &plot,
                     &Plot::onAssignAxisToGroupRequest);
}

void TablePlotParts::deleteGroupModel()
{
    m_groupModel.reset();
}

void TablePlotParts::createMarkerModel(Plot &plot)
{
    // Qt calls slots in the order they were connected, so the rule below holds only while this
    // connection precedes those of other listeners. Without a marker manager the model is still
    // made, just not connected.
    m_markerModel = std::make_unique<MarkerModel>(&plot);
    // Before anyone else hears of a marker change, the table has taken it in.
    if (MarkerManager *markers = manager())
        QObject::connect(markers, &MarkerManager::markersChanged, m_markerModel.get(),
                         &MarkerModel::changeMarkers);
}

void TablePlotParts::deleteMarkerModel()
{
    m_markerModel.reset();
}

void TablePlotParts::createStatisticsModel(Plot &plot)
{
    m_statisticsModel =
            std::make_unique<StatisticsModel>(plot.dataView(), &plot, m_markerModel.get());
    StatisticsModel *statistics = m_statisticsModel.get();
    // Statistics listen to the marker model and not to the marker manager, so their rows follow
    // the rows of the marker table.
    if (MarkerModel *markers = m_markerModel.get()) {
        QObject::connect(markers, &MarkerModel::plottableRowsAdded, statistics,
                         &StatisticsModel::addPlottableRows);
        QObject::connect(markers, &MarkerModel::plottableRowsRemoved, statistics,
                         &StatisticsModel::removePlottableRows);
        QObject::connect(markers, &MarkerModel::markersChanged, statistics,
                         &StatisticsModel::changeMarkers);
    }
}

void TablePlotParts::deleteStatisticsModel()
{
    m_statisticsModel.reset();
}

QAbstractItemModel *TablePlotParts::plottableGroupModel() const
{
    return m_groupModel.get();
}

QAbstractItemModel *TablePlotParts::markerModel() const
{
    return m_markerModel.get();
}

QAbstractItemModel *TablePlotParts::statisticsModel() const
{
    return m_statisticsModel.get();
}

void TablePlotParts::changeGroupAxis(Types::PlottableGroupID group,
                                     Types::AxisDirection direction, const Types::AxisID *axis)
{
    // The axis pointer is passed on unchecked, null included.
    PlotMarkerParts::changeGroupAxis(group, direction, axis);
    if (m_groupModel)
        m_groupModel->changeAxis(group, direction, axis);
}

void TablePlotParts::changeGroupPlots(Types::PlottableGroupID group, const PlottableIDSet &added,
                                      const PlottableIDSet &removed, const PlottableIDSet &changed)
{
    PlotMarkerParts::changeGroupPlots(group, added, removed, changed);
    if (m_groupModel)
        m_groupModel->changePlots(group, added, removed, changed);
    // The marker model needs the same three sets as the group model, because a group's plots
    // concern both tables; it gets them last.
    if (m_markerModel)
        m_markerModel->changePlots(group, added, removed, changed);
}

void TablePlotParts::install()
{
    // The factory ignores its plot argument, since the parts receive the plot later in
    // createModels. Each call returns a new object, so no two plots share models.
    Plot::setPartsFactory([](Plot &) -> std::unique_ptr<PlotParts> {
        return std::make_unique<TablePlotParts>();
    });
}

} // namespace Zv::Plot
