/*
 * Fits a data axis between zero and multiples of a configurable step. The step is read at
 * construction and followed through nodeChanged; computeRange rounds the bounds from roundedBounds
 * outwards, pulls one side to zero when both have the same sign, and adds the margin.
 */
#include "plot/axes/axisscalerlinear.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

namespace {

// A step that is not finite or not above 0 gives no multiples to round to: the default is used.
double usableStep(double step)
{
    return std::isfinite(step) && step > 0.0 ? step : 10.0;
}

} // namespace

AxisScalerLinear::AxisScalerLinear(ProjectModel *model, double marginPercent)
    : AxisScalerWithBinarySupport(model, marginPercent)
{
    readOption(NodeIds::LinearScaleStep, m_step);
    // A failed read leaves the default of 10 in m_step, which passes this check unchanged.
    m_step = usableStep(m_step);
    if (model)
        connect(model, &ProjectModel::nodeChanged, this, &AxisScalerLinear::onProjectNodeChanged);
}

void AxisScalerLinear::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id == NodeIds::LinearScaleStep && nodeValue(node, m_step))
        m_step = usableStep(m_step);
}

Range AxisScalerLinear::computeRange(const Range &data, const Range &, bool binary) const
{
    if (!data.valid)
        return data;
    if (binary)
        return Range(binaryRangeLower(), binaryRangeUpper());
    const auto [u, l] = roundedBounds(data);
    // Rounding the magnitude and restoring the sign moves both bounds outwards: with a step of 10,
    // -3 to 23 becomes -10 to 30, while an exact 20 stays 20.
    const auto awayFromZero = [this](double x) {
        const double magnitude = m_step * std::ceil(std::fabs(x / m_step));
        return x < 0 ? -magnitude : magnitude;
    };
    double hi = awayFromZero(u);
    double lo = awayFromZero(l);
    if (u < 0 && l < 0)
        hi = 0;
    // Data from 5 to 23 thus gives 0 to 30, not 10 to 30.
    if (u >= 0 && l >= 0)
        lo = 0;
    return withMargin(lo, hi);
}

} // namespace Zv::Plot

#include "moc_axisscalerlinear.cpp"
