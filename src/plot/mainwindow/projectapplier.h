#pragma once

#include "base/util/instance.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplierbase.h"
#include "plot/types/dataviewid.h"
#include "plot/types/uniqueplottableid.h"

#include <QElapsedTimer>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Zv::Plot {

class DataView;
class LoadRefusalWatch;
class MainWindow;
class MemoryReleaseHold;
class Plot;
class RedrawHold;
class StatisticHold;
class UpdateRateWatchHold;

// Brings the running program into line with a node tree that has just been read (the last
// session at start-up, an opened project file, imported settings): one pending node at a time
// in apply order, it reloads datasets, reopens data views, restores axes, plot groups, assigned
// sources, axis ranges, plots, markers, notes and delta markers, the rows of the markers panel,
// locked axes, tool bars and key sequences, waiting for each step's completion signal.
// A session restore first asks whether to continue with the last session; a missing dataset
// file is offered for correction. A progress dialog runs alongside (minimal for the first
// 3000 ms when there is no dataset and no data view) and every failure is listed in one summary
// box at the end.
//
// Created by the main window for one apply, with the window as its Qt parent; the window
// releases it with deleteLater once applyFinished was emitted. GUI thread only.
class ProjectApplier : public ProjectNodeApplierBase, public Base::Util::InstanceOf<ProjectApplier>
{
    Q_OBJECT

public:
    // The delay before a minimal progress dialog becomes the full one.
    static constexpr int showLaterMs = 3000;

    explicit ProjectApplier(MainWindow &window);
    ~ProjectApplier() override;

    ProjectNode *rootNode() override;
    const ProjectNode *rootNode() const override;
    ProjectModel *model() override;
    const ProjectModel *model() const override;

    ApplyProjectProgressDialog *progressDialog() const { return m_dialog.data(); }
    // While the nodes are applied, the plots on screen are redrawn at most once per this
    // interval; each changed one once more at the end (covered ones right after the end).
    static constexpr int redrawIntervalMs = 1000;

    // The time spent letting events run after the nodes of a slice, and how many times.
    qint64 eventPassNs() const { return m_eventPassNs; }
    int eventPasses() const { return m_eventPasses; }
    // True when the project tree's datasets group or data views group has a child that the
    // apply's filter does not leave out.
    bool hasDatasetsOrDataViews() const;

    // The summary of the errors: text, informative text and details of the box.
    static void summaryTexts(const ApplyErrors &errors, QString &text, QString &informative,
                             QString &details);

signals:
    void applyProjectWindowVisibleCompleted();
    void applyActiveDataViewCompleted();
    void applyAssignSourceCompleted();
    void applyAxisRangeCompleted();
    void applyPlotCompleted();
    void applyMarkerCompleted();
    void applyNoteMarkerCompleted();
    void applyDeltaMarkerCompleted();
    void applyTagSettingsCompleted();
    void applyToolbarCompleted();
    void applyToolbarActionCompleted();
    void applyShortcutCompleted();
    void applyLockedAxisCompleted();

public slots:
    void abortApply() override;

protected:
    bool connectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                             FinishedSlot member) override;
    bool disconnectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                FinishedSlot member) override;
    bool applyNode(ProjectNode &node, int &kind, QStringList &reasons) override;
    bool initApply(const ProjectNodeApplyOptions &options) override;
    void prepareApply(const ProjectNodeApplyOptions &options,
                      std::set<ProjectNode *> &groupsToClear) override;
    void onApplyStarted(bool starting, const std::set<ProjectNode *> &groupsToClear) override;
    void onApplyFinished(bool ok) override;
    void afterNodeFinished(ProjectNode &node) override;
    // What applying a node costs, in units of about a quarter of a millisecond: a dataset by its
    // file's size, the other steps by kind.
    qint64 workOf(const ProjectNode &node) const override;
    // Leaves out the failures of elements that refer to a dataset whose file gave nothing: the
    // summary names the file and the cause once.
    void addError(int kind, ProjectNode *previous, ProjectNode *node,
                  const QStringList &reasons) override;
    bool continueAfterError(ProjectNode &node) override;
    // The end of the marker phase hands each data view its collected marker-view rows.
    bool onApplyOrderChanged(ProjectNode *previous, int previousOrder, ProjectNode &node,
                             int order, QStringList &reasons) override;

