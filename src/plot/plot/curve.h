#pragma once

#include "plot/plot/plottable.h"

#include <QPointer>

class QCPCurve;

namespace Zv::Plot {

// A parametric plottable, drawn with a QCPCurve: the pairs (horizontal value, vertical value)
// in sample order, numbered t = 0, 1, 2, ... as they are fed, so the keys need not be ordered.
// A curve has no value at a key. Outside the detailed mode (which a curve never asks for) its
// samples are small plus marks in its colour.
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

    bool lookupKey(double key, PlottableKeyedValue &out) const override;
    QCPLayer *plotLayer() const override;
    QPen pen() const override;
    void setPen(const QPen &pen) override;
    QBrush brush() const override;
    void setBrush(const QBrush &brush) override;
    void setScatterStyle(const QCPScatterStyle &style) override;
    Types::PointF nearestDataPoint(double key) const override;
    Types::PointF dataPointAt(int index, bool valid) const override;
    void computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const override;
    bool wantsDetailedMode() const override;
    QCPAbstractLegendItem *legendItem() const override;
    QCPSelectionDecorator *selectionDecorator() const override;
    void setSelectionDecorator(QCPSelectionDecorator *decorator) override;
    std::pair<int, int> indexRange(const Range &keyRange) const override;
    void setSelection(const QCPDataSelection &selection) override;
    int addSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection) override;
    bool moveToLayer(QCPLayer *layer) override;
    int selectedPointSize() const override;
    int selectedScatterSkip() const override;
    void setScatterSkip(int skip) override;
    void setPlotName(const QString &name) override;
    bool isVisible() const override;
    bool setPlotVisible(bool visible) override;
    void addData(double key, double value) override;

private:
    QPointer<QCPCurve> m_curve;
};

} // namespace Zv::Plot
