#pragma once

#include "base/app/widgets/mainwindow.h"
#include "plot/axes/pointf.h"
#include "plot/axes/range.h"
#include "plot/data/exportstatus.h"
#include "plot/data/tagdatatypes.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewhost.h"
#include "plot/mainwindow/autoplotslices.h"
#include "plot/mainwindow/messageprompt.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/dataviewid.h"
#include "plot/types/id1.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/plotids.h"
#include "plot/types/plottableselection.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/uniquesourceid.h"

#include <QPointer>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>

class QDragEnterEvent;
class QDropEvent;

namespace Zv::Base::App {
class Menu;
}

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class DistinctColorSet;
class DistinctScatterShapeSet;
class ExportProgressDialog;
class ExportRunner;
class GUIAppContext;
class ProjectModel;
class ProjectNode;
class ProjectWindow;
class ShortcutManager;
class ToolbarManager;
class UnitTestGraphicalUI;
class SourceSelection;
class StatusBar;
class System;
struct CSVExportSettings;
struct CSVReaderSettings;
struct ExportCommand;
struct Source;
struct UniquePlottableID;

// The GUI program's main window and the hub of its data views. It keeps its position, size and
// state in the settings, shows the load progress, the project and the data store's counters in
// its status bar, shows the project tree in a dock on either side, asks before a close that
// would lose an unsaved project or settings that other instances share, knows the open data
// views by identifier and the current one, gives each open data view an element in the
// project's data-view group and relays the data views' plot changes with their identifiers.
// GUI thread only.
class MainWindow : public Base::App::MainWindow, public DataViewHost
{
    Q_OBJECT

public:
    // Answers a message box: the button pressed. Tests and headless runs replace the boxes.
    using PromptHandler = std::function<int(const MessagePrompt &prompt)>;
    // Answers a project file dialog: the chosen path, empty when cancelled. save is set for the
    // save-as dialog, start is the path it would start at (may be empty).
    using ProjectFileChooser
            = std::function<QString(const QString &title, bool save, const QString &start)>;
    // Answers the open-project item choice: false when cancelled, else the two boxes' states.
    using ProjectItemChooser
            = std::function<bool(const QString &path, bool &workspace, bool &global)>;

    // Flags of a project apply request.
    static constexpr qint32 ApplyRestoreSession = 1;
    static constexpr qint32 ApplyOpenedProject = 2;
    static constexpr qint32 ApplyImportedSettings = 4;
    // The user's own settings of the settings file (key sequences, tool bars), restored before
    // the files named on the command line are opened.
    static constexpr qint32 ApplyUserSettings = 8;

    explicit MainWindow(GUIAppContext &context);
    ~MainWindow() override;

    System &system() const { return *m_system; }
    ProjectModel &projectModel() const;
    StatusBar *programStatusBar() const { return m_statusBar; }
    const std::shared_ptr<DistinctColorSet> &colorSet() const { return m_colorSet; }
    const std::shared_ptr<DistinctScatterShapeSet> &scatterShapeSet() const
    {
        return m_scatterShapeSet;
    }

    // ---- hub ----
    DataView *currentDataView() const { return m_currentDataView; }
    // The identifiers of the open data views, ordered.
    const std::map<Types::DataViewID, DataView *> &dataViewRegistry() const { return m_dataViews; }
    // The MDI sub-windows that are data views, in the order of the sub-window list.
    QList<DataView *> dataViews() const;
    QString projectFileName() const { return m_projectFileName; }
    // The project file's absolute folder; empty without a project file.
    QString projectDirectory() const;
    // The project file's folder and base name, else those of the last loaded dataset's file.
    bool defaultOutputLocation(QString &directory, QString &baseName) const;
    bool isProjectWindowVisible() const { return m_projectWindowVisible; }
    bool isProjectWindowOnTheRight() const { return m_projectWindowRight; }
    ProjectWindow *projectWindow() const;
    // The graphical self-test runner (a child of this window); null when the System has no
    // self tests.
    UnitTestGraphicalUI *unitTestUI() const { return m_unitTestUI; }
    int applyCount() const { return m_applyCount; }
    // The project apply in progress (owned while it runs); the project open hands it over.
    void setRunningApplier(std::unique_ptr<ProjectNodeApplier> applier);
    ProjectNodeApplier *runningApplier() const { return m_runningApplier.data(); }

