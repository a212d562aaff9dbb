/*
 * Fits a data axis between zero and powers of a configurable base. The base is read at
 * construction and followed through nodeChanged; computeRange uses the bounds from roundedBounds,
 * finds an exponent for each, and then decides which side is cut to zero before the margin is
 * added.
 */
#include "plot/axes/axisscalerexponential.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

namespace {

// A base that is not finite or not above 1 gives no powers to round to: the default is used.
double usableBase(double base)
{
    return std::isfinite(base) && base > 1.0 ? base : 10.0;
}

} // namespace

AxisScalerExponential::AxisScalerExponential(ProjectModel *model, double marginPercent)
    : AxisScalerWithBinarySupport(model, marginPercent)
{
    readOption(NodeIds::ExpScaleBase, m_base);
    m_base = usableBase(m_base);
    if (model)
        connect(model, &ProjectModel::nodeChanged, this,
                &AxisScalerExponential::onProjectNodeChanged);
}

void AxisScalerExponential::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // An unusable new base resets to 10 rather than to the previous base. This slot hides the base
    // class' slot of the same name instead of overriding it; each constructor connects its own, so
    // both run.
    if (id == NodeIds::ExpScaleBase && nodeValue(node, m_base))
        m_base = usableBase(m_base);
}

Range AxisScalerExponential::computeRange(const Range &data, const Range &, bool binary) const
{
    if (!data.valid)
        return data;
    if (binary)
        return Range(binaryRangeLower(), binaryRangeUpper());
    const auto [u, l] = roundedBounds(data);
    const double lowest = -double(decimals());
    const auto exponent = [this, lowest](double magnitude) {
        // The logarithm of zero is minus infinity, so zero gets the lowest exponent, -3 at three
        // decimals.
        if (magnitude == 0.0)
            return lowest;
        return std::max(lowest, std::ceil(std::log(magnitude) / std::log(m_base)));
    };
    const double eU = exponent(std::fabs(u));
    const double eL = exponent(std::fabs(l));
    double hi = std::pow(m_base, eU);
    double lo = std::pow(m_base, eL);
    if (u < 0)
        hi = -hi;
    if (l < 0)
        lo = -lo;
    if (u < 0 && l < 0) {
        hi = 0;
    } else if (u >= 0 && l >= 0) {
        // With base 10, -30 to 450 has exponents 2 and 3 and becomes -100 to 1000. For -3 to 450
        // they are 1 and 3, more than one apart, so the smaller side is cut: 0 to 1000.
        lo = 0;
    } else if (std::fabs(eU - eL) > 1) {
        if (eL < eU)
            lo = 0;
        else
            hi = 0;
    }
    return withMargin(lo, hi);
}

} // namespace Zv::Plot

#include "moc_axisscalerexponential.cpp"
