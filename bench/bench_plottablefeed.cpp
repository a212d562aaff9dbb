// Plots a 10-million-sample tag as a graph over its time stamps, the way a data view does: the
// graph is created on a time axis and a data axis of a drawing surface and feeds its samples in
// time-boxed steps on the event loop, asking the surface to redraw after each step. Prints the
// longest time the event loop was blocked (measured by a probe timer that fires at every turn),
// the time from the request to the first redraw showing every sample, the chart's bytes per
// sample (the resident memory the plotted graph adds to that of the loaded dataset, divided by
// the samples) and the redraw time of the fully fed graph.
//
//   bench_plottablefeed [samples]     (default 10000000; BENCH_SAWTOOTH=1 for the costly shape,
//                                      BENCH_REDRAWS=n for n timed redraws instead of 9)

#include "plot/axes/dataaxis.h"
#include "plot/axes/timeaxis.h"
#include "benchreport.h"
#include "eventloopwait.h"

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graph.h"
#include "plot/plot/plotlayers.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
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

// A slow wave with some noise, like a measured signal. With BENCH_SAWTOOTH set, a saw tooth of
// 1000 samples, which fills the whole plot area with line and costs the most to paint.
float sampleValue(quint32 row)
{
    static const bool sawTooth = qEnvironmentVariableIsSet("BENCH_SAWTOOTH");
    if (sawTooth)
        return float(row % 1000);
    return float(500.0 + 400.0 * std::sin(double(row) * 6.283185307 / 2.0e6) + double(row % 7));
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawn offscreen unless a platform is asked for: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Bench::Report report("plottablefeed");
    const quint32 rows = argc > 1 ? quint32(std::strtoul(argv[1], nullptr, 10)) : 10000000u;

    QTemporaryDir dir;
    XMLFile settingsFile(dir.filePath(QStringLiteral("Curvalo.cfg")));
    Config config(settingsFile);
    config.project().setSaveDisabled(true);

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("generated", 0), &statistics);
    dataSet.addTagInfo({TagInfo(0, QStringLiteral("Value"))});
    QVector<TagData> batch;
    batch.reserve(16384);
    for (quint32 row = 0; row < rows; ++row) {
        batch.append(TagData(1600000000000ull + quint64(row) * 10, 0, sampleValue(row)));
        if (batch.size() == 16384) {
            dataSet.addTagData(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        dataSet.addTagData(batch);

    FPSPlot plot(&config);
    PlotLayers layers(plot);
    plot.setLayers(&layers);
    plot.resize(1600, 900);
    plot.show();
    const UniqueSourceID timeId(&dataSet, Types::timestampsTagIndex);
    const UniqueSourceID valueId(&dataSet, 0);
    TimeAxis time(config, plot.axisRect(), &layers, Types::AxisID(1),
                  Types::AxisDirection::Horizontal, QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"));
    DataAxis value(config, plot.axisRect(), &layers, Types::AxisID(1), SourceType::tagValues(),
                   Types::AxisDirection::Vertical);
    time.addSource(timeId);
    value.addSource(valueId);
    plot.replotNow();
    // The window's first showing (its expose and first paint) is no part of the feeding.
    Bench::runUntil([&plot] { return plot.windowHandle() && plot.windowHandle()->isExposed(); },
                    10000);
    Bench::runFor(100);

    // The probe fires at every turn of the event loop; the gap between two firings is the time
    // the loop was blocked. The GUI thread's CPU time in the gap is less disturbed by other
    // work on a busy machine.
    double longestGap = 0.0;
    double longestGapCpu = 0.0;
    double probeCpu = threadCpuMs();
    QElapsedTimer sinceProbe;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&]() {
        longestGap = std::max(longestGap, milliseconds(sinceProbe));
        const double cpu = threadCpuMs();
        longestGapCpu = std::max(longestGapCpu, cpu - probeCpu);
        probeCpu = cpu;
        sinceProbe.start();
    });

    const double before = residentBytes();
    QElapsedTimer total;
    total.start();
    const double totalCpuStart = threadCpuMs();
    sinceProbe.start();
    probeCpu = threadCpuMs();
    probe.start();
    const Types::PlottableID id(timeId, valueId);
    Graph graph(PlottableContext{&config, nullptr, Types::PlottableGroupID(0)}, id, nullptr, &time,
                timeId, &value, valueId, &layers);
    QObject::connect(&graph, &Plottable::redrawRequested, &plot, qOverload<>(&FPSPlot::replot));
    double drawnMs = 0.0;
    double drawnCpuMs = 0.0;
    QObject::connect(&plot, &QCustomPlot::afterReplot, [&]() {
        if (graph.feed().pending() == 0 && graph.chartGraph()->dataCount() == int(rows)) {
            drawnMs = milliseconds(total);
            drawnCpuMs = threadCpuMs() - totalCpuStart;
            app.quit();
        }
    });
    app.exec();
    probe.stop();
    const double after = residentBytes();

    report.figure(QStringLiteral("samples"), graph.chartGraph()->dataCount(), "count", 0);
    report.figure(QStringLiteral("longest_blocking"), longestGap, "ms", 2);
    report.figure(QStringLiteral("longest_blocking_cpu"), longestGapCpu, "ms", 2);
    report.figure(QStringLiteral("final_batch"), graph.feed().batchSize(), "samples", 0);
    report.figure(QStringLiteral("total_until_drawn"), drawnMs, "ms");
    report.figure(QStringLiteral("total_until_drawn_cpu"), drawnCpuMs, "ms");
    report.figure(QStringLiteral("chart_bytes_per_sample"), (after - before) / double(rows), "B", 2);

    // Wall-clock and thread CPU medians; the CPU time is less disturbed by a busy machine.
    std::vector<double> redraws;
    std::vector<double> redrawsCpu;
    QElapsedTimer redraw;
    // BENCH_REDRAWS sets how many (9 by default): many, for a profiler.
    const int redrawCount = std::max(1, qEnvironmentVariableIntValue("BENCH_REDRAWS"));
    for (int i = 0; i < (qEnvironmentVariableIsSet("BENCH_REDRAWS") ? redrawCount : 9); ++i) {
        const double cpuStart = threadCpuMs();
        redraw.start();
        plot.replotNow();
        redraws.push_back(milliseconds(redraw));
        redrawsCpu.push_back(threadCpuMs() - cpuStart);
    }
    std::sort(redraws.begin(), redraws.end());
    std::sort(redrawsCpu.begin(), redrawsCpu.end());
    report.figure(QStringLiteral("redraw_best"), redraws.front(), "ms", 2);
    report.figure(QStringLiteral("redraw_median"), redraws[redraws.size() / 2], "ms", 2);
    report.figure(QStringLiteral("redraw_median_cpu"), redrawsCpu[redrawsCpu.size() / 2], "ms", 2);
    return 0;
}
