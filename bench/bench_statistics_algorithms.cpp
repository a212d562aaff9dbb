// Feeds [samples] samples (default 10 million) through the numerical cores of the statistics,
// as their algorithms' walks do, and prints the wall time and the samples per second of each:
// the moment statistics (both passes: the mean, then the sums), the median, the mode of values
// shown with six digits, and the sample-interval family (intervals of 10 ms timestamps with
// jitter, their median, mode and median absolute deviation). Each core runs [runs] times
// (default 5); the best and the median run are printed.
//
//   bench_statistics_algorithms [samples] [runs]

#include "plot/statistics/deviationsums.h"
#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/modecounter.h"
#include "plot/statistics/positivemeansum.h"
#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/standardizedmomentsums.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

volatile double sink = 0.0;

// Runs body runs times and prints the best and the median time and rate.
template<typename Body>
void measure(const char *name, int runs, std::size_t samples, Body body)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        body();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    std::printf("statistics.%s ms_best %.1f\n", name, ms.front());
    std::printf("statistics.%s ms_median %.1f\n", name, median);
    std::printf("statistics.%s samples/s_median %.3g\n", name, double(samples) / (median / 1000.0));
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
    return accumulator.medianValue();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::size_t samples = argc > 1 ? std::stoul(argv[1]) : 10000000u;
    const int runs = std::max(1, argc > 2 ? std::stoi(argv[2]) : 5);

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

    measure("stddev", runs, samples, [&]() {
        {
            const double mean = walkMean(values);
            DeviationSums sums;
            sums.start(samples, n, mean);
            for (double v : values)
                sums.add(v);
            sink = std::sqrt(sums.sumOfSquaresY());
        }
    });

    measure("covariance", runs, samples, [&]() {
        {
            const double meanY = walkMean(values);
            const double meanX = walkMean(keys);
            DeviationSums sums;
            sums.start(samples, n, meanY, true, meanX);
            for (std::size_t i = 0; i < samples; ++i)
                sums.add(keys[i], values[i]);
            sink = sums.sumOfCrossProducts();
        }
    });

    measure("kurtosis", runs, samples, [&]() {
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
    });

    measure("geometric_mean", runs, samples, [&]() {
        {
            PositiveMeanSum geometric;
            geometric.start(PositiveMeanSum::Mean::Geometric, samples);
            for (double v : values)
                geometric.add(v);
            sink = geometric.result();
        }
    });

    measure("median", runs, samples, [&]() {
        sink = median([&](MedianAccumulator &accumulator) {
            for (double v : values)
                accumulator.insert(v);
        });
    });

    measure("mode", runs, samples, [&]() {
        {
            ModeCounter counter;
            for (double v : values)
                counter.addValue(v, [](double x) { return QString::number(x, 'g', 6); });
            sink = counter.bestText().toDouble();
        }
    });

    measure("median_sample_interval", runs, samples, [&]() {
        sink = median([&](MedianAccumulator &accumulator) {
            for (std::size_t i = 1; i < samples; ++i)
                accumulator.insert(sampleIntervalBetween(keys[i - 1], keys[i], true));
        });
    });

    measure("mode_sample_interval", runs, samples, [&]() {
        {
            ModeCounter counter;
            for (std::size_t i = 1; i < samples; ++i)
                counter.addValue(sampleIntervalBetween(keys[i - 1], keys[i], true),
                                 [](double x) { return QStringLiteral("%1").arg(x, 0, 'g', -1); });
            sink = counter.bestText().toDouble();
        }
    });

    measure("mad_sample_interval", runs, samples, [&]() {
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
    });
    return 0;
}
