#pragma once

#include "plot/types/enumtraits.h"

namespace Zv::Plot::Types {

// Whether a marker group is drawn as points or as a line.
enum class MarkerGroupType : qint32 { Point = 0, Line = 1 };

template<>
struct EnumTraits<MarkerGroupType>
{
    static constexpr EnumLabel labels[] = {{0, "Point"}, {1, "Line"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

} // namespace Zv::Plot::Types
