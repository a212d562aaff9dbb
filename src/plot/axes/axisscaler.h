#pragma once

#include "base/util/instance.h"
#include "plot/axes/range.h"

#include <QObject>

namespace Zv::Plot {

class ProjectModel;

// Computes a new visible range for an axis from its data range and its current visible range.
// The family: best fit with a margin, linear and exponential rounding for data axes (both with a
// fixed range for binary data), extending or reducing the visible range just enough to show the
// data. Scalers read their parameters from the settings and follow changes while they exist.
// Owned by whoever created them; GUI thread only.
class AxisScaler : public QObject, public Base::Util::InstanceOf<AxisScaler>
{
public:
    // model may be null: the scaler then keeps its fallback parameters.
    AxisScaler(ProjectModel *model, double marginPercent);
    ~AxisScaler() override;

    ProjectModel *model() const { return m_model; }
    int decimals() const { return m_decimals; }
    double marginPercent() const { return m_marginPercent; }

    virtual bool binaryModeEnabled() const;
    virtual Range computeRange(const Range &data, const Range &visible, bool binary) const = 0;

protected:
    // marginPercent / 100.
    double margin() const { return m_marginPercent / 100.0; }
    // [lo - d, hi + d] with d = (hi - lo) * margin().
    Range withMargin(double lo, double hi) const;

private:
    ProjectModel *m_model;
    int m_decimals = 3;
    double m_marginPercent;
};

} // namespace Zv::Plot
