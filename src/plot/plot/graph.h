#pragma once

#include "plot/plot/graphpoints.h"
#include "plot/plot/plottable.h"

#include <QPointer>

class QCPGraph;

namespace Zv::Plot {

// A plottable over an ordered key, drawn with a QCPGraph: the vertical source's values over the
// horizontal source's time stamps. Keys are looked up in the data by binary search; the value
// at a key comes from the sources, exact or interpolated. A selected graph shows its visible
// samples in runs of black plus marks.
//
// The chart object reads its points in place from the two sources (graphchart.h): point i is
// sample i of both, and feeding hands the chart a number of samples, not copies of them. So a
// plotted tag costs no memory beside its dataset but a summary of its values for drawing
// (under a byte per sample).
//
// The chart object belongs to the chart of the axes and is removed from it when the graph goes.
// GUI thread only.
class Graph : public Plottable
{
    Q_OBJECT

public:
    Graph(const PlottableContext &context, const Types::PlottableID &id, PlottableGroup *group,
          Axis *horizontalAxis, const UniqueSourceID &horizontalSource, Axis *verticalAxis,
          const UniqueSourceID &verticalSource, PlotLayers *layers);
    ~Graph() override;

    // The chart object; null when the axes had no chart axes.
    QCPGraph *chartGraph() const { return m_graph; }

    QCPAbstractPlottable *chartPlottable() const override;
    bool lookupKey(double key, PlottableKeyedValue &out) const override;
    void setScatterStyle(const QCPScatterStyle &style) override;
    Types::PointF nearestDataPoint(double key) const override;
    Types::PointF dataPointAt(int index, bool valid) const override;
    void computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const override;
    std::pair<int, int> indexRange(const Range &keyRange) const override;
    int addSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection) override;
    int selectedPointSize() const override;
    int selectedScatterSkip() const override;
    void setScatterSkip(int skip) override;
    // Shows the next sample of the sources: the chart reads its point from them, so key and
    // value are those of that sample.
    void addData(double key, double value) override;
    // The points the chart shows: the first samples of both sources, as many as were fed.
    GraphPoints points() const;

protected:
    void addDataRange(const AxisSource &horizontal, const AxisSource &vertical,
                      std::uint32_t first, std::uint32_t count) override;

private:
    QPointer<QCPGraph> m_graph;
    // Samples handed to the chart.
    std::uint32_t m_shown = 0;
};

} // namespace Zv::Plot
