#pragma once

#include "plot/axes/range.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/plot.h"
#include "plot/types/axisdirection.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniqueplottableid.h"

#include <QFrame>
#include <QPointer>

#include <array>

class QToolButton;

class QGridLayout;
class QResizeEvent;

namespace Zv::Plot {

class Axis;
class DataView;
class Plottable;
class StatusWidget;
class TagDataSet;

// The one-line strip under a data view's panels. From left to right: the current dataset, the
// data value nearest to the mouse and the plot it lies on, the visible width of the single
// selected or active axis of each direction, the show-data-points mode, the plot's update rates
// with the button that toggles the maximum-update-rate mode, and one toggle button per panel.
// The data view's layout feeds it; every item compares a report with the one it shows and
// rebuilds its text only on a change, so repeated reports cost no label updates.
//
// The data view that is its parent decides which panels may be hidden: the button of the last
// visible panel is disabled, and a refused click is undone. GUI thread only.
class DataViewStatus : public QFrame
{
    Q_OBJECT

public:
    enum Item : int {
        CurrentDatasetItem = 0,
        DataAtMouseItem,
        GraphAtMouseItem,
        HorizontalRangeItem,
        VerticalRangeItem,
        ShowDataPointsItem,
        UpdateRatesItem,
        itemCount
    };
    static constexpr int viewButtonCount = 8;

    DataViewStatus(Plot *plot, QWidget *parent);
    ~DataViewStatus() override;

    Plot *plot() const { return m_plot.data(); }
    // The mode last given to setShowDataPointsMode; false while none was given.
    bool showDataPointsMode(Types::OnOffAuto &mode) const;
    StatusWidget *item(Item item) const { return m_items[item]; }
    QToolButton *viewButton(Types::DataViewViewId view) const;

    // "--" for -1, else the rate right-aligned in two places, "<" before a rate of 1 and "!"
    // after a rate that is too low.
    static QString rateText(qint32 rate, bool tooLow);
    // The text of the update-rate item: "60(30!,< 1),25".
    static QString ratesText(const FPSInfo &info);

signals:
    void fpsIconClicked();

public slots:
    void setCombinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                     Zv::Plot::Plot::CombinedAxes combinedAxes,
                                     Zv::Plot::Range dataRange, Zv::Plot::Range visibleRange,
                                     Zv::Plot::Range visibleRangeLimit,
                                     Zv::Plot::Range zoomRangeLimit);
    // The plot names the plottable by identifier (found true); a record of its own plottable
    // pointer serves otherwise.
    void setClosestMouseInfoInPlot(Zv::Plot::MouseInfo mouseInfo,
                                   Zv::Plot::UniquePlottableID plottable = {},
                                   bool found = false);
    void setFPSInfo(Zv::Plot::FPSInfo info);
    // Ignores the mode it holds already.
    void setShowDataPointsMode(Zv::Plot::Types::OnOffAuto mode);
    void setCurrentDataset(const Zv::Plot::TagDataSet *dataset);
    void onFPSIconClicked();
    void onViewVisibilityChanged(Zv::Plot::Types::DataViewViewId viewId, bool visible);
    void onViewButtonClicked(Zv::Plot::Types::DataViewViewId viewId, bool checked);
    // The plot's report of added, removed and changed plottables: the readout of a plottable
    // that went is cleared, as if nothing were under the mouse.
    void onPlottablesChanged(Zv::Plot::Types::PlottableGroupID group,
                             Zv::Plot::PlottableIDSet added, Zv::Plot::PlottableIDSet removed,
                             Zv::Plot::PlottableIDSet changed);

private:
    struct RangeState
    {
        Range range;
        bool hasDirection = false;
        Types::AxisDirection direction{};
        std::size_t axisCount = 0;
        QPointer<Axis> axis;
    };

    DataView *dataView() const;
    void setTextItem(Item item, QString &shown, const QString &text);
    void refreshRange(Item item, const RangeState &state);
    // The data-at-mouse text of the stored point through its plottable's sources.
    void showMouseValue();
    // Bold white on red, or normal weight with the application's palette.
    static void setAlarm(QWidget &label, bool alarm);

    QPointer<Plot> m_plot;
    // The data view the strip was made for; the layout moves the strip into its content.
    QPointer<DataView> m_dataView;
    std::array<StatusWidget *, itemCount> m_items{};
    std::array<QToolButton *, viewButtonCount> m_viewButtons{};
    std::array<RangeState, 2> m_ranges;

    double m_mouseX = 0.0;
    double m_mouseY = 0.0;
    bool m_mouseValid = false;
    QPointer<Plottable> m_mousePlottable;
    // The plottable the graph-at-mouse item names, while it names one.
    UniquePlottableID m_graphId;
    bool m_hasGraphId = false;
    QString m_graphText;
    QString m_datasetText;

    FPSInfo m_fps;
    bool m_hasFps = false;

    bool m_hasShowDataPointsMode = false;
    Types::OnOffAuto m_showDataPointsMode = Types::OnOffAuto::Auto;

    // The view buttons stand beside the items while one row holds both at their least widths;
    // in a narrower strip they move to a second row, so that the strip never asks its data view
    // for the width of both.
    void resizeEvent(QResizeEvent *event) override;
    void arrangeRows(int width);
    QGridLayout *m_grid = nullptr;
    QWidget *m_buttonRow = nullptr;
    bool m_twoRows = false;
};

} // namespace Zv::Plot
