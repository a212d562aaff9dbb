#pragma once

#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

class AxisSource;

// The result of a sample search: the source searched and the timestamp index found, or
// (null, 0) when nothing was found.
struct AxisSampleRef
{
    const AxisSource *source = nullptr;
    Types::TimestampIdxType index = 0;

    bool isValid() const { return source != nullptr; }

    friend bool operator==(const AxisSampleRef &a, const AxisSampleRef &b)
    {
        return a.source == b.source && a.index == b.index;
    }
    friend bool operator!=(const AxisSampleRef &a, const AxisSampleRef &b) { return !(a == b); }
};

} // namespace Zv::Plot
