#pragma once

#include "plot/plot/fpsinfo.h"
#include "plot/plot/mousepos.h"
#include "plot/types/projectnodeid.h"

// The surface derives from the chart widget, so this header is the one place outside the
// sources that needs the chart library's header.
#include <qcustomplot.h>

#include <QKeySequence>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Zv::Plot {

class Config;
class FPSPlotTiming;
class PlotKeyboardHold;
class PlotLayers;
class ProjectNode;

// The chart widget of a plot, and the only object that redraws it. Every redraw request, from
// the program or from the chart library's own handlers, reaches the replot slots here and is
// throttled to the maximum plot rate; each marker layer is redrawn alone at the marker rate.
// Mouse, wheel, key, enter and leave events are reduced to one MousePos record published at
// most at the mouse rate (presses, clicks and double clicks at once); while the pointer is over
// the surface and its window may take keys, the window's keys come here (PlotKeyboardHold), and
// a key press that no command took on its way here is also announced by itself. The achieved
// rates are collected in an FPSInfo record; when some rate stays too low for the configured
// delay, the "Maximize Update Rate" mode is switched on, except while the program's own work
// holds that watch (UpdateRateWatchHold).
//
// While a RedrawHold lives, the requests are noted instead and redrawn when it ends.
//
// Code holds the surface as FPSPlot, never as QCustomPlot: the chart's own replot is not
// virtual, and only replotNow may call it. GUI thread only.
class FPSPlot : public QCustomPlot
{
    Q_OBJECT

public:
    // configuration may be null (then the built-in rates are used and options are not
    // followed).
    FPSPlot(Config *configuration, QWidget *parent = nullptr);
    ~FPSPlot() override;

    // The least data area the surface keeps inside its axes and their labels, in pixels, while
    // it keeps one (a data view's plot): its axis rect asks for this much, so layouts never give
    // the surface less than the room its axes took when it was last laid out plus this, and a
    // squeezed window shows data, not only axis labels. It holds a curve's shape with three or
    // more tick labels on each axis, and an empty data view with all its panels still fits a
    // third of the window tiled on a 1600 x 1000 screen.
    static constexpr int minimumDataWidth = 160;
    static constexpr int minimumDataHeight = 90;
    QSize minimumSizeHint() const override;
    // Off (a plot on its own window, which a picture of a given size resizes), the surface asks
    // for no least size.
    void setKeepsDataArea(bool keeps);

    // Stores the layer record and creates a timing for each of its four marker layers (none
    // when null). Called once by the plot after creating the record.
    void setLayers(PlotLayers *layers);
    PlotLayers *layers() const { return m_layers; }

    void setMaximizeUpdateRateModeEnabled(bool enabled);
    bool isMaximizeUpdateRateModeEnabled() const { return m_fpsInfo.maximizeMode; }
    // Whether the mode is switched on when the rates stay too low until the delay has passed.
    bool isMaximizeUpdateRateModeDue() const { return m_maximizeTimer.isActive(); }
    // The holds of the watch (UpdateRateWatchHold) begin and end: no delay runs meanwhile. After
    // the end the surface settles: the redraws still owed for the held work (asked for, held, or
    // set off by the last of them, such as a new layout) are the work's too, up to
    // settlingRedrawsAtMost of them; then the too-low rates measured meanwhile are forgotten, and
    // the user's next work is watched with the delay counted from then.
    void onUpdateRateWatchHeld();
    void onUpdateRateWatchReleased();
    bool isSettlingAfterHeldWork() const;

    const MousePos &mousePos() const { return m_mousePos; }
    // Whether the window's keys come here now (PlotKeyboardHold).
    bool holdsKeyboard() const;
    // True while the chart looks for what takes an event that no plottable takes: a wheel step
    // handed to what lies under the pointer, or a press handed on after the program's own
    // handlers of it (onMousePress and what it publishes) have run. A plottable's hit test then
    // answers at once instead of looking for its nearest point over every visible sample: a
    // pass over the data of each plot at every wheel step and at every press that starts a drag.
    bool skipsPlottableHitTests() const { return m_deliveringWheel || m_searchingPressTarget; }
    // True while a wheel step changes the ranges of the plot: both of them, one after the
    // other. wheelRangesChanged follows, while the step is still being delivered.
    bool isWheelChangingRanges() const { return m_wheelChangingRanges; }
    const FPSInfo &fpsInfo() const { return m_fpsInfo; }

