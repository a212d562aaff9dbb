/*
 * Builds a complete plot for model tests and watches its two models while a test changes it. The
 * constructor lets the plot create its parts through a temporary factory, which also notes where
 * they are; model() and the marker tester reach the models through that pointer. Tests then call
 * addGroup to make axes, feed them sources and join them into a group, and plotOf to name a single
 * plot. The parts live only as long as the plot, so the testers go first.
 */
#pragma once

#include "../plot/plotfixture.h"

#include "plot/axes/axis.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/plottablegroupmodel.h"
#include "plot/tables/selectiontypes.h"
#include "plot/tables/tableplotparts.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>
#include <vector>

// A plot of data view "0" with the program's parts (markers, statistics and the tables' models)
// over one dataset of tags A and B at 1 ... 4 s, and model testers on the plot-group and marker
// models.
struct GroupPlotFixture
{
    GroupPlotFixture()
        : data(1, {1000, 2000, 3000, 4000}, {0, 10, 20, 30}, {40, 30, 20, 10})
    {
        using namespace Zv::Plot;
        registerPlotWidgetMetaTypes();
        registerTableSelectionMetaTypes();
        registerMarkerModelMetaTypes();
        registerPlottableGroupMetaTypes();
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory runs while the plot is being constructed. It keeps a plain pointer because
        // ownership passes to the plot with the return.
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<TablePlotParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        // The factory is shared by all plots and captures this fixture, so it must not outlast the
        // one construction.
        Plot::setPartsFactory({});
        plot->resize(900, 600);
        // Attached before any group exists, so the testers see every later change; a broken model
        // rule fails the running test.
        groupTester = std::make_unique<QAbstractItemModelTester>(
                model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        markerTester = std::make_unique<QAbstractItemModelTester>(
                parts->markers(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    ~GroupPlotFixture()
    {
        // The testers observe models that belong to the plot's parts, so they are removed before
        // the plot.
        groupTester.reset();
        markerTester.reset();
        plot.reset();
    }

    Zv::Plot::PlottableGroupModel *model() const { return parts->plottableGroups(); }

    // A group of a new time axis and (with vertical) a new value axis holding the tags; the
    // group's identifier, or null when something failed.
    Zv::Plot::PlottableGroup *addGroup(const std::vector<quint32> &tags, bool vertical = true)
    {
        using namespace Zv::Plot;
        using Direction = Types::AxisDirection;
        const Plot::AxisResult h = plot->addAxis(plot->nextFreeAxisID(Direction::Horizontal),
                                                 SourceType::time(), Direction::Horizontal);
        Axis *horizontal = h.first ? plot->findAxis(h.second, Direction::Horizontal) : nullptr;
        if (!horizontal)
            return nullptr;
        // Sources are added before the group is created from the axes.
        horizontal->addSource(data.time());
        // Stays null without vertical; the group is then made from the time axis alone and the
        // tags are ignored.
        Axis *valueAxis = nullptr;
        if (vertical) {
            const Plot::AxisResult v = plot->addAxis(plot->nextFreeAxisID(Direction::Vertical),
                                                     SourceType::tagValues(), Direction::Vertical);
            valueAxis = v.first ? plot->findAxis(v.second, Direction::Vertical) : nullptr;
            // The time axis made above stays in the plot after this return.
            if (!valueAxis)
                return nullptr;
            for (const quint32 tag : tags)
                valueAxis->addSource(data.tag(tag));
        }
        return plot->createPlottableGroup(horizontal, valueAxis).second;
    }

    // Only composes the identifier from time and tag; it does not check that such a plot exists.
    Zv::Plot::Types::PlottableID plotOf(quint32 tag)
    {
        return Zv::Plot::Types::PlottableID(data.time(), data.tag(tag));
    }

    // Declared before the plot because its context refers to the project's configuration.
    ProjectFixture project;
    TwoTagDataSet data;
    Zv::Plot::TablePlotParts *parts = nullptr;
    std::unique_ptr<Zv::Plot::Plot> plot;
    std::unique_ptr<QAbstractItemModelTester> groupTester;
    std::unique_ptr<QAbstractItemModelTester> markerTester;
};
