// The plots panel and the marker model with many plots: a plot of [plots] plots (default: 50,
// then 500 as the stress case) of one dataset on one time axis, with the program's parts. Prints
// per plot count:
//   - the time and heap memory of building the plots panel's tree with its identifier widgets
//     (after a first tree, built and dropped, took the one-off costs);
//   - adding a line marker to every plot, as the command does it (one call, after which the line
//     spreads to every plot and the marker model, statistics rows and marker table follow): the
//     longest stall of the GUI thread and the time until the line is on every plot and the GUI
//     thread is quiet again;
//   - for a line marker dragged across all plots (every plot's marker moved to the next sample
//     on each step), the time per step of the moves and the marker model and its listeners (the
//     statistics model without statistic columns, so that no statistic is computed, and the shown
//     marker table): best, median and worst of 200 steps.
// The per-row cost of the panel is the difference between two plot counts divided by the
// difference of their rows, so that the panel's one-off set-up does not count as per-row cost;
// it is printed for each pair of consecutive counts.
//
//   bench_plotspanel [plots...]

#include "app/programallocator.h"
#include "benchreport.h"
#include "busyapplication.h"
#include "eventloopwait.h"

#include "../tests/plot/plot/plotfixture.h"

#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/plottablegroupmodel.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/plottableselection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Zv::Plot;

