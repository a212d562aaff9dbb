// End-to-end load and export of the console program: generates a 2,000,000-row file of 20 tags
// (one with a numeric timestamp, one with a "yyyy-MM-dd hh:mm:ss.zzz" column) and runs
// `CurvaloCmd -c FILE` on it, once restricted to one core and once on all cores, measuring the
// wall time from process start to exit and the peak resident memory of the child.
//
//   bench_load [--rows N] [--dir D] [--runs R] [--cmd PATH] [--export]
//
// Prints "name unit value" lines. bytes-per-value is the peak resident memory above that of a
// load of a one-row file, divided by the number of values: an upper bound of what stays after
// the load. --export adds an export of the numeric file (-x) and prints its output rate.
//
// An exit code of 0 alone does not make a run count: before the timed runs, each file is loaded
// once and exported, and the export must hold every row with a value for every tag, its first
// and last rows equal to those of the file (so a reader that skipped or lost rows cannot look
// faster). Each timed figure is the best of --runs runs, printed with the median and the
// slowest.

#include "peerdatafile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int tagCount = Bench::peerFileTags;
using Kind = Bench::PeerFileKind;

bool generate(const QString &path, Kind kind, qint64 rows)
{
    return Bench::writePeerDataFile(path, kind, rows);
}

// The fields of one line, split at sep.
std::vector<QByteArray> fieldsOf(const QByteArray &line, char sep)
{
    std::vector<QByteArray> fields;
    for (const QByteArray &field : line.trimmed().split(sep))
        fields.push_back(field.trimmed());
    return fields;
}

// The tag values (the last tagCount fields) of a line.
std::vector<double> tagValues(const QByteArray &line, char sep)
{
    std::vector<double> values;
    const std::vector<QByteArray> fields = fieldsOf(line, sep);
    for (std::size_t i = fields.size() >= std::size_t(tagCount) ? fields.size() - tagCount : 0;
         i < fields.size(); ++i)
        values.push_back(fields[i].toDouble());
    return values;
}

bool sameValues(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size() || a.size() != std::size_t(tagCount))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= 1e-5 * std::max(1.0, std::fabs(b[i]))))
            return false;
    return true;
}

// The first and the last data line of a file with one header line.
bool firstAndLastLines(const QString &path, QByteArray &first, QByteArray &last, qint64 &rows,
                       QByteArray &header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    header = file.readLine();
    rows = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.trimmed().isEmpty())
            continue;
        if (rows == 0)
            first = line;
        last = line;
        ++rows;
    }
    return true;
}

struct RunResult
{
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the program with the arguments, on cpus cores (0: all), and waits for it.
RunResult run(const std::vector<std::string> &arguments, int cpus)
{
    RunResult result;
    cpu_set_t saved;
    CPU_ZERO(&saved);
    sched_getaffinity(0, sizeof saved, &saved);
    if (cpus > 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        int added = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && added < cpus; ++cpu) {
            if (CPU_ISSET(cpu, &saved)) {
                CPU_SET(cpu, &set);
                ++added;
            }
        }
        sched_setaffinity(0, sizeof set, &set);
    }
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    sched_setaffinity(0, sizeof saved, &saved);
    if (spawned != 0)
        return result;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The best of runs (shortest time), with the slowest and the median time: on a busy machine
// the spread tells how far the best figure can be trusted.
RunResult best(const std::vector<std::string> &arguments, int cpus, int runs, double &slowest,
               double &median)
{
    RunResult bestRun;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const RunResult r = run(arguments, cpus);
        if (!r.ok)
            return r;
        times.push_back(r.seconds);
        if (!bestRun.ok || r.seconds < bestRun.seconds)
            bestRun = r;
    }
    std::sort(times.begin(), times.end());
    slowest = times.back();
    const size_t middle = times.size() / 2;
    median = times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return bestRun;
}

