/*
 * Declares a statistic item shown as an endless straight line. The pen values and the two points
 * are held as plain members, apart from the chart item that draws them, which is held only through
 * a QPointer.
 */
#pragma once

#include "plot/statistics/plottablestatisticitem.h"

#include <QPointF>
#include <QPointer>

class QCPItemStraightLine;

namespace Zv::Plot {

// A line through two points in plot coordinates that runs across the whole axis rect.
class PlottableStatisticItemInfiniteLine : public PlottableStatisticItem
{
public:
    PlottableStatisticItemInfiniteLine(qint32 penStyle, qint32 penWidth, const QPointF &point1,
                                       const QPointF &point2);
    ~PlottableStatisticItemInfiniteLine() override;

    QCPItemStraightLine *line() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    bool ownsItem(const QCPAbstractItem *item) const override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    qint32 m_penStyle;
    qint32 m_penWidth;
    QPointF m_point1;
    QPointF m_point2;
    // Turns null by itself when the chart item is deleted elsewhere, for instance along with its
    // QCustomPlot, so it must be tested before use.
    QPointer<QCPItemStraightLine> m_line;
};

} // namespace Zv::Plot
