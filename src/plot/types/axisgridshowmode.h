#pragma once

#include "plot/types/enumtraits.h"

namespace Zv::Plot::Types {

// When the grid lines of an axis are drawn.
enum class AxisGridShowMode : qint32 { ShowWhenSelected = 0, ShowAlways = 1, ShowNever = 2 };

template<>
struct EnumTraits<AxisGridShowMode>
{
    static constexpr EnumLabel labels[]
            = {{0, "ShowWhenSelected"}, {1, "ShowAlways"}, {2, "ShowNever"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

// "ShowWhenSelected", "ShowAlways", "ShowNever"; "error" for any other value.
QString axisGridShowModeToText(AxisGridShowMode mode);

// Text in any letter case; true on a match, false (mode unchanged) otherwise.
bool parseAxisGridShowMode(const QString &text, AxisGridShowMode &mode);

} // namespace Zv::Plot::Types
