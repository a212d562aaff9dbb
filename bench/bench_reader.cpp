// Reader throughput: generates deterministic data files and reads each with the CSV file
// reader (file to batches, no consumer). Prints one line per figure.
//
//   bench_reader            10 MB and 100 MB files
//   bench_reader --large    adds 1 GB files
//   bench_reader --dir D    writes the files into D (default: the temporary folder)
//   bench_reader --only K   runs only kind K (numeric, datetime or errorflood)
//   bench_reader --runs R   reads each file R times (default 3): best and median are printed

#include "plot/reader/csvfiletagreader.h"
#include "plot/reader/tagproducererrorinhibiter.h"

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
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr int tagCount = 20;

class InhibitAll : public TagProducerErrorInhibiter
{
public:
    bool isErrorInhibited(TagErrorCode) const override { return true; }
};

enum class Kind { Numeric, DateTime, ErrorFlood };

QByteArray headerFor(Kind kind)
{
    QByteArray header = kind == Kind::DateTime ? "$DateTime_YMD" : "$RelativeSec";
    for (int t = 0; t < tagCount; ++t)
        header += ",Tag" + QByteArray::number(t) + " Value " + QByteArray::number(t);
    return header + '\n';
}

// Writes rows until the file holds at least size bytes; a file generated earlier with the same
// parameters is reused.
void generate(const QString &path, Kind kind, qint64 size)
{
    QFile file(path);
    if (file.exists() && file.size() >= size)
        return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> digits(6, 9);
    std::uniform_int_distribution<int> scale(-3, 4);
    QByteArray block = headerFor(kind);
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
    qint64 written = 0;
    qint64 rows = 0;
    char number[64];
    while (written + block.size() < size) {
        if (kind == Kind::DateTime) {
            block += start.addMSecs(rows * 10)
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                             .toLatin1();
        } else {
            const int n = std::snprintf(number, sizeof number, "%.3f", double(rows) * 0.01);
            block.append(number, n);
        }
        for (int t = 0; t < tagCount; ++t) {
            block += ',';
            if (kind == Kind::ErrorFlood) {
                block += "n/a";
                continue;
            }
            const double v = mantissa(random) * std::pow(10.0, scale(random));
            const int n = std::snprintf(number, sizeof number, "%.*g", digits(random), v);
            block.append(number, n);
        }
        block += '\n';
        ++rows;
        if (block.size() > (1 << 20)) {
            file.write(block);
            written += block.size();
            block.clear();
        }
    }
    file.write(block);
}

// Reads the file runs times; prints the best and the median rate, and the samples of the
// last run (every run must give the same count, or the figures are not comparable).
void runOne(const QString &name, const QString &path, Kind kind, int runs)
{
    std::vector<double> seconds;
    qint64 samples = -1;
    double rows = 0;
    for (int run = 0; run < runs; ++run) {
        CSVReaderSettings settings;
        settings.path = path;
        CSVFileTagReader reader(settings);
        InhibitAll inhibitAll;
        if (kind == Kind::ErrorFlood)
            reader.setErrorInhibiter(&inhibitAll);
        qint64 produced = 0;
        QObject::connect(&reader, &AbortableTagProducer::produceNewTagData,
                         [&produced](const QVector<TagData> &data) { produced += data.size(); });
        QElapsedTimer timer;
        timer.start();
        reader.produce();
        seconds.push_back(qMax<qint64>(timer.nsecsElapsed(), 1) / 1e9);
        if (samples >= 0 && produced != samples) {
            std::printf("reader.%s samples-differ %lld %lld\n", qPrintable(name),
                        static_cast<long long>(samples), static_cast<long long>(produced));
            return;
        }
        samples = produced;
        rows = double(reader.linesRead());
    }
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    std::printf("reader.%s MB/s_best %.0f\n", qPrintable(name), megabytes / seconds.front());
    std::printf("reader.%s MB/s_median %.0f\n", qPrintable(name), megabytes / median);
    std::printf("reader.%s rows/s_median %.0f\n", qPrintable(name), rows / median);
    std::printf("reader.%s samples %lld\n", qPrintable(name), static_cast<long long>(samples));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString dir = QDir::tempPath();
    const int dirIndex = args.indexOf(QStringLiteral("--dir"));
    if (dirIndex > 0 && dirIndex + 1 < args.size())
        dir = args.at(dirIndex + 1);
    const int onlyIndex = args.indexOf(QStringLiteral("--only"));
    const QString only
            = onlyIndex > 0 && onlyIndex + 1 < args.size() ? args.at(onlyIndex + 1) : QString();
    const int runsIndex = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsIndex > 0 && runsIndex + 1 < args.size()
            ? std::max(1, args.at(runsIndex + 1).toInt())
            : 3;
    QList<qint64> sizes = {10'000'000, 100'000'000};
    if (args.contains(QStringLiteral("--large")))
        sizes << 1'000'000'000;

    const struct
    {
        const char *name;
        Kind kind;
    } kinds[] = {{"numeric", Kind::Numeric},
                 {"datetime", Kind::DateTime},
                 {"errorflood", Kind::ErrorFlood}};
    for (const qint64 size : sizes) {
        for (const auto &k : kinds) {
            if (!only.isEmpty() && only != QLatin1String(k.name))
                continue;
            const QString label
                    = QStringLiteral("%1.%2MB").arg(QLatin1String(k.name)).arg(size / 1'000'000);
            const QString path
                    = QDir(dir).filePath(QStringLiteral("curvalo-bench-%1.csv").arg(label));
            generate(path, k.kind, size);
            runOne(label, path, k.kind, runs);
        }
    }
    return 0;
}
