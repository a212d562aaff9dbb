#pragma once

#include "plot/plot/distinctitemselector.h"
#include "plot/plot/distinctitemset.h"

// The item type is a nested enumeration of the chart library, which cannot be declared ahead.
#include <qcustomplot.h>

namespace Zv::Plot {

struct ScatterShapeCompare
{
    bool operator()(QCPScatterStyle::ScatterShape a, QCPScatterStyle::ScatterShape b) const
    {
        return static_cast<int>(a) < static_cast<int>(b);
    }
};

// The eight scatter shapes of data points, in the order new plottables receive them.
class DistinctScatterShapeSet
    : public DistinctItemSet<QCPScatterStyle::ScatterShape, ScatterShapeCompare>
{
public:
    DistinctScatterShapeSet();
};

// Per plot: the least used scatter shape. With nothing to give it hands out the caller's
// fallback (QCPScatterStyle::ssNone unless given), which draws no data points.
class DistinctScatterShapeSelector : public DistinctItemSelector<DistinctScatterShapeSet>
{
public:
    using DistinctItemSelector<DistinctScatterShapeSet>::DistinctItemSelector;
};

} // namespace Zv::Plot
