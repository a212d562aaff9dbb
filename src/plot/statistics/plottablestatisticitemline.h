#pragma once

#include "plot/statistics/plottablestatisticitem.h"
#include "plot/statistics/statisticitemstyles.h"

#include <QPointF>
#include <QPointer>

class QCPItemLine;

namespace Zv::Plot {

// A straight line between two points in plot coordinates (key, value) on the plottable's axes,
// with the endings of its style.
class PlottableStatisticItemLine : public PlottableStatisticItem
{
public:
    PlottableStatisticItemLine(const StatisticLineStyle &style, const QPointF &start,
                               const QPointF &end);
    ~PlottableStatisticItemLine() override;

    const StatisticLineStyle &lineStyle() const { return m_style; }
    const QPointF &start() const { return m_start; }
    const QPointF &end() const { return m_end; }
    QCPItemLine *line() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    bool ownsItem(const QCPAbstractItem *item) const override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    StatisticLineStyle m_style;
    QPointF m_start;
    QPointF m_end;
    QPointer<QCPItemLine> m_line;
};

} // namespace Zv::Plot
