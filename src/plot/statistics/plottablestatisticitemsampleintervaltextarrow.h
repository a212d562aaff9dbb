#pragma once

#include "plot/statistics/plottablestatisticitemsampleintervaltext.h"

namespace Zv::Plot {

// The interval text with up to two bold labels, 30 pixels above (label 1) and below (label 2)
// it, each with an arrow pointing at the text. " ? " stands for an empty label. Not clickable.
class PlottableStatisticItemSampleIntervalTextArrow : public PlottableStatisticItemSampleIntervalText
{
public:
    static constexpr qint32 showLabel1 = 0x1;
    static constexpr qint32 showLabel2 = 0x2;

    PlottableStatisticItemSampleIntervalTextArrow(const StatisticIntervalData &data,
                                                  const PlottableDataCursor &first,
                                                  const PlottableDataCursor &second,
                                                  const QString &label1, const QString &label2,
                                                  qint32 labelFlags);
    ~PlottableStatisticItemSampleIntervalTextArrow() override;

    QCPItemText *label(int index) const;
    QCPItemLine *arrow(int index) const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    bool ownsItem(const QCPAbstractItem *item) const override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    QString m_labels[2];
    qint32 m_labelFlags;
    QPointer<QCPItemText> m_labelItems[2];
    QPointer<QCPItemLine> m_arrows[2];
};

} // namespace Zv::Plot
