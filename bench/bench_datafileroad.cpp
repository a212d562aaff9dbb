// A data file on the GUI program's command line with auto-plot on, through the real start-up
// context and main window, in a process of its own (so that its peak memory is that file's):
//   - launch_to_complete_frame: from the start of the process to the first frame that shows
//     every plotted tag with all of its samples (data view open, row 0 of its datasets table
//     selected, Data panel shown); launch_to_first_frame: to the first frame in which every
//     plotted tag shows samples;
//   - load: processing started to processingFinished; load_end_to_complete_frame;
//   - peak_rss: the peak resident memory of the process.
// Each figure is named after its file, as "<figure>(<rows>_rows_x_<tags>_tags[_<kind>])".
//
// Usage: bench_datafileroad [--tags N] [--file PATH]... [--dir DIR]
//   --tags N     plot the first N tags of each file (default: all of the file's tags)
//   --file PATH  an existing file instead of the default set (repeatable)
//   --dir DIR    where the peers' file is kept (default: the temporary folder)
// The default set: its own files, 2,000,000 rows x 20 tags and 10,000,000 rows x 3 tags with a
// date-time column (written and deleted again), and the peers' plain numeric file of 2,000,000
// rows x 20 tags (bench/peerdatafile.h; written once and kept, as bench_load does).

#include "benchreport.h"
#include "eventloopwait.h"
#include "peerdatafile.h"

#include "common/argv.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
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
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <memory>

using namespace Zv::Plot;

namespace {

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

// The benchmark's own file: a date-time column and `tags` tags.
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

// The tags a file's header line declares: its fields that are no time column ("$...").
int tagsInFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.readLine().trimmed();
    int tags = 0;
    for (const QByteArray &field : header.split(header.contains(';') ? ';' : ','))
        tags += field.trimmed().startsWith('$') ? 0 : 1;
    return tags;
}

// Milliseconds on the monotonic clock that QElapsedTimer reads, the same in every process.
qint64 monotonicMs()
{
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

// The child: one file, launched at launchedAtMs on the monotonic clock.
int runOne(int argc, char **argv, const QString &file, const QString &label, int plottedTags,
           qint64 launchedAtMs)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const Bench::Report report("datafileroad", false);
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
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
        report.note(QStringLiteral("error: start-up failed"));
        return 1;
    }
    int result = 0;
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([&report](const MessagePrompt &prompt) {
            report.note(QStringLiteral("box: ") + prompt.title + QStringLiteral(": ") + prompt.text);
            return int(QMessageBox::Ok);
        });
        window->resize(1400, 900);
        System &system = *context.system();
        QElapsedTimer load;
        qint64 loadMs = -1;
        qint64 loadEndMs = -1;
        QObject::connect(&system, &System::processingStarted, [&] { load.start(); });
        QObject::connect(&system, &System::processingFinished, [&] {
            loadMs = load.isValid() ? load.elapsed() : -1;
            loadEndMs = monotonicMs();
        });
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
                    const TagDataSet *dataSet = system.tagStorage()->dataSets().dataSet(0);
                    const int rows = dataSet ? int(dataSet->timestampCount()) : -1;
                    int drawn = 0;
                    int complete = 0;
                    for (int i = 0; i < surface->graphCount(); ++i) {
                        const int count = surface->graph(i)->dataCount();
                        drawn += count > 0 ? 1 : 0;
                        complete += count == rows ? 1 : 0;
                    }
                    const DataSetsTable *table = view->dataSetsDisplay()
                            ? view->dataSetsDisplay()->table()
                            : nullptr;
                    const bool ready = table && dataSet && table->currentDataSet() == dataSet
                            && view->isViewVisible(Types::DataViewViewId::Data);
                    if (ready && drawn == plottedTags && firstDrawnMs < 0)
                        firstDrawnMs = monotonicMs();
                    if (ready && complete == plottedTags)
                        frameMs = monotonicMs();
                });
            }
            return false;
        };
        if (!Bench::runUntil(firstFrame, 600000)) {
            report.note(QStringLiteral("error: no frame with %1 plotted tags (load %2 ms)")
                                .arg(plottedTags)
                                .arg(loadMs));
            result = 1;
        } else {
            const auto named = [&](const char *figure) {
                return QStringLiteral("%1(%2)").arg(QLatin1String(figure), label);
            };
            report.figure(named("plotted_tags"), plottedTags, "count", 0);
            report.figure(named("launch_to_complete_frame"), double(frameMs - launchedAtMs), "ms", 0);
            report.figure(named("launch_to_first_frame"), double(firstDrawnMs - launchedAtMs), "ms",
                          0);
            report.figure(named("load"), double(loadMs), "ms", 0);
            report.figure(named("load_end_to_first_frame"), double(firstDrawnMs - loadEndMs), "ms",
                          0);
            report.figure(named("load_end_to_complete_frame"), double(frameMs - loadEndMs), "ms", 0);
            report.figure(named("peak_rss"), peakResidentKb() / 1024.0, "MiB", 0);
            report.figure(named("peak_rss_before_start"), before / 1024.0, "MiB", 0);
        }
    }
    context.deinit(0);
    return result;
}

