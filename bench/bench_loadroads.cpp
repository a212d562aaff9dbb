// One data file loaded through "&Load Dataset" in the GUI program (main window shown, the
// status bar's load widgets in their detailed presentation) and through the System alone, each
// in a process of its own: the load rate of both (file bytes / time from the start of processing
// to its end), the repaints per second of each load widget during the GUI load, the ticks per
// second of the clock that updates them, and the longest stall of the GUI thread (the largest gap
// between two ticks of a 5 ms timer, less 5 ms). The window is 1400 x 900 pixels.
//
// Usage: bench_loadroads                       2,000,000 and 10,000,000 rows x 20 tags, files
//                                              generated under /tmp and deleted afterwards
//        bench_loadroads gui|system <file>     one load of an existing file, in this process

#include "common/temporaryprogramfolder.h"

#include "app/programallocator.h"
#include "base/app/widgets/action.h"
#include "base/util/updateclock.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/dialogs/tagprogressstatus.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/markers/plotmarkerparts.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int stallTickMs = 5;

bool writeLoadRoadsFile(const QString &path, qint64 rows, int tags)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block("$DateTime_YMD");
    for (int tag = 0; tag < tags; ++tag)
        block += ",T" + QByteArray::number(tag);
    block += '\n';
    char text[64];
    for (qint64 row = 0; row < rows; ++row) {
        const qint64 ms = row * 10;
        const qint64 s = ms / 1000;
        block.append(text, std::snprintf(text, sizeof text,
                                         "2024-05-%02lld %02lld:%02lld:%02lld.%03lld",
                                         6 + s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60,
                                         ms % 1000));
        for (int tag = 0; tag < tags; ++tag)
            block.append(text, std::snprintf(text, sizeof text, ",%lld.%d",
                                             (row * (tag + 1)) % 1000, int(row % 10)));
        block += '\n';
        if (block.size() > (1 << 22)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.write(block) == block.size() && file.flush();
}

// Paint events per load widget: all its parts together, and its busiest single part.
class PaintCounter : public QObject
{
public:
    std::map<QString, const QWidget *> watched;
    std::map<QString, long> paints;
    std::map<QString, std::map<const QObject *, long>> partPaints;
    // The class of each part, taken while it lives (a reader's parts go with its load).
    std::map<const QObject *, QByteArray> partClasses;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        for (const auto &[name, widget] : watched) {
            if (widget
                && (object == widget || widget->isAncestorOf(static_cast<QWidget *>(object)))) {
                ++paints[name];
                if (++partPaints[name][object] == 1)
                    partClasses[object] = object->metaObject()->className();
            }
        }
        return false;
    }
};

int runSystem(int argc, char **argv, const QString &path)
{
    QCoreApplication application(argc, argv);
    System system(nullptr, nullptr, nullptr, false);
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 ns = -1;
    QObject::connect(&system, &System::processingStarted, [&] { clock.start(); });
    QObject::connect(&system, &System::processingFinished, [&] {
        ns = clock.nsecsElapsed();
        loop.quit();
    });
    if (!system.queueFile(path)) {
        std::printf("loadroads.error cannot queue %s\n", qPrintable(path));
        return 1;
    }
    loop.exec();
    const TagDataSet *set = system.tagStorage()->dataSets().dataSet(0);
    const double seconds = ns / 1e9;
    std::printf("loadroads.system.rows %u\n", set ? set->timestampCount() : 0u);
    std::printf("loadroads.system.load_s %.2f\n", seconds);
    std::printf("loadroads.system.MB/s %.1f\n", QFileInfo(path).size() / 1048576.0 / seconds);
    return set && set->timestampCount() > 0 ? 0 : 1;
}

