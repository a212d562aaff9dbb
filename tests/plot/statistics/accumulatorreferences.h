#pragma once

// Reference values for the statistics' numerical cores, worked out from the textbook
// definitions in long double, and the helpers that feed the cores as a walk does.

#include "plot/statistics/medianaccumulator.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using Values = std::vector<double>;
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

namespace AccumulatorReferences {

inline const double NaN = std::numeric_limits<double>::quiet_NaN();

inline long double referenceMean(const Values &values)
{
    long double sum = 0;
    for (double v : values)
        sum += v;
    return sum / values.size();
}

// Sum of (a - mean a)(b - mean b) / divisor.
inline long double referenceCoMoment(const Values &a, const Values &b, long double divisor)
{
    const long double meanA = referenceMean(a);
    const long double meanB = referenceMean(b);
    long double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - meanA) * (b[i] - meanB);
    return sum / divisor;
}

// The mean as the average of the walk finds it: a running sum of y / N.
inline double walkMean(const Values &values)
{
    double mean = 0.0;
    for (double v : values)
        mean += v / double(values.size());
    return mean;
}

inline double sortedMedian(Values values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Walks the values through the accumulator as often as it asks for; the number of passes.
inline int feedToMedian(Zv::Plot::MedianAccumulator &accumulator, const Values &values)
{
    int passes = 0;
    do {
        for (double v : values)
            accumulator.insert(v);
        ++passes;
    } while (accumulator.finishPass() == Zv::Plot::MedianAccumulator::PassResult::NeedsAnotherPass
             && passes < 100);
    return passes;
}

inline bool nearlyRelative(double actual, long double expected, double tolerance)
{
    if (std::isnan(double(expected)))
        return std::isnan(actual);
    return std::fabs(actual - double(expected)) <= tolerance * std::max(1.0L, std::fabs(expected));
}

} // namespace AccumulatorReferences