struct DataFile
{
    QString path;
    QString label;
};

// Runs the child for one file and tells whether it succeeded.
bool runChild(const DataFile &file, int tagsOption)
{
    const int tags = tagsOption > 0 ? std::min(tagsOption, tagsInFile(file.path))
                                    : tagsInFile(file.path);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    const qint64 launchedAt = monotonicMs();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), file.path, file.label, QString::number(tags),
                 QString::number(launchedAt)});
    return child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit
            && child.exitCode() == 0;
}

QString labelOf(qint64 rows, int tags, const char *kind = nullptr)
{
    QString label = QStringLiteral("%1_rows_x_%2_tags").arg(rows).arg(tags);
    if (kind)
        label += QLatin1Char('_') + QLatin1String(kind);
    return label;
}

// A file named on the command line, its figures named after it in one word.
DataFile givenFile(const QString &path)
{
    QString label = QFileInfo(path).completeBaseName();
    for (QChar &c : label) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return {path, label};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && QByteArray(argv[1]) == "--child")
        return runOne(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                      QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toLongLong());

    QCoreApplication application(argc, argv);
    const Bench::Report report("datafileroad");
    const QStringList args = application.arguments();
    int tags = 0;
    QString peerDir = QDir::tempPath();
    QList<DataFile> given;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--tags"))
            tags = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--dir"))
            peerDir = args.at(++i);
        else if (args.at(i) == QLatin1String("--file"))
            given.append(givenFile(args.at(++i)));
    }

    int result = 0;
    if (!given.isEmpty()) {
        for (const DataFile &file : given) {
            if (!runChild(file, tags))
                result = 1;
        }
        return result;
    }

    QTemporaryDir dir;
    for (const auto &[rows, fileTags] : {std::pair<qint64, int>{2000000, 20}, {10000000, 3}}) {
        const QString path = dir.filePath(QStringLiteral("bench.csv"));
        QElapsedTimer written;
        written.start();
        if (!writeDataFile(path, rows, fileTags)) {
            report.note(QStringLiteral("error: cannot write ") + path);
            return 1;
        }
        report.note(QStringLiteral("%1 written in %2 s (%3 MB)")
                            .arg(labelOf(rows, fileTags))
                            .arg(written.elapsed() / 1000.0, 0, 'f', 1)
                            .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 0));
        if (!runChild({path, labelOf(rows, fileTags)}, tags))
            result = 1;
        QFile::remove(path);
    }
    constexpr qint64 peerRows = 2000000;
    const QString peerFile = Bench::peerDataFilePath(peerDir, Bench::PeerFileKind::Numeric, peerRows);
    if (!Bench::writePeerDataFile(peerFile, Bench::PeerFileKind::Numeric, peerRows)) {
        report.note(QStringLiteral("error: cannot write ") + peerFile);
        return 1;
    }
    report.note(QStringLiteral("peers' file ") + peerFile);
    if (!runChild({peerFile, labelOf(peerRows, Bench::peerFileTags, "numeric")}, tags))
        result = 1;
    return result;
}
