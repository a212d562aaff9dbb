// Loads a generated numeric data file through the System, then exports it again.
// Usage: bench_system [size in MB, default 200] [--1gb] [--runs R, default 3]
// Prints: load MB/s, peak RSS, bytes per stored value, export MB/s (best and median of R runs).

#include "app/programallocator.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <random>
#include <string>

using namespace Zv::Plot;

namespace {

// Both the generated columns and the value count in main come from this number, so changing it
// keeps the memory figures consistent.
constexpr int tagCount = 20;

// Finds the line that starts with key and returns its first word after the key, so "VmRSS:
// 123456 kB" gives 123456. The key must include the colon, or the number would not parse. An
// unopened file or an absent key gives 0.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// One AbsoluteMs column and 20 tags of 6 to 9 significant digits.
qint64 generate(const QString &path, qint64 targetBytes, quint64 &rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    std::string line = "$AbsoluteMs";
    for (int tag = 0; tag < tagCount; ++tag)
        line += ",T" + std::to_string(tag);
    line += '\n';
    file.write(line.data(), qint64(line.size()));
    // The fixed seed repeats the same sequence on each run, which keeps the measurements
    // comparable.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> values(-1000.0f, 1000.0f);
    quint64 timestamp = 1600000000000ull;
    qint64 written = qint64(line.size());
    rows = 0;
    char number[32];
    std::string block;
    // Rows are written in whole blocks of 1000, so the file can pass targetBytes by up to one
    // block and rows is a multiple of 1000.
    while (written < targetBytes) {
        block.clear();
        for (int r = 0; r < 1000; ++r) {
            block += std::to_string(timestamp);
            timestamp += 10;
            for (int tag = 0; tag < tagCount; ++tag) {
                // The precision cycles through the columns: T0 gets 6 digits, T3 gets 9 and T4
                // starts again at 6.
                const int digits = 6 + (tag % 4);
                const int n = std::snprintf(number, sizeof number, ",%.*g", digits,
                                            double(values(random)));
                block.append(number, size_t(n));
            }
            block += '\n';
            ++rows;
        }
        file.write(block.data(), qint64(block.size()));
        written += qint64(block.size());
    }
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator settings of the programs.
    Zv::setUpProgramAllocator();
    QCoreApplication app(argc, argv);
    qint64 megabytes = 200;
    int runs = 3;
    // A later size argument replaces an earlier one. "--runs" consumes the argument after it and
    // is held to at least 1, which the medians and the export's use of system rely on.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--1gb") == 0)
            megabytes = 1024;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::atoi(argv[i]) > 0)
            megabytes = std::atoi(argv[i]);
    }
    // Declared before system, so the System is destroyed before the directory and its files are
    // removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    quint64 rows = 0;
    const qint64 fileBytes = generate(path, megabytes * 1024 * 1024, rows);
    if (fileBytes <= 0)
        return 1;

    // Each load runs in a fresh System; the last one stays for the exports. Loads and exports
    // run [runs] times; the best and the median are printed.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    };
    std::vector<double> loadSeconds;
    std::unique_ptr<System> system;
    qint64 rssBefore = 0;
    qint64 rssAfter = 0;
    for (int run = 0; run < runs; ++run) {
        // Frees the previous System first; otherwise two loaded data sets would coexist and raise
        // the peak.
        system.reset();
        system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
        // Taken after construction, so the difference to rssAfter leaves out what an empty System
        // needs.
        rssBefore = statusKb("VmRSS:");
        QEventLoop loop;
        // Connected before the file is queued, so the signal already has its receiver when
        // processing starts.
        QObject::connect(system.get(), &System::processingFinished, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        if (!system->queueFile(path))
            return 1;
        loop.exec();
        loadSeconds.push_back(timer.nsecsElapsed() / 1e9);
        rssAfter = statusKb("VmRSS:");
    }
    // Read before the exports, so their memory use does not count towards the load's peak.
    const qint64 peakKb = statusKb("VmHWM:");

    const TagDataSet *dataSet = system->tagStorage()->dataSets().dataSet(0);
    if (!dataSet) {
        std::printf("system.load no dataset\n");
        return 1;
    }
    if (dataSet->timestampCount() != rows) {
        std::printf("system.load rows mismatch %u of %llu\n", dataSet->timestampCount(),
                    (unsigned long long)rows);
        return 1;
    }
    const double values = double(rows) * tagCount;
    // Counts 4 bytes per value and 8 per timestamp: 1,000,000 rows give 88,000,000 bytes, and the
    // limit printed below becomes about 426 MiB.
    const double storedBytes = values * 4 + double(rows) * 8;
    const double megabytesRead = fileBytes / 1048576.0;

    std::printf("system.load MB/s_best %.0f\n",
                megabytesRead / *std::min_element(loadSeconds.begin(), loadSeconds.end()));
    std::printf("system.load MB/s_median %.0f\n", megabytesRead / median(loadSeconds));
    std::printf("system.load peak-RSS MiB %.0f\n", peakKb / 1024.0);
    std::printf("system.load peak-RSS-limit MiB %.0f\n", 1.5 * storedBytes / 1048576.0 + 300);
    // The timestamps' share is included: by the estimate above, a row takes 88 bytes for 20
    // values, or 4.4 per value.
    std::printf("system.load bytes-per-value %.2f\n", (rssAfter - rssBefore) * 1024.0 / values);

    ExportCommand command;
    command.dataSetIdx = 0;
    command.firstTimestamp = dataSet->firstTimestamp();
    command.lastTimestamp = dataSet->lastTimestamp();
    for (Types::TagIdxType tag = 0; tag < dataSet->tagCount(); ++tag)
        command.tags.insert(tag);
    CSVExportSettings settings;
    // Changes the shared settings and command. The rate uses the size of the written file, which
    // must be read before the file is removed.
    const auto exportRates = [&](Types::TimestampFormat format, const char *name) {
        settings.timestampFormat = format;
        std::vector<double> rates;
        for (int run = 0; run < runs; ++run) {
            command.outputFile = dir.filePath(QStringLiteral("bench-out-%1.csv").arg(run));
            QElapsedTimer timer;
            timer.start();
            system->exporter()->runExport({command}, settings);
            const double seconds = timer.nsecsElapsed() / 1e9;
            rates.push_back(QFileInfo(command.outputFile).size() / 1048576.0 / seconds);
            QFile::remove(command.outputFile);
        }
        std::printf("%s MB/s_best %.0f\n", name, *std::max_element(rates.begin(), rates.end()));
        std::printf("%s MB/s_median %.0f\n", name, median(rates));
    };
    exportRates(Types::TimestampFormat::AbsoluteMs, "system.export");
    // Printed before the second format runs, so the count cannot include its exports.
    std::printf("system.export inexact-values %llu\n",
                (unsigned long long)system->exporter()->status().total.inexactValues);
    exportRates(Types::TimestampFormat::DateTime2Column, "system.export-datetime");
    return 0;
}
