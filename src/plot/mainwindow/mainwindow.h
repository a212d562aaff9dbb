#pragma once

#include "base/app/widgets/mainwindow.h"
#include "plot/axes/range.h"
#include "plot/data/tagdatatypes.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewhost.h"
#include "plot/mainwindow/messageprompt.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/dataviewid.h"
#include "plot/types/id1.h"
#include "plot/types/plottableselection.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/uniquesourceid.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>

class QDragEnterEvent;
class QDropEvent;

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class DistinctColorSet;
class DistinctScatterShapeSet;
class GUIAppContext;
class ProjectModel;
class ProjectNode;
class ProjectWindow;
class SourceSelection;
class StatusBar;
class System;
struct CSVReaderSettings;

// What auto-plot asks to plot: per dataset index the tag indices, both ascending, each once.
using AutoPlotRequest = std::map<Types::DataSetIdxType, std::set<Types::TagIdxType>>;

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
    int applyCount() const { return m_applyCount; }
    // The project apply in progress (owned while it runs); the project open hands it over.
    void setRunningApplier(std::unique_ptr<ProjectNodeApplier> applier);
    ProjectNodeApplier *runningApplier() const { return m_runningApplier.data(); }

    // ---- shell ----
    QString applicationName() const override;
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
    // Running instances of this program and version, this one included.
    quint64 runningInstanceCount() const;
    // The boxes of the close questions go through this; by default they are shown modally.
    void setPromptHandler(PromptHandler handler);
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
    // Closes every sub-window, unloads the datasets and forgets the project file. Saving is not
    // available yet: a close that asks to save is refused and logged.
    void closeProject(bool save);
    // The one way the project file name changes.
    void setProjectFilename(const QString &path);

    // The commands the data-file road triggers (new data view, plot) are made by the actions
    // library, which builds on this one: the program's start-up installs their factory.
    using RoadActionFactory = std::function<Base::App::MenuItems(MainWindow &window)>;
    static void setDataFileRoadActionFactory(RoadActionFactory factory);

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
    void onProcessingFinished();
    void onErrorsDetected();
    void onDatasetsAdded(Zv::Plot::Types::DataSetIdxType first,
                         Zv::Plot::Types::DataSetIdxType last);
    void onPerformAutomaticActionsAfterLoad(bool noDataViewsOpen);
    void ensureErrorWindowVisibleIfAny();
    void onAutoPlotTriggered(Zv::Plot::Types::DataSetIdxType dataset);
    void plotTagsLater(const Zv::Plot::AutoPlotRequest &autoPlotTags);
    // False when a requested dataset or tag had to be skipped; the rest is still plotted.
    bool plotTagsNow(const Zv::Plot::AutoPlotRequest &autoPlotTags);
    void plotOnSuitable(const Zv::Plot::SourceSelection &selection);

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

private:
    int prompt(const MessagePrompt &prompt);
    void applyWindowState(int state);
    bool isApplierRunning() const { return !m_runningApplier.isNull(); }
    void writeTabPosition(QTabWidget::TabPosition position);
    // Registers the commands of RoadActionFactory; the action catalogue takes this over.
    void registerDataFileRoadActions();
    void queueDroppedOrGivenFiles(const QStringList &files);
    void showQueueFailures(const QStringList &files);
    void loadCommandLineDatasetFiles(const QStringList &files);
    void showInvalidFileCombination();

    std::unique_ptr<Base::Util::DelayedCallManager> m_calls;
    std::shared_ptr<DistinctColorSet> m_colorSet;
    std::shared_ptr<DistinctScatterShapeSet> m_scatterShapeSet;
    Base::App::VersionInfo m_version;
    std::map<Types::DataViewID, DataView *> m_dataViews;
    std::map<DataView *, std::vector<QMetaObject::Connection>> m_dataViewConnections;
    DataView *m_currentDataView = nullptr;
    System *m_system = nullptr;
    QPointer<ProjectWindow> m_projectWindow;
    bool m_projectWindowVisible = false;
    bool m_projectWindowRight = false;
    int m_applyCount = 0;
    QString m_projectFileName;
    QPointer<ProjectNodeApplier> m_runningApplier;
    StatusBar *m_statusBar = nullptr;
    PromptHandler m_promptHandler;
    std::function<quint64()> m_instanceCounter;
    std::function<bool()> m_loadAborter;
};

} // namespace Zv::Plot
