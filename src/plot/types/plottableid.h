#pragma once

#include "plot/types/uniquesourceid.h"

#include <QMetaType>

#include <tuple>

namespace Zv::Plot::Types {

// A plottable within its plot group: the sources on the group's horizontal and vertical axes.
// Ordered by the horizontal source, then the vertical one.
struct PlottableID
{
    UniqueSourceID horizontal;
    UniqueSourceID vertical;

    PlottableID() = default;
    PlottableID(const UniqueSourceID &horizontalSource, const UniqueSourceID &verticalSource)
        : horizontal(horizontalSource)
        , vertical(verticalSource)
    { }

    friend bool operator==(const PlottableID &a, const PlottableID &b)
    {
        return a.horizontal == b.horizontal && a.vertical == b.vertical;
    }
    friend bool operator!=(const PlottableID &a, const PlottableID &b) { return !(a == b); }
    friend bool operator<(const PlottableID &a, const PlottableID &b)
    {
        if (a.horizontal != b.horizontal)
            return a.horizontal < b.horizontal;
        return a.vertical < b.vertical;
    }
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::PlottableID)
