// The data view's selection hub, status strip and project mirror with 2,000 plotted tags in the
// real main window:
//   - ms per select-all and per deselect-all in the plots panel, and how many selection reports
//     each other place (plot, markers table, tags table) sends per select-all: the hub pushes one
//     whole selection per place, never one per curve;
//   - µs per status strip update while the mouse sweeps over 100 graphs (a new point on another
//     graph every time), and per repeated identical report;
//   - ms to plot the 2,000 tags in a view with its project node (every axis, group and source
//     gets an element) and in a view without one, and the difference: what the elements cost.
// Usage: bench_dataviewhub [tags] [rows]

#include "../tests/plot/actions/actionfixture.h"

#include "qcustomplot.h"


#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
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
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tableplotparts.h"
#include "plot/tables/tagtable.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>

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

double plotAll(DataView &view, TagDataSet *data, int tags)
{
    SourceSelection sources;
    for (int tag = 0; tag < tags; ++tag)
        sources.insert(UniqueSourceID(data, quint32(tag)));
    Plot::ErrorList errors;
    QElapsedTimer timer;
    timer.start();
    view.plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
    return double(timer.nsecsElapsed()) / 1e6;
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
    if (!QTest::qWaitFor([&] { return !mirrored->isInitialising() && !bare->isInitialising(); })) {
        std::printf("dataviewhub.error views did not start\n");
        return 1;
    }
    // The second view does not hear the plot's axes, groups and sources: it makes no elements.
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::axesChanged, bare, nullptr);
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::groupsChanged, bare, nullptr);
    QObject::disconnect(bare->plotDisplay(), &PlotDisplay::sourcesChanged, bare, nullptr);
    const double withMirror = plotAll(*mirrored, data, tags);
    const double withoutMirror = plotAll(*bare, data, tags);
    settle();
    std::printf("dataviewhub.plot_ms(%d_tags,with_project_elements) %.1f\n", tags, withMirror);
    std::printf("dataviewhub.plot_ms(%d_tags,without_project_elements) %.1f\n", tags, withoutMirror);
    std::printf("dataviewhub.project_elements_ms(%d_tags) %.1f\n", tags,
                withMirror - withoutMirror);
    bare->close();
    settle();

    // Select and deselect all in the plots panel.
    DataView &view = *mirrored;
    program.makeCurrent(&view);
    settle();
    PlottableGroupTable &plots = *view.plottableGroupDisplay()->table();
    MarkerTable &markers = *view.markerDisplay()->table();
    TagTable &tagTable = *view.tagDisplay()->table();
    int plotReports = 0;
    int markerReports = 0;
    int tagReports = 0;
    QObject::connect(view.plot(), &Plot::plottableSelectionChanged, [&] { ++plotReports; });
    QObject::connect(&markers, &MarkerTable::plottableSelectionChanged, [&] { ++markerReports; });
    QObject::connect(&tagTable, &TagTable::tagSelectionChanged, [&] { ++tagReports; });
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
        timer.restart();
        plots.clearSelection();
        deselectMs += double(timer.nsecsElapsed()) / 1e6;
        settle();
    }
    std::printf("dataviewhub.select_all_ms(%d_tags) %.1f\n", tags, selectMs / rounds);
    std::printf("dataviewhub.deselect_all_ms(%d_tags) %.1f\n", tags, deselectMs / rounds);
    std::printf("dataviewhub.plottables_selected_by_select_all %zu\n", selected);
    // Each round is one select-all and one deselect-all: two pushes per place.
    std::printf("dataviewhub.reports_per_select_or_deselect(plot) %.1f\n",
                double(plotReports) / (2 * rounds));
    std::printf("dataviewhub.reports_per_select_or_deselect(markers_table) %.1f\n",
                double(markerReports) / (2 * rounds));
    std::printf("dataviewhub.reports_per_select_or_deselect(tags_table) %.1f\n",
                double(tagReports) / (2 * rounds));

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
