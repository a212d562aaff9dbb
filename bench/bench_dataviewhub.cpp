// The data view's selection hub, status strip and project mirror with 2,000 plotted tags in the
// real main window:
//   - plotting the tags in one request until every panel has settled (the markers table has a
//     row for every plot and the rows in view show their widgets, and the GUI thread has done no
//     work for 300 ms), and closing
//     that view until it is gone and the GUI thread is quiet again;
//   - what the project elements cost (every axis, group, source and plot gets an element in the
//     data view's project node): paired runs, one view with its project node and one whose node
//     was taken out of the project, plotting the same tags, in alternating order; the figure is
//     the median of the pairs' differences;
//   - ms per select-all and per deselect-all in the plots panel, and until the GUI is quiet after
//     a select-all; per push, how often each place the hub pushes into changed its selection (the
//     markers and tags tables apply a setter call in one change of their selection model, so this
//     counts the setter calls that changed something) and how often the plot, those tables and
//     the data view reported a change: the hub pushes one whole selection per place, never one
//     per curve;
//   - µs per status strip update while the mouse sweeps over 100 graphs (a new point on another
//     graph every time), and per repeated identical report.
// Usage: bench_dataviewhub [tags] [rows] [pairs]

#include "base/platform/allocatortuning.h"
#include "benchreport.h"
#include "busyapplication.h"
#include "eventloopwait.h"

#include "../tests/plot/actions/actionfixture.h"

#include "qcustomplot.h"


#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tableplotparts.h"
#include "plot/tables/tagtable.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Zv::Plot;

