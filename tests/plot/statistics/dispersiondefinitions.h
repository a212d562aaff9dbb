#pragma once

// The dispersion and moment statistics worked out from their definitions, for the tests that
// compare the algorithms with them.

#include "plot/statistics/statisticvalue.h"
#include "plot/types/settingenums.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

struct DispersionExpectation
{
    Zv::Plot::StatisticValue::Kind kind = Zv::Plot::StatisticValue::Value;
    long double value = 0;
};

// The statistic of the type by its definition, over the values y at the keys x (all samples of
// the window), or nothing for a type that is not one of the dispersion and moment statistics.
// The sums are taken in long double around exact means where the values are all equal.
inline std::optional<DispersionExpectation> dispersionDefinition(Zv::Plot::Types::StatisticAlgorithmType type,
                                                                bool sample,
                                                                const std::vector<double> &x,
                                                                const std::vector<double> &y)
{
    const std::size_t count = y.size();
    const long double n = count;
    const bool equal = std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); });
    long double meanY = 0, meanX = 0;
    for (std::size_t i = 0; i < count; ++i) {
        meanY += y[i];
        meanX += x[i];
    }
    meanY = equal ? y.front() : meanY / n;
    meanX /= n;
    long double squares = 0, cross = 0, cubes = 0, fourths = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long double d = y[i] - meanY;
        squares += d * d;
        cross += (x[i] - meanX) * d;
    }
    const long double divisor = sample ? n - 1 : n;
    const long double s = std::sqrt(squares / divisor);
    for (std::size_t i = 0; i < count; ++i) {
        const long double z = (y[i] - meanY) / s;
        cubes += z * z * z;
        fourths += z * z * z * z;
    }
    using Type = Zv::Plot::Types::StatisticAlgorithmType;
    using Zv::Plot::StatisticValue;
    DispersionExpectation e;
    switch (type) {
    case Type::StdDev:
        e.value = s;
        break;
    case Type::Variance:
        e.value = squares / divisor;
        break;
    case Type::CoeffVar:
        e.value = s / meanY;
        break;
    case Type::Covariance:
        e.value = cross / divisor;
        break;
    case Type::SquaredDev:
        e.value = squares;
        break;
    case Type::Skewness:
        if (sample && count <= 2)
            e.kind = StatisticValue::RangeError;
        else if (s == 0)
            e.kind = StatisticValue::Error;
        else
            e.value = sample ? n / ((n - 1) * (n - 2)) * cubes : cubes / n;
        break;
    case Type::Kurtosis:
        if (sample && count <= 3)
            e.kind = StatisticValue::RangeError;
        else if (sample && s == 0)
            e.kind = StatisticValue::Error;
        else if (s == 0)
            e.value = std::numeric_limits<long double>::quiet_NaN();
        else if (sample)
            e.value = n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * fourths
                    - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
        else
            e.value = fourths / n - 3;
        break;
    default:
        return std::nullopt;
    }
    return e;
}
