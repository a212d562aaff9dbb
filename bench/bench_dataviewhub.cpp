// The data view's selection hub, status strip and project mirror with 2,000 plotted tags in the
// real main window:
//   - ms per select-all and per deselect-all in the plots panel; per push, how often each place
//     the hub pushes into changed its selection (the markers and tags tables apply a setter call
//     in one change of their selection model, so this counts the setter calls that changed
//     something) and how often the plot, those tables and the data view reported a change: the
//     hub pushes one whole selection per place, never one per curve;
//   - µs per status strip update while the mouse sweeps over 100 graphs (a new point on another
//     graph every time), and per repeated identical report;
//   - ms to plot the 2,000 tags in a view with its project node (every axis, group and source
//     gets an element) and in a view without one, and the difference: what the elements cost;
//     also until the markers table shows every plot, and ms to close the second view.
// Usage: bench_dataviewhub [tags] [rows]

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

struct PlotTimes
{
    double callMs = 0;    // the plot request itself
    double settledMs = 0; // until the markers table shows every plot's row with its widget
    bool settled = false;
};

PlotTimes plotAll(DataView &view, TagDataSet *data, int tags)
{
    SourceSelection sources;
    for (int tag = 0; tag < tags; ++tag)
        sources.insert(UniqueSourceID(data, quint32(tag)));
    Plot::ErrorList errors;
    PlotTimes times;
    QElapsedTimer timer;
    timer.start();
    view.plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
    times.callMs = double(timer.nsecsElapsed()) / 1e6;
    // The panels follow the plot on later turns of the event loop.
    const MarkerTable &markers = *view.markerDisplay()->table();
    times.settled = Bench::runUntil(
            [&] {
                const QAbstractItemModel *model = markers.model();
                return model && model->rowCount() >= tags
                        && markers.indexWidget(model->index(tags - 1, 0));
            },
            30 * 60 * 1000);
    settle();
    times.settledMs = double(timer.nsecsElapsed()) / 1e6;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TablePlotParts::install();
    const int tags = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int rows = argc > 2 ? std::max(2, atoi(argv[2])) : 50;

    ProgramFixture program;
    if (!program.started) {
        std::printf("dataviewhub.error main window did not start\n");
        return 1;
    }
    program.window->resize(1600, 1000);
    TagDataSet *data = fillStore(program.window->system(), tags, rows);

    // Plotting with and without the project node.
    DataView *mirrored = program.addDataView(1);
    DataView *bare = program.addDataView(2);
    if (!Bench::runUntil([&] { return !mirrored->isInitialising() && !bare->isInitialising(); })) {
        std::printf("dataviewhub.error views did not start\n");
        return 1;
    }
    // The second view does not hear the plot's axes, groups and sources: it makes no elements.
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::axesChanged, bare, nullptr);
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::groupsChanged, bare, nullptr);
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::sourcesChanged, bare, nullptr);
    const PlotTimes withMirror = plotAll(*mirrored, data, tags);
    const PlotTimes withoutMirror = plotAll(*bare, data, tags);
    if (!withMirror.settled || !withoutMirror.settled)
        std::printf("dataviewhub.error the markers table did not catch up with the plot\n");
    std::printf("dataviewhub.plot_ms(%d_tags,with_project_elements) %.1f\n", tags,
                withMirror.callMs);
    std::printf("dataviewhub.plot_ms(%d_tags,without_project_elements) %.1f\n", tags,
                withoutMirror.callMs);
    std::printf("dataviewhub.project_elements_ms(%d_tags) %.1f\n", tags,
                withMirror.callMs - withoutMirror.callMs);
    std::printf("dataviewhub.plot_until_tables_done_ms(%d_tags,with_project_elements) %.1f\n",
                tags, withMirror.settledMs);
    std::printf("dataviewhub.plot_until_tables_done_ms(%d_tags,without_project_elements) %.1f\n",
                tags, withoutMirror.settledMs);
    QPointer<DataView> closing(bare);
    QElapsedTimer closeTimer;
    closeTimer.start();
    bare->close();
    const bool closed = Bench::runUntil([&] { return closing.isNull(); }, 30 * 60 * 1000);
    std::printf("dataviewhub.close_view_ms(%d_plots) %.1f%s\n", tags,
                double(closeTimer.nsecsElapsed()) / 1e6, closed ? "" : " (not closed)");
    settle();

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
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        plots.selectAll();
        selectMs += double(timer.nsecsElapsed()) / 1e6;
        selected = 0;
        for (const auto &entry : view.plottableSelection())
            selected += entry.second.size();
        tagsSelected = tagTable.tagSelection().size();
        timer.restart();
        plots.clearSelection();
        deselectMs += double(timer.nsecsElapsed()) / 1e6;
        settle();
    }
    std::printf("dataviewhub.select_all_ms(%d_tags) %.1f\n", tags, selectMs / rounds);
    std::printf("dataviewhub.deselect_all_ms(%d_tags) %.1f\n", tags, deselectMs / rounds);
    std::printf("dataviewhub.plottables_selected_by_select_all %zu\n", selected);
    std::printf("dataviewhub.tags_selected_by_select_all %zu\n", tagsSelected);
    // Each round is one select-all and one deselect-all: two pushes per place.
    const auto perPush = [rounds](int count) { return double(count) / (2 * rounds); };
    std::printf("dataviewhub.selection_changes_per_push(markers_table) %.1f\n",
                perPush(markerChanges));
    std::printf("dataviewhub.selection_changes_per_push(tags_table) %.1f\n", perPush(tagChanges));
    std::printf("dataviewhub.reports_per_push(plot) %.1f\n", perPush(plotReports));
    std::printf("dataviewhub.reports_per_push(markers_table) %.1f\n", perPush(markerReports));
    std::printf("dataviewhub.reports_per_push(tags_table) %.1f\n", perPush(tagReports));
    std::printf("dataviewhub.reports_per_push(data_view) %.1f\n", perPush(viewReports));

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
    std::printf("dataviewhub.strip_update_us(mouse_over_%zu_graphs) %.2f\n", graphs.size(),
                double(timer.nsecsElapsed()) / 1e3 / moves);
    MouseInfo still;
    still.setClosestPoint(Types::PointF(1.7e9, 1.0, true));
    timer.restart();
    for (int i = 0; i < moves; ++i)
        strip.setClosestMouseInfoInPlot(still, graphs.front(), true);
    std::printf("dataviewhub.strip_update_us(repeated_report) %.2f\n",
                double(timer.nsecsElapsed()) / 1e3 / moves);
    timer.restart();
    for (int i = 0; i < moves; ++i) {
        FPSInfo rates;
        rates.hasReport = true;
        rates.plotRate = 20 + i % 40;
        rates.markerRate = 10 + i % 30;
        rates.mouseRate = 30;
        strip.setFPSInfo(rates);
    }
    std::printf("dataviewhub.strip_update_us(update_rates) %.2f\n",
                double(timer.nsecsElapsed()) / 1e3 / moves);
    return 0;
}
