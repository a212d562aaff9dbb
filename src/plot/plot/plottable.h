#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/axes/doublevalue.h"
#include "plot/axes/pointf.h"
#include "plot/axes/range.h"
#include "plot/plot/dataviewsettings.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/mousemarkerposition.h"
#include "plot/plot/mousepos.h"
#include "plot/plot/plottablecontext.h"
#include "plot/plot/plottabledatacursor.h"
#include "plot/plot/plottablefeed.h"
#include "plot/plot/plottablehighlight.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/markerinteraction.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/markerselection.h"
#include "plot/types/point.h"
#include "plot/types/plottableid.h"
#include "plot/types/plottablesettingid.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniqueplottableid.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QCPAbstractLegendItem;
class QCPAbstractPlottable;
class QCPDataSelection;
class QCPLayer;
class QCPScatterStyle;
class QCPSelectionDecorator;

namespace Zv::Plot {

class Axis;
class AxisSource;
class Marker;
class MarkerOnPlottable;
class MouseMarkerOnPlottable;
class PlotLayers;
class PlottableStatisticItem;
class StatisticAlgorithm;
class StatisticItemsOnPlottable;
class PlottableGroup;
class ProjectNode;
struct MaximizeUpdateRateState;
struct PlottableKeyedValue;

// One line on a plot: the values of a vertical source drawn against those of a horizontal
// source of the same dataset, on the two axes of one plot group. Graph (over an ordered key) and
// Curve (a parametric curve) complete the class with their chart object.
//
// The base feeds the samples of both sources to the chart in time-boxed steps while the dataset
// loads, decides the look (colour, pen, fill, data points, highlights, the look of a selected
// plottable, the detailed mode in which single samples are shown), mirrors visibility, colour
// and highlights in the data view's project node, and keeps the record of where the mouse is
// relative to its data. Drawing is only requested (redrawRequested); the drawing surface redraws.
//
// Owned by its plot group, which must delete it before the axes, the plot layers and the chart.
// GUI thread only; work that comes in bursts runs later through the plottable's own delayed
// calls, at most one pending call of each kind.
class Plottable : public QObject, public Base::Util::InstanceOf<Plottable>
{
    Q_OBJECT

public:
    // A selected plottable's data ranges are cut into runs this deep (up to 27 runs).
    static constexpr int selectionRangeDepth = 4;
    // Detailed mode: at least this many pixels per visible sample (1 / 0.2).
    static constexpr double detailedSamplesPerPixel = 0.2;

    Plottable(const PlottableContext &context, const Types::PlottableID &id,
              PlottableGroup *group, Axis *horizontalAxis, const UniqueSourceID &horizontalSource,
              Axis *verticalAxis, const UniqueSourceID &verticalSource, PlotLayers *layers);
    ~Plottable() override;

    Plottable(const Plottable &) = delete;
    Plottable &operator=(const Plottable &) = delete;

    // Where a marker lands on the data: the answer of resolveMarkerPosition and the place given
    // to addMarker.
    struct MarkerPosition
    {
        Types::PointF position;
        Types::MarkerPositionType type = Types::MarkerPositionType::OnData;
        bool valid = false;
    };
    using Markers = std::map<Types::MarkerID, std::unique_ptr<MarkerOnPlottable>>;

    const Types::PlottableID &id() const { return m_id; }
    UniquePlottableID uniqueId() const { return UniquePlottableID(m_context.groupId, m_id); }
    PlottableGroup *group() const { return m_group; }
    Types::PlottableGroupID groupId() const { return m_context.groupId; }
    const PlottableContext &context() const { return m_context; }
    PlotLayers *layers() const { return m_layers; }
    const QColor &color() const { return m_color; }
    const QColor &defaultColor() const { return m_defaultColor; }
    const QString &name() const { return m_name; }
    bool isSelected() const { return m_selected; }
    bool isAttached() const { return m_attached; }
    const PlottableHighlightStates &highlightStates() const { return m_highlightStates; }
    const PlottableHighlightStates &lastHighlightStates() const { return m_lastHighlightStates; }
    // The group's axes and their sources of this plottable; null once deleted.
    Axis *horizontalAxis() const;
    Axis *verticalAxis() const;
    AxisSource *horizontalSource() const;
    AxisSource *verticalSource() const;
    const Range &horizontalDataRange() const { return m_horizontalDataRange; }
    const Range &verticalDataRange() const { return m_verticalDataRange; }
    const Range &horizontalVisibleRange() const { return m_horizontalVisibleRange; }
    const Range &verticalVisibleRange() const { return m_verticalVisibleRange; }
    const MouseInfo &mouseInfo() const { return m_mouseInfo; }
    const PlottableFeed &feed() const { return m_feed; }
    // The runs of samples shown as selected while the plottable is selected.
    const QCPDataSelection &selectionRanges() const { return *m_selectionRanges; }
    int selectionSegmentLength() const { return m_selectionSegmentLength; }
    bool isDetailed() const { return m_detailed; }
    bool areDataPointsShown() const { return m_dataPointsShown; }
    bool isLineVisible() const { return m_lineVisible; }
    bool areFeaturesReduced() const { return m_featuresReduced; }
    const DataViewSettings &dataViewSettings() const { return m_dataViewSettings; }

