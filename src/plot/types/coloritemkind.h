#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// Which colours a colour choice or reset of the plot concerns. All is for resets only; any
// other value does nothing.
enum class ColorItemKind : qint32 {
    Plottable = 0,
    Background = 1,
    Grid = 2,
    Axis = 3,
    All = 4,
};

} // namespace Zv::Plot::Types
