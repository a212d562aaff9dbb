// A data file on the GUI program's command line with auto-plot on, as a user launches it: the
// real program of the build, started as a process of its own on the screen of a virtual X
// server (xvfb-run), its frames read from that screen (bench/screenwatch.h):
//   - launch_to_complete_frame: from the launch to the frame on the screen after which the
//     window (its status strips aside) no longer changes: every plotted tag drawn with all of
//     its samples, the data view with its tables filled (row 0 of the datasets table selected,
//     Data panel shown); launch_to_first_frame: to the first frame (the splash screen);
//   - peak_rss: the peak resident memory of the program then;
//   - first_wheel_step_to_frame: with the pointer resting on the plot, one step of the wheel
//     (zoom in) until the first frame that redraws the plot under the pointer;
//     wheel_step_to_frame: the same for the steps after it (median), and
//     first_wheel_step_to_settled: until the screen no longer changes after the first step.
//   - longest_still: the longest time between two frames from the first frame to the complete
//     one, the status strips left out: how long the window stood still on its way;
//   - update_rate_boxes: the "Maximize Update Rate Mode" boxes the program showed from the launch
//     to the complete frame (their windows as the screen reports them), and
//     update_rate_boxes_during_wheel_steps those it showed during the wheel steps.
// Each figure is named after its file, as "<figure>(<rows>_rows_x_<tags>_tags[_<kind>])". The
// program starts with the options the user gives it, the watchdog of the update rate on.
//
// With --kst, KST 2 (`kst2`, Debian's kst) opens the peers' file (or each given file) on the same
// screen after the program, every tag against the first column in one plot:
// kst_launch_to_complete_frame and kst_peak_rss, taken the same way. KST 2 reads the file with
// the file's column separator and its data from the second line on (its settings in a folder of
// the benchmark's own): with its defaults it reads a comma file as one column and draws empty
// axes.
//
// With --many-plots, the file is the peers' kind with 5,000 rows x 2,000 tags (written once and
// kept), every tag plotted: many plots in one view, the time each plot costs.
//
// Usage: bench_datafileroad [--tags N] [--file PATH]... [--many-plots] [--dir DIR]
//                           [--wheel-steps N] [--kst] [--shots DIR]
//   --tags N         plot the first N tags of each file (default: all of the file's tags)
//   --file PATH      an existing file instead of the default set (repeatable)
//   --many-plots     the file of 5,000 rows x 2,000 tags instead of the default set
//   --dir DIR        where the kept files are (default: the temporary folder)
//   --wheel-steps N  wheel steps after each load (default 5)
//   --shots DIR      keeps the screen of each complete frame as a PNG image there
// The default set: its own files of 2,000,000 rows x 20 tags and 10,000,000 rows x 3 tags with a
// date-time column (written and deleted again), the peers' plain numeric file of 2,000,000 rows
// x 20 tags (bench/peerdatafile.h) and 10,000,000 rows x 20 tags of the benchmark's own kind
// (both written once and kept, as bench_load does).

#include "benchreport.h"
#include "peerdatafile.h"
#include "screenprogram.h"
#include "screenwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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