    // Written by the plot and the group; each write is followed by the refresh named there.
    int fillAlpha() const { return m_fillAlpha; }
    void setFillAlpha(int alpha) { m_fillAlpha = alpha; } // then updateBrush, updateDecoratorBrush
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width) { m_lineWidth = width; } // then refreshLineStyle
    // The shape of the data points, a QCPScatterStyle::ScatterShape.
    int scatterShape() const { return m_scatterShape; }
    void setScatterShape(int shape) { m_scatterShape = shape; } // then updateScatterStyle
    void setDefaultColor(const QColor &color) { m_defaultColor = color; }

    // Makes c the colour (pen, fill, project node) and reports the change; the first colour
    // ever set also becomes the default colour.
    void setColor(const QColor &c);
    // False when the visibility was already v.
    bool setVisible(bool v);
    // Switches one highlight state; None stands for all of them. False when nothing was to do.
    bool setHighlightState(Types::PlottableHighlightState state, bool on, bool toggle);
    // All highlights off, or the last set back on; false when that changes nothing.
    bool toggleHighlight();
    // Stores a data-view setting; false when it held that value already.
    bool setDataViewSetting(int id, const QVariant &value);
    // The maximize-update-rate mode switches the highlight look off (reduced) or on again and
    // reports each highlight affected in `report`.
    void setFeaturesReduced(bool reduced, MaximizeUpdateRateState &report);
    void refreshLineStyle();
    void updateDetailedMode();
    // Samples expected between the visible bounds of the horizontal axis, from the source's
    // sample density; invalid without visible range, data range or samples. With clamp, at most
    // the sample count.
    Types::DoubleValue estimatedVisibleSampleCount(bool clamp) const;
    // Recomputes the mouse record and publishes it when it changed. While a wheel step changes
    // the surface's ranges (both of them, one after the other), only once the group hands on
    // their end (takeMouseInfoAfterWheel): the hit tests of every marker ran for each range.
    void updateMouseInfo();
    // The mouse record a wheel step left waiting, if any.
    void takeMouseInfoAfterWheel();
    // The group marks the plottable closest to the mouse within the group and within the whole
    // plot; a changed mark republishes the mouse record, so that the mouse marker follows.
    void setClosestInGroup(bool closest);
    void setClosestInPlot(bool closest);

    // "group.horizontal dataset.horizontal tag.vertical dataset.vertical tag", a dataset's time
    // stamps written "-".
    static QString projectNodeKey(Types::PlottableGroupID group, quint32 horizontalDataset,
                                  quint32 horizontalTag, quint32 verticalDataset,
                                  quint32 verticalTag);
    QString projectNodeKey() const;
    // The plottable's element in the data view's plots node; null without one.
    ProjectNode *plotNode();
    // The element the plottable follows now, without looking it up; null when it has none.
    ProjectNode *followedPlotNode() const;