    // ---- shell ----
    QString applicationName() const override;
    // The settings file of this run ("Curvalo.cfg" of the program folder or the per-user one).
    QString sharedSettingsFile() const override;
    QString fullApplicationName() const override;
    QIcon applicationIcon() const override;
    void readVersionInfo(Base::App::VersionInfo &info) const override;
    QString versionHistoryText() const override;
    QString floatingPointDescription() const override;
    QString manualFilePath() const override;
    QPixmap aboutLogo(int kind) const override;
    std::vector<std::unique_ptr<Base::App::LicenseItem>> thirdPartyLicenseItems() const override;

    // "<program folder>/Curvalo.cfg_modified" (the per-user configuration folder when the
    // program's folder is not writable).
    static QString settingsModifiedMarkerPath();
    // Creates or removes the marker; up to five attempts 100 ms apart.
    static void setSettingsModifiedMarker(bool create);
    // Running instances of this program and version that share this instance's settings file,
    // this one included.
    quint64 runningInstanceCount() const;
    // The boxes of the close questions go through this; by default they are shown modally.
    void setPromptHandler(PromptHandler handler);
    // Asks through the prompt handler (the commands' boxes too): the button pressed.
    int prompt(const MessagePrompt &prompt);
    // The box the default handler shows, answered by the user.
    static int showPrompt(QWidget *parent, const MessagePrompt &prompt);
    // Replaces the instance count (tests); an empty function counts the real instances.
    void setInstanceCounter(std::function<quint64()> counter);
    // Replaces the abort of a running load at destruction (tests); empty: the System's.
    void setLoadAborter(std::function<bool()> aborter);

    // ---- data files (mainwindowdatafileroad.cpp) ----
    // Classifies files as exactly one project file (isProject set) or data files; false for any
    // other combination. An empty list is valid.
    bool checkFileCombination(const QStringList &files, bool &isProject) const;
    // Loads data files with the load settings; false when not one file could be queued. batch
    // queues them all before production starts and, unless quiet, shows the load dialog.
    bool loadDatasetFiles(const QStringList &files, bool batch, bool quiet);
    bool queueDatasetFiles(const QStringList &files, const CSVReaderSettings &settings, bool batch,
                           bool quiet);
    // Plots the configured tags ("auto-plot-tag", "auto-plot-first-tags") of a dataset.
    virtual void autoPlot(Types::DataSetIdxType dataset);
    // ---- project files (mainwindowprojectfiles.cpp) ----
    // The open dialog for one existing project file; empty when cancelled.
    QString askProjectFileName(const QString &title);
    // The save-as dialog, starting at the current path's folder and base name (up to the first
    // dot) or at the default output location; empty when cancelled.
    QString askSaveProjectFileName(const QString &currentPath);
    // Saves the project (asking for a name when saveAs is set or it has none). False when the
    // dialog was cancelled or the file could not be written: the old file stays byte for byte,
    // the project stays modified and keeps its name.
    bool saveProject(bool saveAs);
    // Why no project can be opened now (the start-up still runs, a project is being applied or
    // the data store is busy); empty when one can.
    QString projectOpenRefusal() const;
    // Why the data store is busy (datasets being processed, an export, the self tests); empty
    // when it is not.
    QString systemBusyReason() const;
    // Checks the whole file, asks before closing the current project, then loads and applies it;
    // askWhichItems shows the open-project configuration dialog. False when refused before any
    // question (projectOpenRefusal(): a box names the file and the reason).
    bool openProject(const QString &path, bool askWhichItems);
    // Starts the project applier with flags (and a filter); false when nothing was pending.
    bool applyProject(qint32 flags,
                      std::function<bool(const ProjectNode &)> filter = nullptr);
    // Asks (when ask is set and there is something to lose) and closes the project; false when
    // the user cancelled or a save that the close needed did not happen.
    bool confirmCloseProject(const QString &title, bool ask, bool saveIfModified);
    // Closes every sub-window, unloads the datasets and forgets the project file, after saving
    // it when save is set. False, with nothing closed, when that save did not happen or a
    // project is being applied.
    bool closeProject(bool save);
    // The one way the project file name changes.
    void setProjectFilename(const QString &path);
    // The applier stopped a project or session early and dropped what it had not applied: the
    // project asked for these many data views and datasets, and the open data views may lack
    // some of their contents. The window says so until the project is saved or closed, and a
    // save over the file asks first.
    void noteProjectOpenedInPart(int dataViewsAsked, int datasetsAsked, bool viewsIncomplete);
    // What of a project opened in part is open ("42 of its 80 data views ..."), as the window
    // said it; empty when the project was opened whole.
    QString projectPartNote() const;
    // Removes the user's tool bars and key sequences (with removeNodes also their elements).
    void resetGlobalSettings(bool removeNodes);
    // The managers of the user's tool bars and key sequences (made on first use).
    ToolbarManager *toolbarManager();
    ShortcutManager *shortcutManager();
    // The data file dialog for one existing file (the applier's missing-dataset choice); empty
    // when cancelled. Goes through the project file chooser when one is set.
    QString askDatasetFileName(const QString &title);
    // The settings file dialog of Import Settings (import) or Export Settings; empty when
    // cancelled. Goes through the project file chooser when one is set.
    QString askSettingsFileName(bool import);
    void setProjectFileChooser(ProjectFileChooser chooser);
    void setProjectItemChooser(ProjectItemChooser chooser);