    // Publishes a new mouse record through the mouse timing when it differs from the current.
    void updateMousePos(const MousePos &pos);

    // Redraws the layer alone when it is buffered and every paint buffer is valid; otherwise
    // asks for a throttled full redraw, where the chart would redraw everything at once.
    void replotLayerOrAll(QCPLayer &layer);

    // Adds an axis to the surface's axis rect whose wheel zoom redraws through this surface.
    QCPAxis *addAxis(QCPAxis::AxisType type);

    FPSPlotTiming &replotTiming() const { return *m_replotTiming; }
    FPSPlotTiming &mouseTiming() const { return *m_mouseTiming; }
    FPSPlotTiming &resizeTiming() const { return *m_resizeTiming; }
    // The timing of a marker layer; null when the layer has none.
    FPSPlotTiming *markerTiming(QCPLayer *layer) const;
    // Full redraws done, and full redraws the chart did outside replotNow (always 0 unless some
    // path bypasses the surface).
    quint64 redrawCount() const { return m_redrawCount; }
    quint64 unroutedRedrawCount() const { return m_unroutedRedrawCount; }

    // Removes a chart plottable from the chart that holds it (nothing for null). The chart
    // packs its legend anew for each entry it removes, which costs the square of the entries
    // when many plots go at once: while a surface's packing is held, its entries go without it
    // and the legend is packed once when the last hold ends.
    static void removeChartPlottable(QCPAbstractPlottable *plottable);
    void holdLegendPacking();
    void releaseLegendPacking();
    // Deletes every legend entry and packs the legend once; the chart's own clearItems packs it
    // after each entry.
    void clearLegendItems();

    // Removes and deletes a chart item of this surface. The chart looks each item up in its
    // list, its layer's and its parent's from the front, which costs the square of the items
    // when many go in another order than they were made: while removal is held, the items stay
    // listed (and must not be used), and when the last hold ends they are deleted together, in
    // the chart's order. Holds last no longer than the code that takes them.
    void removeChartItem(QCPAbstractItem *item);
    void holdItemRemoval();
    void releaseItemRemoval();

    // Adds a layer right above `below` on which addChartItem and moveChartItem put items
    // without searching its children; null when the name is taken or `below` is not one of
    // this surface's layers.
    QCPLayer *addItemLayer(const QString &name, QCPLayer *below);
    // Adds a plain layer right above `below`, as the chart's addLayer does, but without comparing
    // the name with that of every layer: the caller gives names no layer has (a plot with
    // thousands of plottable layers would compare each new name with all of them), and right
    // above another such layer without setting up every paint buffer anew. Null when `below` is
    // not one of this surface's layers.
    QCPLayer *addLayerWithNewName(const QString &name, QCPLayer *below);

    // Makes a chart item of the type on the layer, listed last in the chart's items and in the
    // layer's children, as the chart would list it. The chart searches its list of all items
    // for each item it registers, and a layer's children for each item put on it: with
    // thousands of items each new one costs as much as all before it. A new item is in neither
    // list, so here it skips the first search, and the second on a layer of addItemLayer.
    template<typename Item>
    Item *addChartItem(QCPLayer *layer)
    {
        const NewItemLists lists(*this, layer);
        return new Item(this);
    }
    // Makes a chart item of the type right after `previous` among its layer's children, so
    // drawn right after it, when that is a layer of addItemLayer; elsewhere last.
    template<typename Item>
    Item *addChartItemAfter(QCPAbstractItem &previous)
    {
        Item *item = addChartItem<Item>(previous.layer());
        placeChartItemAfter(*item, previous);
        return item;
    }
    // Puts an item of this surface last on the layer, as QCPLayerable::setLayer does, without
    // searching the layer's children when it is a layer of addItemLayer. Nothing when the item
    // is on the layer already.
    void moveChartItem(QCPAbstractItem *item, QCPLayer *layer);

    // A place among a layer's children kept for items made later (addChartItemAt): it is put on
    // a layer and moved as an item would be, so items made at it are drawn where they would lie
    // had they been made when the place was. It is never drawn and never hit. Only on a layer of
    // addItemLayer: null elsewhere.
    QCPLayerable *addItemPlace(QCPLayer *layer);
    // As moveChartItem, for a place.
    void moveItemPlace(QCPLayerable *place, QCPLayer *layer);
    // Makes a chart item of the type right before the place, on the place's layer.
    template<typename Item>
    Item *addChartItemAt(QCPLayerable &place)
    {
        Item *item = addChartItem<Item>(place.layer());
        placeChartItemBefore(*item, place);
        return item;
    }
    // At the place when there is one, else last on the layer.
    template<typename Item>
    Item *addChartItemAt(QCPLayerable *place, QCPLayer *layer)
    {
        return place ? addChartItemAt<Item>(*place) : addChartItem<Item>(layer);
    }
    // Takes a place off its layer and deletes it (nothing for null); while item removal is
    // held, the places go with the held items.
    void removeItemPlace(QCPLayerable *place);