    // The chart object that draws the plottable; null when the axes had no chart axes. The
    // look, layer, name, visibility and selection below go to it.
    virtual QCPAbstractPlottable *chartPlottable() const = 0;
    virtual QColor selectedPointColor() const;
    virtual bool lookupKey(double key, PlottableKeyedValue &out) const = 0;
    virtual QCPLayer *plotLayer() const;
    virtual QPen pen() const;
    virtual void setPen(const QPen &pen);
    virtual QBrush brush() const;
    virtual void setBrush(const QBrush &brush);
    virtual void setScatterStyle(const QCPScatterStyle &style) = 0;
    virtual Types::PointF nearestDataPoint(double key) const = 0;
    virtual Types::PointF dataPointAt(int index, bool valid) const = 0;
    virtual void computeMouseInfo(const MousePos &pos, int tolerance, MouseInfo &info) const = 0;
    virtual bool wantsDetailedMode() const;
    virtual void refreshName();
    virtual QCPAbstractLegendItem *legendItem() const;
    virtual QCPSelectionDecorator *selectionDecorator() const;
    virtual void updateAppearance();
    virtual void updatePen();
    virtual void updateBrush();
    virtual void updateSelectionDecorator();
    virtual void updateDecoratorBrush();
    virtual void updateSelectionRanges(bool force);
    virtual void setSelectionDecorator(QCPSelectionDecorator *decorator);
    // The sample indices inside the key range, end exclusive.
    virtual std::pair<int, int> indexRange(const Range &keyRange) const = 0;
    virtual void setSelection(const QCPDataSelection &selection);
    virtual int addSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection) = 0;
    virtual bool moveToLayer(QCPLayer *layer);
    virtual void updateDataPoints();
    virtual void refreshDataPoints();
    virtual void updateScatterStyle();
    virtual void attachToPlot();
    // A QCPScatterStyle of the shape (a QCPScatterStyle::ScatterShape) in the plottable's pen.
    virtual QCPScatterStyle makeScatterStyle(int shape) const;
    virtual int selectedPointSize() const = 0;
    virtual int selectedScatterSkip() const = 0;
    virtual void setScatterSkip(int skip) = 0;
    virtual void setPlotName(const QString &name);
    virtual bool isVisible() const;
    virtual bool setPlotVisible(bool visible);
    virtual void addData(double key, double value) = 0;

    // --- Markers (plottablemarkers.cpp) ----------------------------------------------------------
    // The plottable owns its user markers, numbered uniquely within it, and its mouse marker,
    // both made by the marker layer (PlottableContext::parts); without it there are none.
    const Markers &markers() const { return m_markers; }
    // Markers hit by the mouse or being dragged, and selected markers; of this plottable only.
    const MarkerSelection &interactingMarkers() const { return m_interactingMarkers; }
    const MarkerSelection &selectedMarkers() const { return m_selectedMarkers; }
    MouseMarkerOnPlottable *mouseMarker() const { return m_mouseMarker.get(); }
    UniqueMarkerID uniqueMarkerId(Types::MarkerID number) const;
    MarkerOnPlottable *findMarker(Types::MarkerID number) const;
    // A cursor on this plottable seeked at the marker's key; a cursor without plottable (and
    // invalid) when there is no such marker.
    PlottableDataCursor markerPosition(Types::MarkerID number) const;
    // The smallest number at or above start that no marker of this plottable uses.
    Types::MarkerID nextFreeMarkerID(Types::MarkerID start) const;
    // Snaps (x, y) onto the data: the looked-up sample or line point when y is invalid or lies
    // on the data, else (key, y); a curve, or a key outside the data, gives (x, y) itself. The
    // type is the given one or follows from where the point landed.
    MarkerPosition resolveMarkerPosition(Types::DoubleValue x, Types::DoubleValue y,
                                         std::optional<Types::MarkerPositionType> type = {}) const;
    // Creates a marker numbered `number` (or the next free number) at the position; false when
    // the number is taken or the marker layer made no marker. `created` names the new marker.
    bool addMarker(std::optional<Types::MarkerID> number, const MarkerPosition &position,
                   Types::MarkerGroupType type, UniqueMarkerID &created);
    // Moves a marker onto the data at p's key: between two samples it snaps to the nearer one
    // (the later one at equal distance) unless keepPosition holds. False when p is invalid or
    // the key lies outside the data (always for a curve).
    bool moveMarker(MarkerOnPlottable &marker, const Types::PointF &p, bool keepPosition);
    // Whether the marker was placed since it was made: dragged, moved with moveMarker (the
    // set-position dialog, the marker commands) or moved by an edit of its project node.
    bool isMarkerPlaced(Types::MarkerID number) const { return m_placedMarkers.count(number) > 0; }
    void removeMarker(Types::MarkerID number);
    // Removes the markers of the selection, or with allBut every other marker of this plottable.
    void removeMarkers(const MarkerSelection &selection, bool allBut);
    void removeAllMarkers();
    // Hands a visualisation item to the statistic item manager, which owns it from then on
    // (and deletes it when the algorithm's visualisations are off).
    void addStatisticItem(const StatisticAlgorithm &algorithm, PlottableStatisticItem *item);
    StatisticItemsOnPlottable *statisticItems() const { return m_statisticItems.get(); }

