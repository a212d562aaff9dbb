#pragma once

#include "plot/statistics/plottablestatisticitemsampleinterval.h"

class QCPItemText;

namespace Zv::Plot {

// A small boxed text on the midpoint of a sample interval. The data's extra number is the text
// mode: bit 0 the interval's length; else bit 1 "Δ±" its distance from the first value; else bit 2
// "Δ" its signed difference from the first value; " ! " when nothing can be written. Not
// clickable.
class PlottableStatisticItemSampleIntervalText : public PlottableStatisticItemSampleInterval
{
public:
    PlottableStatisticItemSampleIntervalText(const StatisticIntervalData &data,
                                             const PlottableDataCursor &first,
                                             const PlottableDataCursor &second);
    ~PlottableStatisticItemSampleIntervalText() override;

    QCPItemText *text() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    bool ownsItem(const QCPAbstractItem *item) const override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    QString intervalText(const Plottable &plottable) const;

    QPointer<QCPItemText> m_text;
};

} // namespace Zv::Plot
