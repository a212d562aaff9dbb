// A 2,000,000-row x 20-tag dataset exported from the GUI program, through the real start-up
// context, main window and export runner, against the console's way (an exporter of its own run
// on the calling thread, which no window watches): MB/s of both, the longest time the GUI thread went without its 5 ms timer
// while the GUI export ran, and the time from pressing Abort on the progress dialog to the end
// of the run.
// Usage: bench_guiexport [rows] [tags]

#include "eventloopwait.h"

#include "common/argv.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/exportprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Zv::Plot;

namespace {

bool writeDataFile(const QString &path, qint64 rows, int tags)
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
        block.append(line, std::snprintf(line, sizeof line,
                                         "2024-05-%02lld %02lld:%02lld:%02lld.%03lld",
                                         6 + s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60,
                                         ms % 1000));
        for (int tag = 0; tag < tags; ++tag)
            block.append(line, std::snprintf(line, sizeof line, ",%lld.%d",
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

// The longest gap between two ticks of a 5 ms timer on the GUI thread while it runs.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_clock.isValid())
                longestMs = std::max(longestMs, m_clock.restart());
            else
                m_clock.start();
        });
        m_timer.start(5);
    }
    qint64 longestMs = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 2000000;
    const int tags = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    const QString file = dir.filePath(QStringLiteral("bench.csv"));
    if (!writeDataFile(file, rows, tags)) {
        std::printf("guiexport.error cannot write %s\n", qPrintable(file));
        return 1;
    }
    const QString label = QStringLiteral("%1_rows_x_%2_tags").arg(rows).arg(tags);

    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
    TestCommon::Argv arguments({QCoreApplication::applicationFilePath(), file});
    GUIAppContext context;
    context.init(arguments.argc(), arguments.argv());
    if (!context.isInitialized()) {
        std::printf("guiexport.error start-up failed\n");
        return 1;
    }
    int result = 0;
    {
        auto window = std::make_unique<MainWindow>(context);
        QStringList boxes;
        window->setPromptHandler([&boxes](const MessagePrompt &prompt) {
            boxes << prompt.text.trimmed();
            return int(QMessageBox::Ok);
        });
        window->resize(1200, 800);
        window->show();
        System &system = *context.system();
        const auto loaded = [&] {
            return system.tagStorage()->dataSets().size() == 1 && !system.isBusyProcessing();
        };
        if (!Bench::runUntil(loaded, 600000)) {
            std::printf("guiexport.error the data file did not load\n");
            return 1;
        }
        const TagDataSet &set = *system.tagStorage()->dataSets().dataSet(0);
        ExportCommand command;
        command.hasTimeRange = true;
        command.firstTimestamp = set.timestamp(0);
        command.lastTimestamp = set.timestamp(set.timestampCount() - 1);
        for (quint32 tag = 0; tag < set.tagCount(); ++tag)
            command.tags.insert(tag);
        const CSVExportSettings settings; // the console's format

        // The console's way: an exporter of its own on the calling thread. The System's
        // exporter is watched by the main window, which would open its progress dialog and
        // closing box for this run too.
        ExportCommand console = command;
        console.outputFile = dir.filePath(QStringLiteral("console.csv"));
        Exporter baseline(&window->projectModel(), system.tagStorage());
        // Best of two runs: the first one after the load also pays for the first reads of the
        // dataset and the first writes of a file that size.
        QElapsedTimer clock;
        double consoleS = 1e9;
        double consoleMb = 0;
        for (int round = 0; round < 2; ++round) {
            clock.start();
            baseline.runExport({console}, settings);
            consoleS = std::min(consoleS, clock.elapsed() / 1000.0);
            consoleMb = double(QFileInfo(console.outputFile).size()) / 1048576.0;
            QFile::remove(console.outputFile);
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::printf("guiexport.console_mb_per_s(%s) %.0f\n", qPrintable(label), consoleMb / consoleS);
        if (!boxes.isEmpty() || window->exportProgressDialog()) {
            std::printf("guiexport.error the console-way baseline reached the GUI: %s\n",
                        qPrintable(boxes.join(QLatin1Char('|'))));
            return 1;
        }

        // The GUI's way: the runner's thread, the progress dialog and the closing box.
        bool done = false;
        ExportResult outcome = ExportResult::Failed;
        const auto finished = [&](const ExportStatus &, ExportResult r) {
            done = true;
            outcome = r;
        };
        {
            StallMeter stall;
            clock.restart();
            if (!window->startExport({command}, settings, finished)
                || !Bench::runUntil([&] { return done; }, 600000)) {
                std::printf("guiexport.error the GUI export did not end\n");
                return 1;
            }
            const double guiS = clock.elapsed() / 1000.0;
            const QString written = dir.filePath(QStringLiteral("bench-export.csv"));
            const double guiMb = double(QFileInfo(written).size()) / 1048576.0;
            std::printf("guiexport.file_mb(%s) %.0f\n", qPrintable(label), guiMb);
            std::printf("guiexport.gui_mb_per_s(%s) %.0f\n", qPrintable(label), guiMb / guiS);
            std::printf("guiexport.gui_to_console_rate(%s) %.2f\n", qPrintable(label),
                        (guiMb / guiS) / (consoleMb / consoleS));
            std::printf("guiexport.longest_gui_stall_ms(%s) %lld\n", qPrintable(label),
                        stall.longestMs);
            std::printf("guiexport.result(%s) %d %s\n", qPrintable(label), int(outcome),
                        qPrintable(boxes.join(QLatin1Char('|'))));
            QFile::remove(written);
        }

        // Abort a second run once its progress shows a tenth of the rows written: an abort
        // timed by the clock alone can come while the finished file is being put in place, and
        // such an export rightly reports the file written.
        done = false;
        boxes.clear();
        {
            StallMeter stall;
            if (!window->startExport({command}, settings, finished)) {
                std::printf("guiexport.error the second export did not start\n");
                return 1;
            }
            const auto writtenTenth = [&window] {
                const ExportProgressDialog *dialog = window->exportProgressDialog();
                const QProgressBar *bar = dialog ? dialog->progressBar() : nullptr;
                return bar && bar->maximum() > bar->minimum()
                        && bar->value() - bar->minimum() >= (bar->maximum() - bar->minimum()) / 10;
            };
            Bench::runUntil(writtenTenth, 60000);
            ExportProgressDialog *dialog = window->exportProgressDialog();
            QPushButton *abort = dialog ? dialog->findChild<QPushButton *>() : nullptr;
            if (!abort || done) {
                std::printf("guiexport.error no progress dialog to abort\n");
                return 1;
            }
            clock.restart();
            abort->click();
            if (!Bench::runUntil([&] { return done; }, 60000)) {
                std::printf("guiexport.error the aborted export did not end\n");
                return 1;
            }
            std::printf("guiexport.abort_delay_ms(%s) %lld\n", qPrintable(label), clock.elapsed());
            std::printf("guiexport.longest_gui_stall_with_abort_ms(%s) %lld\n", qPrintable(label),
                        stall.longestMs);
            std::printf("guiexport.abort_result(%s) %d %s, files left %d\n", qPrintable(label),
                        int(outcome), qPrintable(boxes.join(QLatin1Char('|'))),
                        int(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size()));
            result = outcome == ExportResult::Aborted ? 0 : 1;
        }
    }
    context.deinit(0);
    return result;
}
