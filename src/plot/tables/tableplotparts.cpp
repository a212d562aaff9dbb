#include "plot/tables/tableplotparts.h"

#include "plot/plot/plot.h"
#include "plot/tables/axismodel.h"

namespace Zv::Plot {

TablePlotParts::TablePlotParts() = default;

TablePlotParts::~TablePlotParts()
{
    // Models left over go before the marker parts, as the plot deletes them.
    deleteAxisModel();
}

void TablePlotParts::createModels(Plot &plot)
{
    // The plot's order: the plot-group model, the axis model, the marker model.
    PlotMarkerParts::createModels(plot);
    createAxisModel(plot);
}

void TablePlotParts::deleteModels()
{
    // The plot's order: the statistics, marker, axis and plot-group models.
    deleteAxisModel();
    PlotMarkerParts::deleteModels();
}

void TablePlotParts::createAxisModel(Plot &plot)
{
    m_axisModel = std::make_unique<AxisModel>(&plot);
    AxisModel *model = m_axisModel.get();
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

void TablePlotParts::install()
{
    Plot::setPartsFactory([](Plot &) -> std::unique_ptr<PlotParts> {
        return std::make_unique<TablePlotParts>();
    });
}

} // namespace Zv::Plot
