#pragma once

#include "plot/statistics/plottablestatisticitemline.h"

class QCPItemText;

namespace Zv::Plot {

// A line with up to two boxed texts, each hanging a few pixels beside one end of the line with
// an arrow from the box to that end. Texts and arrows are placed in pixels, so they keep their
// size when the plot zooms.
class PlottableStatisticItemLineText : public PlottableStatisticItemLine
{
public:
    PlottableStatisticItemLineText(const StatisticLineTextStyle &style, const QPointF &start,
                                   const QPointF &end);
    ~PlottableStatisticItemLineText() override;

    const StatisticLineTextStyle &textStyle() const { return m_textStyle; }
    // The text box and arrow of text 1 (index 0) or text 2 (index 1); null while not shown.
    QCPItemText *text(int index) const;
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
    void addText(QCustomPlot &plot, int index);

    StatisticLineTextStyle m_textStyle;
    QPointer<QCPItemText> m_texts[2];
    QPointer<QCPItemLine> m_arrows[2];
};

} // namespace Zv::Plot
