/*
 * Turns the deviation of an interval into a level and that level into a circle diameter, by
 * arithmetic alone. level() expects the unit that levelUnit() gives; circleSize() compares levels
 * only, so its three levels must be counted in one unit.
 */
#include "plot/statistics/intervalstabilitylevels.h"

#include <cmath>
#include <limits>

namespace Zv::Plot {

double IntervalStabilityLevels::threshold(quint32 sensitivity, double medianAbsoluteDeviation,
                                         double resolution)
{
    // With resolution 0.001 and sensitivity 3, a deviation of 0.0004 gives 0.002, while 0.01 gives
    // 0.03.
    if (medianAbsoluteDeviation < resolution)
        return (double(sensitivity) - 1.0) * resolution;
    return double(sensitivity) * medianAbsoluteDeviation;
}

double IntervalStabilityLevels::levelUnit(double medianAbsoluteDeviation, double resolution)
{
    return medianAbsoluteDeviation > resolution ? medianAbsoluteDeviation : resolution;
}

quint32 IntervalStabilityLevels::level(double deviation, double unit)
{
    const double rounded = std::round(deviation / unit);
    constexpr double largest = double(std::numeric_limits<qint32>::max());
    if (!(rounded >= 1.0))
        return 1;
    if (rounded >= largest)
        return quint32(largest);
    return quint32(rounded);
}

std::optional<int> IntervalStabilityLevels::circleSize(int largestSize, quint32 level,
                                                       quint32 thresholdLevel,
                                                       quint32 largestLevel)
{
    // Past this test thresholdLevel < level <= largestLevel holds, so the unsigned subtraction
    // below cannot wrap.
    if (thresholdLevel == 0 || level <= thresholdLevel || largestLevel < level)
        return std::nullopt;
    // With one level above the threshold, that level is the largest one.
    if (largestLevel - thresholdLevel <= 1)
        return largestSize;
    const double steps = double(largestLevel) - double(thresholdLevel) - 1.0;
    const double step = double(level) - double(thresholdLevel) - 1.0;
    // Linear and truncated: largest size 20, threshold level 3, largest level 8 and level 6 give
    // 12 * 2 / 4 + 8 = 14.
    return int(double(largestSize - SmallestCircle) * step / steps + SmallestCircle);
}

} // namespace Zv::Plot
