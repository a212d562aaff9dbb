#pragma once

#include "plot/plot/graphpoints.h"
#include "plot/plot/plottable.h"

#include <QPointer>

class QCPCurve;

namespace Zv::Plot {

// A parametric plottable, drawn with a QCPCurve: the pairs (horizontal value, vertical value)
// in sample order, numbered t = 0, 1, 2, ... as they are fed, so the keys need not be ordered.
// A curve has no value at a key. Outside the detailed mode (which a curve never asks for) its
// samples are small plus marks in its colour.
//
// Like a graph's, the chart object reads its points in place from the two sources
// (curvechart.h): point i is sample i of both, and feeding hands the chart a number of samples.
//
// The chart object belongs to the chart of the axes and is removed from it when the curve goes.
// GUI thread only.
class Curve : public Plottable
{
    Q_OBJECT

public:
    Curve(const PlottableContext &context, const Types::PlottableID &id, PlottableGroup *group,
          Axis *horizontalAxis, const UniqueSourceID &horizontalSource, Axis *verticalAxis,
          const UniqueSourceID &verticalSource, PlotLayers *layers);
    ~Curve() override;

    // The chart object; null when the axes had no chart axes.
    QCPCurve *chartCurve() const { return m_curve; }

    QCPAbstractPlottable *chartPlottable() const override;
    bool lookupKey(double key, PlottableKeyedValue &out) const override;
    void setScatterStyle(const QCPScatterStyle &style) override;
    Types::PointF nearestDataPoint(double key) const override;
    Types::PointF dataPointAt(int index, bool valid) const override;
    void computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const override;
    bool wantsDetailedMode() const override;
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
    QPointer<QCPCurve> m_curve;
    // Samples handed to the chart.
    std::uint32_t m_shown = 0;
};

} // namespace Zv::Plot
