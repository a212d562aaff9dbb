#pragma once

namespace Zv::Plot {

// The sample interval between two positions of a walk, in key units. Time keys are seconds
// since the epoch held as doubles; their intervals are taken between the whole-millisecond
// timestamps the data carry, so regular 10 ms data give exactly 0.01 s every time instead of
// values that differ in their last bits with the size of the timestamps.
double sampleIntervalBetween(double previousKey, double key, bool timeKeys);

// A time in seconds that lies on a grid of 1/parts ms, in milliseconds, exactly: intervals
// between whole-millisecond timestamps lie on the 1 ms grid, a median of them on the 1/2 ms
// grid and the median of the deviations from such a median on the 1/4 ms grid. In
// milliseconds all of these are exact doubles, so comparisons between them are exact.
double millisecondsOnGrid(double seconds, int parts = 1);

} // namespace Zv::Plot
