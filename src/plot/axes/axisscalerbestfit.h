#pragma once

#include "plot/axes/axisscaler.h"

namespace Zv::Plot {

// The data range widened by the margin on each side.
class AxisScalerBestFit : public AxisScaler
{
public:
    using AxisScaler::AxisScaler;
    Range computeRange(const Range &data, const Range &visible, bool binary) const override;
};

} // namespace Zv::Plot
