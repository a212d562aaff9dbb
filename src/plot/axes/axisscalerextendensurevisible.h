#pragma once

#include "plot/axes/axisscaler.h"

namespace Zv::Plot {

// Grows the visible range just enough to show the data plus the margin.
class AxisScalerExtendEnsureVisible : public AxisScaler
{
public:
    using AxisScaler::AxisScaler;
    Range computeRange(const Range &data, const Range &visible, bool binary) const override;
};

} // namespace Zv::Plot
