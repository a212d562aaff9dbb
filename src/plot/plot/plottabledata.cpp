#include "plot/plot/plottabledata.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// The ranges come in ascending order with a gap after each: they are put in order and merged
// once, when all are there.
int addGraphSelectionRangesInOrder(int depth, int begin, int end, QCPDataSelection &selection)
{
    if (end <= begin)
        return 0;
    const double third = (end - begin) / 3.0;
    if (depth > 1 && third >= 2.0) {
        const int a = begin + int(std::ceil(third));
        const int b = end - int(std::floor(third));
        const int r1 = addGraphSelectionRangesInOrder(depth - 1, begin, a, selection);
        const int r2 = addGraphSelectionRangesInOrder(depth - 1, a + 1, b - 1, selection);
        const int r3 = addGraphSelectionRangesInOrder(depth - 1, b, end, selection);
        return std::max({r1, r2, r3});
    }
    selection.addDataRange(QCPDataRange(begin, end), false);
    return end - begin;
}

} // namespace

int addGraphSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection)
{
    const int longest = addGraphSelectionRangesInOrder(depth, begin, end, selection);
    if (longest > 0)
        selection.simplify();
    return longest;
}

} // namespace Zv::Plot
