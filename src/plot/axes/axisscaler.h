#pragma once

#include "base/util/instance.h"
#include "plot/axes/range.h"

#include <QObject>

#include <memory>

namespace Zv::Plot {

class Axis;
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

    // The new visible range for axis from its raw data range and visible range, never narrower
    // than the axis' minimum resolution (an axis without data gets that width around 0).
    Range scale(const Axis &axis) const;

    // Factories; the mode options are read from model (the fallback mode when it is null, the
    // option is missing or its text unknown). Null where the mode asks for no scaling.
    // The axis' default: a best fit with 5 % for time axes, else createDataAxisDefault.
    static std::unique_ptr<AxisScaler> createDefault(ProjectModel *model, const Axis &axis);
    // Linear or exponential rounding, no margin, following "scale-data-axis-default".
    static std::unique_ptr<AxisScaler> createDataAxisDefault(ProjectModel *model, const Axis &axis);
    // The same before any axis exists (the choice does not depend on the axis).
    static std::unique_ptr<AxisScaler> createDataAxisDefault(ProjectModel *model);
    // After a source was added to axis, following "scale-plot-add".
    static std::unique_ptr<AxisScaler> createAfterAddSource(ProjectModel *model, const Axis &axis);
    // After a source was removed from axis, following "scale-plot-remove".
    static std::unique_ptr<AxisScaler> createAfterRemoveSource(ProjectModel *model,
                                                               const Axis &axis);
    // For an axis that received moved or duplicated plots, following "scale-plot-move"; the
    // caller sets the matched axis of a match-source scaler.
    static std::unique_ptr<AxisScaler> createAfterMovePlot(ProjectModel *model, const Axis &axis);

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
