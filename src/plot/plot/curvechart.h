#pragma once

#include "plot/plot/graphchart.h"

class QCPCurve;

namespace Zv::Plot {

// The chart object of a curve: QCustomPlot's parametric curve, drawing points that it reads in
// place from the dataset (GraphPoints: point i is (keys.at(i), values.at(i)) with parameter
// t = i; the keys need not be ordered) instead of a copy of its own. As with the graph chart
// its point container stays empty, and what reads the points through the curve's interface
// (drawing, hit tests, rectangle selection, data selections, ranges, the point accessors) reads
// the source, with the plain curve's results.
//
// Threading: GUI thread only.
QCPCurve *createCurveChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource points);

// The point of a curve's points (parameter t = index) whose t is nearest `t`; of two equally
// near ones the lower. Invalid when there are no points.
Types::PointF nearestCurvePoint(const GraphPoints &points, double t);

} // namespace Zv::Plot
