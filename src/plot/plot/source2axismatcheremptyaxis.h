#pragma once

#include "plot/plot/source2axismatcher.h"

namespace Zv::Plot {

// Only an axis without sources takes the source (the horizontal source of a scatter plot).
class Source2AxisMatcherEmptyAxis : public Source2AxisMatcher
{
public:
    Source2AxisMatcherEmptyAxis()
        : Source2AxisMatcher(true, false, true)
    { }

    int match(const UniqueSourceID &source, const SourceType &type,
              Axis *axis) const override
    {
        return matchSource(source, type, axis);
    }
};

} // namespace Zv::Plot
