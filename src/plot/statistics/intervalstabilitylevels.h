#pragma once

#include <QtGlobal>

#include <optional>

namespace Zv::Plot {

// The measures by which the interval stability judges an interval: how far from the median
// an interval may lie before it counts, the level of a deviation in units of the median
// absolute deviation (at least 1 ms of key units on a time axis), and the circle that marks a
// strongly deviating interval, larger for higher levels.
// Threading: stateless.
class IntervalStabilityLevels
{
public:
    // The smallest change of key that is told apart: 1 ms on a time axis.
    static constexpr double Resolution = 0.001;
    // The smallest circle, in pixels.
    static constexpr int SmallestCircle = 8;

    // N times the median absolute deviation, or (N - 1) ms when the deviation is below 1 ms.
    // resolution is 1 ms in the units of the deviation: Resolution in key units (seconds), 1
    // when the deviation is given in milliseconds.
    static double threshold(quint32 sensitivity, double medianAbsoluteDeviation,
                            double resolution = Resolution);

    // The unit of a level: the median absolute deviation, or 1 ms when it is not above that.
    static double levelUnit(double medianAbsoluteDeviation, double resolution = Resolution);

    // round(deviation / unit), halves away from zero, at least 1; clamped to the 32-bit range
    // before conversion so that huge or NaN deviations cannot overflow (NaN gives 1).
    static quint32 level(double deviation, double unit);

    // The diameter of the circle of an interval at level, between SmallestCircle just above the
    // threshold level and largestSize at the largest level. None when the interval gets no
    // circle: the threshold level is 0, the level is not above it or above the largest level.
    static std::optional<int> circleSize(int largestSize, quint32 level, quint32 thresholdLevel,
                                         quint32 largestLevel);
};

} // namespace Zv::Plot
