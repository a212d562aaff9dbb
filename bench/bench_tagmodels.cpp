// Fills one dataset and asks its item models for cells and headers the way a scrolling view
// does: a screen of cells at a time, anywhere in the table. Prints the cost per cell and what
// the models add to the process's memory (they copy nothing, so it should stay near zero).
// The fill time counts the dataset taking the batches, not the making of the batches. The
// fill runs once (the dataset is most of the memory); the queries run [runs] rounds at other
// scroll positions, and the best and the median round are printed.
//
//   bench_tagmodels [rows] [tags] [runs]     (default 10000000 rows x 100 tags, 5 rounds)

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagdatasetmodel.h"
#include "plot/data/tagsmodel.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/producermetatypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <fstream>
#include <limits>
#include <random>
#include <string>

using namespace Zv::Plot;

namespace {

long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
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
    const quint32 rows = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    const quint32 tags = argc > 2 ? quint32(std::stoul(argv[2])) : 100u;
    const int runs = std::max(1, argc > 3 ? std::stoi(argv[3]) : 5);

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("generated", 0), &statistics);
    dataSet.reserveTimestamps(rows);
    QVector<TagInfo> infos;
    for (quint32 t = 0; t < tags; ++t)
        infos.append(TagInfo(t, QStringLiteral("Tag%1").arg(t), QString(),
                             t == 0 ? Types::TagColumnKind::DateTime : Types::TagColumnKind::Data));
    dataSet.addTagInfo(infos);

    QElapsedTimer timer;
    qint64 fillNs = 0;
    constexpr quint32 rowsPerBatch = 16384;
    QVector<TagData> batch;
    for (quint32 first = 0; first < rows; first += rowsPerBatch) {
        batch.clear();
        const quint32 last = std::min(rows, first + rowsPerBatch);
        for (quint32 row = first; row < last; ++row) {
            const quint64 timestamp = 1600000000000ull + quint64(row) * 10;
            batch.append(TagData(timestamp, 0, std::numeric_limits<float>::quiet_NaN()));
            for (quint32 tag = 1; tag < tags; ++tag)
                batch.append(TagData(timestamp, tag, float(row % 1000) * 0.5f + float(tag)));
        }
        timer.start();
        dataSet.addTagData(batch);
        fillNs += timer.nsecsElapsed();
    }
    const double fillSeconds = double(fillNs) / 1e9;

    const TagDataSetModel &samples = *dataSet.dataSetModel();
    const long before = rssKiB();

    // A screen of 40 rows x 12 columns at 2000 random scroll positions, per round.
    std::uniform_int_distribution<quint32> rowPick(0, rows > 40 ? rows - 40 : 0);
    std::uniform_int_distribution<quint32> columnPick(0, tags > 12 ? tags - 12 : 0);
    constexpr int screens = 2000;
    qint64 textLength = 0;
    std::vector<double> cellNs;
    std::vector<double> screenUs;
    long after = before;
    for (int round = 0; round < runs; ++round) {
        std::mt19937 random(7 + round);
        qint64 cells = 0;
        timer.restart();
        for (int s = 0; s < screens; ++s) {
            const int top = int(rowPick(random));
            const int left = int(columnPick(random));
            for (int r = top; r < top + 40 && r < samples.rowCount(); ++r) {
                textLength += samples.headerData(r, Qt::Vertical).toString().size();
                for (int c = left; c < left + 12 && c < samples.columnCount(); ++c) {
                    textLength += samples.data(samples.index(r, c)).toString().size();
                    ++cells;
                }
            }
        }
        const double queryNs = double(timer.nsecsElapsed());
        after = std::max(after, rssKiB());
        cellNs.push_back(queryNs / double(std::max<qint64>(1, cells)));
        screenUs.push_back(queryNs / screens / 1000.0);
    }

    std::vector<double> tagRowUs;
    const TagsModel &tagRows = *dataSet.tagsModel();
    for (int round = 0; round < runs; ++round) {
        timer.restart();
        for (int r = 0; r < tagRows.rowCount(); ++r) {
            for (int c = 0; c < tagRows.columnCount(); ++c)
                textLength += tagRows.data(tagRows.index(r, c)).toString().size();
        }
        tagRowUs.push_back(double(timer.nsecsElapsed()) / std::max(1, tagRows.rowCount()) / 1000.0);
    }
    const auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    };

    std::printf("models.samples rows %d\n", samples.rowCount());
    std::printf("models.samples columns %d\n", samples.columnCount());
    std::printf("models.fill-one-run s %.3f\n", fillSeconds);
    std::printf("models.cell ns_best %.0f\n", best(cellNs));
    std::printf("models.cell ns_median %.0f\n", median(cellNs));
    std::printf("models.screen us_best %.1f\n", best(screenUs));
    std::printf("models.screen us_median %.1f\n", median(screenUs));
    std::printf("models.tag-row us_best %.2f\n", best(tagRowUs));
    std::printf("models.tag-row us_median %.2f\n", median(tagRowUs));
    std::printf("models.query-rss-growth KiB %ld\n", after - before);
    std::printf("models.dataset-rss MiB %.1f\n", before / 1024.0);
    return textLength > 0 ? 0 : 1;
}
