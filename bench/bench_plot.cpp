// Draws a graph of 1 and 10 million samples at 1600 x 900 offscreen through the drawing
// surface and prints the median redraw time, what a burst of redraw requests costs and the rate
// the surface's timing reports; then times the sample searches of a time source over a
// 10-million-row dataset.
//
//   bench_plot [samples]     (default 10000000)

#include "eventloopwait.h"

#include "plot/axes/axistimesource.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/reader/producermetatypes.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>
#include <random>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr quint64 startMs = 1600000000000ull;
constexpr quint64 stepMs = 10;

// A recorded signal: a random walk with measurement noise. With `band` a signal that swings over
// its whole range within every pixel column instead, the worst case for drawing.
void fillGraph(QCPGraph &graph, quint32 samples, bool band)
{
    QVector<QCPGraphData> points(static_cast<int>(samples));
    std::mt19937 random(7);
    std::normal_distribution<double> step(0.0, 0.002);
    std::normal_distribution<double> noise(0.0, 0.01);
    double walk = 0.0;
    for (quint32 i = 0; i < samples; ++i) {
        const double key = double(startMs + i * stepMs) / 1000.0;
        walk = std::clamp(walk + step(random), -1.0, 1.0);
        const double value = band ? std::sin(i * 0.001) + 0.1 * std::sin(i * 0.37)
                                  : walk + noise(random);
        points[int(i)] = QCPGraphData(key, value);
    }
    graph.data()->set(points, true);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct RedrawMs
{
    double wallBest = 0;
    double wallMedian = 0;
    double cpuMedian = 0;
};

// Best and median of full redraws through the surface, in wall-clock and (median) in thread
// CPU milliseconds (the CPU time is less disturbed by other processes on a busy machine).
RedrawMs medianRedrawMs(FPSPlot &plot, int rounds)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        const double cpuStart = threadCpuMs();
        timer.start();
        plot.replotNow();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    return {*std::min_element(wall.begin(), wall.end()), median(wall), median(cpu)};
}

bool waitIdle(FPSPlot &plot)
{
    return Bench::runUntil([&plot]() { return !plot.replotTiming().isPending(); }, 10000);
}

void drawBench(FPSPlot &plot, QCPGraph &graph, quint32 samples, const char *label,
               bool band = false)
{
    fillGraph(graph, samples, band);
    const quint64 span = quint64(std::max<quint32>(samples, 2) - 1) * stepMs;
    plot.xAxis->setRange(double(startMs) / 1000.0, double(startMs + span) / 1000.0);
    plot.yAxis->setRange(-1.3, 1.3);
    plot.replotNow(); // first draw sets up the buffers
    const RedrawMs ms = medianRedrawMs(plot, 31);
    std::printf("plot.redraw-best-%s ms %.2f\n", label, ms.wallBest);
    std::printf("plot.redraw-median-%s ms %.2f\n", label, ms.wallMedian);
    std::printf("plot.redraw-median-cpu-%s ms %.2f\n", label, ms.cpuMedian);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProducerMetaTypes();
    registerDataSetMetaTypes();
    registerPlotMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;

    FPSPlot plot(nullptr);
    plot.resize(1600, 900);
    plot.show();
    QCPGraph *graph = plot.addGraph();
    std::printf("plot.adaptive-sampling on %d\n", graph->adaptiveSampling() ? 1 : 0);

    drawBench(plot, *graph, 0, "empty");
    drawBench(plot, *graph, std::min<quint32>(samples, 1000000u), "1M");
    drawBench(plot, *graph, samples, "10M-band", true);
    drawBench(plot, *graph, samples, samples == 10000000u ? "10M" : "N");
    waitIdle(plot);

    // A burst of requests within one interval costs one redraw.
    plot.replot();
    waitIdle(plot);
    const quint64 before = plot.redrawCount();
    for (int i = 0; i < 1000; ++i)
        plot.replot();
    waitIdle(plot);
    std::printf("plot.redraws-for-1000-requests count %llu\n",
                static_cast<unsigned long long>(plot.redrawCount() - before));

    // Redraw continuously for three seconds and take the rate the timing reports.
    int reportedFps = -1;
    QObject::connect(&plot, &FPSPlot::fpsChanged, [&reportedFps](const FPSInfo &info) {
        if (info.plotRate >= 0)
            reportedFps = info.plotRate;
    });
    QObject::connect(&plot, &QCustomPlot::afterReplot, &plot, [&plot]() { plot.replot(); },
                     Qt::QueuedConnection);
    const quint64 loopStart = plot.redrawCount();
    QElapsedTimer loop;
    loop.start();
    plot.replot();
    Bench::runFor(3000);
    const double seconds = loop.elapsed() / 1000.0;
    QObject::disconnect(&plot, &QCustomPlot::afterReplot, &plot, nullptr);
    std::printf("plot.reported-fps fps %d\n", reportedFps);
    std::printf("plot.measured-fps fps %.1f\n", double(plot.redrawCount() - loopStart) / seconds);
    std::printf("plot.unrouted-redraws count %llu\n",
                static_cast<unsigned long long>(plot.unroutedRedrawCount()));

    // Sample searches of a time source over a 10-million-row dataset.
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("generated", 0), &statistics);
    dataSet.addTagInfo({TagInfo(0, QStringLiteral("Value"))});
    constexpr quint32 rows = 10000000u;
    QVector<TagData> batch;
    batch.reserve(16384);
    for (quint32 row = 0; row < rows; ++row) {
        batch.append(TagData(startMs + quint64(row) * stepMs, 0, float(row % 1000)));
        if (batch.size() == 16384) {
            dataSet.addTagData(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        dataSet.addTagData(batch);
    AxisTimeSource source(dataSet);
    std::mt19937_64 random(42);
    const double first = double(startMs) / 1000.0;
    const double span = double(rows) * double(stepMs) / 1000.0;
    std::uniform_real_distribution<double> coordinate(first, first + span);
    constexpr int lookups = 1000000;
    std::vector<double> coordinates(lookups);
    for (double &c : coordinates)
        c = coordinate(random);
    QElapsedTimer searches;
    searches.start();
    quint64 checksum = 0;
    for (int i = 0; i < lookups; ++i) {
        checksum += (i % 2 ? source.findAtOrAfter(coordinates[std::size_t(i)])
                           : source.findBefore(coordinates[std::size_t(i)]))
                            .index;
    }
    const double searchMs = double(searches.nsecsElapsed()) / 1e6;
    std::printf("axes.time-source-1M-searches-10M-rows ms %.1f\n", searchMs);
    std::printf("axes.checksum index %llu\n", static_cast<unsigned long long>(checksum));
    return 0;
}
