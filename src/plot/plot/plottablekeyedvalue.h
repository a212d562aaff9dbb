#pragma once

#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// The data value of a plottable at a key: the sample at the key, or a value interpolated between
// the stored samples (key0, value0) before and (key1, value1) after it.
struct PlottableKeyedValue
{
    double key = 0.0;
    double value = 0.0;
    bool interpolated = false;
    double key0 = 0.0;
    double value0 = 0.0;
    double key1 = 0.0;
    double value1 = 0.0;
    // The exact sample's index; only meaningful when not interpolated.
    Types::TimestampIdxType index = 0;
};

} // namespace Zv::Plot
