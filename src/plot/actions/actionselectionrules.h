#pragma once

#include "plot/types/axisselection.h"

#include <QString>

#include <cstddef>

namespace Zv::Plot::SelectionRules {

// What the commands' enabling rules ask of an axis selection; a direction without an entry
// counts as empty.
bool hasAxes(const AxisSelection &axes, Types::AxisDirection direction);
// Axes in the horizontal or the vertical direction.
bool anyAxes(const AxisSelection &axes);
// Axes in both directions.
bool axesInBothDirections(const AxisSelection &axes);
std::size_t axisCount(const AxisSelection &axes, Types::AxisDirection direction);
// Over both directions.
std::size_t axisCount(const AxisSelection &axes);
// The axes of one direction only (an empty selection when it has none).
AxisSelection axesOfDirection(const AxisSelection &axes, Types::AxisDirection direction);

// A translated literal of a command class (its translation context).
QString translated(const char *context, const char *text);

} // namespace Zv::Plot::SelectionRules
