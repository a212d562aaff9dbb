#pragma once

#include <functional>

class QCPGraph;

namespace Zv::Plot {

// Makes room in a graph's point container for `total` points at once, so that feeding the points
// of a long tag does not move the whole container again and again while it grows (each move of
// ten million points blocks the event loop). A tag that is fully loaded gets exactly its room;
// while the total still grows the room grows by half at least. Nothing happens when the room is
// already there.
void reserveGraphPoints(QCPGraph &graph, int total);

// Appends `count` points to a graph in one pass: fill(n, key, value) gives point n, asked for
// n = 0, 1, … in this order. Points that keep the keys in order are written straight behind the
// last one; a block that would break the order is sorted in, as the graph's own addData does
// point by point.
void appendGraphPoints(QCPGraph &graph, int count,
                       const std::function<void(int, double &, double &)> &fill);

} // namespace Zv::Plot
