#include "plot/axes/axisscaler.h"

namespace Zv::Plot {

AxisScaler::AxisScaler(ProjectModel *model, double marginPercent)
    : m_model(model)
    , m_marginPercent(marginPercent)
{ }

AxisScaler::~AxisScaler() = default;

bool AxisScaler::binaryModeEnabled() const
{
    return false;
}

Range AxisScaler::withMargin(double lo, double hi) const
{
    const double d = (hi - lo) * margin();
    return Range(lo - d, hi + d);
}

} // namespace Zv::Plot
