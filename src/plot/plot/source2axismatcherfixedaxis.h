#pragma once

#include "plot/plot/source2axismatcher.h"

namespace Zv::Plot {

// Only the one given axis takes the source (a selected axis, or a new common axis).
class Source2AxisMatcherFixedAxis : public Source2AxisMatcher
{
public:
    explicit Source2AxisMatcherFixedAxis(const Axis *fixedAxis)
        : Source2AxisMatcher(false, true, false)
        , m_fixedAxis(fixedAxis)
    { }

    const Axis *fixedAxis() const { return m_fixedAxis; }

    int match(const UniqueSourceID &source, const SourceType &type,
              Axis *axis) const override
    {
        const int grade = matchSource(source, type, axis);
        if (grade != FullMatch)
            return grade;
        return axis == m_fixedAxis ? FullMatch : NoMatch;
    }

private:
    const Axis *m_fixedAxis; // not owned
};

} // namespace Zv::Plot
