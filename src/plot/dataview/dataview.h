#pragma once

#include "base/app/widgets/mdisubwindow.h"
#include "plot/axes/range.h"
#include "plot/data/dataviewsplitterpanels.h"
#include "plot/data/tagdatatypes.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/dataview/pandirection.h"
#include "plot/dataview/plotshare.h"
#include "plot/dataview/splittersizeentry.h"
#include "plot/dataview/splittersizehost.h"
#include "plot/dataview/zoomdirection.h"
#include "plot/plot/currentmousemarkers.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/viewselections.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/axisselection.h"
#include "plot/types/dataviewid.h"
#include "plot/types/id1.h"
#include "plot/types/markermode.h"
#include "plot/types/plottableselection.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QDropEvent;
class QShortcut;
class QWidget;

namespace Zv::Base::App {
class MainWindow;
}

namespace Zv::Plot {

class AxisDisplay;
class DataSetDisplay;
class DataSetsDisplay;
class DataViewDisplay;
class DataViewHost;
class DataViewSplitter;
class DataViewStatus;
class DistinctColorSet;
class DistinctScatterShapeSet;
class MarkerDisplay;
class MaximizeUpdateRateMessageBox;
class Plot;
class PlotDisplay;
class PlottableGroupDisplay;
class ProjectModel;
class ProjectNode;
class ProjectNodeDataView;
class StatisticsDisplay;
class TagDataSet;
class TagDisplay;

// One data view: an MDI sub-window of the main window, named by its identifier, that arranges
// eight panels (Datasets, Tags, Data, View, Plots, Axes, Markers, Statistics) in five splitters
// above a status strip. The content is built when the framework initialises the window; the
// first default placement sizes the splitters and restores the stored layout (visibility,
// sizes, legend, current panel, show-data-points mode) from the data view's project node.
// Until then the data view is initialising and writes neither focus, splitter sizes nor
// settings back to the node. It tells the main window (its DataViewHost) when it is
// initialised and, from its destructor after its panels are gone, that it goes.
//
// Panels are shown and hidden (never the last one), take the focus in turn, show the main
// window's panel menus, and the plot pans, zooms and switches its maximum-update-rate mode
// through the data view. GUI thread only.
class DataView : public Base::App::MdiSubWindow, public SplitterSizeHost
{
    Q_OBJECT

public:
    using View = Types::DataViewViewId;
    static constexpr int viewCount = 8;
    static constexpr int paneCount = 4;

    // The main window is the parent widget and, when it is a DataViewHost, the registry the
    // data view reports to.
    DataView(Types::DataViewID id, DataViewContext context, Base::App::MainWindow *mainWindow);
    ~DataView() override;

    Types::DataViewID id() const { return m_id; }
    const DataViewContext &context() const { return m_context; }
    System *system() const { return m_context.system; }
    bool isInitialising() const { return m_initialising; }

    // ---- lookups ----
    // The data view's element of the project's data-view group; null while there is none.
    ProjectNodeDataView *dataViewNode() const;
    ProjectNode *tagSettingsNode() const;
    DataViewDisplay *viewDisplay(View id) const;
    DataSetsDisplay *dataSetsDisplay() const { return m_datasets; }
    TagDisplay *tagDisplay() const { return m_tags; }
    DataSetDisplay *dataSetDisplay() const { return m_data; }
    PlotDisplay *plotDisplay() const { return m_view; }
    PlottableGroupDisplay *plottableGroupDisplay() const { return m_plots; }
    AxisDisplay *axisDisplay() const { return m_axes; }
    MarkerDisplay *markerDisplay() const { return m_markers; }
    StatisticsDisplay *statisticsDisplay() const { return m_statistics; }
    DataViewStatus *statusStrip() const { return m_status; }
    // The splitters by their code: Root, Left, Middle, MiddleBottom, Right.
    enum SplitterId : int { Root = 0, Left = 1, Middle = 2, MiddleBottom = 3, Right = 4 };
    DataViewSplitter *splitter(SplitterId id) const { return m_splitters[id]; }
    const QList<int> &lastSizes(SplitterId id) const { return m_lastSizes[id]; }
    // Null for a view or pane without entry.
    const SplitterSizeEntry *viewSizeEntry(View id) const;
    const SplitterSizeEntry *paneSizeEntry(int pane) const;
    MaximizeUpdateRateMessageBox *maximizeUpdateRateBox() const { return m_rateBox; }
    bool isMaximizeUpdateRateModeEnabled() const { return m_maximizeRateMode; }
    bool isAutoSelectAxes() const { return m_autoSelectAxes; }
    // The current panel; none before the first setCurrentView.
    std::optional<View> currentView() const;
    // The panel that gets the focus when the window next receives it.
    std::optional<View> pendingFocus() const;

