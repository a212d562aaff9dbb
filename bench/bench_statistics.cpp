// Statistics between two markers that span [samples] samples (default 10 million) of one graph:
// every algorithm of the moment, mean, deviation, median, mode, trend and sample-interval
// families. For each algorithm: the calculation alone (steps in a loop), and the statistic column
// with its slices and pauses on the event loop, from the cell turning busy to its value, with the
// longest stretch the event loop was kept busy. Each is run [runs] times (default 5); the best and
// the median run are printed.
//
// The column runs on an event loop that waits in the system between its events, as the
// program's own does: a wait that polls with sleeps (QTest::qWaitFor sleeps 10 ms whenever the
// loop runs dry) would add its sleeps to every pause between slices.
//
//   bench_statistics [samples] [runs] [name]   (name: only the algorithms whose figure name
//                                              holds it, for example "gaps")

#include "eventloopwait.h"

#include "../tests/plot/statistics/statisticsfixture.h"

#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticaverageabsolutedeviation.h"
#include "plot/statistics/statisticaveragesamplerate.h"
#include "plot/statistics/statisticgeometricmean.h"
#include "plot/statistics/statisticharmonicmean.h"
#include "plot/statistics/statisticintervalstability.h"
#include "plot/statistics/statistickurtosis.h"
#include "plot/statistics/statisticmedian.h"
#include "plot/statistics/statisticmedianabsolutedeviation.h"
#include "plot/statistics/statisticmedianabsolutedeviationsamplerate.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statisticminmaxsamplerate.h"
#include "plot/statistics/statisticmode.h"
#include "plot/statistics/statisticmodesamplerate.h"
#include "plot/statistics/statisticsamplerateholes.h"
#include "plot/statistics/statisticskewness.h"
#include "plot/statistics/statisticsquareddeviation.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/statistics/statistictrend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Zv::Plot;

namespace {

void print(const std::string &name, const char *unit, double value)
{
    std::printf("%s %s %.3f\n", name.c_str(), unit, value);
    std::fflush(stdout);
}

// The figures of repeated runs.
struct Runs
{
    std::vector<double> values;

    double best() const { return *std::min_element(values.begin(), values.end()); }
    double worst() const { return *std::max_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerStatisticMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    const int runs = std::max(1, argc > 2 ? std::stoi(argv[2]) : 5);
    const std::string only = argc > 3 ? argv[3] : "";
    std::vector<quint64> times(samples);
    std::vector<float> values(samples);
    for (quint32 i = 0; i < samples; ++i) {
        times[i] = quint64(i) * 10;
        // Above zero, so that the geometric and the harmonic mean have a value.
        values[i] = float(1u + (i * 7919u) % 1000u);
    }
    StatisticsFixture f(times, values);
    if (!f.graph) {
        std::printf("no graph\n");
        return 1;
    }
    // The chart is fed on the event loop; let that finish so it does not share the slices.
    if (!Bench::runUntil([&] { return f.graph->isAttached() && f.graph->feed().pending() == 0; },
                         600000)) {
        std::printf("load failed\n");
        return 1;
    }
    // Both markers between samples: every sample lies between them.
    const double last = double(times.back()) / 1000.0;
    if (!f.addMarker(0, 0.005) || !f.addMarker(1, last - 0.005)) {
        std::printf("markers failed\n");
        return 1;
    }

    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<StatisticAlgorithm>()> make;
        // Whether the calculation walks the samples; one that does not (the average sample
        // interval counts the samples from their indices and takes the two marker keys) gets
        // no samples-per-second figure, which would only divide the sample count by a constant.
        bool walksSamples = true;
    };
    const Case cases[] = {
            {"statistics.average",
             [&] { return std::make_unique<StatisticAverage>(f.plot.get(), QString(), 0); }},
            {"statistics.minimum",
             [&] {
                 return std::make_unique<StatisticMinMax>(f.plot.get(), StatisticMinMax::Minimum,
                                                          StatisticMinMax::Value, QString(), 0);
             }},
            {"statistics.maximum_at",
             [&] {
                 return std::make_unique<StatisticMinMax>(f.plot.get(), StatisticMinMax::Maximum,
                                                          StatisticMinMax::Position, QString(), 0);
             }},
            {"statistics.standard_deviation",
             [&] {
                 return std::make_unique<StatisticStandardDeviation>(
                         f.plot.get(), StatisticStandardDeviation::StandardDeviation, QString(), 0);
             }},
            {"statistics.variance",
             [&] {
                 return std::make_unique<StatisticStandardDeviation>(
                         f.plot.get(), StatisticStandardDeviation::Variance, QString(), 0);
             }},
            {"statistics.coefficient_of_variation",
             [&] {
                 return std::make_unique<StatisticStandardDeviation>(
                         f.plot.get(), StatisticStandardDeviation::CoefficientOfVariation,
                         QString(), 0);
             }},
            {"statistics.covariance",
             [&] {
                 return std::make_unique<StatisticStandardDeviation>(
                         f.plot.get(), StatisticStandardDeviation::Covariance, QString(), 0);
             }},
            {"statistics.kurtosis",
             [&] { return std::make_unique<StatisticKurtosis>(f.plot.get(), QString(), 0); }},
            {"statistics.skewness",
             [&] { return std::make_unique<StatisticSkewness>(f.plot.get(), QString(), 0); }},
            {"statistics.geometric_mean",
             [&] {
                 return std::make_unique<StatisticGeometricMean>(f.plot.get(), QString(), 0);
             }},
            {"statistics.harmonic_mean",
             [&] {
                 return std::make_unique<StatisticHarmonicMean>(f.plot.get(), QString(), 0);
             }},
            {"statistics.squared_deviation",
             [&] {
                 return std::make_unique<StatisticSquaredDeviation>(f.plot.get(), QString(), 0);
             }},
            {"statistics.average_absolute_deviation",
             [&] {
                 return std::make_unique<StatisticAverageAbsoluteDeviation>(f.plot.get(),
                                                                            QString(), 0);
             }},
            {"statistics.trend",
             [&] { return std::make_unique<StatisticTrend>(f.plot.get(), QString(), 0); }},
            {"statistics.median",
             [&] { return std::make_unique<StatisticMedian>(f.plot.get(), QString(), 0); }},
            {"statistics.mode",
             [&] { return std::make_unique<StatisticMode>(f.plot.get(), QString(), 0); }},
            {"statistics.median_absolute_deviation",
             [&] {
                 return std::make_unique<StatisticMedianAbsoluteDeviation>(f.plot.get(),
                                                                           QString(), 0);
             }},
            {"statistics.average_sample_interval",
             [&] {
                 return std::make_unique<StatisticAverageSampleRate>(f.plot.get(), QString(), 0);
             },
             false},
            {"statistics.minimum_sample_interval",
             [&] {
                 return std::make_unique<StatisticMinMaxSampleRate>(
                         f.plot.get(), StatisticMinMaxSampleRate::Minimum,
                         StatisticMinMaxSampleRate::Interval, QString(), 0);
             }},
            {"statistics.median_sample_interval",
             [&] {
                 return std::make_unique<StatisticMedianSampleRate>(f.plot.get(), QString(), 0);
             }},
            {"statistics.mode_sample_interval",
             [&] {
                 return std::make_unique<StatisticModeSampleRate>(f.plot.get(), QString(), 0);
             }},
            {"statistics.median_absolute_deviation_sample_interval",
             [&] {
                 return std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(
                         f.plot.get(), QString(), 0);
             }},
            {"statistics.interval_stability",
             [&] {
                 return std::make_unique<StatisticIntervalStability>(f.plot.get(), QString(), 0);
             }},
            {"statistics.sample_interval_gaps",
             [&] {
                 return std::make_unique<StatisticSampleRateHoles>(f.plot.get(), QString(), 0);
             }},
    };

