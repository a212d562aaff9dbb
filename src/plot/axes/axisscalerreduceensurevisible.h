#pragma once

#include "plot/axes/axisscaler.h"

namespace Zv::Plot {

// Shrinks the visible range towards the data plus the margin.
class AxisScalerReduceEnsureVisible : public AxisScaler
{
public:
    using AxisScaler::AxisScaler;
    Range computeRange(const Range &data, const Range &visible, bool binary) const override;
};

} // namespace Zv::Plot
