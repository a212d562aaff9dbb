/*
 * Computes an axis' new visible range and chooses which scaler does it. scale() collects the data
 * range, the visible range and the binary flag, hands them to the subclass' computeRange and then
 * enforces the minimum width. The factories read a mode from the project's settings and build the
 * matching scaler, passing ownership to the caller; a null result means the range is to be left
 * alone.
 */
#include "plot/axes/axisscaler.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscalerbestfit.h"
#include "plot/axes/axisscalerexponential.h"
#include "plot/axes/axisscalerextendensurevisible.h"
#include "plot/axes/axisscalerlinear.h"
#include "plot/axes/axisscalermatchsource.h"
#include "plot/axes/axisscalerreduceensurevisible.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

namespace Zv::Plot {

AxisScaler::AxisScaler(ProjectModel *model, double marginPercent)
    : m_model(model)
    , m_marginPercent(marginPercent)
{ }

AxisScaler::~AxisScaler() = default;

bool AxisScaler::binaryModeEnabled() const
{
    // Scalers without a fixed binary range keep this answer, so scale() passes them binary as
    // false whatever the data.
    return false;
}

Range AxisScaler::withMargin(double lo, double hi) const
{
    // At a margin of 5 %, 0 to 10 gives d = 0.5 and so -0.5 to 10.5.
    const double d = (hi - lo) * margin();
    return Range(lo - d, hi + d);
}

Range AxisScaler::scale(const Axis &axis) const
{
    const Range data = axis.rawDataRange();
    const bool binary = binaryModeEnabled() && isBinaryRange(data.lower, data.upper);
    Range r = computeRange(data, axis.visibleRange(), binary);
    const double w = axis.minimumResolution();
    const double width = r.width();
    // The missing width is split evenly, which keeps the centre: 4 to 6 with a minimum resolution
    // of 10 gains 4 on each side and becomes 0 to 10.
    if (w > width)
        r = Range(r.lower - (w - width) / 2, r.upper + (w - width) / 2);
    return r;
}

namespace {

namespace NodeIds = Types::NodeIds;

// The mode option's value; fallback when it cannot be read or its text is unknown.
template<typename Mode>
Mode readMode(ProjectModel *model, Types::ProjectNodeID id, Mode fallback)
{
    // Starting from the fallback covers a null model and a model without a root node, where
    // nothing is read.
    Mode mode = fallback;
    if (model && model->rootNode())
        model->rootNode()->getValue(id, mode);
    return mode;
}

} // namespace

std::unique_ptr<AxisScaler> AxisScaler::createDefault(ProjectModel *model, const Axis &axis)
{
    if (axis.sourceType() == SourceType::time()) {
        // The time-axis mode has a single value: a best fit.
        readMode(model, NodeIds::ScaleTimeAxisDefault,
                 Types::AutoScaleTimeAxisDefaultMode::BestFit);
        return std::make_unique<AxisScalerBestFit>(model, 5.0);
    }
    return createDataAxisDefault(model, axis);
}

std::unique_ptr<AxisScaler> AxisScaler::createDataAxisDefault(ProjectModel *model, const Axis &)
{
    return createDataAxisDefault(model);
}

std::unique_ptr<AxisScaler> AxisScaler::createDataAxisDefault(ProjectModel *model)
{
    using Mode = Types::AutoScaleDataAxisDefaultMode;
    // Linear is the only mode tested for, so any other value ends in exponential rounding.
    if (readMode(model, NodeIds::ScaleDataAxisDefault, Mode::Exponential) == Mode::Linear)
        return std::make_unique<AxisScalerLinear>(model, 0.0);
    return std::make_unique<AxisScalerExponential>(model, 0.0);
}

std::unique_ptr<AxisScaler> AxisScaler::createAfterAddSource(ProjectModel *model, const Axis &axis)
{
    using Mode = Types::AutoScaleAfterAddSourceMode;
    // When the option cannot be read, the range is extended to take in the new source.
    switch (readMode(model, NodeIds::ScalePlotAdd, Mode::ScaleExtendEnsureVisible)) {
    case Mode::NoScaling:
        return nullptr;
    case Mode::ScaleResetDefault:
        return createDefault(model, axis);
    case Mode::ScaleBestFit:
        return std::make_unique<AxisScalerBestFit>(model, 5.0);
    case Mode::ScaleExtendEnsureVisible:
        return std::make_unique<AxisScalerExtendEnsureVisible>(model, 5.0);
    }
    // Reached only when mode holds none of the listed values. Leaving out a default label lets the
    // compiler warn when an enumerator is added but not handled here.
    return nullptr;
}

std::unique_ptr<AxisScaler> AxisScaler::createAfterRemoveSource(ProjectModel *model,
                                                                const Axis &axis)
{
    using Mode = Types::AutoScaleAfterRemoveSourceMode;
    // The fallback differs from the one for adding: without a readable option, removing a source
    // leaves the visible range as it is.
    switch (readMode(model, NodeIds::ScalePlotRemove, Mode::NoScaling)) {
    case Mode::NoScaling:
        return nullptr;
    case Mode::ScaleResetDefault:
        return createDefault(model, axis);
    case Mode::ScaleBestFit:
        return std::make_unique<AxisScalerBestFit>(model, 5.0);
    case Mode::ScaleReduceEnsureVisible:
        return std::make_unique<AxisScalerReduceEnsureVisible>(model, 5.0);
    }
    return nullptr;
}

std::unique_ptr<AxisScaler> AxisScaler::createAfterMovePlot(ProjectModel *model, const Axis &axis)
{
    using Mode = Types::AutoScaleAfterMovePlotMode;
    // None of these modes asks for no scaling, so each listed one yields a scaler.
    switch (readMode(model, NodeIds::ScalePlotMove, Mode::ScaleMatchSource)) {
    case Mode::ScaleDefault:
        return createDefault(model, axis);
    case Mode::ScaleBestFit:
        return std::make_unique<AxisScalerBestFit>(model, 5.0);
    case Mode::ScaleMatchSource:
        // Starts without a matched axis, and until the caller sets one computeRange just returns
        // the axis' current visible range.
        return std::make_unique<AxisScalerMatchSource>(model, 0.0);
    }
    return nullptr;
}

} // namespace Zv::Plot