    // The stored visibility of a panel; a panel without an entry counts as hidden.
    bool isViewVisible(View id) const;
    // The panel's focus flag; false without the panel.
    bool isViewFocused(View id) const;
    void setCurrentView(View id);

    // The plot of the view panel; null while there is none.
    Plot *plot() const;
    // The plot the commands act on; the layout sets the view panel's.
    void setPlot(Plot *plot);

    // ---- commands ----
    bool canSetViewVisible(View id, bool visible) const;
    void applyViewVisible(View id, bool visible, bool force);
    int visibleViewCount() const;
    bool isPaneVisible(int pane) const;
    // A copy of sizes with entry index set to size; the difference is taken from (or given to)
    // the companion sections, none of which goes below 0 or above the old total.
    static QList<int> resizeSection(const QList<int> &sizes, int index, int size,
                                    const QList<int> &companions);
    // Applies a data-view setting to the plot's groups and stores it in the plot; true when a
    // group changed.
    bool setDataViewSetting(int setting, const QVariant &value);
    void setLegendVisible(bool visible);
    // Selects the dataset's row in the datasets table, else the first row; with neither the
    // stored current dataset becomes -1.
    void selectCurrentDatasetRow(int index);
    // The label a window's states are stored under: maximised wins over minimised.
    static Types::WindowState storedWindowState(Qt::WindowStates states);

    // ---- splitter sizes (SplitterSizeHost) ----
    const QList<int> *savedSizes(const QList<int> *lastSizes) const override;
    std::optional<View> viewOfSizeNode(Types::ProjectNodeID node) const override;
    std::optional<int> paneOfSizeNode(Types::ProjectNodeID node) const override;
    void applyRootSizes(const QList<int> &sizes) override;
    void applyLeftSizes(const QList<int> &sizes) override;
    void applyMiddleSizes(const QList<int> &sizes) override;
    void applyRightSizes(const QList<int> &sizes) override;
    void applyMiddleBottomSizes(const QList<int> &sizes) override;

    // The panel ids that share each pane (0 left column, 1 centre column, 2 right column,
    // 3 markers beside statistics).
    static const DataViewSplitterPanels &paneViews();
    // The order in which stored visibility is applied: View, Data, Datasets, Tags, Plots, Axes,
    // Markers, Statistics.
    const QList<View> &visibilityOrder() const { return m_visibilityOrder; }

    // ---- selections, as the commands follow them ----
    // A selection is replaced, never changed, so the shared forms may be kept by the commands
    // without copying.
    const SourceSelection &sourceSelection() const { return m_selections.source; }
    SharedSelection<SourceSelection> sharedSourceSelection() const { return m_selections.source; }
    void setSourceSelection(SourceSelection selection);
    const SourceAxisSelection &sourceAxisSelection() const { return m_selections.sourceAxis; }
    SharedSelection<SourceAxisSelection> sharedSourceAxisSelection() const
    {
        return m_selections.sourceAxis;
    }
    void setSourceAxisSelection(SourceAxisSelection selection);
    const AxisInGroupSelection &axisInGroupSelection() const { return m_selections.axisInGroup; }
    SharedSelection<AxisInGroupSelection> sharedAxisInGroupSelection() const
    {
        return m_selections.axisInGroup;
    }
    void setAxisInGroupSelection(AxisInGroupSelection selection);
    const AxisSelection &axisSelection() const { return m_selections.axis; }
    SharedSelection<AxisSelection> sharedAxisSelection() const { return m_selections.axis; }
    void setAxisSelection(AxisSelection selection);
    const AxisTypeSelection &axisTypeSelection() const { return m_selections.axisType; }
    SharedSelection<AxisTypeSelection> sharedAxisTypeSelection() const
    {
        return m_selections.axisType;
    }
    void setAxisTypeSelection(AxisTypeSelection selection);
    const GroupSelection &groupSelection() const { return m_selections.group; }
    SharedSelection<GroupSelection> sharedGroupSelection() const { return m_selections.group; }
    void setGroupSelection(GroupSelection selection);
    const PlottableSelection &plottableSelection() const { return m_selections.plottable; }
    SharedSelection<PlottableSelection> sharedPlottableSelection() const
    {
        return m_selections.plottable;
    }
    void setPlottableSelection(PlottableSelection selection);
    const DatasetSelection &datasetSelection() const { return m_selections.dataset; }
    SharedSelection<DatasetSelection> sharedDatasetSelection() const
    {
        return m_selections.dataset;
    }
    void setDatasetSelection(DatasetSelection selection);
    const MarkerSelection &markerSelection() const { return m_selections.marker; }
    SharedSelection<MarkerSelection> sharedMarkerSelection() const { return m_selections.marker; }
    void setMarkerSelection(MarkerSelection selection);
    const ConnectedMarkerSelection &connectedMarkerSelection() const
    {
        return m_selections.connectedMarker;
    }
    SharedSelection<ConnectedMarkerSelection> sharedConnectedMarkerSelection() const
    {
        return m_selections.connectedMarker;
    }
    void setConnectedMarkerSelection(ConnectedMarkerSelection selection);
    const StatisticSelection &statisticSelection() const { return m_selections.statistic; }
    SharedSelection<StatisticSelection> sharedStatisticSelection() const
    {
        return m_selections.statistic;
    }
    void setStatisticSelection(StatisticSelection selection);