int runGui(int argc, char **argv, const QString &path)
{
    // Offscreen unless a display is chosen (xvfb-run with QT_QPA_PLATFORM=xcb, for pictures).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    PlotMarkerParts::install();
    RangeEditDialog::install();
    TestCommon::TemporaryProgramFolder folder;
    GUIAppContext context;
    context.setProgramFolders(folder.programFolders());
    // On a display the first start's box about the new settings file waits for a click.
    QTimer startUpBoxes;
    QObject::connect(&startUpBoxes, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::printf("loadroads.box %s\n",
                        qPrintable(box->text().section(QLatin1Char('\n'), 0, 0)));
            box->done(QMessageBox::Ok);
        }
    });
    startUpBoxes.start(50);
    context.init(folder.argv.argc(), folder.argv.argv());
    startUpBoxes.stop();
    if (!context.isInitialized()) {
        std::printf("loadroads.error start-up failed\n");
        return 1;
    }
    int result = 0;
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([](const MessagePrompt &prompt) {
            std::printf("loadroads.box %s\n", qPrintable(prompt.title + ": " + prompt.text));
            return int(QMessageBox::Ok);
        });
        window->show();
        QEventLoop wait;
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
        // A window of a usual size within the screen (CURVALO_LOADROADS_WIDTH pixels wide, 1400
        // unless set), set once the set-up has restored the stored geometry.
        const int width = qEnvironmentVariableIsSet("CURVALO_LOADROADS_WIDTH")
                ? qEnvironmentVariableIntValue("CURVALO_LOADROADS_WIDTH")
                : 1400;
        window->setGeometry(0, 0, width, 900);
        QTimer::singleShot(200, &wait, &QEventLoop::quit);
        wait.exec();
        const int windowWidth = window->width();
        StatusBar *bar = window->programStatusBar();
        System &system = *context.system();

        // The load widgets' clock, held here to count its ticks during the load alone.
        const auto updateClock = Zv::Base::Util::UpdateClock::shared(100);
        int ticksAtStart = 0;
        int ticksAtEnd = 0;
        PaintCounter counter;
        counter.watched["progress"] = bar->progressWidget();
        counter.watched["storage"] = bar->storageWidget();
        application.installEventFilter(&counter);

        // The pointer over the status bar gives its expanded presentation; should the platform
        // not move the pointer, the widgets are put into it directly.
        QCursor::setPos(bar->mapToGlobal(bar->rect().center()));
        bool loading = false;
        QElapsedTimer clock;
        qint64 ns = -1;
        qint64 longestGapMs = 0;
        int detailedTicks = 0;
        int ticks = 0;
        QElapsedTimer sinceTick;
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        bool shotTaken = false;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (!loading)
                return;
            if (sinceTick.isValid())
                longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
            sinceTick.start();
            if (bar->displayMode() != StatusBar::Expanded) {
                bar->progressWidget()->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
                bar->storageWidget()->setDetailsVisible(true);
            } else {
                ++detailedTicks;
            }
            ++ticks;
            if (QWidget *reader = bar->producerStatusWidget())
                counter.watched["reader"] = reader;
            // With CURVALO_SHOTS_DIR set: the window as the load goes on.
            if (!shotTaken && clock.elapsed() > 1500 && !shots.isEmpty()) {
                shotTaken = true;
                window->grab().save(shots + QStringLiteral("/load-status-bar-window.png"));
                bar->grab().save(shots + QStringLiteral("/load-status-bar.png"));
            }
        });
        ticker.start(stallTickMs);
        QEventLoop loop;
        QObject::connect(&system, &System::processingStarted, [&] {
            loading = true;
            ticksAtStart = updateClock->tickCount();
            clock.start();
        });
        QObject::connect(&system, &System::processingFinished, [&] {
            ns = clock.nsecsElapsed();
            ticksAtEnd = updateClock->tickCount();
            loading = false;
            loop.quit();
        });
        // "&Load Dataset" as a user runs it: the file is picked in its dialog.
        QTimer picker;
        QObject::connect(&picker, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<OpenFilesDialog *>(QApplication::activeModalWidget())) {
                dialog->setDirectory(QFileInfo(path).absolutePath());
                dialog->selectFile(QFileInfo(path).fileName());
                if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    edit->setText(QFileInfo(path).fileName());
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
                picker.stop();
            }
        });
        picker.start(20);
        window->findAction(5162)->trigger();
        if (ns < 0)
            loop.exec();
        const TagDataSet *set = system.tagStorage()->dataSets().dataSet(0);
        const double seconds = ns / 1e9;
        std::printf("loadroads.gui.rows %u\n", set ? set->timestampCount() : 0u);
        std::printf("loadroads.gui.load_s %.2f\n", seconds);
        std::printf("loadroads.gui.MB/s %.1f\n", QFileInfo(path).size() / 1048576.0 / seconds);
        std::printf("loadroads.gui.status_bar_expanded_share %.2f\n",
                    ticks > 0 ? double(detailedTicks) / ticks : 0.0);
        for (const auto &[name, count] : counter.paints) {
            long busiest = 0;
            const QObject *busiestPart = nullptr;
            for (const auto &part : counter.partPaints[name]) {
                if (part.second > busiest) {
                    busiest = part.second;
                    busiestPart = part.first;
                }
            }
            std::printf("loadroads.gui.repaints_per_s(%s, all %zu parts) %.1f\n",
                        qPrintable(name), counter.partPaints[name].size(), count / seconds);
            std::printf("loadroads.gui.repaints_per_s(%s, busiest part) %.1f (%s)\n",
                        qPrintable(name), busiest / seconds,
                        busiestPart ? counter.partClasses[busiestPart].constData() : "none");
        }
        std::printf("loadroads.gui.update_ticks_per_s %.1f\n", (ticksAtEnd - ticksAtStart) / seconds);
        std::printf("loadroads.gui.longest_stall_ms %lld\n",
                    std::max<qint64>(0, longestGapMs - stallTickMs));
        // The load must not widen the window (the status bar's expanded display).
        std::printf("loadroads.gui.window_width before %d after %d\n", windowWidth,
                    window->width());
        application.removeEventFilter(&counter);
        result = set && set->timestampCount() > 0 ? 0 : 1;
    }
    context.deinit(0);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    Zv::setUpProgramAllocator();
    if (argc == 3 && QByteArray(argv[1]) == "gui")
        return runGui(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "system")
        return runSystem(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication application(argc, argv);
    int result = 0;
    for (const qint64 rows : {qint64(2000000), qint64(10000000)}) {
        const QString path = QStringLiteral("/tmp/bench_loadroads_%1x20.csv").arg(rows);
        QElapsedTimer clock;
        clock.start();
        if (!writeLoadRoadsFile(path, rows, 20)) {
            std::printf("loadroads.error cannot write %s\n", qPrintable(path));
            QFile::remove(path);
            return 1;
        }
        std::printf("loadroads.file %lld_rows_x_20_tags %.0f MB (written in %.1f s)\n", rows,
                    QFileInfo(path).size() / 1048576.0, clock.elapsed() / 1000.0);
        std::fflush(stdout);
        // Each road twice, alternating, so that the page cache serves both alike.
        for (int pass = 0; pass < 2; ++pass) {
            for (const char *mode : {"system", "gui"}) {
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedChannels);
                child.start(QCoreApplication::applicationFilePath(),
                            {QString::fromLatin1(mode), path});
                if (!child.waitForFinished(-1) || child.exitCode() != 0)
                    result = 1;
            }
        }
        QFile::remove(path);
    }
    return result;
}