namespace {

// Resident memory of the process in bytes.
// The bytes the program's heap holds in use. Unlike the resident set it does not shrink when
// a later build reuses memory that an earlier one freed.
double heapBytesInUse()
{
#if defined(__GLIBC__)
    return double(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// A dataset of `tags` tags with 100 samples each, one per second.
struct ManyTagDataSet
{
    ManyTagDataSet(quint32 index, quint32 tags)
        : dataSet(nullptr, index, Types::TagProduceInfo("/data/many.csv", 1), &statistics)
    {
        QVector<TagInfo> infos;
        for (quint32 tag = 0; tag < tags; ++tag)
            infos.append(TagInfo(tag, QStringLiteral("Tag%1").arg(tag)));
        dataSet.addTagInfo(infos);
        QVector<TagData> rows;
        for (quint64 s = 0; s < 100; ++s)
            for (quint32 tag = 0; tag < tags; ++tag)
                rows.append(TagData(1000 * (s + 1), tag, float((s * 7 + tag) % 50)));
        dataSet.addTagData(rows);
    }

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// The panel's building cost at one plot count.
struct BuildFigures
{
    double ms = 0;
    double bytes = 0;
};

int run(Bench::BusyApplication &application, const Bench::Report &report, quint32 count,
        BuildFigures &build)
{
    ProjectFixture project;
    ManyTagDataSet data(1, count);
    TablePlotParts *parts = nullptr;
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    Plot::setPartsFactory([&parts](Plot &) {
        auto made = std::make_unique<TablePlotParts>();
        parts = made.get();
        return made;
    });
    auto plot = std::make_unique<Plot>(context);
    Plot::setPartsFactory({});
    plot->resize(1200, 800);

    SourceSelection sources;
    for (quint32 tag = 0; tag < count; ++tag)
        sources.insert(UniqueSourceID(&data.dataSet, tag));
    Plot::ErrorList errors;
    if (!plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors)) {
        report.note(QStringLiteral("error: plotting failed"));
        return 1;
    }
    std::vector<Plottable *> plottables;
    for (const auto &[id, group] : plot->groups())
        for (const auto &entry : group->plottables())
            plottables.push_back(entry.second.get());
    const bool fed = Bench::runUntil(
            [&] {
                for (const Plottable *p : plottables)
                    if (!p->isAttached() || p->feed().pending() != 0)
                        return false;
                return true;
            },
            120000);
    if (plottables.size() != count || !fed) {
        report.note(QStringLiteral("error: plots not ready"));
        return 1;
    }
    // Let the default markers arrive first: M0 and M1 on every plot, their lines spread.
    auto *markerManager = qobject_cast<MarkerManager *>(plot->parts().markerManager());
    if (!markerManager) {
        report.note(QStringLiteral("error: no marker manager"));
        return 1;
    }
    const bool defaults = Bench::runUntil(
            [&] {
                if (markerManager->plottableMarkers().isSpreading())
                    return false;
                for (const Plottable *p : plottables)
                    if (!p->findMarker(0) || !p->findMarker(1))
                        return false;
                return true;
            },
            120000);
    if (!defaults) {
        report.note(QStringLiteral("error: default markers missing"));
        return 1;
    }
    Bench::runFor(50);

    // The plots panel's tree with an identifier widget per plot.
    DataViewTableContext tableContext;
    tableContext.subject = plot.get();
    // A first tree, built and dropped, takes the one-off costs (style, icons, fonts) that would
    // otherwise land on the first plot count.
    {
        PlottableGroupTable warmUp(tableContext);
        warmUp.resize(400, 900);
        warmUp.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const double before = heapBytesInUse();
    QElapsedTimer timer;
    timer.start();
    auto table = std::make_unique<PlottableGroupTable>(tableContext);
    table->resize(400, 900);
    table->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const double grown = heapBytesInUse() - before;
    report.figure(QStringLiteral("%1_plots.build").arg(count), buildMs, "ms", 3);
    report.figure(QStringLiteral("%1_plots.build_memory").arg(count), grown / 1024.0, "kB", 1);
    build = BuildFigures{buildMs, grown};

    MarkerModel *markers = parts->markers();
    QTableView markerTable;
    markerTable.setModel(markers);
    markerTable.resize(900, 600);
    markerTable.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // One line marker on every plot, as the command makes it: in one delivery of the event loop.
    const Types::MarkerID number = 5;
    PlottableSelection everyPlot;
    for (const Plottable *p : plottables)
        everyPlot[p->groupId()].insert(p->id());
    application.resetWatch();
    const double addStart = application.nowMs();
    QTimer::singleShot(0, markerManager, [&] {
        markerManager->plottableMarkers().createMarkers(everyPlot, Types::MarkerGroupType::Line,
                                                        PlottableMarkerManager::GivenX,
                                                        Types::PointF(30, 0, true), number);
    });
    // Settled once the line is on every plot and each plot has its row.
    const double addSettled = Bench::runUntilSettled(
            application,
            [&] {
                if (markers->rowCount() < int(count))
                    return false;
                for (const Plottable *p : plottables)
                    if (!p->findMarker(number))
                        return false;
                return true;
            },
            200, 120000);
    const QString prefix = QStringLiteral("%1_plots.").arg(count);
    report.figure(prefix + QStringLiteral("add_line_marker_longest_stall"),
                  application.longestStallMs(), "ms");
    report.figure(prefix + QStringLiteral("add_line_marker_until_settled"), addSettled - addStart,
                  "ms");
    report.figure(prefix + QStringLiteral("add_line_marker_rows"), markers->rowCount(), "count", 0);

    // Dragging the line: every plot's marker moves to the next sample (one a second) on each
    // step, as a drag across the plots moves them, and the listeners hear of it.
    auto *statistics = qobject_cast<StatisticsModel *>(plot->statisticsModel());
    if (statistics && statistics->columnCount() > 0)
        statistics->removeStatistics(0, statistics->columnCount() - 1);
    std::vector<double> ms;
    std::vector<double> paintMs;
    for (int move = 0; move < 200; ++move) {
        const double key = 20.0 + move % 60;
        timer.start();
        for (Plottable *p : plottables)
            if (MarkerOnPlottable *marker = p->findMarker(number))
                p->moveMarker(*marker, Types::PointF(key, 0, true), false);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        paintMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (const Plottable *p : plottables) {
            const PlottableDataCursor at = p->markerPosition(number);
            if (!at.valid || at.x != key) {
                report.note(QStringLiteral("error: marker %1 of a plot not moved to %2")
                                    .arg(number)
                                    .arg(key));
                return 1;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(paintMs.begin(), paintMs.end());
    report.figure(prefix + QStringLiteral("line_marker_move_best"), ms.front(), "ms", 4);
    report.figure(prefix + QStringLiteral("line_marker_move_median"), ms[ms.size() / 2], "ms", 4);
    report.figure(prefix + QStringLiteral("line_marker_move_worst"), ms.back(), "ms", 4);
    // The views' redraw that follows on the next turn of the event loop (not part of the above).
    report.figure(prefix + QStringLiteral("line_marker_move_repaint_median"),
                  paintMs[paintMs.size() / 2], "ms", 4);
    report.figure(prefix + QStringLiteral("line_marker_move_repaint_worst"), paintMs.back(), "ms",
                  4);

    table.reset();
    plot.reset();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator settings both programs start with.
    Zv::setUpProgramAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::BusyApplication app(argc, argv);
    const Bench::Report report("plotspanel");
    std::vector<quint32> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(quint32(std::stoul(argv[i])));
    if (counts.empty())
        counts = {50, 500};
    std::vector<BuildFigures> builds;
    for (const quint32 count : counts) {
        builds.emplace_back();
        if (const int failed = run(app, report, count, builds.back()))
            return failed;
    }
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const double rows = double(counts[i]) - double(counts[i - 1]);
        if (rows <= 0)
            continue;
        const QString pair = QStringLiteral("%1-%2_plots.").arg(counts[i - 1]).arg(counts[i]);
        report.figure(pair + QStringLiteral("build_per_row"), (builds[i].ms - builds[i - 1].ms) / rows,
                      "ms", 4);
        report.figure(pair + QStringLiteral("build_per_row_memory"),
                      (builds[i].bytes - builds[i - 1].bytes) / 1024.0 / rows, "kB", 2);
    }
    return 0;
}