    // The sizes the five splitters start with in a window of the given size.
    struct InitialSizes
    {
        QList<int> root;
        QList<int> middle;
        QList<int> right;
        QList<int> left;
        QList<int> middleBottom;
    };
    static InitialSizes initialSplitterSizes(const QSize &window);

    // The program-wide counter of the cascade offset of data views placed without a stored
    // geometry: 0, 5, 10, 15, 0, ...
    static int nextCascadeOffset();
    static void resetCascadeOffset();

signals:
    void plotDropEventUnhandled(QDropEvent *event);
    void activatedChanged(Zv::Plot::DataView &view, bool activated);
    void markerModeChanged(Zv::Plot::Types::MarkerMode mode);
    void dataViewSettingChanged(int setting, QVariant value);
    void viewVisibilityChanged(Zv::Plot::Types::DataViewViewId id, bool visible);
    void viewFocusChanged(Zv::Plot::Types::DataViewViewId id, bool focused);
    void sourceSelectionChanged();
    void sourceAxisSelectionChanged();
    void axisInGroupSelectionChanged();
    void axisSelectionChanged();
    void axisTypeSelectionChanged();
    void groupSelectionChanged();
    void plottableSelectionChanged();
    void markerSelectionChanged();
    void connectedMarkerSelectionChanged();
    void statisticSelectionChanged();
    void legendVisibilityChanged(bool visible);
    void axisVisibilityChanged(Zv::Plot::AxisSelection hidden, Zv::Plot::AxisSelection shown);
    void datasetSelectionChanged();
    void mouseMarkerChanged(Zv::Plot::Types::CurrentMouseMarkers markers);
    void uniquePlotsChanged(Zv::Plot::PlottableSelection plots);
    void axesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                     Zv::Plot::AxisIDSet removed);
    void groupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                        Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                        Zv::Plot::SourceIDSet changed);
    void maximizeUpdateRateModeEnabledChanged(Zv::Plot::FPSInfo info);
    void axisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);

