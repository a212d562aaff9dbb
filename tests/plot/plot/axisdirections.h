#pragma once

// Short names of the two axis directions for the tables of the plot tests (shared by the test
// files of this folder, which are compiled together in batches).

#include "plot/types/axisdirection.h"

namespace {

constexpr Zv::Plot::Types::AxisDirection H = Zv::Plot::Types::AxisDirection::Horizontal;
constexpr Zv::Plot::Types::AxisDirection V = Zv::Plot::Types::AxisDirection::Vertical;

} // namespace
