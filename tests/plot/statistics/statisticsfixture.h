#pragma once

#include "../plot/plotfixture.h"

#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <memory>
#include <vector>

// A plot of the data view "0" with one graph: tag "A" of a dataset over its time stamps (in
// milliseconds).
struct StatisticsFixture
{
    StatisticsFixture(const std::vector<quint64> &times, const std::vector<float> &values)
        : data(1, times, values, values)
    {
        using namespace Zv::Plot;
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        plot = std::make_unique<Plot>(context);
        plot->resize(900, 600);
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
        using namespace Zv::Plot;
        if (!graph || marker(number))
            return false;
        auto *made = new PlottableMarker(nullptr, plot->layers(), number, *graph);
        made->setParent(graph);
        made->setPos(Types::PointF(x, 0.0, true));
        return true;
    }

    Zv::Plot::PlottableMarker *marker(Zv::Plot::Types::MarkerID number) const
    {
        for (auto *m : graph->findChildren<Zv::Plot::PlottableMarker *>())
            if (m->markerId() == number)
                return m;
        return nullptr;
    }

    ProjectFixture project;
    TwoTagDataSet data;
    std::unique_ptr<Zv::Plot::Plot> plot;
    Zv::Plot::Plottable *graph = nullptr;
};
