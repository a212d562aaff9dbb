/*
 * Compares two doubles through their direct neighbours; a NaN fails both comparisons and gives
 * false.
 */
#include "plot/types/nearlyequal.h"

#include <cmath>
#include <limits>

namespace Zv::Plot {

bool isNearlyEqual(double a, double b)
{
    constexpr double largest = std::numeric_limits<double>::max();
    return std::nextafter(a, -largest) < b && b < std::nextafter(a, largest);
}

} // namespace Zv::Plot
