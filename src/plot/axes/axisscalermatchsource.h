#pragma once

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"

#include <QPointer>

namespace Zv::Plot {

// Copies the visible range of another axis (the one a moved plot came from); the axis' own
// visible range while no axis is matched or the matched axis is gone.
class AxisScalerMatchSource : public AxisScaler
{
public:
    using AxisScaler::AxisScaler;

    void setMatchedAxis(Axis *axis) { m_matchedAxis = axis; }
    Axis *matchedAxis() const { return m_matchedAxis.data(); }

    Range computeRange(const Range &data, const Range &visible, bool binary) const override;

private:
    QPointer<Axis> m_matchedAxis;
};

} // namespace Zv::Plot
