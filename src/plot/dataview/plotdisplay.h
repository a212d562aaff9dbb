#pragma once

#include "plot/axes/range.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/dataview/pandirection.h"
#include "plot/dataview/plottablerestoresettings.h"
#include "plot/dataview/zoomdirection.h"
#include "plot/plot/currentmousemarkers.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotcontext.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/axisselection.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/markermode.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableselection.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniqueplottableid.h"

#include <QColor>
#include <QPoint>
#include <QVariant>

#include <memory>

class QDropEvent;

namespace Zv::Plot {

class DisplayLabel;
class DistinctColorSet;
class PlotRangeBox;
class PlotRangeManager;
class PlotScrollBar;
class PlotZoomBar;

// The "View" panel of a data view: the data view's plot with a scroll bar and a zoom bar per
// direction, the range box in the corner between them and a line under the title that tells
// how many axes are hidden. It relays the plot's change signals under its own names (the marker
// signals come from the plot's marker manager, when it has one), pans with the arrow keys while
// focused, and offers the data view's pan, zoom and marker-mode commands.
//
// Where one plot signal has two receivers, the panel's relay runs first: receivers of
// combinedAxesRangeChanged see the bars before the range manager moves them. The destructor
// cuts every connection of the plot, the bars, the box and the range manager before it deletes
// them, so nothing they emit while going reaches the panel's receivers. GUI thread only.
class PlotDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    PlotDisplay(const PlotContext &context, QWidget *parent = nullptr);
    ~PlotDisplay() override;

    // The plot keeps the room its axes and bars need: other panels give way first.
    QSize minimumSizeHint() const override { return QFrame::minimumSizeHint(); }

    Plot *plot() const { return m_plot; }
    PlotScrollBar *horizontalScrollBar() const { return m_horizontalScroll; }
    PlotScrollBar *verticalScrollBar() const { return m_verticalScroll; }
    PlotZoomBar *horizontalZoomBar() const { return m_horizontalZoom; }
    PlotZoomBar *verticalZoomBar() const { return m_verticalZoom; }
    PlotRangeBox *rangeBox() const { return m_rangeBox; }
    PlotRangeManager *rangeManager() const { return m_rangeManager; }
    DisplayLabel *hiddenAxesLabel() const { return m_hiddenAxesLabel; }

    // Applies a stored record to one plot; false (and nothing changed) when the group or the
    // plot does not exist.
    bool restorePlottableSettings(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                                  const PlottableRestoreSettings &settings);
    // The source types of the plot's axes; false (outputs untouched) when it does not exist.
    bool plottableDetails(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                          SourceType &horizontal, SourceType &vertical) const;
    // Both always true.
    bool setAxisColor(Types::AxisDirection direction, Types::AxisID axis, const QColor &color);
    bool setGridColor(Types::AxisDirection direction, Types::AxisID axis, const QColor &color);

    // Shows how many axes the plot hides, then relays the change.
    virtual void onPlotAxisVisibilityChanged(Zv::Plot::AxisSelection hidden,
                                             Zv::Plot::AxisSelection shown);

signals:
    void plotDropEventUnhandled(QDropEvent *event);
    void markerModeChanged(Zv::Plot::Types::MarkerMode mode);
    void dataViewSettingChanged(int setting, QVariant value);
    void combinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Plot::CombinedAxes axes, Zv::Plot::Range data,
                                  Zv::Plot::Range visible, Zv::Plot::Range visibleLimit,
                                  Zv::Plot::Range zoomLimit);
    void closestMouseInfoInPlotChanged(Zv::Plot::MouseInfo info,
                                       Zv::Plot::UniquePlottableID plottable, bool found);
    void axisSelectionChanged(const Zv::Plot::AxisSelection &selected,
                              const Zv::Plot::AxisSelection &deselected);
    void plottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                   const Zv::Plot::PlottableSelection &deselected);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void connectedMarkerSelectionChanged(Zv::Plot::ConnectedMarkerSelection selected,
                                         Zv::Plot::ConnectedMarkerSelection deselected);
    void contextMenuRequested(QPoint globalPos);
    void legendVisibilityChanged(bool visible);
    void axisVisibilityChanged(Zv::Plot::AxisSelection hidden, Zv::Plot::AxisSelection shown);
    void axisVisibilityChangedAlt(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Types::AxisID id, Zv::Plot::SourceType type,
                                  bool visible);
    void axisLabelChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                          QString name);
    void fpsChanged(Zv::Plot::FPSInfo info);
    void fpsTooLowChanged(bool tooLow);
    void mouseMarkerChanged(Zv::Plot::Types::CurrentMouseMarkers markers);
    void uniquePlotsChanged(Zv::Plot::PlottableSelection plots);
    void axesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                     Zv::Plot::AxisIDSet removed);
    void maximizeUpdateRateModeEnabledChanged(Zv::Plot::FPSInfo info,
                                              Zv::Plot::MaximizeUpdateRateState state);
    void groupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                        Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                        Zv::Plot::SourceIDSet changed);
    void axisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID id, Zv::Plot::Range range);
    void plottablesChanged(Zv::Plot::Types::PlottableGroupID group, Zv::Plot::PlottableIDSet added,
                           Zv::Plot::PlottableIDSet removed, Zv::Plot::PlottableIDSet refreshed);
    void backgroundColorChanged(QColor color);
    void axisColorChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                          Zv::Plot::SourceType type, QColor color);
    void axisGridColorChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                              Zv::Plot::SourceType type, QColor color);
    void axisNameChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                         Zv::Plot::SourceType type, QString name, bool isDefault);
    void axisGridShowModeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID id, Zv::Plot::SourceType type,
                                 Zv::Plot::Types::AxisGridShowMode mode);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);

public slots:
    // One step of the scroll bar (pan) or zoom bar (zoom) of the direction; other values do
    // nothing.
    void pan(Zv::Plot::Types::PanDirection direction);
    void zoom(Zv::Plot::Types::ZoomDirection direction);
    // Only a mode other than the plot's changes it (and is reported by markerModeChanged).
    void setMarkerMode(Zv::Plot::Types::MarkerMode mode);
    void setAxisSelection(Zv::Plot::AxisSelection selection);
    void setPlottableSelection(Zv::Plot::PlottableSelection selection);
    void setMarkerSelection(Zv::Plot::MarkerSelection selection);
    void onCustomContextMenuRequested(QPoint point);

public:
    void onFocusChanged(bool hasFocus) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void connectPlot();

    std::shared_ptr<DistinctColorSet> m_colorSet;
    Plot *m_plot = nullptr;
    PlotScrollBar *m_horizontalScroll = nullptr;
    PlotScrollBar *m_verticalScroll = nullptr;
    PlotZoomBar *m_horizontalZoom = nullptr;
    PlotZoomBar *m_verticalZoom = nullptr;
    PlotRangeBox *m_rangeBox = nullptr;
    PlotRangeManager *m_rangeManager = nullptr;
    DisplayLabel *m_hiddenAxesLabel = nullptr;
};

} // namespace Zv::Plot
