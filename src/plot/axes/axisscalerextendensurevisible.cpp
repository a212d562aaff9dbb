/*
 * Moves just those visible bounds that the data reaches or passes, and returns the visible range
 * unchanged if either range is invalid.
 */
#include "plot/axes/axisscalerextendensurevisible.h"

namespace Zv::Plot {

Range AxisScalerExtendEnsureVisible::computeRange(const Range &data, const Range &visible,
                                                  bool) const
{
    if (!visible.valid || !data.valid)
        return visible;
    double lower = visible.lower;
    double upper = visible.upper;
    if (upper <= data.upper) {
        upper = data.upper;
        upper += (upper - lower) * margin();
    }
    // Uses the upper bound already moved: at 5 %, visible 0 to 10 with data 0 to 20 first gets
    // upper 21, then lower -1.05.
    if (data.lower <= lower) {
        lower = data.lower;
        lower -= (upper - lower) * margin();
    }
    return Range(lower, upper);
}

} // namespace Zv::Plot
