/*
 * Pads the data range on both sides, 0 to 100 becoming -5 to 105 at 5 %, and returns invalid data
 * unchanged.
 */
#include "plot/axes/axisscalerbestfit.h"

namespace Zv::Plot {

Range AxisScalerBestFit::computeRange(const Range &data, const Range &, bool) const
{
    if (!data.valid)
        return data;
    const double d = data.width() * margin();
    return Range(data.lower - d, data.upper + d);
}

} // namespace Zv::Plot
