#pragma once

class QColor;

namespace Zv::Plot {

class PlottableStatisticItem;
class StatisticAlgorithm;

// The statistic visualisation items drawn for one plottable, as the plottable drives them; the
// statistics layer implements it (its PlottableParts creates one per plottable and relays its
// redraw requests to the plottable). GUI thread only.
class StatisticItemsOnPlottable
{
public:
    virtual ~StatisticItemsOnPlottable() = default;

    // Takes the item in every case: keeps it when the algorithm's visualisations are enabled,
    // else deletes it. True when the drawing changed.
    virtual bool addItem(const StatisticAlgorithm &algorithm, PlottableStatisticItem *item) = 0;
    virtual void setItemsColor(const QColor &color) = 0;
    virtual void setItemsVisible(bool visible) = 0;
};

} // namespace Zv::Plot
