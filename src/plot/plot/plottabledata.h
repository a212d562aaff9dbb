#pragma once

#include "plot/axes/pointf.h"

class QCPCurve;
class QCPDataSelection;

namespace Zv::Plot {

// Look-ups on the points a curve holds, in the order they were fed: sorted by its parameter t,
// which numbers them 0, 1, 2, ... as they come. (A graph's points are GraphPoints.)

// The stored point whose t is nearest `sortValue`; of two equally near ones the lower. Invalid
// when there are no points.
Types::PointF nearestDataPoint(const QCPCurve &curve, double sortValue);

// The (key, value) of the point at an index limited to the points present; invalid when the
// index is not valid or there are no points.
Types::PointF dataPointAt(const QCPCurve &curve, int index, bool indexValid);

// Appends a point to a curve with t one above the last point's (0 for the first).
void appendCurvePoint(QCPCurve &curve, double key, double value);

// Adds the sample range [begin, end) to `selection` cut into runs: while `depth` is above 1 and a
// third of the range holds at least two samples, the range is split in three around two
// one-sample gaps, each part again with depth - 1. Returns the longest run added.
int addGraphSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection);

} // namespace Zv::Plot