// Loads and exports the file once: true when the export holds every row and every tag of it.
bool verifyLoad(const std::string &command, const QString &path, qint64 rows, const QString &dir,
                QString &why)
{
    const QString output = QDir(dir).filePath(QStringLiteral("curvalo-load-verify.csv"));
    QFile::remove(output);
    const RunResult exported = run({command, "-c", path.toStdString(), "-x", output.toStdString()}, 0);
    if (!exported.ok) {
        why = QStringLiteral("load and export failed");
        return false;
    }
    QByteArray sourceHeader, sourceFirst, sourceLast, header, first, last;
    qint64 sourceRows = 0, exportedRows = 0;
    if (!firstAndLastLines(path, sourceFirst, sourceLast, sourceRows, sourceHeader)
        || !firstAndLastLines(output, first, last, exportedRows, header)) {
        why = QStringLiteral("cannot read the export");
        return false;
    }
    QFile::remove(output);
    // The export's separator follows its first column's name.
    const int nameEnd = header.indexOf(QByteArray("T0")) - 1;
    const char sep = nameEnd > 0 ? header.at(nameEnd) : ',';
    if (sourceRows != rows || exportedRows != rows) {
        why = QStringLiteral("%1 rows exported of %2").arg(exportedRows).arg(rows);
        return false;
    }
    if (!sameValues(tagValues(first, sep), tagValues(sourceFirst, ','))
        || !sameValues(tagValues(last, sep), tagValues(sourceLast, ','))) {
        why = QStringLiteral("exported values differ from the file's");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&args](const char *name, const QString &fallback) {
        const int i = args.indexOf(QLatin1String(name));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
    };
    const qint64 rows = value("--rows", QStringLiteral("2000000")).toLongLong();
    const int runs = std::max(1, value("--runs", QStringLiteral("3")).toInt());
    const QString dir = value("--dir", QDir::tempPath());
    const std::string command
            = value("--cmd", QCoreApplication::applicationDirPath() + QStringLiteral("/CurvaloCmd"))
                      .toStdString();
    const bool withExport = args.contains(QStringLiteral("--export"));

    const QString tiny = QDir(dir).filePath(QStringLiteral("curvalo-load-1row.csv"));
    if (!generate(tiny, Kind::Numeric, 1)) {
        std::printf("load cannot-write %s\n", qPrintable(tiny));
        return 1;
    }
    double slowest = 0;
    double median = 0;
    const RunResult empty = best({command, "-c", tiny.toStdString()}, 0, 1, slowest, median);
    if (!empty.ok) {
        std::printf("load cannot-run %s\n", command.c_str());
        return 1;
    }
    std::printf("load.empty peak-RSS MiB %.0f\n", empty.peakMiB);

    const struct
    {
        const char *name;
        Kind kind;
    } kinds[] = {{"numeric", Kind::Numeric}, {"datetime", Kind::DateTime}};
    const double values = double(rows) * tagCount;
    const double storedMiB = (values * 4 + double(rows) * 8) / 1048576.0;
    for (const auto &kind : kinds) {
        const QString path = Bench::peerDataFilePath(dir, kind.kind, rows);
        if (!generate(path, kind.kind, rows)) {
            std::printf("load cannot-write %s\n", qPrintable(path));
            return 1;
        }
        const double megabytes = double(QFileInfo(path).size()) / 1e6;
        QString why;
        if (!verifyLoad(command, path, rows, dir, why)) {
            std::printf("load.%s failed-verification 1 # %s\n", kind.name, qPrintable(why));
            continue;
        }
        for (const int cpus : {1, 0}) {
            const RunResult r
                    = best({command, "-c", path.toStdString()}, cpus, runs, slowest, median);
            const QByteArray label = QByteArray("load.") + kind.name
                    + (cpus == 1 ? ".1core" : ".allcores");
            if (!r.ok) {
                std::printf("%s failed 1\n", label.constData());
                continue;
            }
            std::printf("%s MB/s %.0f\n", label.constData(), megabytes / r.seconds);
            std::printf("%s MB/s-median %.0f\n", label.constData(), megabytes / median);
            std::printf("%s MB/s-slowest %.0f\n", label.constData(), megabytes / slowest);
            std::printf("%s peak-RSS MiB %.0f\n", label.constData(), r.peakMiB);
            std::printf("%s peak-RSS-limit MiB %.0f\n", label.constData(), 1.2 * storedMiB + 100);
            std::printf("%s bytes-per-value %.2f\n", label.constData(),
                        (r.peakMiB - empty.peakMiB) * 1048576.0 / values);
            std::fflush(stdout);
        }
        if (withExport && kind.kind == Kind::Numeric) {
            const QString output = QDir(dir).filePath(QStringLiteral("curvalo-load-export.csv"));
            std::vector<double> rates;
            for (int i = 0; i < runs; ++i) {
                QFile::remove(output);
                // The time of the export alone: the whole run minus a load-only run.
                const RunResult load = run({command, "-c", path.toStdString()}, 0);
                const RunResult both = run(
                        {command, "-c", path.toStdString(), "-x", output.toStdString()}, 0);
                if (!load.ok || !both.ok || both.seconds <= load.seconds)
                    continue;
                const double rate = double(QFileInfo(output).size()) / 1e6
                        / (both.seconds - load.seconds);
                rates.push_back(rate);
            }
            std::sort(rates.begin(), rates.end());
            const double exportBest = rates.empty() ? 0 : rates.back();
            const double exportMedian = rates.empty() ? 0 : rates[rates.size() / 2];
            const double exportSlowest = rates.empty() ? 0 : rates.front();
            std::printf("export.numeric.allcores MB/s %.0f\n", exportBest);
            std::printf("export.numeric.allcores MB/s-median %.0f\n", exportMedian);
            std::printf("export.numeric.allcores MB/s-slowest %.0f\n", exportSlowest);
            QFile::remove(output);
        }
    }
    return 0;
}
