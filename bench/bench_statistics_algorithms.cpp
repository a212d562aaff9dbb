// Feeds [samples] samples (default 10 million) through the numerical cores of the statistics,
// as their algorithms' walks do, and prints the wall time and the samples per second of each:
// the moment statistics (both passes: the mean, then the sums), the median, the mode of values
// shown with six digits, and the sample-interval family (intervals of 10 ms timestamps with
// jitter, their median, mode and median absolute deviation).
//
//   bench_statistics_algorithms [samples]

#include "plot/statistics/deviationsums.h"
#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/modecounter.h"
#include "plot/statistics/positivemeansum.h"
#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/standardizedmomentsums.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

volatile double sink = 0.0;

void report(const char *name, qint64 nanoseconds, std::size_t samples)
{
    const double ms = double(nanoseconds) / 1e6;
    std::printf("statistics.%s ms %.1f\n", name, ms);
    std::printf("statistics.%s samples/s %.3g\n", name, double(samples) / (ms / 1000.0));
}

double walkMean(const std::vector<double> &values)
{
    // As the average's walk finds it: a running sum of y / N.
    double mean = 0.0;
    const double n = double(values.size());
    for (double v : values)
        mean += v / n;
    return mean;
}

// The median of feed's values; feed(accumulator) walks them once.
template<typename Feed>
double median(Feed feed)
{
    MedianAccumulator accumulator;
    do
        feed(accumulator);
    while (accumulator.finishPass() == MedianAccumulator::PassResult::NeedsAnotherPass);
    std::printf("# median after %d passes\n", accumulator.passes());
    return accumulator.medianValue();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::size_t samples = argc > 1 ? std::stoul(argv[1]) : 10000000u;

    std::mt19937_64 random(3);
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<double> values(samples);
    std::vector<double> keys(samples);
    const qint64 startMs = 1733000000000;
    for (std::size_t i = 0; i < samples; ++i) {
        // A sensor reading with two decimals around 20, sampled every 10 ms with some jitter.
        values[i] = std::round((20.0 + noise(random)) * 100.0) / 100.0;
        const qint64 jitter = (random() % 50 == 0) ? qint64(random() % 7) : 0;
        keys[i] = double(startMs + qint64(i) * 10 + jitter) / 1000.0;
    }
    const double n = double(samples);
    QElapsedTimer timer;

    timer.start();
    {
        const double mean = walkMean(values);
        DeviationSums sums;
        sums.start(samples, n, mean);
        for (double v : values)
            sums.add(v);
        sink = std::sqrt(sums.sumOfSquaresY());
    }
    report("stddev", timer.nsecsElapsed(), samples);

    timer.start();
    {
        const double meanY = walkMean(values);
        const double meanX = walkMean(keys);
        DeviationSums sums;
        sums.start(samples, n, meanY, true, meanX);
        for (std::size_t i = 0; i < samples; ++i)
            sums.add(keys[i], values[i]);
        sink = sums.sumOfCrossProducts();
    }
    report("covariance", timer.nsecsElapsed(), samples);

    timer.start();
    {
        const double mean = walkMean(values);
        DeviationSums sums;
        sums.start(samples, n, mean);
        for (double v : values)
            sums.add(v);
        StandardizedMomentSums moments;
        moments.start(StandardizedMomentSums::Moment::Kurtosis, true, samples, mean,
                      std::sqrt(sums.sumOfSquaresY()));
        for (double v : values)
            moments.add(v);
        sink = moments.result();
    }
    report("kurtosis", timer.nsecsElapsed(), samples);

    timer.start();
    {
        PositiveMeanSum geometric;
        geometric.start(PositiveMeanSum::Mean::Geometric, samples);
        for (double v : values)
            geometric.add(v);
        sink = geometric.result();
    }
    report("geometric_mean", timer.nsecsElapsed(), samples);

    timer.start();
    sink = median([&](MedianAccumulator &accumulator) {
        for (double v : values)
            accumulator.insert(v);
    });
    report("median", timer.nsecsElapsed(), samples);

    timer.start();
    {
        ModeCounter counter;
        for (double v : values)
            counter.addValue(v, [](double x) { return QString::number(x, 'g', 6); });
        sink = counter.bestText().toDouble();
    }
    report("mode", timer.nsecsElapsed(), samples);

    timer.start();
    sink = median([&](MedianAccumulator &accumulator) {
        for (std::size_t i = 1; i < samples; ++i)
            accumulator.insert(sampleIntervalBetween(keys[i - 1], keys[i], true));
    });
    report("median_sample_interval", timer.nsecsElapsed(), samples);

    timer.start();
    {
        ModeCounter counter;
        for (std::size_t i = 1; i < samples; ++i)
            counter.addValue(sampleIntervalBetween(keys[i - 1], keys[i], true),
                             [](double x) { return QStringLiteral("%1").arg(x, 0, 'g', -1); });
        sink = counter.bestText().toDouble();
    }
    report("mode_sample_interval", timer.nsecsElapsed(), samples);

    timer.start();
    {
        // The median of the intervals, then the median of their deviations from it.
        const double middle = median([&](MedianAccumulator &accumulator) {
            for (std::size_t i = 1; i < samples; ++i)
                accumulator.insert(sampleIntervalBetween(keys[i - 1], keys[i], true));
        });
        sink = median([&](MedianAccumulator &accumulator) {
            for (std::size_t i = 1; i < samples; ++i)
                accumulator.insert(std::fabs(sampleIntervalBetween(keys[i - 1], keys[i], true) - middle));
        });
    }
    report("mad_sample_interval", timer.nsecsElapsed(), samples);
    return 0;
}
