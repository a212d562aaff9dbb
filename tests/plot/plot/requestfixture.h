/*
 * Makes a plot with its own colour and shape sets on a fresh project and sizes it to 900 by 600,
 * so that tests can send it plot requests and count the resulting axes.
 */
#pragma once

#include "plotfixture.h"

#include "plot/axes/axis.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"

#include <memory>

// A plot of the data view "0" without marker, statistics or table parts.
struct RequestPlotFixture
{
    RequestPlotFixture()
    {
        using namespace Zv::Plot;
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        plot = std::make_unique<Plot>(context);
        plot->resize(900, 600);
    }

    std::size_t axisCount(Zv::Plot::Types::AxisDirection direction) const
    {
        return plot->axisIDsOfDirection(direction).size();
    }

    // Outlives plot, whose context points to project.config, because members are destroyed in
    // reverse order.
    ProjectFixture project;
    std::unique_ptr<Zv::Plot::Plot> plot;
};
