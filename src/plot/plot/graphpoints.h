#pragma once

#include "plot/axes/coordinatecolumn.h"
#include "plot/axes/pointf.h"

namespace Zv::Plot {

// The points of a graph, read in place from its two sources: point i is (keys.at(i),
// values.at(i)) for i below count. The keys are a dataset's time stamps, which never fall, so
// keys are found by binary search. The look-ups answer as those of QCustomPlot's data container
// of a graph would for the same points.
//
// A view: it holds no samples and stays valid until the dataset changes.
struct GraphPoints
{
    CoordinateColumn keys;
    CoordinateColumn values;
    int count = 0;

    double key(int index) const { return keys.at(std::size_t(index)); }
    double value(int index) const { return values.at(std::size_t(index)); }

    // The first point whose key is not below `key` (count when there is none); with expanded,
    // the point before it when there is one. count when there are no points.
    int findBegin(double key, bool expanded) const;
    // The first point whose key is above `key` (count when there is none); with expanded, the
    // point after it when there is one. count when there are no points.
    int findEnd(double key, bool expanded) const;
    // The point whose key is nearest `key`; of two equally near ones the lower. Invalid when
    // there are no points.
    Types::PointF nearest(double key) const;
    // The point at an index limited to the points present; invalid when the index is not
    // valid or there are no points.
    Types::PointF at(int index, bool indexValid) const;
};

} // namespace Zv::Plot
