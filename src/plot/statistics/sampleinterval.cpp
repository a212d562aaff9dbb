/*
 * Rounds times in seconds to a millisecond grid, which removes floating-point noise from
 * intervals.
 */
#include "plot/statistics/sampleinterval.h"

#include <cmath>

namespace Zv::Plot {

double sampleIntervalBetween(double previousKey, double key, bool timeKeys)
{
    if (!timeKeys)
        return key - previousKey;
    const double previousMs = std::round(previousKey * 1000.0);
    const double ms = std::round(key * 1000.0);
    return (ms - previousMs) / 1000.0;
}

double millisecondsOnGrid(double seconds, int parts)
{
    // For 0.0125 s and 2 parts, 25 half milliseconds give 12.5.
    return std::round(seconds * 1000.0 * parts) / parts;
}

} // namespace Zv::Plot
