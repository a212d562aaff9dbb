#pragma once

#include "../plot/plotfixture.h"

#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/markers/marker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/plottablestatisticparts.h"
#include "plot/types/plotparts.h"

#include <memory>
#include <vector>

// Plot parts that give every plottable its markers and its statistic item manager.
class StatisticPlotParts : public Zv::Plot::PlotParts
{
public:
    Zv::Plot::PlottableParts *plottableParts() const override { return &parts; }

    mutable Zv::Plot::PlottableStatisticParts parts;
};

// A plot of the project's data view "0", 900 × 600, whose plottables get their markers and their
// statistic item managers.
inline std::unique_ptr<Zv::Plot::Plot> makeStatisticPlot(ProjectFixture &project)
{
    using namespace Zv::Plot;
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    registerMarkerMetaTypes();
    Plot::setPartsFactory([](Plot &) { return std::make_unique<StatisticPlotParts>(); });
    auto plot = std::make_unique<Plot>(context);
    Plot::setPartsFactory({});
    plot->resize(900, 600);
    return plot;
}

// Adds point marker `number` of the plottable at key x; false when the plottable already has it.
inline bool addPointMarker(Zv::Plot::Plottable &plottable, Zv::Plot::Types::MarkerID number,
                           double x)
{
    using namespace Zv::Plot;
    Plottable::MarkerPosition position;
    position.position = Types::PointF(x, 0.0, true);
    position.valid = true;
    UniqueMarkerID created;
    return plottable.addMarker(number, position, Types::MarkerGroupType::Point, created);
}

// A plot of the data view "0" with one graph: tag "A" of a dataset over its time stamps (in
// milliseconds).
struct StatisticsFixture
{
    StatisticsFixture(const std::vector<quint64> &times, const std::vector<float> &values)
        : data(1, times, values, values)
    {
        using namespace Zv::Plot;
        plot = makeStatisticPlot(project);
        Plot::ErrorList errors;
        plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {},
                          errors);
        for (const auto &group : plot->groups())
            for (const auto &entry : group.second->plottables())
                if (!graph)
                    graph = entry.second.get();
    }

    // Adds marker `number` of the graph at key x; false when the graph already has it.
    bool addMarker(Zv::Plot::Types::MarkerID number, double x)
    {
        return graph && addPointMarker(*graph, number, x);
    }

    Zv::Plot::PlottableMarker *marker(Zv::Plot::Types::MarkerID number) const
    {
        Zv::Plot::MarkerOnPlottable *found = graph ? graph->findMarker(number) : nullptr;
        return found ? qobject_cast<Zv::Plot::PlottableMarker *>(&found->marker()) : nullptr;
    }

    ProjectFixture project;
    TwoTagDataSet data;
    std::unique_ptr<Zv::Plot::Plot> plot;
    Zv::Plot::Plottable *graph = nullptr;
};
