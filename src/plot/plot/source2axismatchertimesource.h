#pragma once

#include "plot/plot/source2axismatcher.h"

namespace Zv::Plot {

// Time stamps go onto an empty time axis or one that holds time stamps of the same dataset only.
class Source2AxisMatcherTimeSource : public Source2AxisMatcher
{
public:
    Source2AxisMatcherTimeSource()
        : Source2AxisMatcher(true, false, false)
    { }

    int match(const UniqueSourceID &source, const SourceType &type,
              Axis *axis) const override
    {
        return matchSource(source, type, axis);
    }
};

} // namespace Zv::Plot
