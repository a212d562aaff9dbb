// Figures of the commands that free or remove much at once, run as the user runs them (the GUI
// program built as its main builds it, offscreen, boxes answered Yes):
// - "&Unload Dataset" on a loaded dataset of R rows x 20 tags: seconds from the command to the
//   dataset being gone, and resident memory before the load, after the load and after the
//   unload (what was given back), and after the unload once the allocator has returned the
//   free memory it keeps for reuse;
// - Del in the plot with 1000 markers selected, and with 100 plots selected: milliseconds of the
//   one command and the number of full redraws of the plot it caused.
//
//   bench_panelcommands [rows, default 10000000]

#include <qcustomplot.h>

#include "eventloopwait.h"

#include "common/temporaryprogramfolder.h"

#include "app/programallocator.h"
#include "base/app/widgets/action.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <memory>
#include <string>

using namespace Zv::Plot;

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// $AbsoluteMs and `tags` integer tags, `rows` rows 10 ms apart.
bool writeFile(const QString &path, long rows, int tags)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string block = "$AbsoluteMs";
    for (int t = 0; t < tags; ++t)
        block += ",T" + std::to_string(t);
    block += '\n';
    char number[32];
    for (long row = 0; row < rows; ++row) {
        block += std::to_string(1600000000000LL + row * 10);
        for (int t = 0; t < tags; ++t) {
            const int n = std::snprintf(number, sizeof number, ",%ld", (row * 7 + t) % 1000);
            block.append(number, size_t(n));
        }
        block += '\n';
        if (block.size() > (1u << 22)) {
            if (file.write(block.data(), qint64(block.size())) != qint64(block.size()))
                return false;
            block.clear();
        }
    }
    return file.write(block.data(), qint64(block.size())) == qint64(block.size());
}

// One program session on a file; `autoPlot` tags plotted.
class Session
{
public:
    Session(const QString &file, int autoPlot)
    {
        QStringList arguments{m_folder.dir.filePath(QStringLiteral("Curvalo"))};
        if (autoPlot > 0)
            arguments << QStringLiteral("--auto-plot-first-tags=%1").arg(autoPlot);
        arguments << file;
        m_argv = std::make_unique<TestCommon::Argv>(arguments);
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_argv->argc(), m_argv->argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        window->setPromptHandler([](const MessagePrompt &) { return int(QMessageBox::Yes); });
        window->resize(1400, 900);
        window->show();
        ok = QTest::qWaitForWindowExposed(window.get());
    }
    ~Session()
    {
        window.reset();
        m_context.deinit(0);
    }

    DataView *view() const
    {
        const QList<DataView *> views = window->dataViews();
        return views.size() == 1 ? views.front() : nullptr;
    }

    int plots() const
    {
        int count = 0;
        if (DataView *v = view(); v && v->plot())
            for (const auto &group : v->plot()->uniquePlots())
                count += int(group.second.size());
        return count;
    }

    bool loaded(int timeoutMs)
    {
        return Bench::runUntil(
                [this] {
                    return view() && !window->system().isBusyProcessing()
                            && window->system().tagStorage()->dataSets().size() == 1;
                },
                timeoutMs);
    }

    bool ok = false;
    std::unique_ptr<MainWindow> window;

private:
    TestCommon::TemporaryProgramFolder m_folder;
    std::unique_ptr<TestCommon::Argv> m_argv;
    GUIAppContext m_context;
};

// Lets pending work (deferred removals, throttled redraws) run for the given time.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

// Del with more than one kind of thing selected asks which to delete; a figure taken then
// would not be the one wanted, so such a box is closed and reported.
void refuseChoiceBoxes()
{
    QTimer::singleShot(2000, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            std::printf("panelcommands: Del asked what to delete; the box was closed\n");
            box->close();
        }
    });
}

