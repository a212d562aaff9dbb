// The data view's selection hub, status strip and project mirror with 2,000 plotted tags of
// 5,000 rows each in the real main window, on a real X server: without a display (and without
// QT_QPA_PLATFORM) the program runs itself again under xvfb-run. A figure "until_frame" ends
// when the picture that shows the result is on the screen: the first flush of the window's
// backing store after the chart drew the result and painted it, confirmed by a round trip to
// the X server (the server answers after it has put every picture sent before).
//   - plotting the tags in one request until the frame shows every plot with all its samples,
//     and until every panel has settled (the markers table has a row for every plot and the
//     rows in view show their widgets, and the GUI thread has done no work for 300 ms); closing
//     that view until it is gone and the GUI thread is quiet again;
//   - what the project elements cost (every axis, group, source and plot gets an element in the
//     data view's project node): paired runs, one view with its project node and one whose node
//     was taken out of the project, plotting the same tags, in alternating order; the figure is
//     the median of the pairs' differences;
//   - Ctrl+A in the plots panel until the frame shows every plot selected, with all the plots
//     and in another view with a tenth of them; one wheel step over the plot until the frame
//     shows the new range (steps in and out by turns);
//   - how often a surface reported its update rate below the minimum, and how often it switched
//     the "Maximize Update Rate" mode on (each switch shows the user its box);
//   - ms per select-all and per deselect-all in the plots panel (the calls alone), and until the
//     GUI is quiet after a select-all; per push, how often each place the hub pushes into changed
//     its selection (the markers and tags tables apply a setter call in one change of their
//     selection model, so this counts the setter calls that changed something) and how often
//     the plot, those tables and the data view reported a change: the hub pushes one whole
//     selection per place, never one per curve;
//   - µs per status strip update while the mouse sweeps over 100 graphs (a new point on another
//     graph every time), and per repeated identical report.
// Usage: bench_dataviewhub [tags] [rows] [pairs]
//
// With "unload" first, only this: a dataset of each number of tags (1,000 and 2,000 unless
// given) of `rows` rows, every tag auto-plotted in a view of its own, is unloaded as the Unload
// Dataset command does once answered; ms until the frame shows the empty view, until the GUI
// thread is quiet again, and the longest stall of the GUI thread meanwhile (median of `rounds`).
// Usage: bench_dataviewhub unload [rows] [rounds] [tags...]

#include "app/programallocator.h"
#include "benchreport.h"
#include "busyapplication.h"
#include "eventloopwait.h"
#include "stallmeter.h"

#include "../tests/plot/actions/actionfixture.h"

#include "qcustomplot.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablefeed.h"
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
#include <QCursor>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Zv::Plot;

namespace {

// Runs the program again under xvfb-run when there is no display to show it on; returns only
// when it did not (then the program goes on where it is).
void runOnAnXServer(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || qEnvironmentVariableIsSet("CURVALO_BENCH_XVFB"))
        return;
    qputenv("CURVALO_BENCH_XVFB", "1");
    std::vector<char *> arguments{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                  const_cast<char *>("-s"),
                                  const_cast<char *>("-screen 0 1920x1200x24")};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execvp("xvfb-run", arguments.data());
    std::perror("bench_dataviewhub: xvfb-run");
}

// The benchmark's application: times the GUI thread's deliveries (BusyApplication) and watches
// the frames of one drawing surface. After each redraw of the chart it asks whether the chart
// now draws the result waited for; the frame is the end of the first delivery in which the
// surface was painted after that, once the window's flushed picture has reached the X server.
class FrameApplication : public Bench::BusyApplication
{
public:
    using BusyApplication::BusyApplication;

