#pragma once

#include <QPointF>

namespace Zv::Plot {

// Pixel distance from the mouse to the segment of a graph between the samples p0 and p1, with
// the pick tolerance: above or below the segment's vertical extent (by more than the tolerance)
// the distance to the nearer end sample, else the distance to the line through both. The
// positions are whole pixels held as doubles, so that a sample far off the view (or one that is
// not a number) takes part without a conversion to int. Samples on one pixel column give NaN,
// as does a position that is not finite; no tolerance counts NaN as near.
double graphSegmentDistance(const QPointF &p0, const QPointF &p1, const QPointF &mouse,
                            int tolerance);

// Of the two samples around key u (key0 before, key1 after) the one nearer by key is the later
// one when it is not farther; equal distances pick the later sample.
bool laterSampleIsNearer(double u, double key0, double key1);

} // namespace Zv::Plot
