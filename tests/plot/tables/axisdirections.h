#pragma once

// The two axis directions by name, for the axis tables' tests (shared by the test files of this
// folder, which are compiled together in batches).

#include "plot/types/axisdirection.h"

namespace {

constexpr Zv::Plot::Types::AxisDirection horizontal = Zv::Plot::Types::AxisDirection::Horizontal;
constexpr Zv::Plot::Types::AxisDirection vertical = Zv::Plot::Types::AxisDirection::Vertical;

} // namespace
