// A project of generated datasets and data views, each data view with 50 plots and 4 line
// markers, made through the real start-up context and main window (offscreen) and saved; then:
//   - open_project_to_complete_frame: the figure the user waits for. The real program of the
//     build is started on the screen of a virtual X server (xvfb-run) with the project file on
//     its command line, as a user opens a project from a file manager, and the frames are read
//     from that screen (bench/screenprogram.h): from the launch, through the loads of the
//     project's data files and the apply, to the frame after which the window (its status
//     strips aside) no longer changes, every plot of the data view in front drawn. Best and
//     median of three launches; launch_to_complete_frame(no_file), the same for the program
//     started without a file, is the start-up's share of it;
//   - in the benchmark's own window, where the time goes: the save time and file size, the time
//     to read the file back into the tree, and the apply of the read project after the project
//     was closed: total, until every plot is drawn, the dataset nodes (their loads), the node
//     loop without them, the time per node kind and the time spent in the event passes between
//     the slices of nodes.
// The real program runs on its own screen: without CURVALO_BENCH_SCREEN set the benchmark runs
// itself again under xvfb-run (Bench::runOnVirtualScreen); its own window stays offscreen.
// The program starts as the user starts it, the watchdog of the update rate on.
//
// Usage: bench_projectfiles [datasets rows tags views [plots]]   default 20 x 100,000 rows x 20
//                                                                tags, 10 data views, 50 plots
//        bench_projectfiles PROJECT.zvp   the in-process apply of a saved project in a fresh
//                                         process (fresh_...) and again after closing it
//                                         (again_...), and nothing else
// With CURVALO_BENCH_KEEP set, the folder of the generated data files and the saved project
// stays after the run and its path is printed (projectfiles.kept), for timelines and profiles
// of the real program opening that project.

#include "app/programallocator.h"
#include "eventloopwait.h"
#include "screenprogram.h"
#include "screenwatch.h"

#include "base/app/widgets/action.h"
#include "common/argv.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

using namespace Zv::Plot;

namespace {

bool writeBenchData(const QString &path, qint64 rows, int tags, int seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block("$DateTime_YMD");
    for (int tag = 0; tag < tags; ++tag)
        block += ",T" + QByteArray::number(tag);
    block += '\n';
    char line[64];
    for (qint64 row = 0; row < rows; ++row) {
        const qint64 ms = row * 10;
        const qint64 s = ms / 1000;
        block.append(line,
                     std::snprintf(line, sizeof line, "2024-05-%02lld %02lld:%02lld:%02lld.%03lld",
                                   6 + s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60,
                                   ms % 1000));
        for (int tag = 0; tag < tags; ++tag)
            block.append(
                    line,
                    std::snprintf(line, sizeof line, ",%lld", (row * (tag + 1) + seed) % 1000));
        block += '\n';
        if (block.size() > (1 << 22)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.write(block) == block.size() && file.flush();
}

QString nodeKind(const ProjectNode &node)
{
    const QString key = node.key();
    // Elements are keyed by kind and identifier ("dataset_3", "plot_0.1.-.1.4"): the kind
    // counts.
    const int underscore = key.indexOf(QLatin1Char('_'));
    return underscore > 0 ? key.left(underscore) : key;
}

// Plots and markers on the plots of a data view.
std::pair<int, int> plotsAndMarkers(DataView &view)
{
    int plots = 0;
    int markers = 0;
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables()) {
            ++plots;
            markers += int(entry.second->markers().size());
        }
    return {plots, markers};
}

std::pair<int, int> plotsAndMarkers(const QList<DataView *> &views)
{
    std::pair<int, int> sum;
    for (DataView *view : views) {
        const auto one = plotsAndMarkers(*view);
        sum.first += one.first;
        sum.second += one.second;
    }
    return sum;
}

// True when every plot of the view holds at least `perPlot` markers and the manager has no line
// left to spread and no default markers still to make: a marker made before then would race the
// defaults and leave some plots with more markers than others.
bool markersSettled(DataView &view, const PlottableMarkerManager &manager, int perPlot)
{
    if (manager.isSpreading() || manager.isDefaultUpdatePending())
        return false;
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables())
            if (int(entry.second->markers().size()) < perPlot)
                return false;
    return true;
}

// Plots `plots` tags of the datasets from `first` on in the view, and gives it four line markers
// on every plot: the first and last sample ones it gets by itself and two more.
bool fillView(MainWindow &window, DataView &view, TagDataSets &sets, int first, int plots, int tags)
{
    if (!window.setDataViewActive(view.id(), true)
        && !Bench::runUntil([&] { return window.currentDataView() == &view; }))
        return false;
    (void)Bench::runUntil([&] { return window.currentDataView() == &view; });
    SourceSelection selection;
    for (int k = 0; k < plots; ++k)
        selection.insert(UniqueSourceID(
                sets.dataSet(Types::DataSetIdxType((first + k / tags) % sets.size())),
                quint32(k % tags)));
    window.plotOnSuitable(selection);
    if (!Bench::runUntil([&] { return plotsAndMarkers(view).first == plots; }, 120000))
        return false;
    auto *markers = qobject_cast<MarkerManager *>(view.plot()->parts().markerManager());
    if (!markers)
        return false;
    using Manager = PlottableMarkerManager;
    Manager &manager = markers->plottableMarkers();
    if (!Bench::runUntil([&] { return markersSettled(view, manager, 2); }, 60000))
        return false;
    int perPlot = 2;
    for (const int mode : {int(Manager::MiddleSample), int(Manager::FirstSample)}) {
        if (!manager.createMarkers({}, Types::MarkerGroupType::Line, mode))
            return false;
        ++perPlot;
        if (!Bench::runUntil([&] { return markersSettled(view, manager, perPlot); }, 60000))
            return false;
    }
    return true;
}

double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}