    // A timer without interval fires whenever the event loop is free: the longest gap between
    // two of its shots is the longest time the loop was kept busy (by a slice, plus the shot).
    QElapsedTimer clock;
    clock.start();
    qint64 lastShot = -1;
    qint64 longestNs = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastShot >= 0)
            longestNs = std::max(longestNs, now - lastShot);
        lastShot = now;
    });

    for (const Case &c : cases) {
        const std::string name = c.name;
        if (name.find(only) == std::string::npos)
            continue;
        Runs stepsMs;
        Runs columnMs;
        Runs longestMs;
        for (int run = 0; run < runs; ++run) {
            // The calculation alone.
            {
                const auto algorithm = c.make();
                QElapsedTimer timer;
                timer.start();
                algorithm->setRange(f.graph->uniqueId(), 0, 1);
                std::optional<StatisticValue> value;
                while (!(value = algorithm->calculateStep())) { }
                stepsMs.values.push_back(timer.nsecsElapsed() / 1e6);
                if (value->kind != StatisticValue::Value) {
                    std::printf("%s failed\n", c.name);
                    return 1;
                }
            }
            // The column on the event loop.
            {
                Statistic column(0, f.plot.get());
                column.setAlgorithm(c.make());
                column.setStartMarker(0);
                column.setStopMarker(1);
                QEventLoop loop;
                qint64 busyAt = -1;
                qint64 doneAt = -1;
                QObject::connect(&column, &Statistic::valueChanged,
                                 [&](int, int, StatisticValue v) {
                                     if (v.kind == StatisticValue::Busy) {
                                         busyAt = clock.nsecsElapsed();
                                         longestNs = 0;
                                         lastShot = -1;
                                         probe.start();
                                     } else if (v.kind != StatisticValue::Pending) {
                                         doneAt = clock.nsecsElapsed();
                                         probe.stop();
                                         loop.quit();
                                     }
                                 });
                QTimer::singleShot(600000, &loop, &QEventLoop::quit);
                column.insertRow(0, f.graph->uniqueId());
                if (doneAt < 0)
                    loop.exec();
                if (doneAt < 0 || column.value(0).kind != StatisticValue::Value) {
                    std::printf("%s column failed\n", c.name);
                    return 1;
                }
                columnMs.values.push_back((doneAt - busyAt) / 1e6);
                longestMs.values.push_back(longestNs / 1e6);
            }
        }
        print(name + ".steps", "ms_best", stepsMs.best());
        print(name + ".steps", "ms_median", stepsMs.median());
        if (c.walksSamples)
            print(name + ".steps", "samples/s", samples / (stepsMs.median() / 1000.0));
        print(name + ".column", "ms_best", columnMs.best());
        print(name + ".column", "ms_median", columnMs.median());
        if (c.walksSamples)
            print(name + ".column", "samples/s", samples / (columnMs.median() / 1000.0));
        print(name + ".column", "longest_slice_ms_median", longestMs.median());
        print(name + ".column", "longest_slice_ms_worst", longestMs.worst());
    }
    return 0;
}
