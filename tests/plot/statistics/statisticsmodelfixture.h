#pragma once

#include "statisticsfixture.h"

#include "plot/plot/plotrowlookup.h"
#include "plot/schema/projectnodestatistic.h"
#include "plot/schema/projectnodestatistics.h"
#include "plot/statistics/statisticsmodel.h"

#include <QStandardItemModel>

#include <vector>

// The marker table as the statistics model reads it: one row per plottable, in the order they
// were shown.
class PlottableRows : public QStandardItemModel, public Zv::Plot::PlotRowLookup
{
public:
    bool plotOfRow(int row, Zv::Plot::UniquePlottableID &plot) const override
    {
        if (row < 0 || row >= int(plots.size()))
            return false;
        plot = plots[std::size_t(row)];
        return true;
    }

    std::vector<Zv::Plot::UniquePlottableID> plots;
};

// Plot parts that give plottables their markers and statistic items and answer the plot's
// marker and statistics models (for the report rows).
class ModelPlotParts : public StatisticPlotParts
{
public:
    QAbstractItemModel *markerModel() const override { return markers; }
    QAbstractItemModel *statisticsModel() const override { return statistics; }

    QAbstractItemModel *markers = nullptr;
    QAbstractItemModel *statistics = nullptr;
};

// A plot of data view "0" with graphs of tags "A" and "B" of one dataset over time (seconds on
// the axis), the statistics model of that data view and a marker table that the test fills with
// showRows. The plot's marker changes reach the model as the marker table would pass them on.
struct StatisticsModelFixture
{
    explicit StatisticsModelFixture(const std::vector<quint64> &times,
                                    const std::vector<float> &a, const std::vector<float> &b)
        : data(1, times, a, b)
    {
        using namespace Zv::Plot;
        registerStatisticsModelMetaTypes();
        registerMarkerMetaTypes();
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<ModelPlotParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        Plot::setPartsFactory({});
        plot->resize(900, 600);
        model = std::make_unique<StatisticsModel>(context.dataView, plot.get(), &rows);
        parts->markers = &rows;
        parts->statistics = model.get();
        QObject::connect(plot.get(), &Plot::plottableGroupMarkersChanged, model.get(),
                         &StatisticsModel::changeMarkers);

        Plot::ErrorList errors;
        plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                          {data.tag(0), data.tag(1)}, {}, {}, errors);
        for (const auto &group : plot->groups())
            for (const auto &entry : group.second->plottables())
                graphs.push_back(entry.second.get());
    }

    ~StatisticsModelFixture()
    {
        // The model goes before the plot whose plottables its columns name.
        model.reset();
        plot.reset();
    }

    // Gives the marker table a row for each graph not shown yet and tells the model.
    void showRows(std::size_t count)
    {
        std::map<int, Zv::Plot::UniquePlottableID> added;
        for (std::size_t i = rows.plots.size(); i < count && i < graphs.size(); ++i) {
            rows.plots.push_back(graphs[i]->uniqueId());
            rows.setRowCount(int(rows.plots.size()));
            added.emplace(int(i), graphs[i]->uniqueId());
        }
        model->addPlottableRows(added);
    }

    // Takes the marker table's rows away and tells the model.
    void hideRows(const std::set<int> &gone)
    {
        for (auto it = gone.rbegin(); it != gone.rend(); ++it)
            rows.plots.erase(rows.plots.begin() + *it);
        rows.setRowCount(int(rows.plots.size()));
        model->removePlottableRows(gone);
    }

    bool addMarker(std::size_t graph, Zv::Plot::Types::MarkerID number, double x)
    {
        using namespace Zv::Plot;
        Plottable::MarkerPosition position;
        position.position = Types::PointF(x, 0.0, true);
        position.valid = true;
        UniqueMarkerID created;
        return graph < graphs.size()
                && graphs[graph]->addMarker(number, position, Types::MarkerGroupType::Point,
                                            created);
    }

    void removeMarker(std::size_t graph, Zv::Plot::Types::MarkerID number)
    {
        if (graph < graphs.size())
            graphs[graph]->removeMarker(number);
    }

    Zv::Plot::ProjectNodeStatistics *group() const
    {
        using namespace Zv::Plot;
        return project.dataView ? qobject_cast<ProjectNodeStatistics *>(project.dataView->findNode(
                       Types::NodeIds::DataViewStatistics, false))
                                : nullptr;
    }

    // The column's text that copied cells carry, "RateY(M0->M1)".
    QString columnText(int column) const
    {
        return model->headerData(column, Qt::Horizontal, Zv::Plot::StatisticsModel::columnTextRole)
                .toString();
    }

    QStringList columnTexts() const
    {
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << columnText(c);
        return texts;
    }

    // The stored settings of element `position`: "RateY 0 1 false"; empty without element.
    QString storedColumn(int position) const
    {
        using namespace Zv::Plot;
        ProjectNodeStatistics *statistics = group();
        const ProjectNode *element
                = statistics ? statistics->elementAt(quint64(position)) : nullptr;
        if (!element)
            return QString();
        const auto text = [element](Types::ProjectNodeID id) {
            const ProjectNode *node = element->findNode(id, false);
            return node ? node->value().toString() : QStringLiteral("-");
        };
        return QStringLiteral("%1 %2 %3 %4")
                .arg(text(Types::NodeIds::StatisticAlgorithm),
                     text(Types::NodeIds::StatisticStartMarker),
                     text(Types::NodeIds::StatisticStopMarker),
                     text(Types::NodeIds::StatisticVisualizationsEnabled));
    }

    ProjectFixture project;
    TwoTagDataSet data;
    ModelPlotParts *parts = nullptr;
    std::unique_ptr<Zv::Plot::Plot> plot;
    PlottableRows rows;
    std::unique_ptr<Zv::Plot::StatisticsModel> model;
    std::vector<Zv::Plot::Plottable *> graphs;
};