    // Puts the layers, given bottom to top, into the places they hold now in the surface's
    // layer list, in that order; the other layers keep their places. The chart's moveLayer
    // numbers all layers anew for every layer it moves; this does it once. False, changing
    // nothing, when a layer is not one of this surface's or is given twice.
    bool reorderLayers(const std::vector<QCPLayer *> &bottomToTop);

signals:
    void focusChanged(bool focused);
    void mousePosChanged(Zv::Plot::MousePos pos);
    void mouseInAreaChanged(bool inside);
    void fpsChanged(Zv::Plot::FPSInfo info);
    void fpsTooLowChanged(bool tooLow);
    void maximizeUpdateRateModeEnabledChanged(Zv::Plot::FPSInfo info);
    void leftMouseClicked();
    void doubleClicked();
    // A key reached the surface (with the mouse over it, or with the focus): no command took
    // it. The sequence holds the key and its Shift, Ctrl, Alt and Meta modifiers.
    void keyPressed(QKeySequence key);
    // The size changed, or a held redraw caught up with a change of size: items placed in
    // pixels place themselves again (throttled).
    void plotResized();
    // The ranges a wheel step changes are set (see isWheelChangingRanges).
    void wheelRangesChanged();

public slots:
    void replotLater();
    void replotLater(QCPLayer &layer);
    // Hide the chart's replot: every call, also the chart's queued ones, is a throttled request.
    void replot(QCustomPlot::RefreshPriority priority);
    void replot();
    // The full redraw itself.
    void replotNow();
    void replotMarkersNow();
    void replotFocussedMarkersNow();
    void replotSelectedMarkersNow();
    void replotSelectedFocusedMarkersNow();
    virtual void onMouseMove(QMouseEvent *event);
    virtual void onMousePress(QMouseEvent *event);
    virtual void onMouseRelease(QMouseEvent *event);
    virtual void onMouseWheel(QWheelEvent *event);
    virtual void onMouseDoubleClick(QMouseEvent *event);
    void onReplotsPerSecondChanged(int fps, bool tooLow);
    void onMousePosPerSecondChanged(int fps, bool tooLow);
    void onMarkerReplotsPerSecondChanged(int fps, bool tooLow);
    void onFocussedMarkerReplotsPerSecondChanged(int fps, bool tooLow);
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void processMousePosLater();
    void processMousePosNow();
    void processPlotResizeNow();
    void onFpsTooLowChanged(bool tooLow);
    void onMaximizeUpdateRateTimerTimeout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // What the wheel goes to at a position, topmost first (see wheelEvent).
    QList<QCPLayerable *> wheelTargetsAt(const QPointF &pos) const;
    // The chart hands a press to the topmost layerable under the pointer that takes it and keeps
    // the topmost one hit for a click's signals (itemClick and its kin) at the release. Its
    // search leaves the plottables out here (none takes a press); the release of a click looks
    // for the click's target again with them, as the chart would have found it at the press.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Composites the chart's paint buffers as the chart does, but those whose layers draw
    // nothing: each such buffer is fully transparent and costs a blend of the whole widget.
    void paintEvent(QPaintEvent *event) override;

private:
    void placeChartItemAfter(QCPAbstractItem &item, QCPAbstractItem &previous);
    void placeChartItemBefore(QCPAbstractItem &item, QCPLayerable &next);
    // Takes the places off their layers, one pass per layer, and deletes them.
    static void deleteItemPlaces(std::vector<QCPLayerable *> &places);
    // Lists `added` right above `below`, numbers the layers and gives it its paint buffer.
    QCPLayer *insertLayerAbove(QCPLayer *added, QCPLayer *below);

    // Sets the chart's item list and, for a layer of addItemLayer, the layer's children aside
    // while a new item is made on that layer (the chart's current layer meanwhile), and puts
    // them back before what was added when it ends.
    class NewItemLists
    {
    public:
        NewItemLists(FPSPlot &surface, QCPLayer *layer);
        ~NewItemLists();
        NewItemLists(const NewItemLists &) = delete;
        NewItemLists &operator=(const NewItemLists &) = delete;

