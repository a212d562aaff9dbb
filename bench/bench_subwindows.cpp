// The tag error view and the graphical self-test runner, through the real start-up context and
// main window (offscreen):
// - 100,000 errors from one data file (one bad value per line), both error limits at their
//   maximum, a tag error view open: the longest stall of the event loop while the errors arrive,
//   and the column adjustments and scrolls per second the view made meanwhile;
// - "All Fast Tests" as the console user and the GUI user run them: the `CurvaloCmd` process
//   with its self-test option on the same tests ("CurvaloCmd -c -t fast", the wall time of the
//   process from its start to its exit, start-up and shut-down included), against the "Self
//   Test" menu's run in the main window (from the menu command to the dialog painting its
//   result), in alternating rounds: the medians and their ratio (GUI to console; above 1 the
//   menu's run is the slower), and for reference the console process's start-up alone
//   ("--version"). The main window is offscreen: the dialog's result is a line of text and a
//   bar, whose way to an X server's screen adds well under a millisecond to runs of seconds;
// - Abort during the exhaustive test: the time from the click to the dialog showing the end.
//
// Usage: bench_subwindows [errors]   (CurvaloCmd is looked up beside this program)

#include "eventloopwait.h"
#include "stallmeter.h"

#include "app/programallocator.h"
#include "base/app/widgets/actionopenmdisubwindow.h"
#include "common/argv.h"
#include "plot/actions/unittestgraphicalui.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagerrormodel.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/dialogs/unittestdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/markers/plotmarkerparts.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr int waitLimitMs = 600000;

bool writeErrorFile(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block("$DateTime_YMD,T0,T1\n");
    char line[96];
    for (int row = 0; row < lines; ++row) {
        const int ms = row * 10;
        const int s = ms / 1000;
        // T0 is no number: one error per line.
        block.append(line, std::snprintf(line, sizeof line,
                                         "2024-05-%02d %02d:%02d:%02d.%03d,bad%d,%d\n",
                                         6 + s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60,
                                         ms % 1000, row % 10, row % 100));
    }
    return file.write(block) == block.size() && file.flush();
}

qint64 timedRun(const QString &program, const QStringList &arguments, const QString &folder,
                int &exitCode)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(waitLimitMs))
        return -1;
    exitCode = process.exitCode();
    return clock.elapsed();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

bool waitForEnd(UnitTestGraphicalUI *ui)
{
    return Bench::runUntil(
            [ui] { return ui->dialog() && !ui->dialog()->isRunning() && !ui->isRunning(); },
            waitLimitMs);
}

// Waits until the dialog has painted itself after the run ended: the result is shown.
bool waitForPaint(QWidget *dialog)
{
    if (!dialog)
        return false;
    struct PaintSpy : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } spy;
    dialog->installEventFilter(&spy);
    dialog->update();
    const bool painted = Bench::runUntil([&spy] { return spy.painted; }, waitLimitMs);
    dialog->removeEventFilter(&spy);
    return painted;
}

void closeDialog(UnitTestGraphicalUI *ui)
{
    if (UnitTestDialog *dialog = ui->dialog())
        dialog->button()->click();
    Bench::runFor(50);
}

int benchTagErrorView(MainWindow &window, const QString &dataFile, int errors)
{
    System &system = window.system();
    TagErrorModel &model = *system.tagErrorModel();
    ProjectNode *root = window.projectModel().rootNode();
    constexpr int maximum = std::numeric_limits<int>::max();
    if (root) {
        root->setValue<int>(Types::NodeIds::MaxErrorCount, maximum);
        root->setValue<int>(Types::NodeIds::MaxErrorTypeCount, maximum);
    }
    if (model.maxErrors() != maximum || model.maxErrorsPerKind() != maximum) {
        model.setMaxErrors(maximum);
        model.setMaxErrorsPerKind(maximum);
    }
    auto *open = dynamic_cast<Zv::Base::App::ActionOpenMdiSubWindow *>(window.findAction(5201));
    auto *view = open ? qobject_cast<TagErrorDisplay *>(open->openSubWindow(QVariant())) : nullptr;
    if (!view || !Bench::runUntil([view] { return view->isInitialized() && view->isVisible(); }))
        return 1;
    Bench::runFor(200);
    const quint64 adjustments = view->columnAdjustmentCount();
    const quint64 scrolls = view->scrollCount();

    Bench::StallMeter meter;
    QElapsedTimer clock;
    qint64 firstErrorMs = -1;
    qint64 lastErrorMs = -1;
    QObject::connect(&model, &TagErrorModel::errorCountChanged, view, [&](uint64_t count) {
        if (count == 0)
            return;
        if (firstErrorMs < 0)
            firstErrorMs = clock.elapsed();
        lastErrorMs = clock.elapsed();
    });
    clock.start();
    meter.start();
    if (!window.loadDatasetFiles({dataFile}, false, true)) {
        std::printf("subwindows.error cannot queue %s\n", qPrintable(dataFile));
        return 1;
    }
    const bool arrived = Bench::runUntil(
            [&] { return model.rowCount() >= errors && !system.isBusyProcessing(); }, waitLimitMs);
    Bench::runFor(1000);
    const double stall = meter.longestStallMs();
    const double seconds = std::max<qint64>(1, lastErrorMs - firstErrorMs) / 1000.0;
    std::printf("tagerrorview.errors_in_table %d\n", model.rowCount());
    std::printf("tagerrorview.errors_arrived %s\n", arrived ? "yes" : "no");
    std::printf("tagerrorview.error_arrival_s %.2f\n", seconds);
    std::printf("tagerrorview.longest_stall_ms %.1f\n", stall);
    std::printf("tagerrorview.column_adjustments_per_s %.2f\n",
                double(view->columnAdjustmentCount() - adjustments) / seconds);
    std::printf("tagerrorview.scrolls_per_s %.2f\n", double(view->scrollCount() - scrolls) / seconds);
    std::fflush(stdout);
    return arrived ? 0 : 1;
}

