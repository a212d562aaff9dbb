/*
 * Pulls in visible bounds that lie beyond the data plus its margin, and never moves a bound
 * outwards.
 */
#include "plot/axes/axisscalerreduceensurevisible.h"

namespace Zv::Plot {

Range AxisScalerReduceEnsureVisible::computeRange(const Range &data, const Range &visible,
                                                  bool) const
{
    if (!visible.valid || !data.valid)
        return visible;
    // For data 10 to 20 at 5 %, d is 0.5: visible 0 to 100 shrinks to 9.5 to 20.5, while 12 to 15
    // stays.
    const double d = data.width() * margin();
    double lower = visible.lower;
    double upper = visible.upper;
    if (upper > data.upper + d)
        upper = data.upper + d;
    if (lower < data.lower - d)
        lower = data.lower - d;
    return Range(lower, upper);
}

} // namespace Zv::Plot