// The same, kept for the next runs: written under another name and renamed when complete.
bool writeKeptDataFile(const QString &path, qint64 rows, int tags)
{
    if (QFileInfo(path).size() > 0)
        return true;
    const QString partial = path + QStringLiteral(".part");
    return writeDataFile(partial, rows, tags) && QFile::rename(partial, path);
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

struct DataFile
{
    QString path;
    QString label;
};

double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A point of the plot in the default layout of a window over the whole screen: between the
// panels on the left and on the right, in the upper half of the data view.
QPoint plotPoint(const QSize &screen)
{
    return {screen.width() / 2, screen.height() * 3 / 10};
}

struct WheelStep
{
    double toFrameMs = -1;
    double toSettledMs = -1;
};

// One step of the wheel at the pointer: the first change that covers the pointer, and the last
// change before the screen is quiet for quietMs.
WheelStep wheelStep(Bench::ScreenWatch &screen, const QPoint &pointer, int button)
{
    constexpr int quietMs = 700;
    constexpr qint64 timeoutNs = 30000000000LL;
    WheelStep step;
    const qint64 sent = screen.clickButton(button);
    qint64 last = -1;
    while (Bench::monotonicNs() - sent < timeoutNs) {
        const std::vector<Bench::ScreenWatch::Change> changes =
                screen.waitForChanges(step.toFrameMs < 0 ? 1000 : quietMs);
        if (changes.empty()) {
            if (step.toFrameMs >= 0)
                break;
            continue;
        }
        for (const Bench::ScreenWatch::Change &change : changes) {
            if (step.toFrameMs < 0 && change.area.contains(pointer))
                step.toFrameMs = msBetween(sent, change.atNs);
            last = change.atNs;
        }
    }
    if (step.toFrameMs >= 0)
        step.toSettledMs = msBetween(sent, last);
    return step;
}

// The longest time between two frames from the first to the one at `until`.
double longestStillMs(const std::vector<Bench::ScreenProgram::Frame> &frames, qint64 until)
{
    double longest = 0;
    for (std::size_t i = 1; i < frames.size() && frames[i - 1].atNs < until; ++i)
        longest = std::max(longest, msBetween(frames[i - 1].atNs, frames[i].atNs));
    return longest;
}

// The boxes of the update-rate watchdog among the windows shown since the last look.
int updateRateBoxes(Bench::ScreenWatch &screen)
{
    int boxes = 0;
    for (const Bench::ScreenWatch::MappedWindow &window : screen.takeMappedWindows())
        boxes += window.title.contains(QLatin1String("Maximize Update Rate")) ? 1 : 0;
    return boxes;
}

// Keeps the screen as the program left it, when asked to.
void keepShot(const Bench::ScreenProgram &program, const QString &shotsDir, const QString &name)
{
    if (!shotsDir.isEmpty())
        program.screenImage().save(QDir(shotsDir).filePath(name + QStringLiteral(".png")));
}

struct RunOptions
{
    int tags = 0;
    int wheelSteps = 5;
    QString shotsDir;
};

// Runs the program on one file; false when it showed nothing or the wheel reached no plot.
bool runFile(const Bench::Report &report, Bench::ScreenWatch &screen, Bench::ScreenProgram &program,
             const DataFile &file, const RunOptions &options)
{
    const int tags = options.tags > 0 ? std::min(options.tags, tagsInFile(file.path))
                                      : tagsInFile(file.path);
    const auto named = [&](const char *figure) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(figure), file.label);
    };
    screen.takeMappedWindows();
    const qint64 launchedAt = program.start(
            {QStringLiteral("--auto-plot-first-tags=%1").arg(tags),
             QStringLiteral("--default-data-visible=true"), file.path});
    const std::vector<Bench::ScreenProgram::Frame> frames = program.watchUntilQuiet(3000, 600000);
    const qint64 settled = Bench::ScreenProgram::settledAt(frames);
    if (settled < 0 || !program.isRunning()) {
        report.note(QStringLiteral("error: %1 showed nothing").arg(file.label));
        program.stop();
        return false;
    }
    keepShot(program, options.shotsDir, file.label);
    report.figure(named("update_rate_boxes"), updateRateBoxes(screen), "count", 0);
    report.figure(named("plotted_tags"), tags, "count", 0);
    report.figure(named("launch_to_complete_frame"), msBetween(launchedAt, settled), "ms", 0);
    report.figure(named("launch_to_first_frame"), msBetween(launchedAt, frames.front().atNs), "ms",
                  0);
    report.figure(named("longest_still"), longestStillMs(frames, settled), "ms", 0);
    report.figure(named("peak_rss"), program.peakResidentMiB(), "MiB", 0);

    bool reached = true;
    if (options.wheelSteps > 0) {
        const QPoint pointer = plotPoint(screen.screenSize());
        screen.movePointer(pointer);
        while (!screen.waitForChanges(700).empty()) {
        }
        std::vector<WheelStep> steps;
        for (int i = 0; i < options.wheelSteps && reached; ++i) {
            steps.push_back(wheelStep(screen, pointer, 4));
            reached = steps.back().toFrameMs >= 0;
        }
        if (!reached) {
            report.note(QStringLiteral("error: %1: a wheel step at (%2, %3) redrew nothing there")
                                .arg(file.label)
                                .arg(pointer.x())
                                .arg(pointer.y()));
        } else {
            report.figure(named("first_wheel_step_to_frame"), steps.front().toFrameMs, "ms", 1);
            report.figure(named("first_wheel_step_to_settled"), steps.front().toSettledMs, "ms",
                          1);
            std::vector<double> later;
            for (std::size_t i = 1; i < steps.size(); ++i)
                later.push_back(steps[i].toFrameMs);
            if (!later.empty())
                report.figure(named("wheel_step_to_frame"), median(later), "ms", 1);
        }
    }
    if (options.wheelSteps > 0)
        report.figure(named("update_rate_boxes_during_wheel_steps"), updateRateBoxes(screen),
                      "count", 0);
    program.stop();
    return reached;
}

