/*
 * Couples the placement choices of a marker with the label table that enumtraits.h reads.
 */
#pragma once

#include "plot/types/enumtraits.h"

namespace Zv::Plot::Types {

// Where a marker may be placed.
enum class MarkerPositionType : qint32 { OnData = 0, OnInterpolatedData = 1, Anywhere = 2 };

template<>
struct EnumTraits<MarkerPositionType>
{
    static constexpr EnumLabel labels[]
            = {{0, "OnData"}, {1, "OnInterpolatedData"}, {2, "Anywhere"}};
    static constexpr int minimum = 0;
    // enumLabels() drops labels above this value, so it must grow with the table.
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

} // namespace Zv::Plot::Types
