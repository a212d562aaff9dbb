#pragma once

#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"

#include <QMetaType>

#include <tuple>

namespace Zv::Plot {

// The keys of the plot's colour targets: a plottable by its group and identifier, an axis by its
// direction and identifier. Both order as their fields do, so that a set of targets is walked in
// a fixed order.
struct ColorItemInfo
{
    struct Plot
    {
        Types::PlottableGroupID group;
        Types::PlottableID plottable;

        friend bool operator<(const Plot &a, const Plot &b)
        {
            return std::tie(a.group, a.plottable) < std::tie(b.group, b.plottable);
        }
        friend bool operator==(const Plot &a, const Plot &b)
        {
            return a.group == b.group && a.plottable == b.plottable;
        }
    };

    struct Axis
    {
        Types::AxisDirection direction = Types::AxisDirection::Horizontal;
        Types::AxisID id;

        friend bool operator<(const Axis &a, const Axis &b)
        {
            return std::tie(a.direction, a.id) < std::tie(b.direction, b.id);
        }
        friend bool operator==(const Axis &a, const Axis &b)
        {
            return a.direction == b.direction && a.id == b.id;
        }
    };
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::ColorItemInfo::Plot)
Q_DECLARE_METATYPE(Zv::Plot::ColorItemInfo::Axis)