    // ---- data views by identifier (mainwindowdataviewops.cpp) ----
    // What the project applier does to one open data view; each finds the view in the registry.
    // Adds the source to the axis through the plot's assignment (the path of the assign
    // command); the answer is the plot's status (Plot::SourceStatus), reasons say why it failed.
    qint32 assignSourceToAxis(Types::DataViewID view, const Source &source,
                              Types::AxisDirection direction, Types::AxisID axis,
                              QStringList &reasons);
    // Creates the marker numbered `number` on the plot at the position (the path of the create
    // marker commands); false when the view, the plot or the marker could not be had.
    bool createMarkerOnPlottable(Types::DataViewID view, const UniquePlottableID &plottable,
                                 Types::MarkerGroupType type, const Types::PointF &position,
                                 Types::MarkerID number, Types::MarkerPositionType positionType);
    // Selects or deselects a note or delta marker; false when it does not exist.
    bool setConnectedMarkerSelected(Types::DataViewID view, Types::ConnectedMarkerID marker,
                                    bool selected);

    // ---- exports (mainwindowexport.cpp) ----
    // What a command learns at the end of the export it started: the run's last status and
    // result.
    using ExportDone = std::function<void(const ExportStatus &status, ExportResult result)>;
    // Starts the export on its own thread and returns at once: the progress dialog follows the
    // run, the closing box sums it up, then done is called (with ExportResult::Failed when the
    // run ended without a result). False when it could not start (no exporter, busy).
    bool startExport(const QList<ExportCommand> &commands, const CSVExportSettings &settings,
                     ExportDone done);
    bool isExportRunning() const;
    // The export progress dialog; null while no export runs.
    ExportProgressDialog *exportProgressDialog() const;

signals:
    void currentDataViewChanged(Zv::Plot::DataView *view);
    void projectWindowVisibleChanged(bool visible);
    void dataViewOpened(Zv::Plot::Types::DataViewID id);
    void dataViewActivatedChanged(Zv::Plot::DataView &view, bool activated);
    void projectModifiedChanged(bool modified);
    void projectFilenameChanged(QString fileName);
    void axesChanged(Zv::Plot::Types::DataViewID view, Zv::Plot::Types::AxisDirection direction,
                     Zv::Plot::AxisIDSet added, Zv::Plot::AxisIDSet removed);
    void groupsChanged(Zv::Plot::Types::DataViewID view, Zv::Plot::GroupIDSet added,
                       Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::DataViewID view, Zv::Plot::Types::AxisDirection direction,
                        Zv::Plot::Types::AxisID axis, Zv::Plot::SourceIDSet added,
                        Zv::Plot::SourceIDSet removed, Zv::Plot::SourceIDSet changed);
    void axisVisibleRangeChanged(Zv::Plot::Types::DataViewID view,
                                 Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);
    // What projectOpenRefusal() answers may have changed.
    void projectOpenRefusalChanged();

public slots:
    bool setProjectWindowVisible(bool visible, bool deleteIfInvisible);
    void setProjectWindowLocation(bool right);
    void setProjectWindowWidth(int width);
    void onDataViewInitialized(Zv::Plot::DataView &view) override;
    void onDataViewDestructed(Zv::Plot::DataView &view) override;
    bool setDataViewActive(Zv::Plot::Types::DataViewID id, bool active);
    void onPlotDropEventUnhandled(QDropEvent *event);
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void onCustomContextMenuRequested(const QPoint &point);
    void onProjectWindowClosed();
    void onProjectWindowLocationChanged(Qt::DockWidgetArea area);
    void onDataViewActivatedChanged(Zv::Plot::DataView &view, bool activated);
    void onProjectApplyStarted();
    void onProjectApplyFinished();
    void onProjectModifiedChanged(bool modified);
    void onAxesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                       Zv::Plot::AxisIDSet removed);
    void onGroupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void onSourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                          Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                          Zv::Plot::SourceIDSet changed);
    void onAxisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                   Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);
    void onWindowShown();

    // Data files and the System's reports.
    void onProcessingStarted();
    void onProcessingFinished();
    void onErrorsDetected();
    void onDatasetsAdded(Zv::Plot::Types::DataSetIdxType first,
                         Zv::Plot::Types::DataSetIdxType last);
    void onPerformAutomaticActionsAfterLoad(bool noDataViewsOpen);
    void ensureErrorWindowVisibleIfAny();
    void onAutoPlotTriggered(Zv::Plot::Types::DataSetIdxType dataset);
    void plotTagsLater(const Zv::Plot::AutoPlotRequest &autoPlotTags);
    // False when a requested dataset or tag had to be skipped; the rest is still plotted, the
    // first tags at once and the others in slices on later turns (AutoPlotSlices).
    bool plotTagsNow(const Zv::Plot::AutoPlotRequest &autoPlotTags);
    // A slice of an auto-plot request on the data view its first slice went to; false (nothing
    // plotted) when that view is no longer the current one.
    bool plotSliceOn(const QPointer<Zv::Plot::DataView> &target,
                     const Zv::Plot::AutoPlotRequest &slice);
    // Plots the selection on suitable axes of the current data view, showing what failed.
    void plotOnSuitable(const Zv::Plot::SourceSelection &selection);
    // The same without showing: false when the plot did not do everything asked for, what
    // failed added to failures.
    bool plotOnSuitable(const Zv::Plot::SourceSelection &selection, std::list<QString> &failures);

    // The exporter's reports (mainwindowexport.cpp): the progress dialog and the closing box.
    void onExportStarted(int steps);
    void onExportStatusChanged(const Zv::Plot::ExportStatus &status);
    void onExportFinished(const Zv::Plot::ExportStatus &status, Zv::Plot::ExportResult result);