void unload(const QString &folder, long rows)
{
    const QString path = folder + QStringLiteral("/unload.csv");
    if (!writeFile(path, rows, 20)) {
        std::printf("panelcommands.unload: could not write the file\n");
        return;
    }
    const long before = residentKb();
    Session session(path, 0);
    if (!session.ok || !session.loaded(30 * 60 * 1000)) {
        std::printf("panelcommands.unload: the file did not load\n");
        return;
    }
    settle(500);
    const long loaded = residentKb();
    DataView *view = session.view();
    view->setDatasetSelection({0});
    QElapsedTimer timer;
    timer.start();
    session.window->findAction(5277)->trigger();
    const bool gone = Bench::runUntil(
            [&] { return session.window->system().tagStorage()->dataSets().size() == 0; }, 60000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    settle(500);
    const long after = residentKb();
    // What of the rest is free memory the allocator keeps for reuse, not memory in use.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const long trimmed = residentKb();
    QFile::remove(path);
    std::printf("panelcommands.unload_rows %ld x 20 tags\n", rows);
    std::printf("panelcommands.unload_s %.3f%s\n", seconds, gone ? "" : " (not gone)");
    std::printf("panelcommands.unload_rss_before_load_mb %.0f\n", before / 1024.0);
    std::printf("panelcommands.unload_rss_loaded_mb %.0f\n", loaded / 1024.0);
    std::printf("panelcommands.unload_rss_after_mb %.0f\n", after / 1024.0);
    std::printf("panelcommands.unload_rss_given_back_mb %.0f\n", (loaded - after) / 1024.0);
    std::printf("panelcommands.unload_rss_after_trim_mb %.0f\n", trimmed / 1024.0);
}

void deleteMarkers(const QString &folder)
{
    const QString path = folder + QStringLiteral("/markers.csv");
    writeFile(path, 20000, 2);
    Session session(path, 1);
    if (!session.ok || !session.loaded(60000)
        || !Bench::runUntil([&] { return session.plots() == 1; }, 60000)) {
        std::printf("panelcommands.del_markers: no plot\n");
        return;
    }
    DataView *view = session.view();
    Plot *plot = view->plot();
    auto *markers = qobject_cast<MarkerManager *>(plot->parts().markerManager());
    const PlottableSelection plots = plot->uniquePlots();
    const UniquePlottableID id(plots.begin()->first, *plots.begin()->second.begin());
    Plottable *plottable = plot->findPlottable(id.group, id.plottable);
    Bench::runUntil([&] { return plottable->findMarker(0) && plottable->findMarker(1); }, 10000);
    while (plottable->markers().size() < 1002)
        markers->plottableMarkers().createMarkers(plots, Types::MarkerGroupType::Line,
                                                  PlottableMarkerManager::MiddleSample);
    MarkerSelection selected;
    for (const auto &entry : plottable->markers())
        if (entry.first > 1)
            selected.insert(UniqueMarkerID{id, entry.first});
    settle(500);
    // Markers alone: with anything else selected Del would ask what to delete.
    view->setPlottableSelection({});
    view->setAxisSelection({});
    view->setConnectedMarkerSelection({});
    view->setMarkerSelection(selected);
    view->focusView(Types::DataViewViewId::View);
    if (!Bench::runUntil([&] { return view->isViewFocused(Types::DataViewViewId::View); }, 30000))
        std::printf("panelcommands: the plot did not take the focus, which Del acts on\n");
    // The redraw of the selection itself is not the command's.
    settle(500);
    const quint64 redraws = plot->surface()->redrawCount();
    refuseChoiceBoxes();
    QElapsedTimer timer;
    timer.start();
    session.window->findAction(5344)->trigger();
    const double ms = timer.nsecsElapsed() / 1e6;
    settle(1000);
    std::printf("panelcommands.del_1000_markers_ms %.1f (left %d)\n", ms,
                int(plottable->markers().size()));
    std::printf("panelcommands.del_1000_markers_redraws %llu\n",
                static_cast<unsigned long long>(plot->surface()->redrawCount() - redraws));
    QFile::remove(path);
}

void deletePlots(const QString &folder)
{
    const QString path = folder + QStringLiteral("/plots.csv");
    writeFile(path, 2000, 100);
    Session session(path, 100);
    if (!session.ok || !session.loaded(60000)
        || !Bench::runUntil([&] { return session.plots() == 100; }, 120000)) {
        std::printf("panelcommands.del_plots: %d plots\n", session.plots());
        return;
    }
    settle(1000);
    DataView *view = session.view();
    Plot *plot = view->plot();
    view->setMarkerSelection({});
    view->setAxisSelection({});
    view->setPlottableSelection(plot->uniquePlots());
    view->focusView(Types::DataViewViewId::View);
    if (!Bench::runUntil([&] { return view->isViewFocused(Types::DataViewViewId::View); }, 30000))
        std::printf("panelcommands: the plot did not take the focus, which Del acts on\n");
    // The redraw of the selection itself is not the command's.
    settle(500);
    const quint64 redraws = plot->surface()->redrawCount();
    refuseChoiceBoxes();
    QElapsedTimer timer;
    timer.start();
    session.window->findAction(5344)->trigger();
    const double ms = timer.nsecsElapsed() / 1e6;
    settle(1000);
    std::printf("panelcommands.del_100_plots_ms %.1f (left %d)\n", ms, session.plots());
    std::printf("panelcommands.del_100_plots_redraws %llu\n",
                static_cast<unsigned long long>(plot->surface()->redrawCount() - redraws));
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Zv::setUpProgramAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    long rows = 10000000;
    if (argc > 1 && std::atol(argv[1]) > 0)
        rows = std::atol(argv[1]);
    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    TablePlotParts::install();
    RangeEditDialog::install();
    QTemporaryDir dir;
    deleteMarkers(dir.path());
    deletePlots(dir.path());
    unload(dir.path(), rows);
    return 0;
}
