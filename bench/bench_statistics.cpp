// Average and Minimum/Maximum between two markers that span [samples] samples (default 10
// million) of one graph. For each algorithm: the calculation alone (steps in a loop), and the
// statistic column with its slices and pauses on the event loop, from the cell turning busy to
// its value, with the longest stretch the event loop was kept busy.
//
//   bench_statistics [samples]

#include "../tests/plot/statistics/statisticsfixture.h"

#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticminmax.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Zv::Plot;

namespace {

void print(const char *name, const char *unit, double value)
{
    std::printf("%s %s %.3f\n", name, unit, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerStatisticMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    std::vector<quint64> times(samples);
    std::vector<float> values(samples);
    for (quint32 i = 0; i < samples; ++i) {
        times[i] = quint64(i) * 10;
        values[i] = float((i * 7919u) % 1000u);
    }
    StatisticsFixture f(times, values);
    if (!f.graph) {
        std::printf("no graph\n");
        return 1;
    }
    // The chart is fed on the event loop; let that finish so it does not share the slices.
    if (!QTest::qWaitFor([&] { return f.graph->isAttached() && f.graph->feed().pending() == 0; },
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
        // The calculation alone.
        {
            const auto algorithm = c.make();
            QElapsedTimer timer;
            timer.start();
            algorithm->setRange(f.graph->uniqueId(), 0, 1);
            std::optional<StatisticValue> value;
            while (!(value = algorithm->calculateStep())) { }
            const double ms = timer.nsecsElapsed() / 1e6;
            if (value->kind != StatisticValue::Value) {
                std::printf("%s failed\n", c.name);
                return 1;
            }
            print((name + ".steps").c_str(), "ms", ms);
            print((name + ".steps").c_str(), "samples/s", samples / (ms / 1000.0));
        }
        // The column on the event loop.
        {
            Statistic column(0, f.plot.get());
            column.setAlgorithm(c.make());
            column.setStartMarker(0);
            column.setStopMarker(1);
            qint64 busyAt = -1;
            qint64 doneAt = -1;
            QObject::connect(&column, &Statistic::valueChanged, [&](int, int, StatisticValue v) {
                if (v.kind == StatisticValue::Busy) {
                    busyAt = clock.nsecsElapsed();
                    longestNs = 0;
                    lastShot = -1;
                    probe.start();
                } else if (v.kind != StatisticValue::Pending) {
                    doneAt = clock.nsecsElapsed();
                    probe.stop();
                }
            });
            column.insertRow(0, f.graph->uniqueId());
            if (!QTest::qWaitFor([&] { return doneAt >= 0; }, 600000)) {
                std::printf("%s column failed\n", c.name);
                return 1;
            }
            const double ms = (doneAt - busyAt) / 1e6;
            print((name + ".column").c_str(), "ms", ms);
            print((name + ".column").c_str(), "samples/s", samples / (ms / 1000.0));
            print((name + ".column").c_str(), "longest_slice_ms", longestNs / 1e6);
        }
    }
    return 0;
}
