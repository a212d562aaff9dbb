#pragma once

#include "plot/axes/doublevalue.h"
#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// The value of a source at a key coordinate (AxisSource::valueAtKey).
struct AxisKeyedValue
{
    // The key actually used: the requested one passed through the key source's raw value.
    Types::DoubleValue key;
    Types::DoubleValue value;
    // The value lies between two samples; key0/value0 and key1/value1 are those samples.
    bool interpolated = false;
    Types::DoubleValue key0;
    Types::DoubleValue value0;
    Types::DoubleValue key1;
    Types::DoubleValue value1;
    // The sample's timestamp index (exact hit only).
    Types::TimestampIdxType index = 0;
};

} // namespace Zv::Plot
