#pragma once

#include "plot/statistics/plottablestatisticitemsampleinterval.h"

class QCPItemEllipse;

namespace Zv::Plot {

// A circle around the midpoint of a sample interval; its radius in pixels is the data's extra
// number. Not clickable.
class PlottableStatisticItemSampleIntervalCircle : public PlottableStatisticItemSampleInterval
{
public:
    PlottableStatisticItemSampleIntervalCircle(const StatisticIntervalData &data,
                                               const PlottableDataCursor &first,
                                               const PlottableDataCursor &second);
    ~PlottableStatisticItemSampleIntervalCircle() override;

    QCPItemEllipse *ellipse() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    bool ownsItem(const QCPAbstractItem *item) const override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    QPointer<QCPItemEllipse> m_ellipse;
};

} // namespace Zv::Plot
