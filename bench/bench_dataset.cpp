// Pushes generated samples through the producer thread into one dataset and prints the rate
// and the memory each stored value costs once the dataset is compacted.
//
//   bench_dataset [rows] [tags] [runs]
//       (default 1000000 rows x 100 tags = 100 million samples, 3 runs: best and median printed)

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/bufferedtagproducer.h"
#include "plot/reader/producermetatypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

// Generates rows of samples in batches of 16384, as a reader would.
class GeneratingProducer : public BufferedTagProducer
{
public:
    GeneratingProducer(quint32 rows, quint32 tags)
        : m_rows(rows)
        , m_tags(tags)
    { }

    // Tags are announced and flushed before the first sample. Samples then go out row by row, so
    // timestamps never decrease and all tags of a row share one.
    TagProducerResult produce() override
    {
        notifyProduceStarted();
        QVector<TagInfo> infos;
        for (quint32 t = 0; t < m_tags; ++t)
            infos.append(TagInfo(t, QStringLiteral("Tag%1").arg(t)));
        deliverTagInfo(infos);
        onTagInfoFlush();

        constexpr int batchSize = 16384;
        QVector<TagData> batch;
        batch.reserve(batchSize);
        for (quint32 row = 0; row < m_rows; ++row) {
            // The cast comes before the multiplication because row * 10 in 32 bits would wrap from
            // row 429496730 on.
            const quint64 timestamp = 1600000000000ull + quint64(row) * 10;
            for (quint32 tag = 0; tag < m_tags; ++tag) {
                // The values repeat every 1000 rows and are shifted by the tag: row 1234 of tag 7
                // gives 234 * 0.5 + 7 = 124.
                batch.append(TagData(timestamp, tag, float(row % 1000) * 0.5f + float(tag)));
                if (batch.size() == batchSize) {
                    deliverTagData(batch);
                    batch.clear();
                    // QVector shares its buffer between copies, so if a receiver still holds the
                    // batch, clearing detaches from it; reserving again avoids regrowth while the
                    // next batch fills.
                    batch.reserve(batchSize);
                }
            }
        }
        // The default 100,000,000 samples make 6103 full batches and leave 8448 samples for this
        // last one. Nothing is left when the total is a multiple of batchSize.
        if (!batch.isEmpty())
            deliverTagData(batch);
        onTagDataFlush();
        setLastResult(TagProducerResult::Success);
        notifyProduceFinished(TagProducerResult::Success);
        return TagProducerResult::Success;
    }

private:
    quint32 m_rows;
    quint32 m_tags;
};

// The peak covers the whole process up to the call, so it spans all runs. Returns -1 where the
// status file or its field is absent.
long peakRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerProducerMetaTypes();
    registerDataSetMetaTypes();
    const quint32 rows = argc > 1 ? quint32(std::stoul(argv[1])) : 1000000u;
    const quint32 tags = argc > 2 ? quint32(std::stoul(argv[2])) : 100u;

    // At least one run, since the minimum and the median below need a value.
    const int runs = std::max(1, argc > 3 ? std::stoi(argv[3]) : 3);

    // Each run fills a fresh dataset; the best and the median run are printed.
    std::vector<double> loadSeconds;
    std::vector<double> compactSeconds;
    double stored = 0;
    double bytesPerValue = 0;
    for (int run = 0; run < runs; ++run) {
        // Locals are destroyed in reverse order: the thread goes before the dataset its handlers
        // fill, and the dataset before the statistics it was given.
        TagStorageStatistics statistics;
        DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("generated", 0), &statistics);
        TagProducerThread thread;
        QObject::connect(&thread, &TagProducerThread::produceNewTagInfo,
                         [&](const QVector<TagInfo> &info) { dataSet.addTagInfo(info); });
        QObject::connect(&thread, &TagProducerThread::produceNewTagData,
                         [&](const QVector<TagData> &data) { dataSet.addTagData(data); });
        QEventLoop loop;
        // A finish emitted from another thread is queued for the loop, so it still ends exec() if
        // it comes before exec() starts.
        QObject::connect(&thread, &TagProducerThread::produceFinished, &loop, &QEventLoop::quit);

        thread.enqueue(std::make_unique<GeneratingProducer>(rows, tags));
        QElapsedTimer timer;
        // The load time includes starting the thread and generating the samples, not just storing
        // them.
        timer.start();
        thread.startIfIdle();
        loop.exec();
        loadSeconds.push_back(timer.nsecsElapsed() / 1e9);

        timer.restart();
        qulonglong done = 0;
        qulonglong total = 0;
        // Compaction goes in steps until one returns true; the progress values are not used here.
        while (!dataSet.postProcessStep(done, total)) { }
        compactSeconds.push_back(timer.nsecsElapsed() / 1e9);
        // Overwritten by each run, so the printed count and bytes per value are those of the last.
        stored = double(statistics.dataPoints.total.value);
        bytesPerValue = double(dataSet.storageBytes()) / stored;
    }
    // Sorts its own copy. An even count averages the middle two: 1, 2, 4, 8 gives 3.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    };
    const double bestLoad = *std::min_element(loadSeconds.begin(), loadSeconds.end());

    // Multiplied as doubles, since 1,000,000 rows x 5,000 tags would already overflow 32 bits.
    const double samples = double(rows) * double(tags);
    std::printf("dataset.samples count %.0f\n", samples);
    std::printf("dataset.stored count %.0f\n", stored);
    std::printf("dataset.load samples/s_best %.0f\n", samples / bestLoad);
    std::printf("dataset.load samples/s_median %.0f\n", samples / median(loadSeconds));
    std::printf("dataset.load s_best %.3f\n", bestLoad);
    std::printf("dataset.load s_median %.3f\n", median(loadSeconds));
    std::printf("dataset.compact s_best %.3f\n",
                *std::min_element(compactSeconds.begin(), compactSeconds.end()));
    std::printf("dataset.compact s_median %.3f\n", median(compactSeconds));
    std::printf("dataset.bytes-per-value B %.3f\n", bytesPerValue);
    std::printf("dataset.peak-rss MiB %.1f\n", peakRssKiB() / 1024.0);
    // The exit code reports failure when the last run's stored count differs from the generated
    // one.
    return stored == samples ? 0 : 1;
}