signals:
    void redrawRequested();
    void mouseInfoChanged(Zv::Plot::MouseInfo info);
    void dataViewSettingChanged(int id, QVariant value);
    // Emitted by the plot after it wrote fillAlpha or lineWidth.
    void plottableSettingChanged(Zv::Plot::Types::PlottableSettingId id, QVariant value);
    void detailedModeChanged(bool detailed);
    void selectedChanged(Zv::Plot::Plottable &plottable, bool selected);
    void colorChanged(Zv::Plot::Plottable &plottable, QColor color, QColor oldColor);
    void mouseMarkerChanged(Zv::Plot::Types::PlottableID id,
                            Zv::Plot::MouseMarkerPosition position);
    void visibilityChanged(Zv::Plot::Plottable &plottable, bool visible);
    void highlightChanged(Zv::Plot::Plottable &plottable,
                          Zv::Plot::PlottableHighlightStates states);

    // Markers: one marker's interaction changed or it was removed; markers added, removed or
    // moved; markers selected or deselected; the hit test of a marker ran; a handle moved.
    void markerInteractionChanged(Zv::Plot::UniqueMarkerID marker,
                                  Zv::Plot::MarkerInteraction interaction);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void markerMouseHitStateCalculated(Zv::Plot::MousePos pos, Zv::Plot::Marker &marker,
                                       Zv::Plot::Types::MarkerID number, bool hit);
    void markerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                     Zv::Plot::MarkerHandlePosition position,
                                     Zv::Plot::MarkerHandlePositionCommands commands,
                                     Zv::Plot::Types::PlottableID plottable,
                                     Zv::Plot::Types::MarkerID number);
    void mouseMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                          Zv::Plot::MarkerHandlePosition position,
                                          Zv::Plot::MarkerHandlePositionCommands commands,
                                          Zv::Plot::Types::PlottableID plottable);

public slots:
    void setMousePos(Zv::Plot::MousePos pos);
    void setSelected(bool selected);
    void onHVisibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onHDataRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onVVisibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onVDataRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onHDataAdded(uint32_t first, uint32_t last);
    void onVDataAdded(uint32_t first, uint32_t last);
    void onLegendSelectionChanged(bool selected);
    void onPlottableSelectionChanged(bool selected);
    void onHSourceRefreshRequested();
    void onVSourceRefreshRequested();
    void onAnySourceRefreshRequested();
    void onMouseMarkerValidityChanged(bool valid);
    void onMouseMarkerPosChanged(Zv::Plot::Types::PointF position);
    void onPlotResized();
    void refreshDueToPlotResizeLater();
    void refreshDueToPlotResizeNow();
    void refreshDueToAxisRangeChangeLater();
    void refreshDueToAxisRangeChangeNow();
    // Refreshes the markers of every plottable that asked for it since the last time: one
    // turn of the event loop for all of them.
    static void refreshMarkersOfRangeChanges();
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void updateDataLater();
    void updateDataImpl();
    // Runs the feed step of every plottable that asked for one since the last time, each in
    // turn, in the order they asked.
    static void runFeedSteps();
    // Markers (plottablemarkers.cpp); the marker layer wires its markers to these.
    void setMarkerSelection(Zv::Plot::MarkerSelection selection);
    void selectMarker(Zv::Plot::Types::MarkerID number, bool selected);
    void updateAllMarkers();
    void onMarkerInteractionChanged(Zv::Plot::Types::MarkerID number,
                                    Zv::Plot::MarkerInteraction interaction);
    void onMarkerSelectedChanged(Zv::Plot::Types::MarkerID number, bool selected);
    void onMarkerDrag(Zv::Plot::MarkerOnPlottable &marker, Zv::Plot::Types::Point point,
                      Zv::Plot::MousePos mouse);
    void onMarkerPosChanged(Zv::Plot::MarkerOnPlottable &marker, Zv::Plot::Types::PointF position);
    // Sent by a marker of this plottable.
    void onMarkerPosTypeChanged(Zv::Plot::Types::MarkerPositionType type);
    void onMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                       Zv::Plot::MarkerHandlePosition position,
                                       Zv::Plot::MarkerHandlePositionCommands commands,
                                       Zv::Plot::MarkerOnPlottable &marker);
    void onMouseMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                            Zv::Plot::MarkerHandlePosition position,
                                            Zv::Plot::MarkerHandlePositionCommands commands);

protected:
    // Called before a feeding step hands the chart samples up to `total`; a graph makes room
    // for them at once.
    virtual void prepareForData(std::uint32_t total);
    // Hands the chart the samples first .. first + count - 1 of the two sources; one call per
    // feeding step. The default adds them one by one through addData.
    virtual void addDataRange(const AxisSource &horizontal, const AxisSource &vertical,
                              std::uint32_t first, std::uint32_t count);
    // The chart's selection changes while the plottable sets them itself are its own echo.
    bool isSettingSelection() const { return m_settingSelection; }
    // The pick tolerance in pixels: the surface's selection tolerance.
    int pickTolerance() const;
    // The axes' pixel length, for the detailed mode; 0 without axis.
    int horizontalAxisLength() const;

    // Sets the chart's selection, ignoring the echo of the chart's own selection signal.
    void applySelection(const QCPDataSelection &selection);
    // Mouse-record fields common to graph and curve: the mouse in data coordinates.
    Types::PointF mouseCoordinates(const MousePos &pos) const;
    // Pixel of a data point on the plottable's axes.
    QPointF pixelOf(double key, double value) const;

