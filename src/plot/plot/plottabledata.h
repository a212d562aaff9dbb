#pragma once

class QCPDataSelection;

namespace Zv::Plot {

// Adds the sample range [begin, end) to `selection` cut into runs: while `depth` is above 1 and a
// third of the range holds at least two samples, the range is split in three around two
// one-sample gaps, each part again with depth - 1. Returns the longest run added.
int addGraphSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection);

} // namespace Zv::Plot