private:
    // The step kinds, by the node they act on.
    enum class Step {
        None,
        Dataset,
        ProjectWindowVisible,
        DataView,
        ActiveDataView,
        Axis,
        PlotGroup,
        AssignedSource,
        AxisRange,
        Plot,
        Marker,
        NoteMarker,
        DeltaMarker,
        TagSettings,
        LockedAxis,
        Toolbar,
        ToolbarAction,
        Shortcut
    };
    static Step stepOf(const ProjectNode &node);
    // The completion signal of a step's kind as sender and signal; false for Step::None.
    bool completionSignal(Step step, const QObject *&sender, QMetaMethod &signal) const;

    // Datasets: applyDataset, onLoadProgress, followStoredTags, noteRefusedLoad and
    // refersToRefusedDataset live in projectapplierdatasetsteps.cpp.
    bool applyDataset(ProjectNode &node, QStringList &reasons);
    bool applyProjectWindowVisible(ProjectNode &node);
    bool applyDataView(ProjectNode &node, QStringList &reasons);
    bool applyActiveDataView(ProjectNode &node);
    bool applyAxis(ProjectNode &node, QStringList &reasons);
    bool applyPlotGroup(ProjectNode &node, QStringList &reasons);
    bool applyAxisRange(ProjectNode &node, QStringList &reasons);
    bool applyLockedAxis(ProjectNode &node, QStringList &reasons);
    bool applyToolbar(ProjectNode &node, QStringList &reasons);
    bool applyShortcut(ProjectNode &node);
    // After a dataset's load: the workspace's references to its tags follow the tags' names,
    // and every tag found elsewhere or not at all is listed in the summary. The elements of a
    // tag not found are kept (followStoredTagNames) and remembered. A refused file's elements
    // stay as they are.
    void followStoredTags(const ProjectNode &datasetNode);
    // After a dataset's load: a file that gave nothing is listed in the summary with the cause,
    // and its dataset is remembered as refused.
    void noteRefusedLoad(const ProjectNode &datasetNode);
    // Whether the node or an element above it refers to a dataset whose file gave nothing, or
    // to a tag its file no longer has: such plots are left out, named once in the summary.
    bool refersToRefusedDataset(ProjectNode &node) const;
    // Plots and markers (projectapplierplotsteps.cpp).
    bool applyAssignedSource(ProjectNode &node, QStringList &reasons);
    bool applyPlot(ProjectNode &node, QStringList &reasons);
    bool applyMarker(ProjectNode &node, QStringList &reasons);
    bool applyNoteMarker(ProjectNode &node, QStringList &reasons);
    bool applyDeltaMarker(ProjectNode &node, QStringList &reasons);
    // The plot a plot element names in its data view; false when its key cannot be read.
    bool plottableOf(const ProjectNode &plotElement, UniquePlottableID &out) const;
    // Gives every data view its collected marker-view rows and forgets them; false (with a
    // reason) when a data view is gone or its marker model refused the order.
    bool applyMarkerViewRows(QStringList &reasons);

    // The nearest data view element above the node and the open data view it names.
    DataView *dataViewOf(const ProjectNode &node) const;
    Plot *plotOf(const ProjectNode &node) const;
    void closeProgressDialog();
    // A dataset's load moves the progress on within the dataset's share: its reading, then the
    // indexing that follows.
    void onLoadProgress(double readFraction, double indexFraction);
    // A project or session whose apply stopped early (Abort, or an error that ends it) keeps
    // only what the window shows: the nodes still waiting are dropped, and the window learns
    // what the project asked for.
    void dropUnappliedNodes();

    MainWindow &m_window;
    // The rows of the markers panel the plot elements asked for, per data view: kept until the
    // markers are there (the end of the marker phase, else the end of the apply). The first plot
    // that names a row keeps it.
    std::map<Types::DataViewID, std::map<int, UniquePlottableID>> m_markerViewRows;
    // The last marker element applied, named by an error of the marker-view rows.
    QPointer<ProjectNode> m_lastMarkerNode;
    QPointer<ApplyProjectProgressDialog> m_dialog;
    // Holds the plots' redraws from the start of the apply to its end; the clock times the
    // redraws in between.
    std::unique_ptr<RedrawHold> m_redrawHold;
    std::unique_ptr<UpdateRateWatchHold> m_rateWatchHold;
    QElapsedTimer m_redrawClock;
    // Holds the statistics' calculations from the start of the apply to its end: each cell is
    // calculated once, with the markers it ends up with.
    std::unique_ptr<StatisticHold> m_statisticHold;
    // Keeps the memory of the apply's loads from going back to the system until the apply ends.
    std::unique_ptr<MemoryReleaseHold> m_memoryHold;
    // Why the System refused a dataset's load; the datasets it refused, by index.
    std::unique_ptr<LoadRefusalWatch> m_refusals;
    std::set<unsigned> m_refusedDatasets;
    // The kept indices of the tags the datasets' files no longer have, as lost tags, by
    // dataset index.
    std::map<unsigned, std::map<unsigned, std::optional<unsigned>>> m_keptTags;
    qint64 m_eventPassNs = 0;
    int m_eventPasses = 0;
};

} // namespace Zv::Plot
