/*
 * Builds the objects that the panel tests share: a dataset collection holding one dataset of
 * made-up rows, a plot panel tied to a project's configuration, and a factory for the other
 * panels. The factory hands each panel the dataset model, the plot of the fixture's own view, or
 * nothing, so a returned panel should be destroyed before the fixture. A test that needs axes and
 * plottables fills the plot first with plotTwoGroups.
 */
#pragma once

#include "../plot/plotfixture.h"

#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"

#include <memory>

// One loaded dataset "/data/run.csv" with the tags "Pressure", "Flow" and "Level" over eight
// seconds, the View panel of data view "0" and a context for the panels that wrap tables.
struct PanelsFixture
{
    PanelsFixture()
        : dataSets(nullptr, &statistics)
    {
        using namespace Zv::Plot;
        data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                          TagInfo(2, QStringLiteral("Level"))});
        QVector<TagData> rows;
        // One value per tag at each step, with steps one second apart in rising time order. For i
        // = 3 the time is 1700000003000 and the values are 13, 9 and 41.
        for (int i = 0; i < 8; ++i) {
            const quint64 time = 1700000000000ull + quint64(i) * 1000;
            rows << TagData(time, 0, float(10 + i)) << TagData(time, 1, float(i * i))
                 << TagData(time, 2, float(50 - 3 * i));
        }
        data->addTagData(rows);

        PlotContext context;
        // The view is given the address of the fixture's configuration, so project must outlive
        // view.
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        view = std::make_unique<PlotDisplay>(context);
    }

    // With a null subject the panel starts out empty; the tests then give it a dataset through
    // setCurrentDataSet.
    Zv::Plot::DataViewTableContext tableContext(QObject *subject) const
    {
        Zv::Plot::DataViewTableContext context;
        context.subject = subject;
        return context;
    }

    // The panel of a view id; the View panel is the fixture's own and is not returned.
    std::unique_ptr<Zv::Plot::DataViewDisplay> makePanel(Zv::Plot::Types::DataViewViewId id)
    {
        using namespace Zv::Plot;
        using View = Types::DataViewViewId;
        switch (id) {
        case View::Datasets:
            return std::make_unique<DataSetsDisplay>(tableContext(dataSets.dataSetsModel()));
        case View::Tags:
            return std::make_unique<TagDisplay>(tableContext(nullptr));
        case View::Data:
            return std::make_unique<DataSetDisplay>(tableContext(nullptr));
        case View::View:
            return nullptr;
        case View::Plots:
            return std::make_unique<PlottableGroupDisplay>(tableContext(view->plot()));
        case View::Axes:
            return std::make_unique<AxisDisplay>(tableContext(view->plot()));
        case View::Markers:
            return std::make_unique<MarkerDisplay>(tableContext(view->plot()));
        case View::Statistics:
            return std::make_unique<StatisticsDisplay>(tableContext(view->plot()));
        }
        // Reached for an id that no case handles, so the caller gets null just as for the View id.
        return nullptr;
    }

    // "Pressure" on the first axes, "Flow" on a new vertical axis: two plot groups.
    bool plotTwoGroups()
    {
        using namespace Zv::Plot;
        // The second request runs only when the first succeeded. Error texts are dropped; the
        // caller learns just whether both worked.
        Plot::ErrorList errors;
        SourceSelection first;
        first.insert(UniqueSourceID(data, 0));
        SourceSelection second;
        second.insert(UniqueSourceID(data, 1));
        return view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, first, {}, {},
                                         errors)
                && view->plot()->plotSources(Types::PlotRequestKind::PlotOnSingleNewYAxis, second,
                                             {}, {}, errors);
    }

    // Members are destroyed from the bottom up: the view goes first, then the datasets, then the
    // statistics object whose address they were given, and the project last. Keep this order when
    // adding members.
    ProjectFixture project;
    Zv::Plot::TagStorageStatistics statistics;
    Zv::Plot::TagDataSets dataSets;
    Zv::Plot::TagDataSet *data = nullptr;
    std::unique_ptr<Zv::Plot::PlotDisplay> view;
};