// The real program started with `arguments`, until the frame after which its window no longer
// changes; ms from the launch, -1 when it showed nothing.
double launchToCompleteFrame(Bench::ScreenProgram &program, const QStringList &arguments)
{
    const qint64 launchedAt = program.start(arguments);
    const std::vector<Bench::ScreenProgram::Frame> frames = program.watchUntilQuiet(3000, 600000);
    const qint64 settled = Bench::ScreenProgram::settledAt(frames);
    const bool shown = settled >= 0 && program.isRunning();
    program.stop();
    return shown ? msBetween(launchedAt, settled) : -1.0;
}

// The project opened by the real program on the screen; false when it showed nothing.
bool openOnScreen(const QString &project, int launches)
{
    Bench::ScreenWatch screen;
    if (!screen.isOpen()) {
        std::printf("projectfiles.error %s\n", qPrintable(screen.error()));
        return false;
    }
    Bench::ScreenProgram program(screen);
    if (!program.prepare()) {
        std::printf("projectfiles.error %s\n", qPrintable(program.error()));
        return false;
    }
    const double noFile = launchToCompleteFrame(program, {});
    std::vector<double> opened;
    for (int i = 0; i < launches; ++i) {
        opened.push_back(launchToCompleteFrame(program, {project}));
        if (opened.back() < 0) {
            std::printf("projectfiles.error the program showed nothing with the project\n");
            return false;
        }
    }
    std::sort(opened.begin(), opened.end());
    std::printf("projectfiles.launch_to_complete_frame(no_file) ms %.0f\n", noFile);
    std::printf("projectfiles.open_project_to_complete_frame best ms %.0f median %.0f\n",
                opened.front(), opened[opened.size() / 2]);
    std::fflush(stdout);
    return noFile >= 0;
}

