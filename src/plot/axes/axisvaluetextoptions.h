#pragma once

namespace Zv::Plot {

// How AxisSource::valueText writes a coordinate.
struct AxisValueTextOptions
{
    // Time: the axis' two-line date-time format instead of the one-line format.
    bool axisFormat = false;
    // Read by no source.
    bool spare = false;
    // Time: pick the format from how far the source's first and last timestamps lie apart.
    bool adaptToSpan = false;
    // Time: write the coordinate as a duration, not as a date.
    bool asDuration = false;
};

} // namespace Zv::Plot