// The settings of KST 2's reader of text files, in a folder of their own that stands for the
// user's configuration folder: the file's column separator, and data from its second line on.
QProcessEnvironment kstEnvironment(const QTemporaryDir &folder, const QString &path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.readLine() : QByteArray();
    const char separator = header.contains(';') ? ';' : ',';
    QDir(folder.path()).mkpath(QStringLiteral("kst"));
    QFile settings(QDir(folder.path()).filePath(QStringLiteral("kst/data.conf")));
    if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        settings.write(QByteArray("[ASCII%20file]\n"
                                  "Column%20Type=2\n"
                                  "Column%20Delimiter=\"")
                       + separator + "\"\nData%20Start=1\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    return environment;
}

// KST 2 on one file: every tag of the file (the columns after the first) in one plot.
bool runKst(const Bench::Report &report, Bench::ScreenProgram &program, const DataFile &file,
            const RunOptions &options)
{
    QStringList arguments{file.path, QStringLiteral("-x"), QStringLiteral("1"),
                          QStringLiteral("-P"), QStringLiteral("tags")};
    const int tags = tagsInFile(file.path);
    for (int column = 2; column <= tags + 1; ++column)
        arguments << QStringLiteral("-y") << QString::number(column);
    const QTemporaryDir configuration;
    const qint64 launchedAt = program.startPeer(QStringLiteral("kst2"), arguments,
                                                kstEnvironment(configuration, file.path));
    const std::vector<Bench::ScreenProgram::Frame> frames = program.watchUntilQuiet(3000, 600000);
    const qint64 settled = Bench::ScreenProgram::settledAt(frames);
    const bool shown = settled >= 0 && program.isRunning();
    if (shown) {
        keepShot(program, options.shotsDir, QStringLiteral("kst_") + file.label);
        const auto named = [&](const char *figure) {
            return QStringLiteral("%1(%2)").arg(QLatin1String(figure), file.label);
        };
        report.figure(named("kst_launch_to_complete_frame"), msBetween(launchedAt, settled), "ms",
                      0);
        report.figure(named("kst_peak_rss"), program.peakResidentMiB(), "MiB", 0);
    } else {
        report.note(QStringLiteral("error: kst2 showed nothing for %1").arg(file.label));
    }
    program.stop();
    return shown;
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
    const int onScreen = Bench::runOnVirtualScreen(argc, argv);
    if (onScreen >= 0)
        return onScreen;

    QCoreApplication application(argc, argv);
    const Bench::Report report("datafileroad");
    const QStringList args = application.arguments();
    RunOptions options;
    const bool kst = args.contains(QStringLiteral("--kst"));
    const bool manyPlots = args.contains(QStringLiteral("--many-plots"));
    QString keptDir = QDir::tempPath();
    QList<DataFile> given;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--tags"))
            options.tags = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--dir"))
            keptDir = args.at(++i);
        else if (args.at(i) == QLatin1String("--file"))
            given.append(givenFile(args.at(++i)));
        else if (args.at(i) == QLatin1String("--wheel-steps"))
            options.wheelSteps = std::max(0, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--shots"))
            options.shotsDir = args.at(++i);
    }
    if (manyPlots) {
        constexpr qint64 rows = 5000;
        constexpr int manyTags = 2000;
        const QString path =
                Bench::peerDataFilePath(keptDir, Bench::PeerFileKind::Numeric, rows, manyTags);
        if (!Bench::writePeerDataFile(path, Bench::PeerFileKind::Numeric, rows, manyTags)) {
            report.note(QStringLiteral("error: cannot write ") + path);
            return 1;
        }
        report.note(QStringLiteral("many plots' file ") + path);
        given = {{path, labelOf(rows, manyTags, "numeric")}};
    }

    Bench::ScreenWatch screen;
    if (!screen.isOpen()) {
        report.note(QStringLiteral("error: ") + screen.error());
        return 1;
    }
    Bench::ScreenProgram program(screen);
    if (!program.prepare()) {
        report.note(QStringLiteral("error: ") + program.error());
        return 1;
    }

    int result = 0;
    if (!given.isEmpty()) {
        for (const DataFile &file : given) {
            if (!runFile(report, screen, program, file, options))
                result = 1;
            if (kst && !runKst(report, program, file, options))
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
        if (!runFile(report, screen, program, {path, labelOf(rows, fileTags)}, options))
            result = 1;
        QFile::remove(path);
    }
    constexpr qint64 peerRows = 2000000;
    const QString peerFile = Bench::peerDataFilePath(keptDir, Bench::PeerFileKind::Numeric, peerRows);
    if (!Bench::writePeerDataFile(peerFile, Bench::PeerFileKind::Numeric, peerRows)) {
        report.note(QStringLiteral("error: cannot write ") + peerFile);
        return 1;
    }
    report.note(QStringLiteral("peers' file ") + peerFile);
    const DataFile peers{peerFile, labelOf(peerRows, Bench::peerFileTags, "numeric")};
    if (!runFile(report, screen, program, peers, options))
        result = 1;
    if (kst && !runKst(report, program, peers, options))
        result = 1;

    constexpr qint64 largeRows = 10000000;
    constexpr int largeTags = 20;
    const QString largeFile =
            QDir(keptDir).filePath(QStringLiteral("curvalo-datafileroad-%1x%2.csv").arg(largeRows).arg(largeTags));
    if (!writeKeptDataFile(largeFile, largeRows, largeTags)) {
        report.note(QStringLiteral("error: cannot write ") + largeFile);
        return 1;
    }
    report.note(QStringLiteral("kept file ") + largeFile);
    if (!runFile(report, screen, program, {largeFile, labelOf(largeRows, largeTags)}, options))
        result = 1;
    return result;
}
