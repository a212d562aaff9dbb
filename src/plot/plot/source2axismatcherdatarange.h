#pragma once

#include "plot/plot/source2axismatcher.h"

#include <memory>

namespace Zv::Plot {

class AxisScaler;

// A tag goes onto an empty axis, or onto an axis whose data, scaled, spans the same range as the
// tag's data scaled alike.
class Source2AxisMatcherDataRange : public Source2AxisMatcher
{
public:
    explicit Source2AxisMatcherDataRange(std::unique_ptr<AxisScaler> scaler);
    ~Source2AxisMatcherDataRange() override;

    int match(const UniqueSourceID &source, const SourceType &type,
              Axis *axis) const override;

private:
    std::unique_ptr<AxisScaler> m_scaler;
};

} // namespace Zv::Plot
