#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/axes/axis.h"
#include "plot/axes/range.h"
#include "plot/plot/coloriteminfo.h"
#include "plot/plot/coloritemselection.h"
#include "plot/plot/dataviewnoderef.h"
#include "plot/plot/dataviewsettings.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/interactionhost.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/mousemarkerposition.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/mousepos.h"
#include "plot/plot/plotassignmentoptions.h"
#include "plot/plot/plotcontext.h"
#include "plot/plot/plotimagerequest.h"
#include "plot/plot/plotreportrow.h"
#include "plot/plot/rangeeditdialogfactory.h"
#include "plot/plot/plottablehighlight.h"
#include "plot/plot/sourceselection.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/axisselection.h"
#include "plot/types/coloritemkind.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/id1.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/markerinteraction.h"
#include "plot/types/markermode.h"
#include "plot/types/markerselection.h"
#include "plot/types/plotparts.h"
#include "plot/types/plottableid.h"
#include "plot/types/plotrequestkind.h"
#include "plot/types/plottableselection.h"
#include "plot/types/plottablesettingid.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"
#include "plot/types/sourceaxisselection.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniqueplottableid.h"
#include "plot/types/uniquesourceid.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QImage;

namespace Zv::Plot {

class AxisScaler;
class ColorDialog;
class Config;
class DistinctColorSelector;
class DistinctScatterShapeSelector;
class ExportRequest;
class FPSPlot;
class Marker;
class MarkerOnPlottable;
class PlotLayers;
class Plottable;
class PlottableGroup;
class ProjectNode;
class Source2AxisMatcher;
class TagDataSets;

// The chart of one data view, and the only owner of its drawing surface, axes and plot groups
// (which own the plottables), its layers, distinct colour and shape selectors and colour
// dialog, and of the parts the marker, statistics and table layers add (PlotParts: managers and
// item models). It wires these together, keeps the plot-wide state (selected and hidden axes,
// selected plottables, the set of all plots, marker mode, data-view settings, the closest mouse
// information, the background colour) and relays their changes as its own signals, which carry
// identifiers only. Other parts name axes by (direction, identifier) and groups by identifier
// and ask the plot for them.
//
// Automatic removals that a notification triggers (an axis without sources, a group that lost
// an axis) run on a later turn of the event loop, never inside the notification. Destruction
// removes every plot, group and axis with their normal notifications before any part or model
// is deleted. Every redraw goes through the drawing surface's throttled replot.
//
// Where the rest of the plot's interface lives. This library comes before the markers and the
// item models in the library order, so some members one might look for here are elsewhere:
// - The marker signals (markerSelectionChanged, connectedMarkerSelectionChanged, markersChanged,
//   mouseMarkerChanged) are the marker manager's (plot/markers/markermanager.h), reached through
//   parts().markerManager(); the plot does not relay them. Handling markersChanged (feeding the
//   marker model's changeMarkers, then passing the change on) belongs on the marker manager as
//   onMarkersChanged, next to the marker model it feeds.
// - closestMouseInfoInPlotChanged (below) carries the mouse record, the plottable's identifier
//   and a flag telling whether the record names a plottable, never a plottable pointer.
// - The marker location editor is made by the free function createMarkerLocationEditor
//   (plot/markers/markerlocationeditor.h); the axis makes its other editors itself.
// - The managers (combined axis ranges, markers, interaction) and the item models (plot groups,
//   axes, markers, statistics) come from the PlotParts factory that the GUI program's start-up
//   installs (setPartsFactory; plot/types/plotparts.h); a plot made without one has none.
//
// GUI thread only; every connection acts directly.
class Plot : public QWidget, public InteractionHost, public Base::Util::InstanceOf<Plot>
{
    Q_OBJECT

public:
    using ErrorList = std::list<QString>;
    using AxisMap = std::map<Types::AxisID, Axis *>;
    using GroupMap = std::map<Types::PlottableGroupID, PlottableGroup *>;
    using AxisResult = std::pair<bool, Types::AxisID>;
    using GroupResult = std::pair<Types::PlottableGroupID, PlottableGroup *>;
    using CombinedAxes = std::map<Types::AxisID, QPointer<Axis>>;

    static constexpr QRgb defaultBackgroundRgb = 0xFFFAFAFA;
    static constexpr Types::MarkerMode initialMarkerMode = 4;

    // Status codes of addOrRemoveSources for one (source, axis) pair, and of the whole call.
    enum SourceStatus : qint32 {
        SourceAlreadyOnAxis = 0,
        SourceNotOnAxis = 1,
        SourceAxisMissingOrRefuses = 2,
        SourceDone = 3,
        SourceAddFailed = 5,
    };

