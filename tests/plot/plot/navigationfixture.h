/*
 * Builds a plot whose parts come from a temporary factory, so a test can reach the same range
 * manager and interaction manager that were handed to the plot. The constructor opens the data
 * view, installs the factory, makes the plot and removes the factory again. After that, addAxis
 * gives the plot axes that already have a source on them.
 */
#pragma once

#include "plotfixture.h"
#include "plot/axes/axis.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/interactionmanager.h"
#include "plot/plot/navigationplotparts.h"
#include "plot/plot/plot.h"

#include <memory>

// A plot of data view "0" with the parts the program gives every plot: its combined axis ranges
// and its interaction manager.
struct NavigationPlotFixture
{
    NavigationPlotFixture()
    {
        using namespace Zv::Plot;
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory keeps a raw pointer and passes ownership on with its return value, so parts
        // must not be used once the plot is gone.
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<NavigationPlotParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        // The factory is shared by all plots and captures this, so it must not outlast the one
        // construction it serves.
        Plot::setPartsFactory({});
        plot->resize(900, 600);
    }

    Zv::Plot::CombinedAxisRangeManager &manager() { return *parts->rangeManager(); }
    Zv::Plot::InteractionManager &interaction() { return *parts->interaction(); }

    // An axis showing the values of one tag of a dataset.
    Zv::Plot::Axis *addAxis(unsigned id, Zv::Plot::Types::AxisDirection direction,
                            const Zv::Plot::UniqueSourceID &source)
    {
        using namespace Zv::Plot;
        const Plot::AxisResult added =
                plot->addAxis(Types::AxisID(id), SourceType::tagValues(), direction);
        if (!added.first)
            return nullptr;
        qint32 status = -1;
        Plot::ErrorList errors;
        AxisSelection axes;
        axes[direction].insert(added.second);
        plot->addOrRemoveSources(status, {source}, axes, true, errors);
        return plot->findAxis(added.second, direction);
    }

    // Declared before plot, so it is destroyed after it: the plot's context points into
    // project.config.
    ProjectFixture project;
    Zv::Plot::NavigationPlotParts *parts = nullptr;
    std::unique_ptr<Zv::Plot::Plot> plot;
};
