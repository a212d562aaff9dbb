#pragma once

namespace Zv::Plot {

// The sample interval between two positions of a walk, in key units. Time keys are seconds
// since the epoch held as doubles; their intervals are taken between the whole-millisecond
// timestamps the data carry, so regular 10 ms data give exactly 0.01 s every time instead of
// values that differ in their last bits with the size of the timestamps.
double sampleIntervalBetween(double previousKey, double key, bool timeKeys);

} // namespace Zv::Plot
