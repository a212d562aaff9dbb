#pragma once

#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// The value of a tag at a time: the sample itself on an existing timestamp, otherwise linearly
// interpolated between the neighbouring samples.
struct InterpolatedValue
{
    quint64 timestamp = 0; // the time asked for
    float value = 0.0f;
    bool interpolated = false;
    quint64 earlierTimestamp = 0;
    float earlierValue = 0.0f;
    quint64 laterTimestamp = 0;
    float laterValue = 0.0f;
    Types::TimestampIdxType timestampIndex = 0; // set for an exact hit only
};

} // namespace Zv::Plot