    void watch(FPSPlot *surface, std::function<bool()> drawsResult)
    {
        forget();
        m_surface = surface;
        m_drawsResult = std::move(drawsResult);
        m_redraws = QObject::connect(surface, &QCustomPlot::afterReplot, [this] {
            if (m_frameMs < 0 && m_drawsResult())
                m_resultDrawn = true;
        });
    }
    void forget()
    {
        QObject::disconnect(m_redraws);
        m_surface = nullptr;
        m_resultDrawn = false;
        m_resultPainted = false;
        m_frameMs = -1;
    }
    // When the frame came, in ms of the application's clock; -1 before.
    double frameMs() const { return m_frameMs; }
    // The GUI thread's CPU time so far, in ms; when the last frame came, in the same clock.
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    double frameCpuMs() const { return m_frameCpuMs; }

    // Waits for the frame (at most timeoutMs); ms from start to it, or -1.
    double untilFrame(double start, int timeoutMs)
    {
        const bool shown = Bench::runUntil([this] { return m_frameMs >= 0; }, timeoutMs);
        const double ms = shown ? m_frameMs - start : -1.0;
        forget();
        return ms;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && receiver == m_surface && m_resultDrawn)
            m_resultPainted = true;
        ++m_depth;
        const bool result = BusyApplication::notify(receiver, event);
        if (--m_depth == 0 && m_resultPainted && m_frameMs < 0) {
            // The window's picture was flushed at the end of this delivery.
            roundTrip();
            m_frameMs = nowMs();
            m_frameCpuMs = threadCpuMs();
        }
        return result;
    }

private:
    static void roundTrip()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *connection = native ? static_cast<xcb_connection_t *>(
                                            native->nativeResourceForIntegration("connection"))
                                  : nullptr;
        if (connection)
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                                nullptr));
    }

    FPSPlot *m_surface = nullptr;
    std::function<bool()> m_drawsResult;
    QMetaObject::Connection m_redraws;
    bool m_resultDrawn = false;
    bool m_resultPainted = false;
    double m_frameMs = -1;
    double m_frameCpuMs = -1;
    int m_depth = 0;
};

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

// Whether the plot holds a plot of every tag with all its samples fed to the chart.
bool everyPlotComplete(const Plot &plot, int tags, quint32 rows)
{
    int plots = 0;
    for (const auto &[group, ids] : plot.allPlottables()) {
        for (const Types::PlottableID &id : ids) {
            const Plottable *plottable = plot.findPlottable(group, id);
            if (!plottable || plottable->feed().fedCount() < rows)
                return false;
            ++plots;
        }
    }
    return plots == tags;
}

struct PlotTimes
{
    double frame = -1;   // until the frame that shows every plot complete
    double settled = -1; // until the panels settled
};

// Plots every tag in one request and waits for the frame that shows them and until the panels
// have settled; ms from the request, -1 for what did not come.
PlotTimes plotUntilSettled(FrameApplication &application, DataView &view, TagDataSet *data,
                           int tags, quint32 rows)
{
    SourceSelection sources;
    for (int tag = 0; tag < tags; ++tag)
        sources.insert(UniqueSourceID(data, quint32(tag)));
    Plot::ErrorList errors;
    Plot &plot = *view.plot();
    application.watch(plot.surface(), [&] { return everyPlotComplete(plot, tags, rows); });
    application.resetWatch();
    const double start = application.nowMs();
    plot.plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
    // The panels follow the plot on later turns of the event loop.
    const MarkerTable &markers = *view.markerDisplay()->table();
    const double settled = Bench::runUntilSettled(
            application,
            [&] {
                if (application.frameMs() < 0)
                    return false;
                const QAbstractItemModel *model = markers.model();
                if (!model || model->rowCount() < tags)
                    return false;
                const int bottom = markers.rowAt(markers.viewport()->height() - 1);
                const int last = bottom < 0 ? tags - 1 : bottom;
                return markers.indexWidget(model->index(0, 0))
                        && markers.indexWidget(model->index(last, 0));
            },
            300, 30 * 60 * 1000);
    PlotTimes times;
    times.frame = application.frameMs() < 0 ? -1.0 : application.frameMs() - start;
    times.settled = settled < 0 ? -1.0 : std::max(settled, application.frameMs()) - start;
    application.forget();
    return times;
}