    private:
        FPSPlot &m_surface;
        QCPLayer *m_currentLayer;
        QCPLayer *m_layer;
        QList<QCPAbstractItem *> m_items;
        QList<QCPLayerable *> m_children;
    };

    // True, with the surface noted, while redraws are held (RedrawHold) and it was drawn once.
    bool holdsRedraw();
    // The throttle's redraw: done now, or noted while redraws are held. True when a frame was
    // drawn, which the plot rate counts.
    bool replotThrottled();
    void onBeforeReplot();
    void replaceDefaultAxisRect();
    void readRateOptions();
    // Every timing of the surface: redraws, mouse, resize and the marker layers'.
    std::vector<FPSPlotTiming *> timings() const;
    // The timings forget that their rates were too low (as after their invalidation time).
    void forgetTooLowRates();
    // Ends the settling after a hold of the watch once no redraw is owed for the held work, or
    // waits for the end of the next redraw.
    void settleAfterHeldWork();
    bool readOption(Types::ProjectNodeID id, qlonglong &value) const;
    void replotLayerNow(QCPLayer *layer);
    // A marker layer's planned redraw: draws the layer alone when it was asked for since the
    // last full redraw and no full redraw is planned; true when it drew.
    bool replotAskedLayer(QCPLayer &layer);
    MousePos positionFrom(const QMouseEvent *event) const;

    Config *m_configuration;
    PlotLayers *m_layers = nullptr;
    MousePos m_mousePos;
    bool m_deliveringWheel = false;
    bool m_wheelChangingRanges = false;
    // A press is being handed to the chart; its search for the press's target is running (the
    // program's handlers of the press are done); that search left the plottables out, so that a
    // click's target is still to be looked for at the release.
    bool m_deliveringPress = false;
    bool m_searchingPressTarget = false;
    bool m_clickTargetPending = false;
    // The position of the wheel event being delivered, published once it has been.
    std::optional<MousePos> m_wheelMousePos;
    FPSInfo m_fpsInfo;
    qint32 m_pressX = 0;
    qint32 m_pressY = 0;
    bool m_pressRecorded = false;
    std::unique_ptr<FPSPlotTiming> m_replotTiming;
    std::unique_ptr<FPSPlotTiming> m_mouseTiming;
    std::unique_ptr<FPSPlotTiming> m_resizeTiming;
    std::map<QCPLayer *, std::unique_ptr<FPSPlotTiming>> m_markerTimings;
    // The marker layers asked for (replotLater) since the last full redraw.
    std::set<QCPLayer *> m_layersAskedFor;
    qlonglong m_maxPlotFps = 60;
    qlonglong m_minPlotFps = 3;
    qlonglong m_maxMouseFps = 30;
    qlonglong m_minMouseFps = 3;
    qlonglong m_maxMarkerFps = 30;
    qlonglong m_minMarkerFps = 3;
    qlonglong m_maxResizeFps = 10;
    qlonglong m_minResizeFps = 3;
    std::set<FPSPlotTiming *> m_tooLowTimings;
    QTimer m_maximizeTimer;
    // A surface kept busy by a stream of new work is watched again after this many redraws.
    static constexpr int settlingRedrawsAtMost = 4;
    // The redraws left to settle after a hold of the watch ended (0: not settling), and whether
    // the end of the next redraw looks again.
    int m_settlingRedraws = 0;
    bool m_settleAfterRedraw = false;
    bool m_inReplotNow = false;
    // A redraw was held since the last one: the chart's layout may be older than its size.
    bool m_heldSinceLastRedraw = false;
    // The least size last announced to the layouts.
    QSize m_announcedMinimumSize;
    bool m_keepsDataArea = false;
    // The axis rect's least size as the chart library made it, given back when the surface stops
    // keeping a data area.
    QSize m_chartDataMinimum;
    std::unique_ptr<PlotKeyboardHold> m_keyboardHold;
    quint64 m_redrawCount = 0;
    quint64 m_unroutedRedrawCount = 0;
    int m_legendPackingHolds = 0;
    bool m_legendPackingPending = false;
    int m_itemRemovalHolds = 0;
    std::vector<QCPAbstractItem *> m_heldItems;
    std::vector<QCPLayerable *> m_heldPlaces;
};

// Registers MousePos and FPSInfo for signal spies and queued connections.
void registerPlotMetaTypes();

} // namespace Zv::Plot
