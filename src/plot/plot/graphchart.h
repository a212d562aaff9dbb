#pragma once

#include "plot/plot/graphpoints.h"

#include <QtGlobal>

#include <functional>

class QCPAxis;
class QCPGraph;
class QCPGraphData;
class QCustomPlot;
template<typename T>
class QVector;

namespace Zv::Plot {

// Gives the points a chart draws. It is asked again at every use, because a dataset's columns
// move while the dataset grows.
using GraphPointsSource = std::function<GraphPoints()>;

// The chart object of a graph: QCustomPlot's graph, drawing points that it reads in place from
// the dataset (GraphPoints) instead of a copy of its own. Its point container stays empty; what
// reads the points through the graph's interface (drawing, hit tests, rectangle selection,
// data selections, ranges, the point accessors) reads the source instead, with the graph's own
// results: the chart's exported pictures hold the same pixels the plain graph draws for the same
// points. On the screen, where thousands of plots are redrawn at every step, it draws a line of
// many samples per pixel column with DenseLinePainter, its scatter marks with ScatterStamp, and a
// selected plot's line once instead of once per selected run: the same to the eye. Each chart
// keeps the dense line it painted last (about 6 bytes per pixel column, at most 64 KiB), so that
// a redraw which changes neither its points nor its axes paints it again without sampling.
//
// Made to keep up with tags of tens of millions of samples: where many samples share one pixel
// column, the graph draws the column as its first, lowest, highest and last value; the chart
// reads those from a summary of the values in blocks of samples instead of reading every value
// at every redraw, so a redraw costs about the same for ten thousand and ten million samples.
// The summary covers the stored values, which a dataset only ever appends to; it is built as
// the points grow, on the first redraw that needs it.
//
// Threading: GUI thread only, like the plot it belongs to and the dataset it reads, except while
// prepareChartLines samples the lines and marks.
QCPGraph *createGraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource points);

// The points a chart made by createGraphChart draws as its line for its samples begin .. end - 1,
// appended to lineData (the graph's adaptive sampling included).
void graphChartLineData(const QCPGraph &graph, int begin, int end, QVector<QCPGraphData> &lineData);

// Samples the lines of the plot's charts made by createGraphChart that the coming redraw on the
// screen paints as dense lines and that changed since they were last painted (a new range, new
// points), and the marks of the charts whose selection it draws as the rest under one line (a
// selected plot's), on helper threads too, and keeps them for that redraw, which draws them as
// it would have sampled them: the same pixels. For the plot's laid-out axes, right before its
// layers are drawn. GUI thread; the helpers read the points, axes and chart settings, which nothing
// changes before it returns, and each writes only the charts it builds.
void prepareChartLines(QCustomPlot &plot);

// How many times the charts made by createGraphChart sampled a line from their points, for the
// drawing or a hit test, since the program started: a redraw that changes only how plots look
// (a selection, a colour) samples none.
quint64 graphChartLinesSampled();

// How many times the charts made by createGraphChart sampled the marks of a selection drawn as
// the rest under one line, for the drawing or before it, since the program started.
quint64 graphChartMarksSampled();

} // namespace Zv::Plot