public slots:
    void setViewVisible(Zv::Plot::Types::DataViewViewId id, bool visible);
    void focusView(Zv::Plot::Types::DataViewViewId id);
    // Moves the focus to the next visible panel in the focus order; always false.
    bool focusNextView();
    void pan(Zv::Plot::Types::PanDirection direction);
    void zoom(Zv::Plot::Types::ZoomDirection direction);
    void setMarkerMode(Zv::Plot::Types::MarkerMode mode);

    // Project nodes and datasets; the project mirroring fills these in.
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void onCurrentDataSetChanged(Zv::Plot::TagDataSet *dataSet);
    void onDatasetsAdded(Zv::Plot::Types::DataSetIdxType first, Zv::Plot::Types::DataSetIdxType last);
    void onAboutToRemoveDatasets(Zv::Plot::Types::DataSetIdxType first,
                                 Zv::Plot::Types::DataSetIdxType last);

    // Selections of the panels and the plot; the selection hub fills these in.
    void onPlotAxisSelectionChanged(const Zv::Plot::AxisSelection &selected,
                                    const Zv::Plot::AxisSelection &deselected);
    void onTagTableSourceSelectionChanged(const Zv::Plot::SourceSelection &selected,
                                          const Zv::Plot::SourceSelection &deselected);
    void onFilteredSourceRowsUpdated(QVector<int> rows);
    void onAxisTableAxisSelectionChanged(const Zv::Plot::AxisSelection &selected,
                                         const Zv::Plot::AxisSelection &deselected);
    void onGroupTableAxisInGroupSelectionChanged(const Zv::Plot::AxisInGroupSelection &selected,
                                                 const Zv::Plot::AxisInGroupSelection &deselected);
    void onAxisTableSourceSelectionChanged(const Zv::Plot::SourceSelection &selected,
                                           const Zv::Plot::SourceSelection &deselected);
    void onAxisTableSourceAxisSelectionChanged(const Zv::Plot::SourceAxisSelection &selected,
                                               const Zv::Plot::SourceAxisSelection &deselected);
    void onAxisTableAxisTypeSelectionChanged(Zv::Plot::AxisTypeSelection selected,
                                             Zv::Plot::AxisTypeSelection deselected);
    void onGroupTableGroupSelectionChanged(Zv::Plot::GroupSelection selected,
                                           Zv::Plot::GroupSelection deselected);
    void onDataSetsTableDatasetSelectionChanged(Zv::Plot::DatasetSelection selected,
                                                Zv::Plot::DatasetSelection deselected);
    void onPlottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                     const Zv::Plot::PlottableSelection &deselected);
    void onGroupTablePlottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                               const Zv::Plot::PlottableSelection &deselected);
    void onMarkerTablePlottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                                const Zv::Plot::PlottableSelection &deselected);
    void onMarkerTableMarkerSelectionChanged(Zv::Plot::MarkerSelection selected,
                                             Zv::Plot::MarkerSelection deselected);
    void onPlotMarkerSelectionChanged(Zv::Plot::MarkerSelection selected,
                                      Zv::Plot::MarkerSelection deselected);
    void onPlotConnectedMarkerSelectionChanged(Zv::Plot::ConnectedMarkerSelection selected,
                                               Zv::Plot::ConnectedMarkerSelection deselected);
    void onStatisticSelectionChanged(Zv::Plot::StatisticSelection selected,
                                     Zv::Plot::StatisticSelection deselected);
    // Pushes a change of the plottable selection on into the plot's axes and the tags table.
    void handlePlottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                         const Zv::Plot::PlottableSelection &deselected);

    // Selects or deselects things on request in every place that shows them; the places'
    // own reports then update the data view's selections.
    void selectSources(Zv::Plot::SourceSelection sources, bool select);
    void selectSource(Zv::Plot::UniqueSourceID source, bool select);
    void selectAxes(Zv::Plot::AxisSelection axes, bool select);
    void selectGroups(Zv::Plot::GroupSelection groups, bool select);

    void showContextMenu_DataSets(QPoint point);
    void showContextMenu_Tags(QPoint point);
    void showContextMenu_View(QPoint point);
    void showContextMenu_Data(QPoint point);
    void showContextMenu_Plots(QPoint point);
    void showContextMenu_Axes(QPoint point);
    void showContextMenu_Markers(QPoint point);
    void showContextMenu_Statistics(QPoint point);

    void onViewFocusChanged(bool focus, Zv::Plot::Types::DataViewViewId id);
    void onViewVisibilityChanged(Zv::Plot::Types::DataViewViewId id, bool visible);
    void onDataViewSettingChanged(int setting, QVariant value);
    void onDatasetsFocusChanged(bool focus);
    void onTagsFocusChanged(bool focus);
    void onDatasetFocusChanged(bool focus);
    void onPlotFocusChanged(bool focus);
    void onAxisFocusChanged(bool focus);
    void onPlottableGroupFocusChanged(bool focus);
    void onMarkersFocusChanged(bool focus);
    void onStatisticsFocusChanged(bool focus);
    void onAxisLabelChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                            QString text);
    void onMouseMarkerChanged(Zv::Plot::Types::CurrentMouseMarkers markers);
    void onPlotRequested(Zv::Plot::UniqueSourceID source);

    void onRootSplitterMoved(int position, int index);
    void onLeftSplitterMoved(int position, int index);
    void onMiddleSplitterMoved(int position, int index);
    void onRightSplitterMoved(int position, int index);
    void onMiddleBottomSplitterMoved(int position, int index);
    void onRootSplitterSizeChanged();
    void onLeftSplitterSizeChanged();
    void onMiddleSplitterSizeChanged();
    void onRightSplitterSizeChanged();
    void onMiddleBottomSplitterSizeChanged();

    void onContextSensitiveDeleteTriggered();
    void onMaximizeUpdateRateModeEnabledChangedFromPlot(Zv::Plot::FPSInfo info,
                                                        Zv::Plot::MaximizeUpdateRateState state);
    void onMaximizeUpdateRateDialogFinished(int result);
    void onMaximizeUpdateRateToggledFromStatusbar();

    void onAxesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                       Zv::Plot::AxisIDSet removed);
    void onGroupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void onSourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                          Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                          Zv::Plot::SourceIDSet changed);
    void onAxisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                   Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);
    void onPlottablesChanged(Zv::Plot::Types::PlottableGroupID group,
                             Zv::Plot::PlottableIDSet added, Zv::Plot::PlottableIDSet removed,
                             Zv::Plot::PlottableIDSet refreshed);
    void onLegendVisibilityChanged(bool visible);
    void onBackgroundColorChanged(QColor color);
    void onAxisColorChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                            Zv::Plot::SourceType type, QColor color);
    void onAxisGridColorChanged(Zv::Plot::Types::AxisDirection direction,
                                Zv::Plot::Types::AxisID axis, Zv::Plot::SourceType type,
                                QColor color);
    void onAxisNameChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                           Zv::Plot::SourceType type, QString name, bool isDefault);
    void onAxisVisibilityChangedAlt(Zv::Plot::Types::AxisDirection direction,
                                    Zv::Plot::Types::AxisID axis, Zv::Plot::SourceType type,
                                    bool visible);
    void onAxisGridShowModeChanged(Zv::Plot::Types::AxisDirection direction,
                                   Zv::Plot::Types::AxisID axis, Zv::Plot::SourceType type,
                                   Zv::Plot::Types::AxisGridShowMode mode);
    void onMarkersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                          const Zv::Plot::MarkerSelection &changed);

    virtual void setInitialSplitterSizes();
    virtual void setInitialWindowConfiguration();
    virtual void onDataSetsSectionSizeChanged(int logicalIndex, int oldSize, int newSize);
    virtual void onTagsSectionSizeChanged(int logicalIndex, int oldSize, int newSize);