// Runs the event loop until the GUI thread has done no work for 200 ms.
void quieten(FrameApplication &application)
{
    Bench::runUntilSettled(application, [] { return true; }, 200, 60000);
}

// Plots the chart draws as selected.
int selectedCharts(FPSPlot &surface)
{
    int selected = 0;
    for (int i = 0; i < surface.plottableCount(); ++i)
        selected += surface.plottable(i)->selected() ? 1 : 0;
    return selected;
}

// Ctrl+A in the plots panel, with the mouse over it; ms until the frame shows all `plots`
// selected, or -1. The selection is cleared again afterwards.
double selectAllUntilFrame(FrameApplication &application, DataView &view, int plots)
{
    PlottableGroupTable &table = *view.plottableGroupDisplay()->table();
    FPSPlot &surface = *view.plot()->surface();
    table.clearSelection();
    // Over the plot, the keys would go to the plot.
    QCursor::setPos(table.mapToGlobal(table.rect().center()));
    Bench::runUntil([&] { return !surface.underMouse(); });
    table.setFocus();
    quieten(application);
    application.watch(&surface, [&] { return selectedCharts(surface) == plots; });
    const double start = application.nowMs();
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    const double ms = application.untilFrame(start, 60000);
    table.clearSelection();
    quieten(application);
    return ms;
}

std::vector<QCPRange> axisRanges(FPSPlot &surface)
{
    std::vector<QCPRange> ranges;
    for (const QCPAxis *axis : surface.axisRect()->axes())
        ranges.push_back(axis->range());
    return ranges;
}

// One wheel step (in for 1, out for -1) over the middle of the plot, with the mouse there; ms
// until the frame shows the new range, or -1; `cpuMs` gets the GUI thread's CPU time meanwhile.
// The pointer rests where the first step put it, as the user's hand does between steps (the
// middle moves as the axes' labels change their widths), and each step is sent where the plot
// last saw the pointer, as the server sends the user's.
double wheelUntilFrame(FrameApplication &application, DataView &view, int direction, double &cpuMs)
{
    FPSPlot &surface = *view.plot()->surface();
    const MousePos &seen = surface.mousePos();
    if (!seen.valid || !surface.axisRect()->rect().contains(seen.x, seen.y))
        QCursor::setPos(surface.mapToGlobal(surface.axisRect()->rect().center()));
    Bench::runUntil([&] { return surface.underMouse() && surface.mousePos().valid; });
    quieten(application);
    const QPoint at(surface.mousePos().x, surface.mousePos().y);
    const QPoint global = surface.mapToGlobal(at);
    const std::vector<QCPRange> before = axisRanges(surface);
    application.watch(&surface, [&] { return axisRanges(surface) != before; });
    const double start = application.nowMs();
    const double cpuStart = FrameApplication::threadCpuMs();
    QWheelEvent wheel(QPointF(at), QPointF(global), QPoint(), QPoint(0, 120 * direction),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&surface, &wheel);
    const double ms = application.untilFrame(start, 60000);
    cpuMs = ms < 0 ? -1.0 : application.frameCpuMs() - cpuStart;
    return ms;
}

// Closes a view; ms until it is gone and the GUI thread is quiet, or -1.
double closeUntilSettled(FrameApplication &application, DataView *view)
{
    QPointer<DataView> closing(view);
    application.resetWatch();
    const double start = application.nowMs();
    view->close();
    const double settled = Bench::runUntilSettled(
            application, [&] { return closing.isNull(); }, 300, 30 * 60 * 1000);
    return settled < 0 ? -1.0 : settled - start;
}

