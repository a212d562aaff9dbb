#pragma once

class QCPAxis;
class QCPGraph;
class QCPGraphData;
template<typename T>
class QVector;

namespace Zv::Plot {

// The chart object of a graph: QCustomPlot's graph, made to keep up with tags of tens of millions
// of samples. Where many samples share one pixel column, the graph draws the column as its first,
// lowest, highest and last value; the chart reads those from a summary of the values in blocks of
// points instead of reading every point at every redraw, so a redraw costs about the same for ten
// thousand and ten million samples. It draws the same line the plain graph draws.
//
// The summary follows points appended behind the last one by itself; whoever changes the points
// otherwise (sorts them, inserts before the last one) calls resetGraphChartSummary.
//
// Threading: GUI thread only, like the plot it belongs to.
QCPGraph *createGraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis);

// Forgets the summary of a chart made by createGraphChart after its points changed other than by
// appending; the next redraw builds it again. Does nothing for any other graph.
void resetGraphChartSummary(QCPGraph &graph);

// The points a chart made by createGraphChart draws as its line for its samples begin .. end - 1
// (indices into its data), appended to lineData.
void graphChartLineData(const QCPGraph &graph, int begin, int end, QVector<QCPGraphData> &lineData);

} // namespace Zv::Plot