    explicit Plot(const PlotContext &context, QWidget *parent = nullptr);
    ~Plot() override;

    // The factory of the parts of every plot created afterwards; an empty factory leaves new
    // plots without them. Installed by the GUI program's start-up.
    static void setPartsFactory(PlotPartsFactory factory);

    FPSPlot *surface() const { return m_surface; }
    PlotLayers &layers() const { return *m_layers; }
    PlotParts &parts() const { return *m_parts; }
    QAbstractItemModel *plottableGroupModel() const { return m_parts->plottableGroupModel(); }
    QAbstractItemModel *axisModel() const { return m_parts->axisModel(); }
    QAbstractItemModel *markerModel() const { return m_parts->markerModel(); }
    QAbstractItemModel *statisticsModel() const { return m_parts->statisticsModel(); }
    DataViewNodeRef &dataView() { return m_dataView; }
    Config *configuration() const { return m_dataView.configuration(); }
    DistinctColorSelector &colorSelector() const { return *m_colorSelector; }
    DistinctScatterShapeSelector &shapeSelector() const { return *m_shapeSelector; }
    ColorDialog *colorDialog() const { return m_colorDialog; }

    Types::MarkerMode markerMode() const { return m_markerMode; }
    const DataViewSettings &dataViewSettings() const { return m_dataViewSettings; }
    const MouseInfo &closestMouseInfo() const { return m_closestMouseInfo; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    const QColor &defaultBackgroundColor() const { return m_defaultBackgroundColor; }
    const AxisSelection &selectedAxes() const { return m_selectedAxes; }
    const AxisSelection &hiddenAxes() const { return m_hiddenAxes; }
    const PlottableSelection &selectedPlottables() const { return m_selectedPlottables; }
    const PlottableSelection &uniquePlots() const { return m_allPlots; }
    const std::map<Types::AxisDirection, AxisMap> &axes() const { return m_axes; }
    const GroupMap &groups() const { return m_groups; }

    // Hands a setting of the data view to every group and stores it; true when some group's
    // plottables changed. dataViewSettingChanged follows a change of the stored value.
    bool setDataViewSetting(int key, const QVariant &value);
    void setLegendVisible(bool visible);

    // Axes. addAxis creates a time axis for time sources and a data axis otherwise, under the
    // requested identifier or, when that is taken in the direction, the smallest free one.
    AxisResult addAxis(Types::AxisID requested, const SourceType &type,
                       Types::AxisDirection direction);
    AxisResult insertAxis(Types::AxisDirection direction, std::unique_ptr<Axis> axis);
    Axis *findAxis(Types::AxisID id, Types::AxisDirection direction) const;
    bool removeAxis(Types::AxisDirection direction, Types::AxisID id);
    Types::AxisID nextFreeAxisID(Types::AxisDirection direction) const;
    AxisSelection allAxes() const;
    AxisSelection axesOfDirection(Types::AxisDirection direction) const;
    AxisIDSet axisIDsOfDirection(Types::AxisDirection direction) const;
    SourceIDSet axisSourceIDs(Types::AxisDirection direction, Types::AxisID id) const;

    // Plot groups and plots.
    GroupResult addPlottableGroup(Types::PlottableGroupID requested, Axis *horizontal,
                                  Axis *vertical);
    GroupResult createPlottableGroup(Axis *horizontal, Axis *vertical);
    bool removePlottableGroup(Types::PlottableGroupID id);
    PlottableGroup *findPlottableGroup(Types::PlottableGroupID id) const;
    Plottable *findPlottable(Types::PlottableGroupID group, const Types::PlottableID &id) const;
    PlottableSelection allPlottables() const;
    AxisSelection groupAxisSelection(Types::PlottableGroupID id) const;
    PlottableSelection plottablesOfSource(const UniqueSourceID &source) const;
    std::set<Plottable *> plottablesUsingSource(const Axis *axis,
                                                const UniqueSourceID &source) const;
    // Adds (add true) or removes the sources on the axes; status as SourceStatus.
    void addOrRemoveSources(qint32 &status, const SourceIDSet &sources, const AxisSelection &axes,
                            bool add, ErrorList &errors);
    bool removePlottable(Types::PlottableGroupID group, const Types::PlottableID &id,
                         ErrorList &errors);
    bool removePlottables(const PlottableSelection &selection, ErrorList &errors);
    bool isSourceRemovable(const UniqueSourceID &source, Types::AxisDirection direction) const;

    // Assigns (assign true) or unassigns the axes to or from the groups; with replace an axis of
    // the same direction already in a group is replaced. Status as AssignStatus.
    using AxisInGroupSelection = std::map<Types::PlottableGroupID, AxisSelection>;
    enum AssignStatus : qint32 {
        AssignAlreadyAssigned = 0,
        AssignNotAssigned = 1,
        AssignMissing = 2,
        AssignDone = 3,
        AssignSlotTaken = 4,
        AssignNothingExamined = 5,
    };
    void assignAxes(qint32 &status, const AxisSelection &axes, const GroupIDSet &groups,
                    const AxisInGroupSelection &axisInGroup, bool assign, bool replace);

    // Plot requests: every request of the user to plot, remove, hide, show or highlight enters
    // through plotSources. Problems are appended to errors, one line each; true when everything
    // asked for was done.
    bool plotSources(Types::PlotRequestKind kind, const SourceSelection &sources,
                     const AxisSelection &axes, const PlottableSelection &plottables,
                     ErrorList &errors);
    bool plotSourceList(const SourceSelection &sources, const AxisSelection &axes,
                        const PlotAssignmentOptions &options, ErrorList &errors);
    bool plotSourcePairOnSelectedAxes(const UniqueSourceID &x, const SourceType &xType,
                                      const UniqueSourceID &y, const SourceType &yType,
                                      const AxisSelection &axes,
                                      const PlotAssignmentOptions &options, ErrorList &errors);
    bool addEmptyGroupOnNewAxes(bool newX, const SourceType &xType, bool newY,
                                const SourceType &yType, const AxisSelection &axes,
                                const PlotAssignmentOptions &options);
    bool addGroupsWithNewAxes(Types::AxisDirection newDirection, const SourceType &newType,
                              Types::AxisDirection existingDirection,
                              const SourceType &fallbackType, const AxisIDSet &existing,
                              const PlotAssignmentOptions &options);
    // The matcher that decides which existing axes of direction may take a source of type.
    std::unique_ptr<Source2AxisMatcher> createSourceMatcher(Axis *fixedAxis,
                                                            const SourceType &type,
                                                            Types::AxisDirection direction,
                                                            const PlotAssignmentOptions &options);

    // Shows or hides the axes of the selection (with invert: every other axis); true when any
    // axis changed.
    bool setAxesVisibility(const AxisSelection &selection, bool visible, bool invert);

    // What the plot gives the export action and the report: export requests, its picture and
    // the rows of its plots and statistics.
    // The scopes of an export; the last is answered by the data table, not by the plot.
    enum ExportScope : qint32 {
        ExportAll = 0,
        ExportSelectedDatasets = 1,
        ExportPlotsBetweenMarkers = 2,
        ExportSelectedPlotsBetweenMarkers = 3,
        ExportAllTagsBetweenMarkers = 4,
        ExportAllTagsOfSelectedDatasetsBetweenMarkers = 5,
        ExportSelectedData = 6,
    };
    // Fills the request with what the scope exports: the datasets (dataSets may be null), the
    // selected datasets, or, between the two selected marker identifiers, the time plots'
    // datasets and tags. False when the request could not be filled as asked: no datasets,
    // not exactly two marker identifiers, nothing between markers, or some dataset whose plots
    // disagree on the two times or whose tags do not all carry both markers (that dataset is
    // left out). Between markers, problem (when given) then says what in the selection stops
    // the export and what to select instead.
    bool fillExportRequest(const TagDataSets *dataSets, const std::set<quint32> &selectedDataSets,
                           const MarkerSelection &markers, const PlottableSelection &plots,
                           ExportRequest &request, qint32 scope, QString *problem = nullptr) const;
    // A picture of the widget (the plot); with request.fit the widget is first scaled to fit
    // the request's size, redrawn, pictured and given back its size. A picture of this plot
    // leaves out what follows the mouse (the mouse markers with their values): it shows the
    // plot, not the pointer. Lets the event loop run pending events (no user input) while it
    // works.
    QImage grabImage(QWidget *widget, const PlotImageRequest &request);
    // One row per row of the marker table, with the statistics of every statistics column.
    void statisticsReportTable(PlotReportRows &rows) const;
    // The legend picture (legendglyph.h) of a plain line in the colour with the shape, as HTML.
    static QString legendGlyphHtml(const QColor &color, int scatterShape);

    // Selection, visibility, highlight and settings of axes and plots (plotselection.cpp).
    // Operations on one plot append a line to errors where the user asked for something the
    // plot already is; a plot, group or axis that does not exist is skipped without a line.
    enum VisibilityRequest : qint32 { HideRequest = 0, ShowRequest = 1, ToggleRequest = 2 };
    // The axes of the selection, or every axis when it is empty, get the visible range that
    // scaler gives them (each axis' own default scaler without one).
    void resetVisibleRange(const AxisSelection &selection, const AxisScaler *scaler);
    bool setPlottableVisibility(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                                qint32 request, ErrorList &errors);
    bool setPlottablesVisibility(const PlottableSelection &selection, qint32 request,
                                 ErrorList &errors);
    bool setPlottableHighlightState(Types::PlottableGroupID group,
                                    const Types::PlottableID &plottable,
                                    Types::PlottableHighlightState state, bool on, bool toggle,
                                    ErrorList &errors);
    bool setPlottablesHighlightState(const PlottableSelection &selection,
                                     Types::PlottableHighlightState state, bool on, bool toggle,
                                     ErrorList &errors);
    // The integer settings of a plot (Types::PlottableSettingId); false when nothing changed.
    bool setPlottableSetting(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                             Types::PlottableSettingId id, const QVariant &value);
    bool setPlottablesSetting(const PlottableSelection &selection, Types::PlottableSettingId id,
                              const QVariant &value);
    // Invalid for a missing plot or an unknown setting.
    QVariant plottableSetting(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                              Types::PlottableSettingId id) const;

    // What the interaction manager reads of the plot (plotnavigation.cpp).
    QWidget *cursorWidget() const override;
    bool hasSelectedAxes(Types::AxisDirection direction) const override;
    bool isMarkerUnderMouse() const override;
    bool isMarkerDragged() const override;

    // Colours, grid show modes and axis names (plotcolors.cpp). Missing axes and plottables are
    // skipped without a message; the colour slots are below.
    static constexpr int maxAxisNameLength = 64;
    // Runs the colour dialog for the targets of kind with a live preview; a cancelled choice
    // puts every target's colour from before back.
    void chooseColor(Types::ColorItemKind kind, const ColorItemSelection &targets);
    void resetColor(Types::ColorItemKind kind, const ColorItemSelection &targets);
    // Invalid when the axis does not exist.
    QColor defaultAxisColor(Types::AxisDirection direction, Types::AxisID id) const;
    QColor defaultGridColor(Types::AxisDirection direction, Types::AxisID id) const;
    void setAxisGridShowMode(const AxisSelection &selection, Types::AxisGridShowMode mode);
    // Asks the user for a name for the axes; true when a name was confirmed and set.
    bool editAxisName(const AxisSelection &selection);
    // The name is cut to maxAxisNameLength characters.
    void setAxisName(Types::AxisDirection direction, Types::AxisID id, const QString &name);
    void setAxesName(const AxisSelection &selection, const QString &name);

    // Duplicating and moving plots and sources between axes (plotrearrange.cpp). Problems are
    // appended to errors, one line each; the status is that of the first problem found.
    struct DuplicateOrMoveOptions
    {
        // Only validate and report; change nothing.
        bool checkOnly = false;
        // Keep what is copied; otherwise the copied plots are removed afterwards, or the
        // source leaves its axis.
        bool duplicate = false;
        // Each plot goes onto one destination axis per direction, the destinations in turn.
        bool oneDestinationEach = false;
        // Rescale the destination axes of a re-created plot (option "scale-plot-move").
        bool rescaleDestinations = false;
    };
    enum DuplicateOrMoveStatus : quint32 {
        DuplicateOrMoveDone = 0,
        DuplicateOrMoveUnknownError = 1,
        DuplicateOrMoveIncompatibleAxes = 4,
        DuplicateOrMoveNoDestinations = 5,
        DuplicateOrMoveCreateFailed = 6,
        DuplicateOrMoveDeleteFailed = 7,
    };
    enum AssignSourcesStatus : int {
        AssignSourcesDone = 0,
        AssignSourcesInvalidAxis = 1,
        AssignSourcesAlreadyOnDestination = 3,
        AssignSourcesIncompatible = 4,
        AssignSourcesAddFailed = 6,
        AssignSourcesRemoveFailed = 7,
    };
    // Validates every plot before changing anything; one problem stops the whole request.
    quint32 duplicateOrMovePlottables(const PlottableSelection &plottables,
                                      const AxisSelection &destinations,
                                      const DuplicateOrMoveOptions &options, ErrorList &errors);
    // Reports every problem and still carries out the valid part of the request. Reads only
    // checkOnly and duplicate of the options.
    int assignSources(const SourceAxisSelection &sources, const AxisSelection &destinations,
                      const DuplicateOrMoveOptions &options, ErrorList &errors);
    // True when every axis of the selection exists and all have one source type (true for an
    // empty selection).
    bool commonSourceType(const AxisSelection &axes) const;

    // The range dialog (plotrangeeditdialog.cpp). The factory is installed by the GUI program's
    // start-up and serves every plot.
    static void setRangeEditDialogFactory(RangeEditDialogFactory factory);
    // A range dialog on parent for the selected axes, in the selection's order (horizontal
    // first, identifiers ascending), with the settings for its scalers. Null when some axis is
    // missing, the axes have different source types, or no factory is installed. The caller
    // owns the dialog.
    std::unique_ptr<QDialog> createRangeEditDialog(QWidget *parent, const AxisSelection &axes);
    // Sets an axis' visible range as the user asks for it (the range dialog): the axes locked to
    // it pan and zoom with it, as the mouse moves them, each keeping its place relative to what
    // it shows; those in unmoved stay where they are. False when the axis refused the range.
    bool setVisibleRangeWithLockedAxes(Axis &axis, const Range &range,
                                       const std::set<const Axis *> &unmoved = {});

    // Drag and drop onto the plot (plotdrop.cpp): the axis under the mouse during a drag, whose
    // label is highlighted, or the plot area.
    struct DropTarget
    {
        Types::AxisDirection direction = Types::AxisDirection::Horizontal;
        Types::AxisID axis;
        bool onAxis = false;
        bool inPlotArea = false;

        // Direction and axis count only while on an axis.
        friend bool operator==(const DropTarget &a, const DropTarget &b)
        {
            return a.onAxis == b.onAxis && a.inPlotArea == b.inPlotArea
                    && (!a.onAxis || (a.direction == b.direction && a.axis == b.axis));
        }
        friend bool operator!=(const DropTarget &a, const DropTarget &b) { return !(a == b); }
    };
    const DropTarget &dropTarget() const { return m_dropTarget; }
    // Finds the target at point (in this widget's coordinates) and sets it.
    void updateDropTarget(const QPoint &point);
    void setDropTarget(const DropTarget &target);
    // Plots dropped sources as new plots: matching axes for a move drop, a new horizontal axis
    // per source for a copy drop.
    void dropSourcesOnPlotArea(QDropEvent *event, const SourceSelection &sources);

    // Marker navigation (plotmarkernavigation.cpp). The selection's markers of one number sit
    // on several plottables; a marker's axis is the horizontal axis of its plottable's group.
    // Zooms each horizontal axis to the range between the two selected marker numbers; true when
    // some axis was zoomed.
    bool zoomToMarkers(const MarkerSelection &selection);
    // Pans each horizontal axis so that the one selected marker number is centred.
    bool centerOnMarker(const MarkerSelection &selection);
    // Scrolls the horizontal axes so that the selected markers of different axes line up with
    // the first selected one (equalizeRanges: at its width too); the markers stay.
    bool alignMarkers(const MarkerSelection &selection, bool equalizeRanges, ErrorList &errors);
    // Moves the selected markers to the relative place of the first selected one on its axis;
    // the axes stay. Markers that would leave their data stay where they are.
    bool moveMarkersToMarker(const MarkerSelection &selection, ErrorList &errors);
    // The marker; null when its group, plottable or number is missing.
    MarkerOnPlottable *findMarker(const UniqueMarkerID &id) const;

    // Selecting markers and the notes and delta markers that hang on them (plotmarkeredit.cpp).
    // A missing marker gives false without a message. The connected-marker identifier is given
    // when a project is applied, so that restored notes and delta markers keep theirs.
    // Selects or deselects one marker; false when it does not exist.
    bool setMarkerSelected(const UniqueMarkerID &marker, bool selected);
    // A delta marker of the type from the first to the second marker.
    bool addDeltaMarker(const UniqueMarkerID &first, const UniqueMarkerID &second,
                        Types::DeltaMarkerType type,
                        std::optional<Types::ConnectedMarkerID> id = std::nullopt);
    // A note with the text on the marker; labelPosition moves its label (pixels from the
    // marker).
    bool addNoteMarker(const UniqueMarkerID &marker, const QString &text,
                       std::optional<QPointF> labelPosition = std::nullopt,
                       std::optional<Types::ConnectedMarkerID> id = std::nullopt);
    // Asks the user for a text (the note's own when the selection is exactly one note) and gives
    // it to every note of the selection. True when the user cancelled (nothing changes) or every
    // identifier named a note; false when some named a delta marker or nothing.
    bool editNoteMarkers(const ConnectedMarkerSelection &selection);

signals:
    void dropEventUnhandled(QDropEvent *event);
    void axisSelectionChanged(Zv::Plot::AxisSelection selected, Zv::Plot::AxisSelection deselected);
    void axisVisibilityChanged(Zv::Plot::AxisSelection hidden, Zv::Plot::AxisSelection shown);
    void axisVisibilityChangedAlt(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Types::AxisID id, Zv::Plot::SourceType type,
                                  bool visible);
    void plottableSelectionChanged(Zv::Plot::PlottableSelection selected,
                                   Zv::Plot::PlottableSelection deselected);
    void markerModeChanged(Zv::Plot::Types::MarkerMode mode);
    void dataViewSettingChanged(int key, QVariant value);
    void plottableSettingChanged(Zv::Plot::Types::PlottableGroupID group,
                                 Zv::Plot::Types::PlottableID plottable,
                                 Zv::Plot::Types::PlottableSettingId id, QVariant value);
    // The record of the plottable closest to the mouse over all groups. The record's own
    // plottable pointer is cleared; the plottable is named by identifier (found: false when
    // the record names none), so that a queued receiver never holds a deleted plottable.
    void closestMouseInfoInPlotChanged(Zv::Plot::MouseInfo info,
                                       Zv::Plot::UniquePlottableID plottable, bool found);
    void axesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                     Zv::Plot::AxisIDSet removed);
    void groupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                        Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                        Zv::Plot::SourceIDSet changed);
    void plottablesChanged(Zv::Plot::Types::PlottableGroupID group, Zv::Plot::PlottableIDSet added,
                           Zv::Plot::PlottableIDSet removed, Zv::Plot::PlottableIDSet changed);
    void contextMenuRequested(QPoint globalPos);
    void focusChanged(bool focused);
    void legendVisibilityChanged(bool visible);
    void axisLabelChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id,
                          QString label);
    void fpsChanged(Zv::Plot::FPSInfo info);
    void fpsTooLowChanged(bool tooLow);
    void plotResized();
    void uniquePlotsChanged(Zv::Plot::PlottableSelection plots);
    void plottableVisibilityChanged(Zv::Plot::Types::PlottableGroupID group,
                                    Zv::Plot::Types::PlottableID plottable, bool visible);
    void plottableHighlightChanged(Zv::Plot::Types::PlottableGroupID group,
                                   Zv::Plot::Types::PlottableID plottable,
                                   Zv::Plot::PlottableHighlightStates states);
    void axisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID id, Zv::Plot::Range range);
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
    // The axes are held weakly: a queued receiver finds null for an axis deleted meanwhile.
    void combinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Plot::CombinedAxes axes, Zv::Plot::Range data,
                                  Zv::Plot::Range visible, Zv::Plot::Range scroll,
                                  Zv::Plot::Range zoom);
    // The drawing surface switched its "Maximize Update Rate" mode; state lists what the
    // plottables and the plot changed.
    void maximizeUpdateRateModeEnabledChanged(Zv::Plot::FPSInfo info,
                                              Zv::Plot::MaximizeUpdateRateState state);
    // The marker signals of every plot group, relayed for the marker manager
    // (plotmarkerrelays.cpp).
    void plottableGroupMarkerInteractionChanged(Zv::Plot::UniqueMarkerID marker,
                                                Zv::Plot::MarkerInteraction interaction);
    void plottableGroupMarkersChanged(const Zv::Plot::MarkerSelection &added,
                                      const Zv::Plot::MarkerSelection &removed,
                                      const Zv::Plot::MarkerSelection &changed);
    void plottableGroupMarkerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                              const Zv::Plot::MarkerSelection &deselected);
    void plottableGroupMarkerMouseHitStateCalculated(Zv::Plot::MousePos pos,
                                                     Zv::Plot::Marker &marker,
                                                     Zv::Plot::Types::MarkerID number, bool hit);
    void plottableGroupMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                                   Zv::Plot::MarkerHandlePosition position,
                                                   Zv::Plot::MarkerHandlePositionCommands commands,
                                                   Zv::Plot::UniqueMarkerID marker);
    void plottableGroupMouseMarkerHandlePositionChanged(
            Zv::Plot::Types::AxisDirection direction, Zv::Plot::MarkerHandlePosition position,
            Zv::Plot::MarkerHandlePositionCommands commands, Zv::Plot::UniquePlottableID plottable);
    void plottableGroupMouseMarkerChanged(Zv::Plot::Types::PlottableGroupID group,
                                          Zv::Plot::Types::PlottableID plottable,
                                          Zv::Plot::MouseMarkerPosition position);

