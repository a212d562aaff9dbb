#pragma once

#include "plot/types/id1.h"
#include "plot/types/plottableid.h"

#include <QMetaType>

namespace Zv::Plot {

// A plottable anywhere in one plot: its plot group and its identifier within the group.
// Ordered by group, then plottable.
struct UniquePlottableID
{
    Types::PlottableGroupID group;
    Types::PlottableID plottable;

    UniquePlottableID() = default;
    UniquePlottableID(Types::PlottableGroupID groupId, const Types::PlottableID &plottableId)
        : group(groupId)
        , plottable(plottableId)
    { }

    friend bool operator==(const UniquePlottableID &a, const UniquePlottableID &b)
    {
        return a.group == b.group && a.plottable == b.plottable;
    }
    friend bool operator!=(const UniquePlottableID &a, const UniquePlottableID &b)
    {
        return !(a == b);
    }
    friend bool operator<(const UniquePlottableID &a, const UniquePlottableID &b)
    {
        if (a.group != b.group)
            return a.group < b.group;
        return a.plottable < b.plottable;
    }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::UniquePlottableID)
