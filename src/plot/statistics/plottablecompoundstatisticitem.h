#pragma once

#include "plot/statistics/plottablestatisticitem.h"

#include <memory>
#include <vector>

namespace Zv::Plot {

// A visualisation made of several items, handled as one: attaching, layers, colour, visibility
// and selectability go to every child in order; clicking one child lifts the whole compound
// above the other statistic items and reports the compound as clicked.
class PlottableCompoundStatisticItem : public PlottableStatisticItem
{
    Q_OBJECT

public:
    PlottableCompoundStatisticItem();
    ~PlottableCompoundStatisticItem() override;

    // Takes the child and appends it.
    void addChild(std::unique_ptr<PlottableStatisticItem> child);
    std::vector<PlottableStatisticItem *> children() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;
    void setClickable(bool clickable) override;

public slots:
    void onChildClicked(Zv::Plot::PlottableStatisticItem &child);
    void onChildAboutToBeBroughtToFront(Zv::Plot::PlottableStatisticItem &child);

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    std::vector<std::unique_ptr<PlottableStatisticItem>> m_children;
};

} // namespace Zv::Plot