public slots:
    void requestRedraw();
    // Selects exactly the axes of the selection; each axis that changes reports it.
    void setAxisSelection(Zv::Plot::AxisSelection selection);
    // The bars' combined visible range of a direction moves and zooms that direction's axes.
    void setCombinedAxesRange(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Range range);
    void selectAxis(Zv::Plot::Axis &axis, bool selected);
    void selectAxis(Zv::Plot::Types::AxisID id, Zv::Plot::Types::AxisDirection direction,
                    bool selected);
    void setMarkerMode(Zv::Plot::Types::MarkerMode mode);
    // Selects exactly the plots of the selection; what changed is reported once, as a whole.
    void setPlottableSelection(Zv::Plot::PlottableSelection selection);
    // Each group's plottables get exactly the markers of the selection that are theirs selected;
    // ignored while the marker manager's selection guard is set (plotmarkeredit.cpp).
    void setMarkerSelection(Zv::Plot::MarkerSelection selection);
    void setBackgroundColor(QColor color);
    void setFocus();
    void onAxisSelectedChanged(Zv::Plot::Axis &axis, bool selected);
    void onAxisSelectionChanged(Zv::Plot::AxisSelection selection);
    void onAxisVisibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onAxisDataRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onAxisColorChanged(QColor color);
    void onAxisGridColorChanged(QColor color);
    void onAxisNameChanged(QString name, bool isDefault);
    void onAxisGridShowModeChanged(Zv::Plot::Types::AxisGridShowMode mode);
    void onAxisSourcesChanged(Zv::Plot::Axis &axis, Zv::Plot::SourceIDSet added,
                              Zv::Plot::SourceIDSet removed, Zv::Plot::SourceIDSet changed);
    void onAxisVisibilityChanged(bool visible);
    void onPlottableGroupAxisChanged(Zv::Plot::PlottableGroup &group,
                                     Zv::Plot::Types::AxisDirection direction,
                                     Zv::Plot::Axis *axis);
    void onPlottableGroupPlottablesChanged(Zv::Plot::PlottableGroup &group,
                                           Zv::Plot::PlottableIDSet added,
                                           Zv::Plot::PlottableIDSet removed,
                                           Zv::Plot::PlottableIDSet changed);
    void onPlottableGroupPlottableSelectionChanged(Zv::Plot::PlottableGroup &group,
                                                   Zv::Plot::PlottableIDSet selected,
                                                   Zv::Plot::PlottableIDSet deselected);
    void onPlottableGroupPlottableVisibilityChanged(Zv::Plot::PlottableGroup &group,
                                                    Zv::Plot::Types::PlottableID plottable,
                                                    bool visible);
    void onPlottableGroupPlottableHighlightChanged(Zv::Plot::PlottableGroup &group,
                                                   Zv::Plot::Types::PlottableID plottable,
                                                   Zv::Plot::PlottableHighlightStates states);
    void onClosestMouseInfoInGroupChanged(Zv::Plot::MouseInfo info);
    void onCustomContextMenuRequested(QPoint pos);
    void onAxisLabelChanged(Zv::Plot::Axis &axis, QString label);
    void onMouseInAreaChanged(bool inside);
    void onMousePosChanged(Zv::Plot::MousePos pos);
    void onDataViewSettingChanged(int key, QVariant value);
    void onDefaultMarkersCreated();
    // Emits plotResized on a later turn of the event loop; every call gets its own emission.
    void emitPlotResizedLater();

    // The plot and its project nodes, the update-rate mode and the range bars.
    // Takes over the background colour, a group's assigned axes and an axis' visible range
    // when those nodes of this plot's data view change; other nodes are ignored.
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    // Lets every plottable reduce (or restore) its features and reports what changed through
    // maximizeUpdateRateModeEnabledChanged.
    void onMaximizeUpdateRateModeEnabledChanged(Zv::Plot::FPSInfo info);

    // Colour slots, which the colour dialog's preview reaches (plotcolors.cpp).
    void setPlottableColor(Zv::Plot::ColorItemInfo::Plot plot, QColor color);
    void setAxisColor(Zv::Plot::ColorItemInfo::Axis axis, QColor color);
    void setGridColor(Zv::Plot::ColorItemInfo::Axis axis, QColor color);

    // Requests of the axis and plot-group models and of drops on the plot (plotrearrange.cpp);
    // failures are shown in a box titled "Operation Failed".
    void onAddOrMoveSourceRequest(Zv::Plot::SourceAxisSelection sources,
                                  Zv::Plot::AxisSelection axes, bool add);
    void onAddSourceRequest(Zv::Plot::SourceSelection sources, Zv::Plot::AxisSelection axes);
    void onAddOrMovePlottableRequest(Zv::Plot::PlottableSelection plottables,
                                     Zv::Plot::AxisSelection axes, bool add);
    void onAssignAxisToGroupRequest(Zv::Plot::AxisSelection axes, Zv::Plot::GroupSelection groups);