namespace {

TagDataSet *fillStore(System &system, int tags, int rows)
{
    TagDataSets &sets = system.tagStorage()->dataSets();
    TagDataSet *data = sets.addDataSet(Types::TagProduceInfo(QStringLiteral("/bench/hub.csv"), 1));
    QVector<TagInfo> infos;
    for (int tag = 0; tag < tags; ++tag)
        infos << TagInfo(quint32(tag), QStringLiteral("Tag %1").arg(tag));
    data->addTagInfo(infos);
    QVector<TagData> batch;
    for (int row = 0; row < rows; ++row) {
        const quint64 time = 1700000000000ull + quint64(row) * 100;
        for (int tag = 0; tag < tags; ++tag)
            batch << TagData(time, quint32(tag), float((row + tag) % 97));
    }
    data->addTagData(batch);
    return data;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Plots every tag in one request and waits until the panels have settled; ms from the request,
// or -1 when they did not.
double plotUntilSettled(Bench::BusyApplication &application, DataView &view, TagDataSet *data,
                        int tags)
{
    SourceSelection sources;
    for (int tag = 0; tag < tags; ++tag)
        sources.insert(UniqueSourceID(data, quint32(tag)));
    Plot::ErrorList errors;
    application.resetWatch();
    const double start = application.nowMs();
    view.plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
    // The panels follow the plot on later turns of the event loop.
    const MarkerTable &markers = *view.markerDisplay()->table();
    const double settled = Bench::runUntilSettled(
            application,
            [&] {
                const QAbstractItemModel *model = markers.model();
                if (!model || model->rowCount() < tags)
                    return false;
                const int bottom = markers.rowAt(markers.viewport()->height() - 1);
                const int last = bottom < 0 ? tags - 1 : bottom;
                return markers.indexWidget(model->index(0, 0))
                        && markers.indexWidget(model->index(last, 0));
            },
            300, 30 * 60 * 1000);
    return settled < 0 ? -1.0 : settled - start;
}

// Closes a view; ms until it is gone and the GUI thread is quiet, or -1.
double closeUntilSettled(Bench::BusyApplication &application, DataView *view)
{
    QPointer<DataView> closing(view);
    application.resetWatch();
    const double start = application.nowMs();
    view->close();
    const double settled = Bench::runUntilSettled(
            application, [&] { return closing.isNull(); }, 300, 30 * 60 * 1000);
    return settled < 0 ? -1.0 : settled - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator settings both programs start with.
    Zv::Base::Platform::AllocatorTuning::applyForLargeLoads();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::BusyApplication application(argc, argv);
    const Bench::Report report("dataviewhub");
    TablePlotParts::install();
    const int tags = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int rows = argc > 2 ? std::max(2, atoi(argv[2])) : 50;
    const int pairs = argc > 3 ? std::max(1, atoi(argv[3])) : 2;
    const auto named = [tags](const char *figure, const char *condition = nullptr) {
        return condition ? QStringLiteral("%1(%2_tags,%3)").arg(QLatin1String(figure)).arg(tags).arg(QLatin1String(condition))
                         : QStringLiteral("%1(%2_tags)").arg(QLatin1String(figure)).arg(tags);
    };

    ProgramFixture program;
    if (!program.started) {
        report.note(QStringLiteral("error: main window did not start"));
        return 1;
    }
    program.window->resize(1600, 1000);
    TagDataSet *data = fillStore(program.window->system(), tags, rows);

    // Paired runs with and without the project elements, in alternating order.
    unsigned nextId = 1;
    std::vector<double> withMs;
    std::vector<double> withoutMs;
    std::vector<double> differences;
    std::vector<double> closeMs;
    for (int pair = 0; pair < pairs; ++pair) {
        double pairMs[2] = {-1, -1};
        for (int k = 0; k < 2; ++k) {
            const bool mirrored = (pair + k) % 2 == 0;
            const unsigned id = nextId++;
            DataView *view = program.addDataView(id);
            if (!Bench::runUntil([&] { return !view->isInitialising(); })) {
                report.note(QStringLiteral("error: a view did not start"));
                return 1;
            }
            if (!mirrored) {
                // The view and its plot find no node: no element is made.
                auto *views = dynamic_cast<ProjectNodeDataViews *>(
                        program.window->system().config()->project().rootNode()->findNode(
                                Types::NodeIds::DataViews, true));
                if (views)
                    views->takeElementByUid(QString::number(id));
            }
            const double ms = plotUntilSettled(application, *view, data, tags);
            if (ms < 0)
                report.note(QStringLiteral("error: the panels did not settle"));
            pairMs[mirrored ? 0 : 1] = ms;
            (mirrored ? withMs : withoutMs).push_back(ms);
            const double closed = closeUntilSettled(application, view);
            if (mirrored)
                closeMs.push_back(closed);
        }
        differences.push_back(pairMs[0] - pairMs[1]);
    }
    report.figure(named("plot_until_settled", "with_project_elements"), median(withMs), "ms");
    report.figure(named("plot_until_settled", "without_project_elements"), median(withoutMs), "ms");
    report.figure(named("project_elements"), median(differences), "ms");
    report.figure(named("close_view_until_settled"), median(closeMs), "ms");

    DataView *mirrored = program.addDataView(nextId++);
    if (!Bench::runUntil([&] { return !mirrored->isInitialising(); })
        || plotUntilSettled(application, *mirrored, data, tags) < 0) {
        report.note(QStringLiteral("error: the last view did not plot"));
        return 1;
    }

    // Select and deselect all in the plots panel.
    DataView &view = *mirrored;
    program.makeCurrent(&view);
    settle();
    PlottableGroupTable &plots = *view.plottableGroupDisplay()->table();
    MarkerTable &markers = *view.markerDisplay()->table();
    TagTable &tagTable = *view.tagDisplay()->table();
    // The dataset is current, so that the tags table shows its tags and takes the pushes.
    view.dataSetsDisplay()->table()->selectRow(0);
    settle();
    int plotReports = 0;
    int markerReports = 0;
    int tagReports = 0;
    int viewReports = 0;
    int markerChanges = 0;
    int tagChanges = 0;
    QObject::connect(view.plot(), &Plot::plottableSelectionChanged, [&] { ++plotReports; });
    QObject::connect(&markers, &MarkerTable::plottableSelectionChanged, [&] { ++markerReports; });
    QObject::connect(&tagTable, &TagTable::tagSelectionChanged, [&] { ++tagReports; });
    QObject::connect(&view, &DataView::plottableSelectionChanged, [&] { ++viewReports; });
    QObject::connect(markers.selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&] { ++markerChanges; });
    QObject::connect(tagTable.selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&] { ++tagChanges; });
    std::size_t tagsSelected = 0;
    const int rounds = 5;
    double selectMs = 0;
    double deselectMs = 0;
    std::size_t selected = 0;
    std::vector<double> selectSettledMs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        application.resetWatch();
        const double start = application.nowMs();
        timer.start();
        plots.selectAll();
        selectMs += double(timer.nsecsElapsed()) / 1e6;
        // The select-all itself runs outside any event delivery: the GUI is settled at its end
        // at the earliest, or after the last delivery it caused that did work.
        const double selectEnd = application.nowMs();
        const double lastBusy = Bench::runUntilSettled(application, [] { return true; }, 100, 60000);
        selectSettledMs.push_back(lastBusy < 0 ? -1.0 : std::max(lastBusy, selectEnd) - start);
        selected = 0;
        for (const auto &entry : view.plottableSelection())
            selected += entry.second.size();
        tagsSelected = tagTable.tagSelection().size();
        timer.restart();
        plots.clearSelection();
        deselectMs += double(timer.nsecsElapsed()) / 1e6;
        settle();
    }
    report.figure(named("select_all"), selectMs / rounds, "ms");
    report.figure(named("select_all_until_settled"), median(selectSettledMs), "ms");
    report.figure(named("deselect_all"), deselectMs / rounds, "ms");
    report.figure(QStringLiteral("plottables_selected_by_select_all"), double(selected), "count", 0);
    report.figure(QStringLiteral("tags_selected_by_select_all"), double(tagsSelected), "count", 0);
    // Each round is one select-all and one deselect-all: two pushes per place.
    const auto perPush = [rounds](int count) { return double(count) / (2 * rounds); };
    report.figure(QStringLiteral("selection_changes_per_push(markers_table)"), perPush(markerChanges), "count");
    report.figure(QStringLiteral("selection_changes_per_push(tags_table)"), perPush(tagChanges), "count");
    report.figure(QStringLiteral("reports_per_push(plot)"), perPush(plotReports), "count");
    report.figure(QStringLiteral("reports_per_push(markers_table)"), perPush(markerReports), "count");
    report.figure(QStringLiteral("reports_per_push(tags_table)"), perPush(tagReports), "count");
    report.figure(QStringLiteral("reports_per_push(data_view)"), perPush(viewReports), "count");

    // The strip while the mouse sweeps over 100 graphs.
    DataViewStatus &strip = *view.statusStrip();
    std::vector<UniquePlottableID> graphs;
    for (const auto &[groupId, ids] : view.plot()->allPlottables()) {
        for (const Types::PlottableID &id : ids) {
            if (graphs.size() < 100)
                graphs.emplace_back(groupId, id);
        }
    }
    const int moves = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < moves; ++i) {
        MouseInfo info;
        info.setClosestPoint(Types::PointF(1.7e9 + double(i % 500) * 0.1, double(i % 97), true));
        strip.setClosestMouseInfoInPlot(info, graphs[std::size_t(i) % graphs.size()], true);
    }
    report.figure(QStringLiteral("strip_update(mouse_over_%1_graphs)").arg(graphs.size()),
                  double(timer.nsecsElapsed()) / 1e3 / moves, "us", 2);
    MouseInfo still;
    still.setClosestPoint(Types::PointF(1.7e9, 1.0, true));
    timer.restart();
    for (int i = 0; i < moves; ++i)
        strip.setClosestMouseInfoInPlot(still, graphs.front(), true);
    report.figure(QStringLiteral("strip_update(repeated_report)"),
                  double(timer.nsecsElapsed()) / 1e3 / moves, "us", 2);
    timer.restart();
    for (int i = 0; i < moves; ++i) {
        FPSInfo rates;
        rates.hasReport = true;
        rates.plotRate = 20 + i % 40;
        rates.markerRate = 10 + i % 30;
        rates.mouseRate = 30;
        strip.setFPSInfo(rates);
    }
    report.figure(QStringLiteral("strip_update(update_rates)"),
                  double(timer.nsecsElapsed()) / 1e3 / moves, "us", 2);
    return 0;
}