protected slots:
    void onMdiSubWindowRemoved(Zv::Base::App::MdiSubWindow &window) override;
    void onActiveMdiSubwindowChanged(Zv::Base::App::MdiSubWindow *window) override;
    void onTabbedModeChanged(bool tabbed) override;
    void onTabPositionChanged(QTabWidget::TabPosition position) override;

protected:
    bool confirmClose() override;
    void restoreWindowState() override;
    void postInitialize() override;
    void connectSignals() override;
    void openCommandLineFiles(Base::App::CommandLineArguments &arguments) override;
    QStatusBar *createStatusBar() override;
    void initializeWindow() override;

    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    void setCurrentDataView(DataView *view);
    // Menus 7 to 14 are enabled exactly while a data view is current.
    void updateDataViewMenus();

    // ---- menus and the command catalogue (mainwindowmenus.cpp; the catalogue's factories are
    // compiled with the commands, plot/actions/mainwindowactions.cpp) ----
    // Every factory returns a new item that the caller registers; none registers or places it.

    Base::App::MenuItems menuBarMenus() override;
    Base::App::MenuItems fileMenuItems() override;
    Base::App::MenuItems helpMenuItems() override;
    // Menu 4, never shown: makes and registers the items several menus share.
    virtual std::unique_ptr<Base::App::Menu> createSharedMenu();
    // Menu 44 of the graphical self-test runner, when "enable-test-gui" is set; none without
    // a runner.
    virtual Base::App::MenuItemPtr createSelfTestMenu();
    // Makes the graphical self-test runner once (compiled with the commands, in plot/actions).
    void createUnitTestUI();
    // The program's menus, by menu identifier (7 to 14 the panel menus, 15 Settings).
    virtual Base::App::MenuItemPtr createMenuDatasets(); // 7
    virtual Base::App::MenuItemPtr createMenuTags(); // 8
    virtual Base::App::MenuItemPtr createMenuData(); // 9
    virtual Base::App::MenuItemPtr createMenuView(); // 10
    virtual Base::App::MenuItemPtr createMenuPlots(); // 11
    virtual Base::App::MenuItemPtr createMenuAxesPanel(); // 12
    virtual Base::App::MenuItemPtr createMenuMarkersPanel(); // 13
    virtual Base::App::MenuItemPtr createMenuStatistics(); // 14
    virtual Base::App::MenuItemPtr createMenuSettings(); // 15
    virtual Base::App::MenuItemPtr createMenuShowWindow(); // 5
    virtual Base::App::MenuItemPtr createMenuFocus(); // 6
    virtual Base::App::MenuItemPtr createMenuPan(); // 16
    virtual Base::App::MenuItemPtr createMenuZoom(); // 18
    virtual Base::App::MenuItemPtr createMenuAdd(); // 19
    virtual Base::App::MenuItemPtr createMenuRemove(); // 20
    virtual Base::App::MenuItemPtr createMenuAssign(); // 21
    virtual Base::App::MenuItemPtr createMenuUnassign(); // 22
    virtual Base::App::MenuItemPtr createMenuPlot(); // 23
    virtual Base::App::MenuItemPtr createMenuEmptyPlot(); // 24
    virtual Base::App::MenuItemPtr createMenuPlotOnSelectedAxes(); // 25
    virtual Base::App::MenuItemPtr createMenuPlotOnSingleNewAxis(); // 26
    virtual Base::App::MenuItemPtr createMenuPlotOnMultipleNewAxes(); // 27
    virtual Base::App::MenuItemPtr createMenuScatterPlot(); // 28
    virtual Base::App::MenuItemPtr createMenuManualPlot(); // 29
    virtual Base::App::MenuItemPtr createMenuShowHideAxes(); // 30
    virtual Base::App::MenuItemPtr createMenuSelectAxes(); // 31
    virtual Base::App::MenuItemPtr createMenuGridShowMode(); // 32
    virtual Base::App::MenuItemPtr createMenuAxes(); // 33
    virtual Base::App::MenuItemPtr createMenuMarkers(); // 34
    virtual Base::App::MenuItemPtr createMenuMarkerItems(); // 35
    virtual Base::App::MenuItemPtr createMenuRangeZoom(); // 37
    virtual Base::App::MenuItemPtr createMenuShowDataPoints(); // 39
    virtual Base::App::MenuItemPtr createMenuExportDatasets(); // 40
    virtual Base::App::MenuItemPtr createMenuExportBetweenMarkers(); // 41
    virtual Base::App::MenuItemPtr createMenuColor(); // 42
    virtual Base::App::MenuItemPtr createMenuPlotHighlight(); // 47
    virtual Base::App::MenuItemPtr createMenuPlotVisibility(); // 48
    // The recent-file menus, filled from the settings' lists with their stored maximum counts.
    virtual Base::App::MenuItemPtr createRecentDatasetsMenu(); // 45
    virtual Base::App::MenuItemPtr createRecentProjectsMenu(); // 46

    // Commands with kind values; the identifier is the argument where several share a class.
    virtual Base::App::MenuItemPtr createSeparator(int id);
    virtual Base::App::MenuItemPtr createActionOpenFile(int variant); // 5162 + variant
    virtual Base::App::MenuItemPtr createActionOpenProject(int variant); // 5166 + variant
    virtual Base::App::MenuItemPtr createActionExport(int id, int kind);
    virtual Base::App::MenuItemPtr createActionCreateMarker(int id, int position, int line);
    virtual Base::App::MenuItemPtr createActionAddDeltaMarker(int id, int kind);
    // 5262 equalizing the range, 5263 keeping it.
    virtual Base::App::MenuItemPtr createActionAlignMarkers(bool equalize);
    // value 0, 1, 2 (never, always, automatically) gives 5330, 5329, 5328.
    virtual Base::App::MenuItemPtr createActionShowDataPoints(int value);
    virtual Base::App::MenuItems createPanActions(); // 5221 to 5224
    virtual Base::App::MenuItems createZoomActions(); // 5225 to 5228
    virtual Base::App::MenuItems createMouseMarkerModeActions(); // 5235 to 5237
    // One factory per command of a fixed identifier.
    virtual Base::App::MenuItemPtr createActionSaveProject(); // 5164
    virtual Base::App::MenuItemPtr createActionSaveProjectAs(); // 5165
    virtual Base::App::MenuItemPtr createActionCloseProject(); // 5168
    virtual Base::App::MenuItemPtr createActionNewProject(); // 5169
    virtual Base::App::MenuItemPtr createActionToggleViewProject(); // 5170
    virtual Base::App::MenuItemPtr createActionNormalizeFileHeader(); // 5171
    virtual Base::App::MenuItemPtr createActionCreateReport(); // 5172
    virtual Base::App::MenuItemPtr createActionImportSettings(); // 5173
    virtual Base::App::MenuItemPtr createActionExportSettings(); // 5174
    virtual Base::App::MenuItemPtr createActionSettings(); // 5175
    virtual Base::App::MenuItemPtr createActionConfigureActions(); // 5176
    virtual Base::App::MenuItemPtr createActionNewDataView(); // 5200
    virtual Base::App::MenuItemPtr createActionNewTagErrorView(); // 5201
    virtual Base::App::MenuItemPtr createActionShowDatasetsWindow(); // 5202
    virtual Base::App::MenuItemPtr createActionShowTagsWindow(); // 5203
    virtual Base::App::MenuItemPtr createActionShowDataWindow(); // 5204
    virtual Base::App::MenuItemPtr createActionShowViewWindow(); // 5205
    virtual Base::App::MenuItemPtr createActionShowPlotsWindow(); // 5206
    virtual Base::App::MenuItemPtr createActionShowAxesWindow(); // 5207
    virtual Base::App::MenuItemPtr createActionShowMarkersWindow(); // 5208
    virtual Base::App::MenuItemPtr createActionShowStatisticsWindow(); // 5209
    virtual Base::App::MenuItemPtr createActionHideOtherWindows(); // 5210
    virtual Base::App::MenuItemPtr createActionShowAllWindows(); // 5211
    virtual Base::App::MenuItemPtr createActionFocusNextWindow(); // 5212
    virtual Base::App::MenuItemPtr createActionFocusDatasets(); // 5213
    virtual Base::App::MenuItemPtr createActionFocusTags(); // 5214
    virtual Base::App::MenuItemPtr createActionFocusData(); // 5215
    virtual Base::App::MenuItemPtr createActionFocusView(); // 5216
    virtual Base::App::MenuItemPtr createActionFocusPlots(); // 5217
    virtual Base::App::MenuItemPtr createActionFocusAxes(); // 5218
    virtual Base::App::MenuItemPtr createActionFocusMarkers(); // 5219
    virtual Base::App::MenuItemPtr createActionFocusStatistics(); // 5220
    virtual Base::App::MenuItemPtr createActionSelectAllAxes(); // 5229
    virtual Base::App::MenuItemPtr createActionSelectHorizontalAxes(); // 5230
    virtual Base::App::MenuItemPtr createActionSelectVerticalAxes(); // 5231
    virtual Base::App::MenuItemPtr createActionDeselectAllAxes(); // 5232
    virtual Base::App::MenuItemPtr createActionDeselectHorizontalAxes(); // 5233
    virtual Base::App::MenuItemPtr createActionDeselectVerticalAxes(); // 5234
    virtual Base::App::MenuItemPtr createActionShowHideLegend(); // 5238
    virtual Base::App::MenuItemPtr createActionResetRange(); // 5239
    virtual Base::App::MenuItemPtr createActionResetRangeToBestFit(); // 5240
    virtual Base::App::MenuItemPtr createActionSetRange(); // 5241
    virtual Base::App::MenuItemPtr createActionMovePlot(); // 5242
    virtual Base::App::MenuItemPtr createActionDuplicatePlot(); // 5243
    virtual Base::App::MenuItemPtr createActionFilterTags(); // 5244
    virtual Base::App::MenuItemPtr createActionHideAxes(); // 5246
    virtual Base::App::MenuItemPtr createActionShowAxes(); // 5247
    virtual Base::App::MenuItemPtr createActionHideOtherAxes(); // 5248
    virtual Base::App::MenuItemPtr createActionShowAllAxes(); // 5249
    virtual Base::App::MenuItemPtr createActionShowOtherAxes(); // 5250
    virtual Base::App::MenuItemPtr createActionHideAllAxes(); // 5251
    virtual Base::App::MenuItemPtr createActionAssignSource(); // 5252
    virtual Base::App::MenuItemPtr createActionUnassignSource(); // 5253
    virtual Base::App::MenuItemPtr createActionMoveSourceToAxes(); // 5254
    virtual Base::App::MenuItemPtr createActionDuplicateSourceToAxes(); // 5255
    virtual Base::App::MenuItemPtr createActionAddAxis(); // 5256
    virtual Base::App::MenuItemPtr createActionRemoveAxis(); // 5257
    virtual Base::App::MenuItemPtr createActionAddGroup(); // 5258
    virtual Base::App::MenuItemPtr createActionRemoveGroup(); // 5259
    virtual Base::App::MenuItemPtr createActionAssignAxis(); // 5260
    virtual Base::App::MenuItemPtr createActionUnassignAxis(); // 5261
    virtual Base::App::MenuItemPtr createActionMoveMarkersToMarker(); // 5264
    virtual Base::App::MenuItemPtr createActionSetPlotColor(); // 5265
    virtual Base::App::MenuItemPtr createActionResetPlotColor(); // 5266
    virtual Base::App::MenuItemPtr createActionSetAxisColor(); // 5267
    virtual Base::App::MenuItemPtr createActionResetAxisColor(); // 5268
    virtual Base::App::MenuItemPtr createActionSetGridColor(); // 5269
    virtual Base::App::MenuItemPtr createActionResetGridColor(); // 5270
    virtual Base::App::MenuItemPtr createActionSetBackgroundColor(); // 5271
    virtual Base::App::MenuItemPtr createActionResetBackgroundColor(); // 5272
    virtual Base::App::MenuItemPtr createActionResetAllColors(); // 5273
    virtual Base::App::MenuItemPtr createActionGridShowWhenSelected(); // 5274
    virtual Base::App::MenuItemPtr createActionGridShowAlways(); // 5275
    virtual Base::App::MenuItemPtr createActionGridShowNever(); // 5276
    virtual Base::App::MenuItemPtr createActionUnloadDataset(); // 5277
    virtual Base::App::MenuItemPtr createActionAbortLoad(); // 5278
    virtual Base::App::MenuItemPtr createActionClearTagErrors(); // 5279
    virtual Base::App::MenuItemPtr createActionSetAxisName(); // 5280
    virtual Base::App::MenuItemPtr createActionDeleteMarker(); // 5289
    virtual Base::App::MenuItemPtr createActionDeleteOtherMarkers(); // 5290
    virtual Base::App::MenuItemPtr createActionDeleteMarkerItems(); // 5291
    virtual Base::App::MenuItemPtr createActionDeleteOtherMarkerItems(); // 5292
    virtual Base::App::MenuItemPtr createActionZoomToMarkers(); // 5293
    virtual Base::App::MenuItemPtr createActionCenterOnMarker(); // 5294
    virtual Base::App::MenuItemPtr createActionAddStatistic(); // 5295
    virtual Base::App::MenuItemPtr createActionRemoveStatistic(); // 5296
    virtual Base::App::MenuItemPtr createActionPlotOnMatchingAxes(); // 5312
    virtual Base::App::MenuItemPtr createActionPlotOnSelectedYAxes(); // 5314
    virtual Base::App::MenuItemPtr createActionPlotOnSelectedXAxes(); // 5315
    virtual Base::App::MenuItemPtr createActionPlotOnSelectedXYAxes(); // 5316
    virtual Base::App::MenuItemPtr createActionPlotOnMultipleNewYAxes(); // 5318
    virtual Base::App::MenuItemPtr createActionPlotOnMultipleNewXAxes(); // 5319
    virtual Base::App::MenuItemPtr createActionPlotOnMultipleNewXYAxes(); // 5320
    virtual Base::App::MenuItemPtr createActionPlotOnSingleNewYAxis(); // 5321
    virtual Base::App::MenuItemPtr createActionPlotOnSingleNewXAxis(); // 5322
    virtual Base::App::MenuItemPtr createActionPlotOnSingleNewXYAxis(); // 5323
    virtual Base::App::MenuItemPtr createActionScatterPlotOnMatchingAxes(); // 5313
    virtual Base::App::MenuItemPtr createActionScatterPlotOnSelectedAxes(); // 5317
    virtual Base::App::MenuItemPtr createActionEmptyScatterPlot(); // 5300
    virtual Base::App::MenuItemPtr createActionEmptyPlotOnNewY(); // 5297
    virtual Base::App::MenuItemPtr createActionEmptyPlotOnNewX(); // 5298
    virtual Base::App::MenuItemPtr createActionEmptyPlotOnNewXY(); // 5299
    virtual Base::App::MenuItemPtr createActionRemovePlot(); // 5301
    virtual Base::App::MenuItemPtr createActionHidePlot(); // 5302
    virtual Base::App::MenuItemPtr createActionShowPlot(); // 5303
    virtual Base::App::MenuItemPtr createActionTogglePlotVisibility(); // 5304
    virtual Base::App::MenuItemPtr createActionUnhighlightPlot(); // 5305
    virtual Base::App::MenuItemPtr createActionTogglePlotHighlight(); // 5306
    virtual Base::App::MenuItemPtr createActionHighlightPlotFill(); // 5307
    virtual Base::App::MenuItemPtr createActionHighlightPlotLine(); // 5308
    virtual Base::App::MenuItemPtr createActionHighlightPlotSamples(); // 5309
    virtual Base::App::MenuItemPtr createActionSetHighlightPlotFillAlpha(); // 5310
    virtual Base::App::MenuItemPtr createActionSetHighlightPlotLineWidth(); // 5311
    virtual Base::App::MenuItemPtr createActionAddNote(); // 5342
    virtual Base::App::MenuItemPtr createActionEditNote(); // 5343
    virtual Base::App::MenuItemPtr createActionContextSensitiveDelete(); // 5344
    virtual Base::App::MenuItemPtr createActionToggleMaximizeUpdateRateMode(); // 5345
    virtual Base::App::MenuItemPtr createActionProjectInfo(); // 5346
    virtual Base::App::MenuItemPtr createActionSetMarkerPos(); // 5347
    virtual Base::App::MenuItemPtr createActionLockAxes(); // 5348
    virtual Base::App::MenuItemPtr createActionUnlockAxes(); // 5349
    virtual Base::App::MenuItemPtr createActionCopyDatasets(); // 5350
    virtual Base::App::MenuItemPtr createActionCopyTags(); // 5351
    virtual Base::App::MenuItemPtr createActionCopyMarkers(); // 5352
    virtual Base::App::MenuItemPtr createActionCopyStatistics(); // 5353
    virtual Base::App::MenuItemPtr createActionCopyData(); // 5354