protected:
    // Drag and drop (plotdrop.cpp).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The axis that sent the current signal; null when the sender is no axis of this plot.
    Axis *senderAxis() const;
    void emitPlotResizedNow();
    bool removeAxisLater(Types::AxisDirection direction, Types::AxisID id);
    bool removePlottableGroupLater(Types::PlottableGroupID id);
    // Axes whose last source left and groups that lost an axis are removed (as the settings
    // ask) on a later turn of the event loop, the groups of a removed axis one turn after it;
    // at the end of a command that removes plots all at once, axes first, then groups, until
    // nothing is left to do (plotrequests.cpp).
    void removeLeftOversLater();
    void removeLeftOversNow();
    void removeAllLeftOversNow();
    bool readBoolSetting(Types::ProjectNodeID id) const;
    bool isPlottableOfPlot(const Plottable *plottable) const;
    bool plotSourcePair(const UniqueSourceID &x, const SourceType &xType, const UniqueSourceID &y,
                        const SourceType &yType, const AxisSelection &axes, Axis *fixedX,
                        Axis *fixedY, const PlotAssignmentOptions &options, ErrorList &errors);
    bool planAndApply(const UniqueSourceID &x, const SourceType &xType, Axis *fixedX,
                      const UniqueSourceID &y, const SourceType &yType, Axis *fixedY,
                      const PlotAssignmentOptions &options, ErrorList &errors);
    Axis *addNewAxis(const SourceType &type, Types::AxisDirection direction);
    Types::PlottableGroupID nextFreeGroupID() const;
    // Relays the group's marker signals as the plot's own (plotmarkerrelays.cpp).
    void connectGroupMarkers(PlottableGroup &group);
    // Takes the elements of all plots out of the project at once, before the plot goes
    // (plotprojectnodes.cpp).
    void takePlotElements();

    Base::Util::DelayedCallManager m_delayedCalls;
    DataViewNodeRef m_dataView;
    std::shared_ptr<DistinctColorSet> m_colorSet;
    std::shared_ptr<DistinctScatterShapeSet> m_shapeSet;
    FPSPlot *m_surface = nullptr;
    std::unique_ptr<PlotLayers> m_layers;
    std::map<Types::AxisDirection, AxisMap> m_axes;
    std::unique_ptr<PlotParts> m_parts;
    GroupMap m_groups;
    AxisSelection m_selectedAxes;
    AxisSelection m_hiddenAxes;
    PlottableSelection m_selectedPlottables;
    std::unique_ptr<DistinctColorSelector> m_colorSelector;
    std::unique_ptr<DistinctScatterShapeSelector> m_shapeSelector;
    ColorDialog *m_colorDialog = nullptr;
    Types::MarkerMode m_markerMode = initialMarkerMode;
    DataViewSettings m_dataViewSettings;
    MouseInfo m_closestMouseInfo;
    QColor m_backgroundColor;
    QColor m_defaultBackgroundColor;
    bool m_selectionGuard = false;
    // Selected and deselected plots collected while setPlottableSelection runs (plotselection.cpp).
    using SelectionChange = std::pair<PlottableSelection, PlottableSelection>;
    std::optional<SelectionChange> m_collectedSelection;
    PlottableSelection m_allPlots;
    // While a plot request adds its plots, uniquePlotsChanged waits for its end: each report
    // copies every plot, once per added plot.
    int m_plotRequestDepth = 0;
    bool m_uniquePlotsPending = false;
    int m_visibleRangeDepth = 0;
    int m_dataRangeDepth = 0;
    bool m_destroying = false;
    DropTarget m_dropTarget;
    // In the order their last sources left.
    std::vector<std::pair<Types::AxisDirection, Types::AxisID>> m_emptiedAxes;
    std::set<Types::PlottableGroupID> m_axislessGroups;
    bool m_leftOversPending = false;
};

// Registers the types the plot's and its groups' signals carry, for signal spies and queued
// connections.
void registerPlotWidgetMetaTypes();

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::Plot::CombinedAxes)