int benchSelfTests(MainWindow &window, const QString &cmdProgram)
{
    UnitTestGraphicalUI *ui = window.unitTestUI();
    auto *fast = window.findAction(5357);
    auto *exhaustive = window.findAction(45);
    if (!ui || !fast || !exhaustive) {
        std::printf("subwindows.error no self-test menu\n");
        return 1;
    }
    Bench::runUntil([fast] { return fast->isInitialized(); });

    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("CurvaloCmd"));
    if (!QFile::copy(cmdProgram, program)) {
        std::printf("subwindows.error cannot copy %s\n", qPrintable(cmdProgram));
        return 1;
    }
    QFile::setPermissions(program, QFile::permissions(cmdProgram));
    QDir(folder.path()).mkpath(QStringLiteral("config"));
    std::vector<double> gui;
    std::vector<double> cmd;
    std::vector<double> startup;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        fast->trigger();
        if (!waitForEnd(ui) || !waitForPaint(ui->dialog()))
            return 1;
        gui.push_back(double(clock.nsecsElapsed()) / 1e6);
        closeDialog(ui);

        int code = -1;
        const qint64 ms = timedRun(program, {QStringLiteral("-c"), QStringLiteral("-t"),
                                             QStringLiteral("fast"), QStringLiteral("-V"),
                                             QStringLiteral("0")},
                                   folder.path(), code);
        if (ms < 0 || code != 0) {
            std::printf("subwindows.error CurvaloCmd -c -t fast: exit %d\n", code);
            return 1;
        }
        cmd.push_back(double(ms));
        startup.push_back(double(timedRun(program, {QStringLiteral("--version")}, folder.path(), code)));
    }
    const double guiMs = median(gui);
    const double cmdMs = median(cmd);
    std::printf("selftest.gui_menu_fast_tests_ms %.0f\n", guiMs);
    std::printf("selftest.cmd_process_fast_tests_ms %.0f\n", cmdMs);
    std::printf("selftest.gui_to_cmd_process_ratio %.2f\n", guiMs / cmdMs);
    std::printf("selftest.cmd_process_version_ms %.0f\n", median(startup));
    std::fflush(stdout);

    std::vector<double> aborts;
    for (int i = 0; i < 5; ++i) {
        exhaustive->trigger();
        UnitTestDialog *dialog = ui->dialog();
        if (!dialog
            || !Bench::runUntil(
                    [dialog] {
                        return dialog->testBar()->format().startsWith(QStringLiteral("Running..."));
                    },
                    waitLimitMs))
            return 1;
        Bench::runFor(300);
        QElapsedTimer clock;
        clock.start();
        dialog->button()->click();
        if (!Bench::runUntil([dialog] { return !dialog->isRunning(); }, waitLimitMs))
            return 1;
        aborts.push_back(double(clock.nsecsElapsed()) / 1e6);
        waitForEnd(ui);
        closeDialog(ui);
    }
    std::printf("selftest.abort_to_effect_ms_median %.1f\n", median(aborts));
    std::printf("selftest.abort_to_effect_ms_max %.1f\n",
                *std::max_element(aborts.begin(), aborts.end()));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator settings both programs start with.
    Zv::setUpProgramAllocator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int errors = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    const QString file = dir.filePath(QStringLiteral("errors.csv"));
    if (!writeErrorFile(file, errors)) {
        std::printf("subwindows.error cannot write %s\n", qPrintable(file));
        return 1;
    }
    const QString cmdProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/CurvaloCmd");

    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    PlotMarkerParts::install();
    RangeEditDialog::install();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
    TestCommon::Argv arguments({QCoreApplication::applicationFilePath(),
                                QStringLiteral("--enable-test-gui=true")});
    GUIAppContext context;
    context.init(arguments.argc(), arguments.argv());
    if (!context.isInitialized()) {
        std::printf("subwindows.error start-up failed\n");
        return 1;
    }
    int result = 0;
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([](const MessagePrompt &prompt) {
            std::printf("subwindows.box %s\n", qPrintable(prompt.title + ": " + prompt.text));
            return int(QMessageBox::Ok);
        });
        window->resize(1400, 900);
        window->show();
        Bench::runUntil([&] { return window->isInitialized(); }, waitLimitMs);
        result = benchTagErrorView(*window, file, errors);
        result |= benchSelfTests(*window, cmdProgram);
    }
    context.deinit(0);
    return result;
}
