/*
 * Validates, compares and shifts axis intervals; a pair of bounds that fails the constructor's
 * check gives an invalid range, which alignedWithin passes on as a default one.
 */
#include "plot/axes/range.h"

#include "plot/types/nearlyequal.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

Range::Range(double lowerBound, double upperBound)
{
    infinite = std::isinf(lowerBound) || std::isinf(upperBound);
    if (!infinite && !std::isnan(lowerBound) && !std::isnan(upperBound)
        && lowerBound <= upperBound) {
        valid = true;
        lower = lowerBound;
        upper = upperBound;
    }
}

Range Range::alignedWithin(const Range &bounds) const
{
    if (!valid || !bounds.valid)
        return Range();
    const double lo = std::min(bounds.lower, bounds.upper);
    const double hi = std::max(bounds.lower, bounds.upper);
    const double e = std::min(lower, upper);
    const double f = std::max(lower, upper);
    const double w = upper - lower;
    const double boundsWidth = hi - lo;
    // Equal widths return the bounds themselves, since lo + w or hi - w could miss the other bound
    // by a rounding error.
    const bool sameWidth = qFuzzyCompare(w, boundsWidth);
    // 5..15 within 8..30 starts too low and becomes 8..18; 0..50 within 10..30 does not fit and
    // becomes 10..30.
    if (lo > e) {
        if (hi >= lo + w && !sameWidth)
            return Range(lo, lo + w);
        return Range(lo, hi);
    }
    // 25..35 within 8..30 ends too high and becomes 20..30.
    if (hi < f) {
        if (hi - w >= lo && !sameWidth)
            return Range(hi - w, hi);
        return Range(lo, hi);
    }
    return Range(e, f);
}

bool isNearlyEqualRange(const Range &a, const Range &b)
{
    return a.valid == b.valid && a.infinite == b.infinite && isNearlyEqual(a.lower, b.lower)
            && isNearlyEqual(a.upper, b.upper);
}

bool isBinaryRange(double lower, double upper)
{
    const auto zeroOrOne = [](double v) { return isNearlyEqual(v, 0.0) || isNearlyEqual(v, 1.0); };
    return zeroOrOne(lower) && zeroOrOne(upper);
}

} // namespace Zv::Plot
