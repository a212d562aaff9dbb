// Feeds a 10-million-sample tag into a graph the way a plottable does while its dataset loads:
// time-boxed steps on the event loop, each handing the chart the next batch of (time, value)
// coordinates from the axis sources. Prints the longest blocking step, the total time from the
// request to the whole tag being fed, the chart's bytes per sample and the redraw time of the
// fed graph through the drawing surface.
//
//   bench_plottablefeed [samples]     (default 10000000)

#include "plot/axes/axisdatasource.h"
#include "plot/axes/axistimesource.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graphdatastore.h"
#include "plot/plot/plottablefeed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Zv::Plot;

namespace {

// Resident set size in bytes, from /proc.
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 : 0.0;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const quint32 rows = argc > 1 ? quint32(std::strtoul(argv[1], nullptr, 10)) : 10000000u;

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("generated", 0), &statistics);
    dataSet.addTagInfo({TagInfo(0, QStringLiteral("Value"))});
    QVector<TagData> batch;
    batch.reserve(16384);
    for (quint32 row = 0; row < rows; ++row) {
        batch.append(TagData(1600000000000ull + quint64(row) * 10, 0, float(row % 1000)));
        if (batch.size() == 16384) {
            dataSet.addTagData(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        dataSet.addTagData(batch);

    AxisTimeSource time(dataSet);
    AxisDataSource value(dataSet, 0);
    FPSPlot plot(nullptr);
    plot.resize(1600, 900);
    QCPGraph *graph = plot.addGraph();

    const double before = residentBytes();
    PlottableFeed feed;
    feed.setHorizontalCount(time.sampleCount());
    feed.setVerticalCount(value.sampleCount());

    std::vector<double> steps;
    QElapsedTimer total;
    QElapsedTimer stepTimer;
    std::function<void()> runStep = [&]() {
        stepTimer.start();
        reserveGraphPoints(*graph, int(feed.fedCount() + feed.pending()));
        const bool more = feed.step([&](std::uint32_t index) {
            graph->addData(time.coordinateAt(index), value.coordinateAt(index));
        });
        plot.replot();
        steps.push_back(double(stepTimer.nsecsElapsed()) / 1e6);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "step %zu batch %u ms %.2f\n", steps.size(), feed.batchSize(),
                         steps.back());
        if (more)
            QTimer::singleShot(0, &app, runStep);
        else
            app.quit();
    };
    total.start();
    if (feed.scheduleIfPending()) {
        QTimer::singleShot(0, &app, runStep);
        app.exec();
    }
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    const double after = residentBytes();

    std::printf("feed.samples count %u\n", feed.fedCount());
    std::printf("feed.steps count %zu\n", steps.size());
    std::printf("feed.longest-step ms %.2f\n", *std::max_element(steps.begin(), steps.end()));
    std::printf("feed.final-batch samples %u\n", feed.batchSize());
    std::printf("feed.total ms %.1f\n", totalMs);
    std::printf("feed.chart-bytes-per-sample bytes %.1f\n", (after - before) / double(rows));

    graph->rescaleAxes();
    // Wall-clock and thread CPU medians; the CPU time is less disturbed by a busy machine.
    std::vector<double> redraws;
    std::vector<double> redrawsCpu;
    QElapsedTimer redraw;
    for (int i = 0; i < 9; ++i) {
        const double cpuStart = threadCpuMs();
        redraw.start();
        plot.replotNow();
        redraws.push_back(double(redraw.nsecsElapsed()) / 1e6);
        redrawsCpu.push_back(threadCpuMs() - cpuStart);
    }
    std::sort(redraws.begin(), redraws.end());
    std::sort(redrawsCpu.begin(), redrawsCpu.end());
    std::printf("feed.redraw-median ms %.2f\n", redraws[redraws.size() / 2]);
    std::printf("feed.redraw-median-cpu ms %.2f\n", redrawsCpu[redrawsCpu.size() / 2]);
    return 0;
}
