#pragma once

#include "plot/plot/coloriteminfo.h"

#include <QColor>
#include <QColorDialog>

#include <map>
#include <set>

namespace Zv::Plot {

class DistinctColorSet;
class Plot;

// The colour picker of one plot: the user chooses one colour for a group of targets of one kind
// (plottables, axes, axis grids, the background) and every colour pointed at is shown on all of
// them at once. Cancelling puts each target's colour from before back. The dialog changes no
// colour itself; it emits signals that the plot connects to its colour slots. The plot creates
// one dialog as its child and reuses it for every choice.
//
// The item sets and the colours from before are empty between choices. GUI thread only; a
// choice runs the dialog modally, during which other signals of the plot may arrive.
class ColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit ColorDialog(QWidget *parent = nullptr);
    ~ColorDialog() override;

    // Connects the four signals to the plot's colour slots and fills the first standard colour
    // cells (application-wide) with the distinct plot colours, in their order.
    void connectToPlot(Plot &plot, const DistinctColorSet &colors);

    void choosePlottableColor(const std::set<ColorItemInfo::Plot> &items,
                              const std::map<ColorItemInfo::Plot, QColor> &previous);
    void chooseAxisColor(const std::set<ColorItemInfo::Axis> &items,
                         const std::map<ColorItemInfo::Axis, QColor> &previous);
    void chooseGridColor(const std::set<ColorItemInfo::Axis> &items,
                         const std::map<ColorItemInfo::Axis, QColor> &previous);

signals:
    void plottableColorChanged(Zv::Plot::ColorItemInfo::Plot item, QColor color);
    void axisColorChanged(Zv::Plot::ColorItemInfo::Axis item, QColor color);
    void gridColorChanged(Zv::Plot::ColorItemInfo::Axis item, QColor color);
    void backgroundColorChanged(QColor color);

public slots:
    void onPlottableColorChanged(QColor color);
    void onBackgroundColorChanged(QColor color);
    void onAxisColorChanged(QColor color);
    void onGridColorChanged(QColor color);

private:
    enum class AxisTarget { AxisColor, GridColor };
    void chooseForAxes(AxisTarget target, const std::set<ColorItemInfo::Axis> &items,
                       const std::map<ColorItemInfo::Axis, QColor> &previous);

    std::set<ColorItemInfo::Plot> m_plotItems;
    std::set<ColorItemInfo::Axis> m_axisItems;
    std::map<ColorItemInfo::Plot, QColor> m_plotPrevious;
    std::map<ColorItemInfo::Axis, QColor> m_axisPrevious;
};

// Registers the colour target keys for queued connections and signal spies.
void registerColorItemMetaTypes();

} // namespace Zv::Plot
