// A generated data file on the GUI program's command line with auto-plot on, through the real
// start-up context and main window: the load time (processing started to processingFinished),
// the time from the end of the load to the first frame of the plotted tags (data view open,
// row 0 of its datasets table selected, Data panel shown, every plotted graph drawn: first
// with data, then with all of it) and the peak resident memory of the process.
//
// Each file runs in a process of its own, so that the peak memory is that file's.
// Usage: bench_datafileroad                 both files: 2,000,000 rows x 20 tags, 10,000,000 rows x 3 tags
//        bench_datafileroad <rows> <tags>   one file, in this process

#include "eventloopwait.h"

#include "common/argv.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/tables/tableplotparts.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/datasetstable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <cstdio>
#include <memory>

using namespace Zv::Plot;

namespace {

// Plotted tags: the first ones, at most this many.
constexpr int plottedTags = 3;

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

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
        block.append(line, std::snprintf(line, sizeof line, "2024-05-%02lld %02lld:%02lld:%02lld.%03lld",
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

int runOne(int argc, char **argv, qint64 rows, int tags)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    const QString file = dir.filePath(QStringLiteral("bench.csv"));
    QElapsedTimer clock;
    clock.start();
    if (!writeDataFile(file, rows, tags)) {
        std::printf("datafileroad.error cannot write %s\n", qPrintable(file));
        return 1;
    }
    const QString label = QStringLiteral("%1_rows_x_%2_tags").arg(rows).arg(tags);
    std::printf("datafileroad.file_mb(%s) %.0f\n", qPrintable(label),
                double(QFileInfo(file).size()) / 1048576.0);
    std::printf("datafileroad.generate_s(%s) %.1f\n", qPrintable(label), clock.elapsed() / 1000.0);
    std::fflush(stdout);
    const long before = peakResidentKb();

    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    TablePlotParts::install();
    RangeEditDialog::install();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
    // The Data panel is hidden by default; here it shows the loaded rows as well.
    TestCommon::Argv arguments({QCoreApplication::applicationFilePath(),
                                QStringLiteral("--auto-plot-first-tags=%1").arg(plottedTags),
                                QStringLiteral("--default-data-visible=true"), file});
    GUIAppContext context;
    context.init(arguments.argc(), arguments.argv());
    if (!context.isInitialized()) {
        std::printf("datafileroad.error start-up failed\n");
        return 1;
    }
    int result = 0;
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([](const MessagePrompt &prompt) {
            std::printf("datafileroad.box %s\n", qPrintable(prompt.title + ": " + prompt.text));
            return int(QMessageBox::Ok);
        });
        window->resize(1400, 900);
        System &system = *context.system();
        QElapsedTimer load;
        qint64 loadMs = -1;
        QElapsedTimer sinceLoad;
        QObject::connect(&system, &System::processingStarted, [&] { load.start(); });
        QObject::connect(&system, &System::processingFinished, [&] {
            loadMs = load.isValid() ? load.elapsed() : -1;
            sinceLoad.start();
        });
        const int expectedGraphs = std::min(plottedTags, tags);
        qint64 frameMs = -1;
        qint64 firstDrawnMs = -1;
        FPSPlot *watched = nullptr;
        const auto firstFrame = [&] {
            if (loadMs < 0 || frameMs >= 0)
                return frameMs >= 0;
            const QList<DataView *> views = window->dataViews();
            if (views.size() != 1 || !views.front()->plot())
                return false;
            DataView *view = views.front();
            FPSPlot *surface = view->plot()->surface();
            if (surface != watched) {
                watched = surface;
                QObject::connect(surface, &QCustomPlot::afterReplot, surface, [&, view, surface] {
                    if (frameMs >= 0)
                        return;
                    int drawn = 0;
                    int complete = 0;
                    for (int i = 0; i < surface->graphCount(); ++i) {
                        drawn += surface->graph(i)->data()->isEmpty() ? 0 : 1;
                        complete += surface->graph(i)->data()->size() == int(rows) ? 1 : 0;
                    }
                    const DataSetsTable *table = view->dataSetsDisplay()
                            ? view->dataSetsDisplay()->table()
                            : nullptr;
                    const bool ready = table
                            && table->currentDataSet() == system.tagStorage()->dataSets().dataSet(0)
                            && view->isViewVisible(Types::DataViewViewId::Data);
                    if (ready && drawn == expectedGraphs && firstDrawnMs < 0)
                        firstDrawnMs = sinceLoad.elapsed();
                    if (ready && complete == expectedGraphs)
                        frameMs = sinceLoad.elapsed();
                });
            }
            return false;
        };
        if (!Bench::runUntil(firstFrame, 600000)) {
            std::printf("datafileroad.error no frame with %d plotted tags (load %lld ms)\n",
                        expectedGraphs, loadMs);
            result = 1;
        } else {
            std::printf("datafileroad.load_ms(%s) %lld\n", qPrintable(label), loadMs);
            std::printf("datafileroad.load_end_to_first_frame_ms(%s) %lld\n", qPrintable(label),
                        firstDrawnMs);
            std::printf("datafileroad.load_end_to_complete_frame_ms(%s) %lld\n",
                        qPrintable(label), frameMs);
            std::printf("datafileroad.peak_rss_mb(%s) %.0f\n", qPrintable(label),
                        peakResidentKb() / 1024.0);
            std::printf("datafileroad.peak_rss_mb_before_start(%s) %.0f\n", qPrintable(label),
                        before / 1024.0);
        }
    }
    context.deinit(0);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3)
        return runOne(argc, argv, QByteArray(argv[1]).toLongLong(), QByteArray(argv[2]).toInt());
    // Each file in a process of its own.
    QCoreApplication application(argc, argv);
    int result = 0;
    for (const auto &[rows, tags] : {std::pair<qint64, int>{2000000, 20}, {10000000, 3}}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::number(rows), QString::number(tags)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            result = 1;
    }
    return result;
}