public:
    void resizeToDefault() override;

protected:
    // Framework hooks.
    QWidget *createContentWidget() override;
    QWidget *createStatusBar() override;
    void contentsMargins(int &left, int &top, int &right, int &bottom) const override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Geometry and window state are written to the project node on every event.
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A layout request may come with a larger least size (more axes plotted).
    bool event(QEvent *event) override;
    // After Tile or Cascade, a window smaller than its least size grows to it.
    void handleArranged() override;

    // Layout.
    QWidget *buildLayout();
    virtual void restoreViewState();
    virtual std::unique_ptr<DataSetsDisplay> createDataSetsDisplay();
    virtual std::unique_ptr<TagDisplay> createTagDisplay();
    virtual std::unique_ptr<DataSetDisplay> createDataSetDisplay();
    virtual std::unique_ptr<PlotDisplay> createPlotDisplay();
    virtual std::unique_ptr<DataViewStatus> createDataViewStatus(Plot *plot);
    virtual std::unique_ptr<AxisDisplay> createAxisDisplay(Plot *plot);
    virtual std::unique_ptr<PlottableGroupDisplay> createPlottableGroupDisplay(Plot *plot);
    virtual std::unique_ptr<MarkerDisplay> createMarkerDisplay(Plot *plot);
    virtual std::unique_ptr<StatisticsDisplay> createStatisticsDisplay(Plot *plot);
    virtual void applyPaneVisible(int pane, bool visible);

