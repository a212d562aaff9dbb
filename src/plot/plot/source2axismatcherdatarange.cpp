/*
 * Compares the range of a source's data with that of an axis after the same scaler has treated
 * both, so raw ranges that differ can still match.
 */
#include "plot/plot/source2axismatcherdatarange.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axissource.h"
#include "plot/axes/range.h"

namespace Zv::Plot {

namespace {

Range scaled(const AxisScaler &scaler, const Range &range)
{
    // The binary flag comes from each range's own bounds, so it may differ between the two
    // compared.
    return scaler.computeRange(range, Range(), isBinaryRange(range.lower, range.upper));
}

} // namespace

Source2AxisMatcherDataRange::Source2AxisMatcherDataRange(std::unique_ptr<AxisScaler> scaler)
    : Source2AxisMatcher(true, true, false)
    , m_scaler(std::move(scaler))
{ }

// Defined here because deleting the scaler needs the complete AxisScaler.
Source2AxisMatcherDataRange::~Source2AxisMatcherDataRange() = default;

int Source2AxisMatcherDataRange::match(const UniqueSourceID &source, const SourceType &type,
                                       Axis *axis) const
{
    const int grade = matchSource(source, type, axis);
    // An empty axis leaves here as EmptyAxis, before any range is compared.
    if (grade != FullMatch || !m_scaler)
        return grade;
    // createSource builds a detached source object; the axis is not changed.
    const std::unique_ptr<AxisSource> probe = axis->createSource(source);
    if (!probe)
        return grade;
    return scaled(*m_scaler, probe->dataRange()) == scaled(*m_scaler, axis->rawDataRange())
            ? FullMatch
            : NoMatch;
}

} // namespace Zv::Plot