// The median; -1 when some value is -1 (what was waited for did not come).
double median(std::vector<double> values)
{
    if (values.empty() || *std::min_element(values.begin(), values.end()) < 0)
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// On a display the first start tells in a box that it writes a settings file, and waits: answers
// it and starts the main window; null when it did not start.
std::unique_ptr<ProgramFixture> startProgram()
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    answer.start(50);
    auto program = std::make_unique<ProgramFixture>();
    answer.stop();
    if (!program->started)
        return nullptr;
    program->window->resize(1600, 1000);
    return program;
}

struct UnloadTimes
{
    double frame = -1; // until the frame that shows the empty view
    double settled = -1; // until the GUI thread is quiet again
    double stall = -1; // the longest stall of the GUI thread meanwhile
};

// Loads a dataset of `tags` tags, auto-plots them all in a new view that fills the window, waits
// until the panels settled, and unloads the dataset; the times of the unload, -1 for what did
// not come.
UnloadTimes unloadOnce(FrameApplication &application, const Bench::Report &report,
                       ProgramFixture &program, unsigned viewId, int tags, int rows)
{
    UnloadTimes times;
    MainWindow &window = *program.window;
    DataView *view = program.addDataView(viewId);
    if (!Bench::runUntil([&] { return !view->isInitialising(); }))
        return times;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(view->parentWidget()))
        frame->showMaximized();
    TagDataSet *data = fillStore(window.system(), tags, rows);
    TagDataSets &sets = window.system().tagStorage()->dataSets();
    AutoPlotRequest request;
    for (int tag = 0; tag < tags; ++tag)
        request[Types::DataSetIdxType(data->index())].insert(Types::TagIdxType(tag));
    Plot &plot = *view->plot();
    // Whether every plot is complete is asked after each redraw only: asked at every turn of
    // the wait, it would keep the GUI thread busy itself with thousands of plots.
    application.watch(plot.surface(), [&] { return everyPlotComplete(plot, tags, quint32(rows)); });
    window.plotTagsNow(request);
    const MarkerTable &markers = *view->markerDisplay()->table();
    const bool plotted
            = Bench::runUntilSettled(
                      application,
                      [&] {
                          const QAbstractItemModel *model = markers.model();
                          return application.frameMs() >= 0 && model && model->rowCount() >= tags;
                      },
                      300, 30 * 60 * 1000)
            >= 0;
    application.forget();
    if (!plotted)
        return times;

    // Marks the start for a profiler attached to the process.
    report.note(QStringLiteral("unloading %1 plots").arg(tags));
    FPSPlot &surface = *plot.surface();
    application.watch(&surface, [&] { return surface.plottableCount() == 0; });
    application.resetWatch();
    Bench::StallMeter meter;
    meter.start();
    const double start = application.nowMs();
    // As the command does once the user answered its question: from a turn of the event loop.
    QTimer::singleShot(0, &window, [&sets, index = data->index()] {
        sets.removeDataSets({Types::DataSetIdxType(index)});
    });
    const double settled = Bench::runUntilSettled(
            application, [&] { return application.frameMs() >= 0; }, 300, 30 * 60 * 1000);
    meter.stop();
    if (settled >= 0) {
        times.frame = application.frameMs() - start;
        times.settled = std::max(settled, application.frameMs()) - start;
        times.stall = meter.longestStallMs();
    }
    application.forget();
    closeUntilSettled(application, view);
    return times;
}

