#pragma once

// The sample times of the small datasets most plot tests load. The test files of this folder are
// compiled together in batches (unity build), so a value they share is defined once, here.

#include <QtGlobal>

#include <vector>

namespace {

const std::vector<quint64> times = {1000, 2000, 3000, 4000};

} // namespace
