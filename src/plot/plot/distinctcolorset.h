#pragma once

#include "plot/plot/distinctitemselector.h"
#include "plot/plot/distinctitemset.h"

#include <QColor>

namespace Zv::Plot {

// Colours are the same item when red, green, blue and alpha agree, whatever spec made them.
struct ColorCompare
{
    bool operator()(const QColor &a, const QColor &b) const { return a.rgba() < b.rgba(); }
};

// The twelve plot colours, easy to tell apart, in the order new plottables receive them.
class DistinctColorSet : public DistinctItemSet<QColor, ColorCompare>
{
public:
    DistinctColorSet();
};

// Per plot: the least used plot colour; an invalid colour when there is none to give.
class DistinctColorSelector : public DistinctItemSelector<DistinctColorSet>
{
public:
    using DistinctItemSelector<DistinctColorSet>::DistinctItemSelector;
};

} // namespace Zv::Plot