int unloadFigures(FrameApplication &application, const Bench::Report &report, int argc, char **argv)
{
    const int rows = argc > 2 ? std::max(2, atoi(argv[2])) : 2000;
    const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    std::vector<int> tagCounts;
    for (int i = 4; i < argc; ++i)
        tagCounts.push_back(std::max(1, atoi(argv[i])));
    if (tagCounts.empty())
        tagCounts = {1000, 2000};
    report.note(QStringLiteral("platform %1, unload of auto-plotted tags of %2 rows")
                        .arg(QGuiApplication::platformName())
                        .arg(rows));
    const std::unique_ptr<ProgramFixture> program = startProgram();
    if (!program) {
        report.note(QStringLiteral("error: main window did not start"));
        return 1;
    }
    unsigned nextId = 1;
    for (const int tags : tagCounts) {
        std::vector<double> frameMs;
        std::vector<double> settledMs;
        std::vector<double> stallMs;
        for (int round = 0; round < rounds; ++round) {
            const UnloadTimes times
                    = unloadOnce(application, report, *program, nextId++, tags, rows);
            if (times.settled < 0)
                report.note(
                        QStringLiteral("error: the unload of %1 plots did not settle").arg(tags));
            frameMs.push_back(times.frame);
            settledMs.push_back(times.settled);
            stallMs.push_back(times.stall);
        }
        const QString size = QStringLiteral("(%1_plots,%2_rows)").arg(tags).arg(rows);
        report.figure(QStringLiteral("unload_dataset_until_frame") + size, median(frameMs), "ms");
        report.figure(QStringLiteral("unload_dataset_until_settled") + size, median(settledMs),
                      "ms");
        report.figure(QStringLiteral("unload_dataset_longest_stall") + size, median(stallMs), "ms");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    runOnAnXServer(argc, argv);
    // The allocator settings both programs start with.
    Zv::setUpProgramAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Without a window manager the server refuses the focus of a window not yet mapped, which
    // the platform logs as an error: a line the figures of scripts/bench would take for one.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.warning=false"));
    FrameApplication application(argc, argv);
    const Bench::Report report("dataviewhub");
    TablePlotParts::install();
    if (argc > 1 && qstrcmp(argv[1], "unload") == 0)
        return unloadFigures(application, report, argc, argv);
    const int tags = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int rows = argc > 2 ? std::max(2, atoi(argv[2])) : 5000;
    const int pairs = argc > 3 ? std::max(1, atoi(argv[3])) : 2;
    const int fewTags = std::max(1, tags / 10);
    const auto named = [tags](const char *figure, const char *condition = nullptr) {
        return condition ? QStringLiteral("%1(%2_tags,%3)").arg(QLatin1String(figure)).arg(tags).arg(QLatin1String(condition))
                         : QStringLiteral("%1(%2_tags)").arg(QLatin1String(figure)).arg(tags);
    };
    report.note(QStringLiteral("platform %1, %2 tags of %3 rows")
                        .arg(QGuiApplication::platformName())
                        .arg(tags)
                        .arg(rows));

    const std::unique_ptr<ProgramFixture> started = startProgram();
    if (!started) {
        report.note(QStringLiteral("error: main window did not start"));
        return 1;
    }
    ProgramFixture &program = *started;
    TagDataSet *data = fillStore(program.window->system(), tags, rows);

    // Every surface's reports of a rate below the minimum, and its switches to the "Maximize
    // Update Rate" mode.
    int tooLowReports = 0;
    int maximizeSwitches = 0;
    const auto addView = [&](unsigned id) {
        DataView *view = program.addDataView(id);
        if (!Bench::runUntil([&] { return !view->isInitialising(); }))
            return static_cast<DataView *>(nullptr);
        // As a user works with many plots: the view fills the main window.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(view->parentWidget()))
            frame->showMaximized();
        FPSPlot *surface = view->plot()->surface();
        QObject::connect(surface, &FPSPlot::fpsTooLowChanged, [&](bool tooLow) {
            tooLowReports += tooLow ? 1 : 0;
        });
        QObject::connect(surface, &FPSPlot::maximizeUpdateRateModeEnabledChanged,
                         [&](const FPSInfo &info) { maximizeSwitches += info.maximizeMode ? 1 : 0; });
        return view;
    };

    // Paired runs with and without the project elements, in alternating order.
    unsigned nextId = 1;
    std::vector<double> withMs;
    std::vector<double> withoutMs;
    std::vector<double> differences;
    std::vector<double> frameMs;
    std::vector<double> closeMs;
    for (int pair = 0; pair < pairs; ++pair) {
        double pairMs[2] = {-1, -1};
        for (int k = 0; k < 2; ++k) {
            const bool mirrored = (pair + k) % 2 == 0;
            const unsigned id = nextId++;
            DataView *view = addView(id);
            if (!view) {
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
            const PlotTimes times = plotUntilSettled(application, *view, data, tags, quint32(rows));
            if (times.settled < 0)
                report.note(QStringLiteral("error: the panels did not settle"));
            pairMs[mirrored ? 0 : 1] = times.settled;
            (mirrored ? withMs : withoutMs).push_back(times.settled);
            if (mirrored)
                frameMs.push_back(times.frame);
            const double closed = closeUntilSettled(application, view);
            if (mirrored)
                closeMs.push_back(closed);
        }
        differences.push_back(pairMs[0] - pairMs[1]);
    }
    const QString sizeName = QStringLiteral("(%1_tags,%2_rows)").arg(tags).arg(rows);
    report.figure(QStringLiteral("plot_until_frame") + sizeName, median(frameMs), "ms");
    report.figure(named("plot_until_settled", "with_project_elements"), median(withMs), "ms");
    report.figure(named("plot_until_settled", "without_project_elements"), median(withoutMs), "ms");
    report.figure(named("project_elements"), median(differences), "ms");
    report.figure(named("close_view_until_settled"), median(closeMs), "ms");

    // Ctrl+A with a tenth of the plots.
    DataView *few = addView(nextId++);
    if (!few) {
        report.note(QStringLiteral("error: the view of a tenth of the tags did not start"));
        return 1;
    }
    if (plotUntilSettled(application, *few, data, fewTags, quint32(rows)).settled < 0) {
        report.note(QStringLiteral("error: the view of a tenth of the tags did not plot"));
        return 1;
    }
    const int rounds = 5;
    std::vector<double> fewSelectMs;
    for (int round = 0; round < rounds; ++round)
        fewSelectMs.push_back(selectAllUntilFrame(application, *few, fewTags));
    report.figure(QStringLiteral("ctrl_a_in_plots_panel_until_frame(%1_plots)").arg(fewTags),
                  median(fewSelectMs), "ms");
    closeUntilSettled(application, few);

    DataView *mirrored = addView(nextId++);
    if (!mirrored || plotUntilSettled(application, *mirrored, data, tags, quint32(rows)).settled < 0) {
        report.note(QStringLiteral("error: the last view did not plot"));
        return 1;
    }
    DataView &view = *mirrored;
    program.makeCurrent(&view);
    std::vector<double> selectFrameMs;
    for (int round = 0; round < rounds; ++round)
        selectFrameMs.push_back(selectAllUntilFrame(application, view, tags));
    report.figure(QStringLiteral("ctrl_a_in_plots_panel_until_frame(%1_plots)").arg(tags),
                  median(selectFrameMs), "ms");
    std::vector<double> wheelMs;
    std::vector<double> wheelCpuMs;
    for (int step = 0; step < 10; ++step) {
        double cpuMs = -1;
        wheelMs.push_back(wheelUntilFrame(application, view, step % 2 ? -1 : 1, cpuMs));
        wheelCpuMs.push_back(cpuMs);
    }
    report.figure(QStringLiteral("wheel_step_until_frame(%1_plots)").arg(tags), median(wheelMs),
                  "ms");
    report.figure(QStringLiteral("wheel_step_gui_thread_cpu_until_frame(%1_plots)").arg(tags),
                  median(wheelCpuMs), "ms");
    report.figure(QStringLiteral("wheel_step_until_frame_slowest(%1_plots)").arg(tags),
                  *std::max_element(wheelMs.begin(), wheelMs.end()), "ms");

    // Select and deselect all in the plots panel, the calls alone.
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
    // Throughout the run, with every view's plot surface.
    report.figure(QStringLiteral("update_rate_too_low_reports"), tooLowReports, "count", 0);
    report.figure(QStringLiteral("maximize_update_rate_mode_switches"), maximizeSwitches,
                  "count", 0);
    return 0;
}