private:
    void onBaseActivatedChanged(bool activated);
    void focusCurrentView();
    void onInitialized();
    // The System's report of new datasets: their tag settings, and the first of them becomes
    // current when the view shows none.
    void onSystemDatasetsAdded(Types::DataSetIdxType first, Types::DataSetIdxType last);
    DataViewHost *host() const;
    ProjectModel *projectModel() const;
    void showPanelMenu(int menuId, const QPoint &point);
    void connectPanels();
    void buildSizeEntries();
    // Sets the splitter, stores the sections it then shows in their nodes (outside the
    // initialising phase, and only for a list that names every section) and records them as its
    // last sizes.
    void applySplitterSizes(SplitterId id, const QList<int> &sizes);
    void storeSplitterSizes(SplitterId id, const QList<int> &sizes);
    // Sets the splitter's sizes; what it shows then.
    QList<int> setSplitterSizes(SplitterId id, const QList<int> &sizes);
    // The stored size of an entry when it is above 0 (fitted as below), else its remembered
    // size, bounded by the sections' total.
    int shownSectionSize(const SplitterSizeEntry &entry) const;
    // A stored size of a section of Left, Right or MiddleBottom, whose sections trade with each
    // other: the stored sizes of the splitter's sections share its length by their weight, as
    // QSplitter::setSizes shares a list that does not fill it. Sizes stored for another window
    // (and the defaults, computed from the window's outer height) thus keep their proportions
    // instead of the section shown last taking its full size from the others. Root and Middle
    // give what is left over to the plot: a stored size there stays as it is.
    int fittedStoredSize(const SplitterSizeEntry &entry, int stored) const;
    // Writes a panel's visibility into its node.
    void storeViewVisibility(View view, bool visible);
    // The plot's part of Root (its middle column) and Middle (the view panel); other splitters
    // have none (-1, null).
    static int plotSectionOf(SplitterId id);
    PlotShare *plotShareOf(SplitterId id);
    bool isPlotShown(SplitterId id) const;
    // The least size of each section of a splitter, in its orientation.
    QList<int> sectionMinimums(SplitterId id) const;
    // A section of Root or Middle collapses or shows again: the plot keeps what it had.
    void keepPlotOnCollapse(SplitterId id, int section);
    void keepPlotOnShow(SplitterId id, int section);
    // Raises the plot's section of Root or Middle to floor, as far as the others can give.
    void raisePlotTo(SplitterId id, int floor);
    // A splitter's new length (its window resized, its sections settled after panels came or
    // went): the arranged sizes fitted to it, set without becoming the arrangement.
    void fitToWindow(SplitterId id);
    // Sets a splitter's sizes through its own setter.
    void applySizesOf(SplitterId id, const QList<int> &sizes);
    // Panels coming and going: before the first panel of a run is hidden, the data view notes
    // what each splitter shows and which panels are visible. A section shown again takes its
    // stored or remembered size (shownSectionSize); once every panel visible then is back (Show
    // All Windows), each splitter that shows the same sections at the same length shows what it
    // showed before, with its arrangement, and the note is forgotten.
    void noteBeforeHiding(View hiding);
    void restoreWhenAllBack();
    // The arranged sizes fitted to the splitter's length: the plot's splitters keep the side
    // sections as arranged while the plot keeps its part (PlotShare::fitToLength), the others
    // share the length by the arranged sizes' weight. Sections shown or hidden since count as
    // the splitter shows them.
    QList<int> fittedToWindow(SplitterId id) const;
    void forceLayoutPass();
    // A window in normal state is never smaller than its least size, whoever sized it (Tile,
    // Cascade, a project, a plot that needs more room for its axes): it grows, moving up and left
    // as far as it must and can to stay inside the area.
    void growToLeastSize();
    // The tag settings element of the data panel's current dataset; null without one.
    ProjectNode *currentTagSettings() const;
    // A change of an axis attribute node (140 to 145) below the data view's node.
    void onAxisNodeChanged(Types::ProjectNodeID id, ProjectNode &node, const QVariant &value);
    // Gives an axis the attributes its existing project element holds.
    void applyStoredAxisAttributes(Types::AxisDirection direction, Types::AxisID id,
                                   ProjectNode &element);
    // The project element of an axis in the list of its kind; null when there is none.
    ProjectNode *axisElement(Types::AxisDirection direction, Types::AxisID axis,
                             const SourceType &type) const;
    // Sets "axis-selected" of the axes' elements.
    void storeAxisSelected(const AxisSelection &axes, bool selected);

    Types::DataViewID m_id;
    bool m_initialising = true;
    bool m_reportedInitialized = false;
    DataViewContext m_context;
    std::shared_ptr<DistinctColorSet> m_colorSet;
    std::shared_ptr<DistinctScatterShapeSet> m_shapeSet;
    QShortcut *m_deleteShortcut = nullptr;

    // The panels, owned through the splitters while they live; deleted in a fixed order by
    // the destructor.
    DataSetsDisplay *m_datasets = nullptr;
    TagDisplay *m_tags = nullptr;
    DataSetDisplay *m_data = nullptr;
    PlotDisplay *m_view = nullptr;
    PlottableGroupDisplay *m_plots = nullptr;
    AxisDisplay *m_axes = nullptr;
    MarkerDisplay *m_markers = nullptr;
    StatisticsDisplay *m_statistics = nullptr;
    DataViewStatus *m_status = nullptr;
    std::array<DataViewSplitter *, 5> m_splitters{};
    std::array<QList<int>, 5> m_lastSizes;
    // The sizes each splitter was last given by the user, a project, a command or the initial
    // layout, as it showed them then. A resize of the window fits them to the new length but
    // leaves them as they are, so a window that grows again gives its panels back the sizes
    // they had before it shrank.
    std::array<QList<int>, 5> m_arrangedSizes;
    // The length each splitter had when its window began to shrink, until the window has grown
    // back to it, is maximized or the sizes were arranged anew; 0 otherwise. Until then the plot
    // keeps its share, also when the window grows a little on the way (to its least size after a
    // tile).
    std::array<int, 5> m_shrinkStartLengths{};
    // What each splitter showed before the first panel of a run was hidden, and the panels
    // visible then; empty while no run is on. A splitter arranged anew meanwhile forgets its
    // part.
    struct BeforeHiding
    {
        QList<int> shown;
        QList<int> arranged;
        int shrinkStart = 0;
    };
    std::array<BeforeHiding, 5> m_beforeHiding;
    std::set<View> m_visibleBeforeHiding;
    bool m_changingVisibility = false;
    bool m_fittingToWindow = false;
    // The least size when the layout last asked to be redone.
    QSize m_leastSizeSeen;
    std::array<QList<int>, 5> m_savedSizes;
    // The plot's share of Root and of Middle.
    std::array<PlotShare, 2> m_plotShares;
    bool m_sizesSaved = false;
    QList<View> m_visibilityOrder;
    std::map<View, bool> m_viewVisible;
    std::map<View, SplitterSizeEntry> m_viewEntries;
    std::map<int, SplitterSizeEntry> m_paneEntries;
    std::map<Types::ProjectNodeID, const SplitterSizeEntry *> m_entryOfNode;
    std::map<Types::ProjectNodeID, View> m_viewOfNode;
    std::map<Types::ProjectNodeID, int> m_paneOfNode;
    bool m_inDatasetsSection = false;
    bool m_inTagsSection = false;
    // Re-entry guards of the selection hub: a pushed selection's echo is ignored.
    bool m_inAxes = false;
    bool m_inAxesInGroups = false;
    bool m_inSources = false;
    bool m_inPlottables = false;
    bool m_inMarkers = false;
    bool m_inConnectedMarkers = false;
    bool m_inStatistics = false;

    struct Selections
    {
        SharedSelection<SourceSelection> source;
        SharedSelection<SourceAxisSelection> sourceAxis;
        SharedSelection<AxisInGroupSelection> axisInGroup;
        SharedSelection<AxisSelection> axis;
        SharedSelection<AxisTypeSelection> axisType;
        SharedSelection<GroupSelection> group;
        SharedSelection<PlottableSelection> plottable;
        SharedSelection<DatasetSelection> dataset;
        SharedSelection<MarkerSelection> marker;
        SharedSelection<ConnectedMarkerSelection> connectedMarker;
        SharedSelection<StatisticSelection> statistic;
    };
    Selections m_selections;
    QPointer<Plot> m_plot;

    std::optional<View> m_currentView;
    std::optional<View> m_pendingFocus;
    MaximizeUpdateRateMessageBox *m_rateBox = nullptr;
    bool m_maximizeRateMode = false;
    bool m_autoSelectAxes = true;
    mutable QPointer<ProjectNodeDataView> m_dataViewNode;
    mutable QPointer<ProjectNode> m_tagSettingsNode;
};

} // namespace Zv::Plot