private:
    template<typename T>
    bool readSetting(Types::ProjectNodeID id, T &value) const;
    void createPlotNode();
    // Makes the element the plottable's own and hears its changes (and no longer the old one's).
    void followPlotNode(ProjectNode *element);
    ProjectNode *plotsNode();
    bool plotNodeWritable();
    void onHorizontalRange(const Range &range, Range &stored, bool visible);
    void scheduleFeedStep();
    // Markers (plottablemarkers.cpp).
    void createMouseMarker();
    void createMarkerNode(const MarkerOnPlottable &marker);
    // The marker's position and, for its time coordinates, the local UTC offsets they have.
    void writeMarkerPosition(ProjectNode &element, const MarkerOnPlottable &marker) const;
    void removeMarkerNode(Types::MarkerID number);
    // The nodes of many markers at once (renumbering the rest once).
    void removeMarkerNodes(const std::vector<Types::MarkerID> &numbers);
    ProjectNode *markerNode(Types::MarkerID number);
    void applyMarkerNodeChange(Types::ProjectNodeID id, ProjectNode &node);
    // Moves the marker as the mouse at `to` would, keeping the mouse's buttons and keys.
    void dragMarker(MarkerOnPlottable &marker, const MousePos &mouse, const QPoint &to);
    // The whole pixel of the marker's position. A coordinate that has none (a value that is not
    // a number, a place far off the view, no valid position) is the mouse's: a drag from there
    // moves the other selected markers by nothing along that axis.
    QPoint markerPixel(const MarkerOnPlottable &marker, const MousePos &mouse) const;
    void testMarkerHits(const MousePos &pos);

    Base::Util::DelayedCallManager m_delayedCalls;
    PlottableContext m_context;
    QPointer<ProjectNode> m_plotsNode;
    QPointer<ProjectNode> m_plotNode;
    QMetaObject::Connection m_plotNodeConnection;
    // The entry of the legend last found for this plottable (legendItem).
    mutable QPointer<QCPAbstractLegendItem> m_legendItem;
    QMetaObject::Connection m_optionsConnection;
    QPointer<ProjectNode> m_markersNode;
    Types::PlottableID m_id;
    PlottableGroup *m_group;
    PlotLayers *m_layers;
    bool m_attached = false;
    bool m_selected = false;
    PlottableHighlightStates m_highlightStates;
    PlottableHighlightStates m_lastHighlightStates;
    QColor m_color = Qt::blue;
    QColor m_defaultColor;
    QString m_name;
    QPointer<Axis> m_horizontalAxis;
    QPointer<Axis> m_verticalAxis;
    QPointer<AxisSource> m_horizontalSource;
    QPointer<AxisSource> m_verticalSource;
    Range m_horizontalDataRange;
    Range m_verticalDataRange;
    Range m_horizontalVisibleRange;
    Range m_verticalVisibleRange;
    std::unique_ptr<QCPDataSelection> m_selectionRanges;
    int m_selectionSegmentLength = 0;
    PlottableFeed m_feed;
    int m_scatterShape;
    bool m_detailed = false;
    bool m_dataPointsShown = false;
    bool m_lineVisible = false;
    int m_fillAlpha = 50;
    int m_lineWidth = 3;
    MouseInfo m_mouseInfo;
    bool m_mouseMarkerValid = false;
    MouseMarkerPosition m_mouseMarkerPosition;
    bool m_resizeRefreshPending = false;
    bool m_rangeRefreshPending = false;
    // The mouse record waits for the end of a wheel step's ranges (updateMouseInfo).
    bool m_mouseInfoAfterWheel = false;
    bool m_featuresReduced = false;
    bool m_settingSelection = false;
    DataViewSettings m_dataViewSettings;
    Markers m_markers;
    std::set<Types::MarkerID> m_placedMarkers;
    MarkerSelection m_interactingMarkers;
    MarkerSelection m_selectedMarkers;
    std::unique_ptr<MouseMarkerOnPlottable> m_mouseMarker;
    std::unique_ptr<StatisticItemsOnPlottable> m_statisticItems;
};

// Registers the types the plottable's signals carry, for signal spies and queued connections.
void registerPlottableMetaTypes();

} // namespace Zv::Plot