private:
    void applyWindowState(int state);
    bool isApplierRunning() const { return !m_runningApplier.isNull(); }
    void writeTabPosition(QTabWidget::TabPosition position);
    void queueDroppedOrGivenFiles(const QStringList &files);
    void showQueueFailures(const QStringList &files);
    // Which datasets of the finished processing an abort cut short, for the status bar; empty
    // when none was.
    QString cutDataSetsText() const;
    // Shows what of a project opened in part is open, with the datasets an abort cut short.
    void showProjectPart(const QString &cut);
    // Asks before a save writes over the file of a project opened in part; true to go on.
    bool confirmSaveOverPart(const QString &path);
    void forgetProjectPart();
    // After a save: a dataset whose load was aborted is stored as its whole file, which the
    // project then opens in full; the status bar says so.
    void noteSavedCutDatasets();
    void loadCommandLineDatasetFiles(const QStringList &files);
    void restoreLastSession();
    // Starts the apply of the settings file's pending global settings; false when none wait.
    bool restoreUserSettings();
    void scheduleCommandLineFiles(const QStringList &files, bool isProject);
    void openCommandLineProject(const QString &path);
    void showInvalidFileCombination();
    // The close question for the project as it is now (empty when there is nothing to lose),
    // and whether it offers to save.
    QString closeProjectPromptText(bool &modified) const;
    void connectExportSignals();
    void onExportRunEnded();
    void stopExportAtClose();
    // Tells, once per session, that a save of the settings could not write the lists of recent
    // files (they have a file of their own).
    void showRecentFilesSaveError();

    std::unique_ptr<Base::Util::DelayedCallManager> m_calls;
    // The owner of the items several menus share, made while the window connects its signals.
    std::unique_ptr<Base::App::Menu> m_sharedMenu;
    UnitTestGraphicalUI *m_unitTestUI = nullptr; // a child of this window
    std::shared_ptr<DistinctColorSet> m_colorSet;
    std::shared_ptr<DistinctScatterShapeSet> m_scatterShapeSet;
    Base::App::VersionInfo m_version;
    std::map<Types::DataViewID, DataView *> m_dataViews;
    std::map<DataView *, std::vector<QMetaObject::Connection>> m_dataViewConnections;
    DataView *m_currentDataView = nullptr;
    // The auto-plot request being plotted in slices (a child of the window), and whether some
    // slice failed and why: shown once, when the last slice is done.
    AutoPlotSlices *m_autoPlotSlices = nullptr;
    bool m_autoPlotFailed = false;
    std::list<QString> m_autoPlotFailures;
    System *m_system = nullptr;
    QPointer<ProjectWindow> m_projectWindow;
    bool m_projectWindowVisible = false;
    bool m_projectWindowRight = false;
    int m_applyCount = 0;
    // The datasets there were when the running processing started: those after are its own.
    int m_dataSetsBeforeProcessing = 0;
    QString m_projectFileName;
    // A project (or session) opened in part: its file, what it asked for, and what the window
    // said is open (empty until it has: it waits for the end of a load the abort cut).
    struct ProjectPart
    {
        bool active = false;
        QString file;
        int dataViewsAsked = 0;
        int datasetsAsked = 0;
        bool viewsIncomplete = false;
        QString note;
    };
    ProjectPart m_projectPart;
    QPointer<ProjectNodeApplier> m_runningApplier;
    StatusBar *m_statusBar = nullptr;
    PromptHandler m_promptHandler;
    std::function<quint64()> m_instanceCounter;
    std::function<bool()> m_loadAborter;
    ProjectFileChooser m_projectFileChooser;
    ProjectItemChooser m_projectItemChooser;
    std::unique_ptr<ToolbarManager> m_toolbarManager;
    std::unique_ptr<ShortcutManager> m_shortcutManager;
    ExportRunner *m_exportRunner = nullptr; // a child of this window
    QPointer<ExportProgressDialog> m_exportProgressDialog;
    ExportDone m_exportDone;
    // What the closing box of the running export adds about datasets whose loads were aborted.
    QStringList m_exportNotes;
    bool m_recentFilesSaveErrorShown = false;
};

} // namespace Zv::Plot
