#pragma once

#include <QPoint>

namespace Zv::Plot {

// Pixel distance from the mouse to the segment of a graph between the samples p0 and p1, with
// the pick tolerance: above or below the segment's vertical extent (by more than the tolerance)
// the distance to the nearer end sample, else the distance to the line through both. Samples on
// one pixel column give NaN, which no tolerance counts as near.
double graphSegmentDistance(QPoint p0, QPoint p1, QPoint mouse, int tolerance);

// Of the two samples around key u (key0 before, key1 after) the one nearer by key is the later
// one when it is not farther; equal distances pick the later sample.
bool laterSampleIsNearer(double u, double key0, double key1);

} // namespace Zv::Plot
