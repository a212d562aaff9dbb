#pragma once

#include "plot/axes/axisscalerwithbinarysupport.h"

namespace Zv::Plot {

// Rounds each data bound away from zero to a multiple of "linear-scale-step"; the range always
// reaches to zero.
class AxisScalerLinear : public AxisScalerWithBinarySupport
{
    Q_OBJECT

public:
    AxisScalerLinear(ProjectModel *model, double marginPercent);
    // The step in use: "linear-scale-step", or 10 when that is not finite or not above 0.
    double step() const { return m_step; }
    Range computeRange(const Range &data, const Range &visible, bool binary) const override;

public slots:
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    double m_step = 10.0;
};

} // namespace Zv::Plot
