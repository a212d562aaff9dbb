#pragma once

#include <QMetaType>

namespace Zv::Plot {

// A closed interval of axis coordinates. Built from two numbers it is valid only when both are
// finite numbers and lower <= upper; otherwise it holds 0 and 0, and remembers whether one of
// the numbers was an infinity. Also used as a width limit (smallest and largest width).
struct Range
{
    bool valid = false;
    bool infinite = false;
    double lower = 0.0;
    double upper = 0.0;

    Range() = default;
    Range(double lowerBound, double upperBound);

    // Signed difference upper - lower.
    double width() const { return upper - lower; }

    // This range's width moved to lie inside bounds (bounds stay as they are); the whole of
    // bounds when the width does not fit. Invalid when either range is invalid.
    Range alignedWithin(const Range &bounds) const;
};

// The same valid and infinite flags and both bounds nearly equal.
bool isNearlyEqualRange(const Range &a, const Range &b);

inline bool operator==(const Range &a, const Range &b)
{
    return isNearlyEqualRange(a, b);
}
inline bool operator!=(const Range &a, const Range &b)
{
    return !isNearlyEqualRange(a, b);
}

// True when each of the two bounds is nearly 0 or nearly 1 (the range flags are not looked at).
bool isBinaryRange(double lower, double upper);

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::Range)
