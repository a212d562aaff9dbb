#pragma once

#include "plot/axes/axisscalerwithbinarysupport.h"

namespace Zv::Plot {

// Rounds each data bound away from zero to a power of "exp-scale-base"; the range always
// reaches to zero, and of two bounds of opposite sign more than one power apart the smaller
// side is cut to zero.
class AxisScalerExponential : public AxisScalerWithBinarySupport
{
    Q_OBJECT

public:
    AxisScalerExponential(ProjectModel *model, double marginPercent);
    // The base in use: "exp-scale-base", or 10 when that is not finite or not above 1.
    double base() const { return m_base; }
    Range computeRange(const Range &data, const Range &visible, bool binary) const override;

public slots:
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    double m_base = 10.0;
};

} // namespace Zv::Plot