// Reads the project file into the window's model and applies it, as Open Project does, timing
// where the time goes; the figures' names start with prefix. False when the read or the apply
// failed.
bool timeApply(MainWindow &window, const QString &project, const char *prefix)
{
    ProjectModel &model = window.projectModel();
    ProjectModel::ErrorList errors;
    QElapsedTimer clock;
    clock.start();
    if (!model.loadProject(errors, project, ProjectNodeLoadOptions())) {
        std::printf("projectfiles.error read failed\n");
        return false;
    }
    std::printf("projectfiles.%sread_ms %lld\n", prefix, clock.elapsed());
    model.setProjectFile(project);

    // The apply, node by node: each node's time runs from the moment it becomes current to
    // the moment the next one does (or the end).
    std::map<QString, std::pair<qint64, int>> perKind;
    qint64 loadsNs = 0;
    QElapsedTimer nodeClock;
    QString currentKind;
    QElapsedTimer total;
    bool finished = false;
    total.start();
    nodeClock.start();
    const auto closeNode = [&] {
        if (currentKind.isEmpty())
            return;
        const qint64 ns = nodeClock.nsecsElapsed();
        auto &entry = perKind[currentKind];
        entry.first += ns;
        ++entry.second;
        if (currentKind.startsWith(QLatin1String("dataset")))
            loadsNs += ns;
    };
    if (!window.applyProject(MainWindow::ApplyOpenedProject)) {
        std::printf("projectfiles.error nothing to apply\n");
        return false;
    }
    auto *applier = qobject_cast<ProjectApplier *>(window.runningApplier());
    // The first node became current inside applyProject: its time runs from the start.
    if (applier && applier->currentNode())
        currentKind = nodeKind(*applier->currentNode());
    QObject::connect(applier, &ProjectNodeApplier::currentNodeChanged, [&](ProjectNode &node) {
        closeNode();
        currentKind = nodeKind(node);
        nodeClock.start();
    });
    qint64 passNs = 0;
    int passes = 0;
    QObject::connect(applier, &ProjectNodeApplier::applyFinished, [&, applier](bool) {
        passNs = applier->eventPassNs();
        passes = applier->eventPasses();
        closeNode();
        currentKind.clear();
        finished = true;
    });
    (void)Bench::runUntil([&] { return finished; }, 1800000);
    const qint64 applyMs = total.elapsed();
    std::printf("projectfiles.%sapply_ms %lld\n", prefix, applyMs);
    std::printf("projectfiles.%sapply_loads_ms %.1f\n", prefix, loadsNs / 1e6);
    std::printf("projectfiles.%sapply_node_loop_ms %.1f\n", prefix, applyMs - loadsNs / 1e6);
    for (const auto &[kind, entry] : perKind)
        std::printf("projectfiles.%snode_ms(%s) %.3f per node, %d nodes\n", prefix,
                    qPrintable(kind), entry.first / 1e6 / entry.second, entry.second);
    std::printf("projectfiles.%sevent_pass_ms %.4f per pass, %d passes, %.1f in all\n", prefix,
                passNs / 1e6 / std::max(1, passes), passes, passNs / 1e6);
    // Plots that were covered during the apply, and statistics held during it, are drawn
    // after its end: the time of the last redraw before the plots stay still for 300 ms.
    const auto redrawsNow = [&] {
        quint64 redraws = 0;
        for (DataView *view : window.dataViews())
            redraws += view->plot()->surface()->redrawCount();
        return redraws;
    };
    qint64 lastRedrawMs = total.elapsed();
    for (quint64 seen = redrawsNow();;) {
        (void)Bench::runUntil([&] { return redrawsNow() != seen; }, 300);
        if (redrawsNow() == seen)
            break;
        seen = redrawsNow();
        lastRedrawMs = total.elapsed();
    }
    std::printf("projectfiles.%sapply_until_drawn_ms %lld\n", prefix, lastRedrawMs);
    // Full redraws of the reopened views' plots, up to a moment after the apply.
    Bench::runFor(200);
    const quint64 redraws = redrawsNow();
    std::printf("projectfiles.%sapply_redraws %llu over %lld data views\n", prefix,
                static_cast<unsigned long long>(redraws), qint64(window.dataViews().size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int onScreen = Bench::runOnVirtualScreen(argc, argv);
    if (onScreen >= 0)
        return onScreen;
    // The allocator settings both programs start with.
    Zv::setUpProgramAllocator();
    // The benchmark's own window is offscreen; the real program it starts later inherits the
    // environment and must find the virtual screen instead.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qunsetenv("QT_QPA_PLATFORM");
    // With a project file as its only argument the benchmark applies that project in process
    // in this fresh process, with nothing loaded before (fresh_...), as a program that starts
    // cold applies it, then closes it and applies it again (again_...), as the apply below
    // follows a load and unload of the same files in the same process, and stops.
    const QString given = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool fresh = given.endsWith(QLatin1String(".zvp"));
    const int datasets = fresh ? 0 : argc > 4 ? std::atoi(argv[1]) : 20;
    const qint64 rows = argc > 4 ? std::atoll(argv[2]) : 100000;
    const int tags = argc > 4 ? std::atoi(argv[3]) : 20;
    const int views = argc > 4 ? std::atoi(argv[4]) : 10;
    const int plots = argc > 5 ? std::atoi(argv[5]) : 50;
    QTemporaryDir dir;
    if (!fresh && qEnvironmentVariableIsSet("CURVALO_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("projectfiles.kept %s\n", qPrintable(dir.path()));
    }
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    QStringList files;
    for (int i = 0; i < datasets; ++i) {
        files << dir.filePath(QStringLiteral("data%1.csv").arg(i));
        if (!writeBenchData(files.last(), rows, tags, i)) {
            std::printf("projectfiles.error cannot write %s\n", qPrintable(files.last()));
            return 1;
        }
    }
    if (!fresh)
        std::printf("projectfiles.size %d_datasets_x_%lld_rows_x_%d_tags_%d_views_x_%d_plots\n",
                    datasets, rows, tags, views, plots);
    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    TablePlotParts::install();
    RangeEditDialog::install();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
    TestCommon::Argv arguments({QCoreApplication::applicationFilePath()});
    GUIAppContext context;
    context.init(arguments.argc(), arguments.argv());
    if (!context.isInitialized())
        return 1;
    int result = 0;
    const QString project = fresh ? QFileInfo(given).absoluteFilePath()
                                  : dir.filePath(QStringLiteral("bench.zvp"));
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setInstanceCounter([] { return quint64(1); });
        window->setPromptHandler([](const MessagePrompt &prompt) {
            std::printf("projectfiles.box %s\n", qPrintable(prompt.title + ": " + prompt.text));
            return int(QMessageBox::Ok);
        });
        window->setProjectFileChooser(
                [&project](const QString &, bool, const QString &) { return project; });
        window->resize(1400, 900);
        window->show();
        (void)Bench::runUntil([&] { return window->isInitialized() && !window->runningApplier(); });
        if (fresh) {
            // Then closed and applied again in the same process, as the apply below is timed.
            bool applied = timeApply(*window, project, "fresh_");
            if (applied) {
                window->closeProject(false);
                (void)Bench::runUntil([&] { return window->dataViews().isEmpty(); });
                applied = timeApply(*window, project, "again_");
            }
            window.reset();
            context.deinit(0);
            return applied ? 0 : 1;
        }
        System &system = *context.system();
        for (const QString &file : files)
            system.queueFile(file);
        (void)Bench::runUntil(
                [&] {
                    return !system.isBusyProcessing()
                            && system.tagStorage()->dataSets().size() == datasets;
                },
                1200000);
        while (window->dataViews().size() < views) {
            window->findAction(5200)->trigger();
            Bench::runFor(10);
        }
        int first = 0;
        for (DataView *view : window->dataViews()) {
            if (!fillView(*window, *view, system.tagStorage()->dataSets(), first++, plots, tags)) {
                std::printf("projectfiles.error cannot plot in data view %u\n", view->id());
                return 1;
            }
        }
        const auto content = plotsAndMarkers(window->dataViews());
        std::printf("projectfiles.content %d plots, %d markers\n", content.first, content.second);
        QElapsedTimer clock;
        clock.start();
        if (!window->saveProject(true)) {
            std::printf("projectfiles.error save failed\n");
            return 1;
        }
        std::printf("projectfiles.save_ms %lld\n", clock.elapsed());
        std::printf("projectfiles.file_kb %.1f\n", QFileInfo(project).size() / 1024.0);
        window->closeProject(false);
        (void)Bench::runUntil([&] { return window->dataViews().isEmpty(); });

        if (!timeApply(*window, project, ""))
            return 1;
        const auto restored = plotsAndMarkers(window->dataViews());
        if (window->dataViews().size() != views
            || system.tagStorage()->dataSets().size() != datasets || restored != content) {
            std::printf("projectfiles.error restored %lld views, %d datasets, %d plots, %d "
                        "markers\n",
                        qint64(window->dataViews().size()), system.tagStorage()->dataSets().size(),
                        restored.first, restored.second);
            result = 1;
        }
    }
    context.deinit(0);
    if (result == 0 && !openOnScreen(project, 3))
        result = 1;
    return result;
}
