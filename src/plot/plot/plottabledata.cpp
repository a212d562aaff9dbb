#include "plot/plot/plottabledata.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

int addGraphSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection)
{
    if (end <= begin)
        return 0;
    const double third = (end - begin) / 3.0;
    if (depth > 1 && third >= 2.0) {
        const int a = begin + int(std::ceil(third));
        const int b = end - int(std::floor(third));
        const int r1 = addGraphSelectionRanges(depth - 1, begin, a, selection);
        const int r2 = addGraphSelectionRanges(depth - 1, a + 1, b - 1, selection);
        const int r3 = addGraphSelectionRanges(depth - 1, b, end, selection);
        return std::max({r1, r2, r3});
    }
    selection.addDataRange(QCPDataRange(begin, end), false);
    selection.simplify();
    return end - begin;
}

} // namespace Zv::Plot
