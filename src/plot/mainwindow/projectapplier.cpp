/*
 * Carries a project tree over into the main window, one element at a time. stepOf turns a node
 * into a step, and that step decides the work estimate, the method applyNode calls and the signal
 * that reports the end. The tree's order matters, since axes need an open data view, and groups,
 * ranges and locks need their axes. onApplyStarted takes holds on redraws, statistics and memory
 * release and changes how errors are cleared; onApplyFinished undoes this, then reports the
 * errors. After an abort, elements still waiting are cancelled instead of being left for a later
 * apply.
 */
#include "plot/mainwindow/projectapplier.h"

#include "base/app/widgets/actionopenmdisubwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/util/log.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/axes/axis.h"
#include "plot/axes/range.h"
#include "plot/data/loadrefusalwatch.h"
#include "plot/data/localwallclock.h"
#include "plot/data/storedtagnames.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/plot/plot.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/schema/projectlimits.h"
#include "plot/schema/projectnodeassignedsource.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedeltamarker.h"
#include "plot/schema/projectnodelockedaxis.h"
#include "plot/schema/projectnodemarker.h"
#include "plot/schema/projectnodenotemarker.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplotgroup.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetoolbar.h"
#include "plot/schema/projectnodetoolbaraction.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/statistics/statistichold.h"
#include "plot/types/nodeids.h"
#include "plot/types/plotparts.h"
#include "plot/types/projectnodeapplystate.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaMethod>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;
using Types::ProjectNodeApplyState;

namespace {

// The id under which the window's findAction must give an ActionOpenMdiSubWindow; with another
// kind of action behind it, applyDataView fails for every data view.
constexpr int applierNewDataViewActionId = 5200;

// What the steps cost, in units of about a quarter of a millisecond, so that the progress
// moves with the work rather than with the count of nodes. Measured with bench_projectfiles on a
// project of 80 data views with 5 plots and 4 markers each, where opening a data view took
// 600 times as long as restoring a plot's settings: the views took half of the apply and were
// 2 % of its nodes.
constexpr qint64 applierDataViewWork = 600;
// At a quarter of a millisecond per unit this is about 5.5 ms, so one data view weighs as much as
// about 27 axes (600 / 22).
constexpr qint64 applierAxisWork = 22;
// Assigning a source to an axis makes its plots.
constexpr qint64 applierAssignedSourceWork = 19;
// Markers, notes and delta markers.
constexpr qint64 applierMarkerWork = 13;
constexpr qint64 applierPlotGroupWork = 6;
constexpr qint64 applierTagSettingsWork = 4;
constexpr qint64 applierAxisRangeWork = 3;
// A plot's settings and the other steps.
constexpr qint64 applierStepWork = 1;
// A dataset's load, indexing included, takes a unit per this many bytes of its file (about
// 56 MB/s).
constexpr qint64 applierLoadBytesPerWork = 14000;

void markApplied(ProjectNode &node)
{
    node.setApplyState(ProjectNodeApplyState::Applied);
}

// Whether a stored range of the axis is wall-clock time: a time axis of local-time sources
// only (where instants are shown too, the range stays the instants it names).
bool showsLocalTimes(const Axis &axis)
{
    const auto &sources = axis.sources();
    // The test for empty sources is needed because all_of is true for an empty range: a time axis
    // without sources would otherwise count as showing local times.
    return axis.isTimeAxis() && !sources.empty()
            && std::all_of(sources.begin(), sources.end(),
                           [](const auto &entry) { return isLocalTimeSource(entry.first); });
}

// True when an element below node still waits to be applied.
bool holdsPendingElement(const ProjectNode &node)
{
    // Goes down through all levels and stops at the first waiting element. The state of the node
    // passed in is not looked at, so a caller has to test that itself.
    for (int row = 0; row < node.childCount(); ++row) {
        const ProjectNode *child = node.childAt(row);
        if (child->applyState() == ProjectNodeApplyState::NotYetAppliedDynamic
            || holdsPendingElement(*child))
            return true;
    }
    return false;
}

// Finds a signal by its text at run time. The compiler does not check the text, so a renamed
// signal or a changed argument type shows up only as an invalid method, which completionSignal
// turns into false.
QMetaMethod applierSignal(const QObject &sender, const char *signature)
{
    const QMetaObject *meta = sender.metaObject();
    // Normalising evens out spaces and const references but does not resolve namespaces, so
    // argument types must be written as they are in the signal's declaration.
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature));
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

ProjectApplier::ProjectApplier(MainWindow &window)
    : ProjectNodeApplierBase(&window)
    , m_window(window)
{ }

ProjectApplier::~ProjectApplier()
{
    // Deleted at once instead of with deleteLater: the dialog was given a reference to this
    // applier and must not outlive it.
    if (m_dialog)
        delete m_dialog.data();
}

ProjectNode *ProjectApplier::rootNode()
{
    return m_window.projectModel().rootNode();
}

const ProjectNode *ProjectApplier::rootNode() const
{
    return m_window.projectModel().rootNode();
}

ProjectModel *ProjectApplier::model()
{
    return &m_window.projectModel();
}

const ProjectModel *ProjectApplier::model() const
{
    return &m_window.projectModel();
}

// Tells whether this apply has datasets or data views to bring in. onApplyStarted uses the answer
// to show the progress dialog at once or only after a delay.
bool ProjectApplier::hasDatasetsOrDataViews() const
{
    const ProjectNode *root = rootNode();
    if (!root)
        return false;
    const ProjectNodeApplyOptions &applied = options();
    for (const Types::ProjectNodeID id : {Ids::Datasets, Ids::DataViews}) {
        const ProjectNode *group = root->findNode(id, true);
        // A group counts only if it has children and the options do not skip it. With an empty
        // Datasets group and three data views that are not skipped, the second round gives true.
        if (group && group->childCount() > 0 && !(applied.skip && applied.skip(*group)))
            return true;
    }
    return false;
}

// ---- which step ----

ProjectApplier::Step ProjectApplier::stepOf(const ProjectNode &node)
{
    // Some nodes are told by their id, the rest by their class. The first cast that fits wins, so
    // a class derived from another one listed here must be tested before its base.
    switch (node.id()) {
    case Ids::MainWindowProjectVisible:
        return Step::ProjectWindowVisible;
    case Ids::ActiveDataViewId:
        return Step::ActiveDataView;
    case Ids::AxisRange:
        return Step::AxisRange;
    default:
        break;
    }
    if (dynamic_cast<const ProjectNodeDataset *>(&node))
        return Step::Dataset;
    if (dynamic_cast<const ProjectNodeDataView *>(&node))
        return Step::DataView;
    if (dynamic_cast<const ProjectNodeAxis *>(&node))
        return Step::Axis;
    if (dynamic_cast<const ProjectNodePlotGroup *>(&node))
        return Step::PlotGroup;
    if (dynamic_cast<const ProjectNodeLockedAxis *>(&node))
        return Step::LockedAxis;
    if (dynamic_cast<const ProjectNodeToolbar *>(&node))
        return Step::Toolbar;
    if (dynamic_cast<const ProjectNodeToolbarAction *>(&node))
        return Step::ToolbarAction;
    if (dynamic_cast<const ProjectNodeShortcut *>(&node))
        return Step::Shortcut;
    if (dynamic_cast<const ProjectNodeTagSettings *>(&node))
        return Step::TagSettings;
    if (dynamic_cast<const ProjectNodeAssignedSource *>(&node))
        return Step::AssignedSource;
    if (dynamic_cast<const ProjectNodePlot *>(&node))
        return Step::Plot;
    if (dynamic_cast<const ProjectNodeMarker *>(&node))
        return Step::Marker;
    if (dynamic_cast<const ProjectNodeNoteMarker *>(&node))
        return Step::NoteMarker;
    if (dynamic_cast<const ProjectNodeDeltaMarker *>(&node))
        return Step::DeltaMarker;
    // Containers and plain values end up here. They have no completion signal, so
    // connectNodeFinished refuses them.
    return Step::None;
}

// Names the object and signal that report the end of a step. It returns false for a step without a
// signal and for a signature that cannot be found. A new step needs a case here as well as in
// stepOf and applyNode, or it cannot be connected.
bool ProjectApplier::completionSignal(Step step, const QObject *&sender,
                                      QMetaMethod &signal) const
{
    const char *signature = nullptr;
    // The applier itself is the sender unless a case below replaces it. Those cases rely on a
    // signal of the system or the window, and the matching apply method need not emit one.
    sender = this;
    switch (step) {
    case Step::Dataset:
        sender = &m_window.system();
        signature = "processingFinished()";
        break;
    case Step::ProjectWindowVisible:
        signature = "applyProjectWindowVisibleCompleted()";
        break;
    case Step::DataView:
        sender = &m_window;
        signature = "dataViewOpened(Zv::Plot::Types::DataViewID)";
        break;
    case Step::ActiveDataView:
        signature = "applyActiveDataViewCompleted()";
        break;
    case Step::Axis:
        sender = &m_window;
        // applyAxis emits nothing itself: the step ends when the window reports the changed axes.
        // Plot groups work the same way through groupsChanged.
        signature = "axesChanged(Zv::Plot::Types::DataViewID,Zv::Plot::Types::AxisDirection,"
                    "Zv::Plot::AxisIDSet,Zv::Plot::AxisIDSet)";
        break;
    case Step::PlotGroup:
        sender = &m_window;
        signature = "groupsChanged(Zv::Plot::Types::DataViewID,Zv::Plot::GroupIDSet,"
                    "Zv::Plot::GroupIDSet)";
        break;
    case Step::AxisRange:
        signature = "applyAxisRangeCompleted()";
        break;
    case Step::LockedAxis:
        signature = "applyLockedAxisCompleted()";
        break;
    case Step::Toolbar:
        signature = "applyToolbarCompleted()";
        break;
    case Step::ToolbarAction:
        signature = "applyToolbarActionCompleted()";
        break;
    case Step::Shortcut:
        signature = "applyShortcutCompleted()";
        break;
    case Step::TagSettings:
        signature = "applyTagSettingsCompleted()";
        break;
    case Step::AssignedSource:
        signature = "applyAssignSourceCompleted()";
        break;
    case Step::Plot:
        signature = "applyPlotCompleted()";
        break;
    case Step::Marker:
        signature = "applyMarkerCompleted()";
        break;
    case Step::NoteMarker:
        signature = "applyNoteMarkerCompleted()";
        break;
    case Step::DeltaMarker:
        signature = "applyDeltaMarkerCompleted()";
        break;
    default:
        return false;
    }
    signal = applierSignal(*sender, signature);
    return signal.isValid();
}

// Connects the end of the node's step to the receiver. Only the slot
// onCurrentNodeFinishedSignalReceived is served; another member, a null receiver or a node without
// a step gives false and connects nothing.
bool ProjectApplier::connectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                         FinishedSlot member)
{
    const QObject *sender = nullptr;
    QMetaMethod signal;
    if (!receiver || member != &ProjectApplier::onCurrentNodeFinishedSignalReceived
        || !completionSignal(stepOf(node), sender, signal))
        return false;
    // The slot is looked up by name because the signal too is known only as a QMetaMethod. It must
    // therefore stay a declared slot under exactly this name.
    const QMetaObject *meta = receiver->metaObject();
    const QMetaMethod slot
            = meta->method(meta->indexOfSlot("onCurrentNodeFinishedSignalReceived()"));
    // Never doubled: an earlier connection of the same pair goes first.
    disconnect(sender, signal, receiver, slot);
    // With UniqueConnection, connect gives an invalid connection when the pair is already
    // connected, which would read as a failure here. The disconnect above rules that out.
    return bool(connect(sender, signal, receiver, slot, Qt::UniqueConnection));
}

// Works out the same sender and signal from the node as connectNodeFinished did, so the node must
// still give the same step. It also returns false when there was no such connection.
bool ProjectApplier::disconnectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                            FinishedSlot member)
{
    const QObject *sender = nullptr;
    QMetaMethod signal;
    if (!receiver || member != &ProjectApplier::onCurrentNodeFinishedSignalReceived
        || !completionSignal(stepOf(node), sender, signal))
        return false;
    const QMetaObject *meta = receiver->metaObject();
    const QMetaMethod slot
            = meta->method(meta->indexOfSlot("onCurrentNodeFinishedSignalReceived()"));
    return disconnect(sender, signal, receiver, slot);
}

// Lists the steps whose failure does not have to end the apply. Views, axes and groups are not
// among them, since elements below or after them look them up. addError uses the same list to
// choose which failures may be kept out of the summary.
bool ProjectApplier::continueAfterError(ProjectNode &node)
{
    switch (stepOf(node)) {
    case Step::AssignedSource:
    case Step::Plot:
    case Step::Marker:
    case Step::NoteMarker:
    case Step::DeltaMarker:
    case Step::TagSettings:
        return true;
    default:
        return false;
    }
}

// ---- start ----

bool ProjectApplier::initApply(const ProjectNodeApplyOptions &)
{
    // Nothing is refused at this point; the limit check and the questions to the user are in
    // prepareApply.
    return true;
}

// Decides before the first step whether the datasets and data views are kept. Both groups go into
// groupsToClear if the workspace exceeds the limits or the user declines the last session. A
// project being opened gets only the limit check; the questions further down are for a restored
// session.
void ProjectApplier::prepareApply(const ProjectNodeApplyOptions &options,
                                  std::set<ProjectNode *> &groupsToClear)
{
    ProjectNode *root = rootNode();
    if (!root)
        return;
    // A workspace that asks for more than the program opens (a settings file written by hand;
    // an opened file is checked before it is read in) keeps none of its datasets and views.
    if (options.flags & (MainWindow::ApplyRestoreSession | MainWindow::ApplyOpenedProject)) {
        const QString tooMuch = ProjectLimits::refusal(*root);
        if (!tooMuch.isEmpty()) {
            appLog().writeLogLine(QStringLiteral("Apply refused the workspace: %1").arg(tooMuch));
            m_window.prompt({QMessageBox::Warning, m_window.applicationName(),
                             tr("%1\n\nThe datasets and data views of the workspace are not "
                                "restored.")
                                     .arg(tooMuch),
                             QMessageBox::Ok, {}, false});
            for (const Types::ProjectNodeID id : {Ids::Datasets, Ids::DataViews}) {
                if (ProjectNode *group = root->findNode(id, true))
                    groupsToClear.insert(group);
            }
            // Returns before the questions below: there is no point in asking whether to restore
            // what has just been refused.
            return;
        }
    }
    if (!(options.flags & MainWindow::ApplyRestoreSession))
        return;
    QString fileName;
    QString directory;
    root->getValue<QString>(Ids::ProjectFileName, fileName);
    root->getValue<QString>(Ids::ProjectPath, directory);
    ProjectNode *datasets = root->findNode(Ids::Datasets, true);
    ProjectNode *views = root->findNode(Ids::DataViews, true);
    const bool hasDatasets = datasets && datasets->childCount() > 0;
    const bool hasViews = views && views->childCount() > 0;
    const QString name = m_window.applicationName();

    if (!fileName.isEmpty()) {
        // Directory "a/b" and file "c" give "a/b/c". Without a directory the bare name is used,
        // which QFileInfo looks up relative to the current working directory.
        QString path = directory.isEmpty() ? fileName : directory + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(path)) {
            const int answer = m_window.prompt(
                    {QMessageBox::Warning, name,
                     tr("The configuration file contains a reference to non-existing "
                        "project:\n%1\nIt may have been moved or deleted.\n\nCorrect project "
                        "reference?\n\nClick [Yes] to select the correct project file.\nClick "
                        "[No] to remove the invalid reference.")
                             .arg(path),
                     QMessageBox::Yes | QMessageBox::No, {}, false});
            // Answering No leaves the path empty, and setProjectFile then receives an empty name
            // in place of the missing file.
            path = answer == QMessageBox::Yes ? m_window.askProjectFileName(tr("Choose Project"))
                                              : QString();
            model()->setProjectFile(path);
            // Cleared and read again after setProjectFile, so that the question below names the
            // corrected project. With no name left, the question falls back to the datasets and
            // views themselves.
            fileName.clear();
            directory.clear();
            root->getValue<QString>(Ids::ProjectFileName, fileName);
            root->getValue<QString>(Ids::ProjectPath, directory);
        }
    }
    QString question;
    // A named project takes precedence over loose datasets and views: the user is asked about the
    // project as a whole, even if both groups have content.
    if (!fileName.isEmpty()) {
        bool modified = false;
        root->getValue<bool>(Ids::ProjectModified, modified);
        // Name and directory go in through a single arg call. With chained calls, a file name
        // containing %2 would have the directory inserted into it.
        question = modified ? tr("Continue with project of the last session?\nWARNING: That "
                                 "project has unsaved modifications.\n\nName: %1\nPath: %2")
                                      .arg(fileName, directory)
                            : tr("Continue with project of the last session?\n\nName: %1\nPath: "
                                 "%2")
                                      .arg(fileName, directory);
    } else if (hasDatasets && hasViews) {
        question = tr("Restore the loaded datasets and open data views of the last session?");
    } else if (hasDatasets) {
        question = tr("Restore the loaded datasets of the last session?");
    } else if (hasViews) {
        question = tr("Restore the open data views of the last session?");
    }
    // Without a project name, datasets or views there is nothing to restore, so no box appears and
    // groupsToClear stays empty.
    if (question.isEmpty())
        return;
    const int answer = m_window.prompt(
            {QMessageBox::Question, name, question, QMessageBox::Yes | QMessageBox::No, {}, false});
    // Yes leaves groupsToClear empty, which onApplyStarted takes as the sign to keep the project
    // file. Any other answer marks both groups, where they exist, to be cleared.
    if (answer == QMessageBox::Yes)
        return;
    if (datasets)
        groupsToClear.insert(datasets);
    if (views)
        groupsToClear.insert(views);
}

// Switches the window to its state during an apply. The holds and the error setting made here are
// undone in onApplyFinished, so anything added here needs its counterpart there. If the apply does
// not start, only the base class is called and nothing is set up.
void ProjectApplier::onApplyStarted(bool starting, const std::set<ProjectNode *> &groupsToClear)
{
    ProjectNodeApplierBase::onApplyStarted(starting, groupsToClear);
    if (!starting)
        return;
    System &system = m_window.system();
    // Errors of earlier loads go first, because from here on a new load no longer clears the list
    // and they would mix with the errors of this apply.
    if (TagErrorModel *errors = system.tagErrorModel()) {
        if (errors->errorCount() > 0)
            errors->clearErrors(true);
    }
    // The errors of every dataset the apply loads accumulate.
    system.setClearErrorsOnProcessingStart(false);
    // A set with entries means the session was refused or declined. Model and window then both
    // drop the project file, so that later work is not tied to a project whose content was not
    // restored.
    if (!groupsToClear.empty()) {
        model()->setProjectFile(QString());
        m_window.setProjectFilename(QString());
    } else if (!(options().flags & MainWindow::ApplyUserSettings)) {
        // The user's settings alone bring no project: the files named on the command line do.
        m_window.setProjectFilename(model()->projectFilePath());
    }
    // Each node would otherwise pay the redraws of the plots it changed in its event pass.
    m_redrawHold = std::make_unique<RedrawHold>();
    // The apply's redraws are slow by their nature: no surface takes them for its update rate.
    m_rateWatchHold = std::make_unique<UpdateRateWatchHold>();
    // Counting from here, afterNodeFinished redraws the visible plots for the first time after
    // redrawIntervalMs at the earliest.
    m_redrawClock.start();
    m_statisticHold = std::make_unique<StatisticHold>();
    // Without a storage there is no memory hold; the reset at the end copes with the empty
    // pointer.
    if (TagStorage *storage = system.tagStorage())
        m_memoryHold = std::make_unique<MemoryReleaseHold>(*storage);
    m_refusals = std::make_unique<LoadRefusalWatch>(system);
    // These records belong to one apply. Entries left from an earlier one would be taken for
    // datasets and tags of this one.
    m_refusedDatasets.clear();
    m_keptTags.clear();
    // A load is reported as two fractions, reading first and post-processing second. While
    // reading, the second stays at 0: 50 of 200 gives 0.25 and 0.0. The checks keep an unknown or
    // zero total out of the division.
    connect(&system, &System::queuedProducerProgress, this,
            [this](ProgressType done, ProgressType total) {
                if (done.valid && total.valid && total.count > 0)
                    onLoadProgress(double(done.count) / double(total.count), 0.0);
            });
    connect(&system, &System::postProcessingProgress, this,
            [this](qulonglong value, qulonglong max) {
                // Reading is complete by now, so the first fraction is fixed at 1: 30 of 60 gives
                // 1.0 and 0.5. The casts matter, as dividing the integers would give 0 until the
                // very end.
                if (max > 0)
                    onLoadProgress(1.0, double(value) / double(max));
            });
    // A dialog still there from an earlier apply is removed first, since m_dialog can keep track
    // of only one.
    closeProgressDialog();
    auto *dialog = new ApplyProjectProgressDialog(&m_window, &system, *this);
    m_dialog = dialog;
    connect(dialog, &ApplyProjectProgressDialog::abortRequested, this,
            &ProjectApplier::abortApply);
    // Datasets and views take time, so the dialog appears immediately. Without them the apply is
    // likely to be short, and the dialog is asked to appear only after showLaterMs.
    if (hasDatasetsOrDataViews())
        dialog->show();
    else
        dialog->showLater(showLaterMs);
}

// ---- the steps ----

qint64 ProjectApplier::workOf(const ProjectNode &node) const
{
    // Estimates a node's share of the progress. The result is at least one unit for every step, so
    // each finished node moves the progress.
    switch (stepOf(node)) {
    case Step::Dataset: {
        // A file that is not there costs a step: its load ends at once.
        const auto &dataset = static_cast<const ProjectNodeDataset &>(node);
        const QFileInfo file(dataset.absoluteFilePath(model()->projectFilePath()));
        // A file of 1,400,000 bytes gives 100 units, about 25 ms. One below 14,000 bytes divides
        // to 0 and is raised to 1, as is a missing file, whose size is 0. A file of 8.4 MB weighs
        // as much as one data view.
        return std::max(applierStepWork, file.size() / applierLoadBytesPerWork);
    }
    case Step::DataView:
        return applierDataViewWork;
    case Step::Axis:
        return applierAxisWork;
    case Step::AssignedSource:
        return applierAssignedSourceWork;
    case Step::Marker:
    case Step::NoteMarker:
    case Step::DeltaMarker:
        return applierMarkerWork;
    case Step::PlotGroup:
        return applierPlotGroupWork;
    case Step::TagSettings:
        return applierTagSettingsWork;
    case Step::AxisRange:
        return applierAxisRangeWork;
    default:
        return applierStepWork;
    }
}

// Passes the node to the method for its step. The return value tells only whether the step
// succeeded; its end is reported by the signal from completionSignal, which can arrive before the
// method returns. The casts inside those methods rely on stepOf having checked the class.
bool ProjectApplier::applyNode(ProjectNode &node, int &, QStringList &reasons)
{
    switch (stepOf(node)) {
    case Step::Dataset:
        return applyDataset(node, reasons);
    case Step::ProjectWindowVisible:
        return applyProjectWindowVisible(node);
    case Step::DataView:
        return applyDataView(node, reasons);
    case Step::ActiveDataView:
        return applyActiveDataView(node);
    case Step::Axis:
        return applyAxis(node, reasons);
    case Step::PlotGroup:
        return applyPlotGroup(node, reasons);
    case Step::AxisRange:
        return applyAxisRange(node, reasons);
    case Step::LockedAxis:
        return applyLockedAxis(node, reasons);
    case Step::Toolbar:
        return applyToolbar(node, reasons);
    case Step::ToolbarAction:
        // The tool bar is built as a whole from its own element in applyToolbar, so an action has
        // nothing left to do but report its end.
        emit applyToolbarActionCompleted();
        return true;
    case Step::Shortcut:
        return applyShortcut(node);
    case Step::TagSettings:
        // The data view reads its tag settings from the element itself.
        markApplied(node);
        emit applyTagSettingsCompleted();
        return true;
    case Step::AssignedSource:
        return applyAssignedSource(node, reasons);
    case Step::Plot:
        return applyPlot(node, reasons);
    case Step::Marker:
        return applyMarker(node, reasons);
    case Step::NoteMarker:
        return applyNoteMarker(node, reasons);
    case Step::DeltaMarker:
        return applyDeltaMarker(node, reasons);
    default:
        // Not reached: a node without a step has no completion signal and stops the apply.
        return false;
    }
}

bool ProjectApplier::applyProjectWindowVisible(ProjectNode &node)
{
    const QVariant value = node.value();
    // A value that cannot be read as a bool counts as hidden.
    const bool visible = value.canConvert<bool>() && value.toBool();
    // Passes the window's own change signal on as the end of this step. It is connected only for
    // the duration of the call; otherwise showing or hiding the project window later would report
    // a step as finished.
    const QMetaObject::Connection relay
            = connect(&m_window, &MainWindow::projectWindowVisibleChanged, this,
                      &ProjectApplier::applyProjectWindowVisibleCompleted);
    bool relayed = false;
    const QMetaObject::Connection watch = connect(
            &m_window, &MainWindow::projectWindowVisibleChanged, this, [&relayed] {
                relayed = true;
            });
    m_window.setProjectWindowVisible(visible, false);
    // Both connections must go before the method returns, since the second lambda holds a
    // reference to the local flag.
    disconnect(relay);
    disconnect(watch);
    // If the window already had the wanted state and sent no change signal, the end is reported
    // here. Without this the step would never be seen to finish.
    if (!relayed)
        emit applyProjectWindowVisibleCompleted();
    markApplied(node);
    return true;
}

bool ProjectApplier::applyDataView(ProjectNode &node, QStringList &reasons)
{
    auto &element = static_cast<ProjectNodeDataView &>(node);
    auto *action = dynamic_cast<Base::App::ActionOpenMdiSubWindow *>(
            m_window.findAction(applierNewDataViewActionId));
    // The cast also gives null when the action exists but is of another class, so both cases end
    // with the same reason.
    if (!action) {
        reasons << QStringLiteral("No command to open a data view.");
        return false;
    }
    // The arguments are positional. The first is the id from the project, under which dataViewOf
    // later looks for the view in the window's registry.
    const QVariantList arguments{element.uniqueId(), QString()};
    if (!action->openSubWindow(arguments)) {
        reasons << tr("The data view %1 could not be opened.").arg(element.uniqueId());
        return false;
    }
    // The element is the open view's now: it no longer waits (a later apply would otherwise
    // open the view a second time).
    markApplied(node);
    return true;
}

bool ProjectApplier::applyActiveDataView(ProjectNode &node)
{
    bool isNumber = false;
    // A value that is not a number is treated as id 0. If no view has that id, nothing is
    // activated and the step still succeeds.
    const int id = node.value().toInt(&isNumber);
    bool relayed = false;
    const QMetaObject::Connection relay = connect(
            &m_window, &MainWindow::dataViewActivatedChanged, this, [this, &relayed] {
                relayed = true;
                emit applyActiveDataViewCompleted();
            });
    const auto &views = m_window.dataViewRegistry();
    const auto entry = views.find(Types::DataViewID(isNumber ? id : 0));
    // A view that is not open or is already active is left alone. No activation signal comes then,
    // so the step's end is emitted further down.
    if (entry != views.end() && m_window.mdiArea() && !entry->second->isActivated())
        m_window.setDataViewActive(entry->first, true);
    // Disconnected before the method returns: the lambda refers to a local variable, and a later
    // change of view must not count as the end of this step.
    disconnect(relay);
    if (!relayed)
        emit applyActiveDataViewCompleted();
    markApplied(node);
    return true;
}

// Climbs from the node, itself included, to the nearest data view element and looks up the open
// view with that id. The result is null if the node is not inside a data view, if the id is not a
// number or if the view is not open.
DataView *ProjectApplier::dataViewOf(const ProjectNode &node) const
{
    for (const ProjectNode *up = &node; up; up = up->parent()) {
        if (const auto *element = dynamic_cast<const ProjectNodeDataView *>(up)) {
            bool isNumber = false;
            // The whole text must be a decimal number: "12" finds view 12, while "12a" gives null
            // rather than view 12.
            const uint id = element->uniqueId().toUInt(&isNumber, 10);
            if (!isNumber)
                return nullptr;
            const auto &views = m_window.dataViewRegistry();
            const auto entry = views.find(Types::DataViewID(id));
            return entry == views.end() ? nullptr : entry->second;
        }
    }
    return nullptr;
}

Plot *ProjectApplier::plotOf(const ProjectNode &node) const
{
    DataView *view = dataViewOf(node);
    // A missing view and a view without a plot both give null, so callers need to test only the
    // plot.
    return view ? view->plot() : nullptr;
}

bool ProjectApplier::applyAxis(ProjectNode &node, QStringList &reasons)
{
    auto &element = static_cast<ProjectNodeAxis &>(node);
    Plot *plot = plotOf(node);
    bool isNumber = false;
    const uint id = element.uniqueId().toUInt(&isNumber, 10);
    if (!plot || !isNumber) {
        reasons << QStringLiteral("No data view or plot for the axis.");
        return false;
    }
    // The axis keeps the id from the project, because plot groups, ranges and locks refer to it by
    // that number. The step's end comes from the window's axesChanged signal, not from here.
    const auto result = plot->addAxis(Types::AxisID(id), element.sourceType(), element.direction());
    return result.first;
}

bool ProjectApplier::applyPlotGroup(ProjectNode &node, QStringList &reasons)
{
    auto &element = static_cast<ProjectNodePlotGroup &>(node);
    Plot *plot = plotOf(node);
    bool isNumber = false;
    const uint id = element.uniqueId().toUInt(&isNumber, 10);
    if (!plot || !isNumber) {
        reasons << QStringLiteral("No data view or plot for the plot group.");
        return false;
    }
    // A value of -1 stands for an axis the element does not name. Any negative id gives a null
    // axis, so x = 0 with y = -1 is refused even though the horizontal axis exists.
    int x = -1;
    int y = -1;
    node.getValue<int>(Ids::PlotGroupXAxis, x);
    node.getValue<int>(Ids::PlotGroupYAxis, y);
    Axis *horizontal = x < 0 ? nullptr
                             : plot->findAxis(Types::AxisID(x), Types::AxisDirection::Horizontal);
    Axis *vertical
            = y < 0 ? nullptr : plot->findAxis(Types::AxisID(y), Types::AxisDirection::Vertical);
    if (!horizontal || !vertical) {
        reasons << QStringLiteral("The plot group's axes do not exist.");
        return false;
    }
    // Both axes must already be in the plot, so the axis steps have to come before this one. The
    // returned group pointer, not a flag, tells whether it worked.
    const auto result = plot->addPlottableGroup(Types::PlottableGroupID(id), horizontal, vertical);
    return result.second != nullptr;
}

bool ProjectApplier::applyAxisRange(ProjectNode &node, QStringList &reasons)
{
    bool ok = false;
    const QVariant value = node.value();
    const auto *axisElement = dynamic_cast<const ProjectNodeAxis *>(node.parent());
    Plot *plot = plotOf(node);
    bool isNumber = false;
    // If the parent is not an axis element, isNumber stays false and no lookup is made; the id 0
    // is then never used.
    const uint id = axisElement ? axisElement->uniqueId().toUInt(&isNumber, 10) : 0;
    Axis *axis = plot && isNumber ? plot->findAxis(Types::AxisID(id), axisElement->direction())
                                  : nullptr;
    if (!axis) {
        reasons << QStringLiteral("The axis of the range does not exist.");
    } else if (!value.canConvert<QPointF>()) {
        reasons << QStringLiteral("The axis range cannot be read.");
    } else {
        QPointF point = value.toPointF();
        // The axis was found through its element, the range's parent.
        ProjectNode &element = *node.parent();
        QPointF savedOffset;
        // Only axes showing wall-clock time are moved, and only if offsets were saved with the
        // range. In all other cases the stored range is used as it is.
        if (showsLocalTimes(*axis)
            && element.getValue<QPointF>(Ids::AxisRangeUtcOffset, savedOffset)) {
            // Each end has its own offset, x for the lower and y for the upper one, because a
            // range can reach across a change to or from summer time.
            const QPointF moved(coordinateAtSavedWallClock(point.x(), savedOffset.x()),
                                coordinateAtSavedWallClock(point.y(), savedOffset.y()));
            if (moved != point) {
                // The node takes the range with the current zone's offsets: marked applied, it
                // hands its value to the axis again.
                point = moved;
                node.setValue(point);
                // The offsets are replaced together with the range. With the old ones left in
                // place, the next apply would move the range a second time.
                element.setValue(Ids::AxisRangeUtcOffset,
                                 QPointF(utcOffsetToSave(point.x(), true),
                                         utcOffsetToSave(point.y(), true)));
            }
        }
        // The finite test is needed besides the comparison, since comparing with NaN is always
        // false and would let it through. Equal ends pass: 5..5 is set, 7..3 is only logged.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()) || point.x() > point.y()) {
            // A broken stored range is no reason to stop: the axis keeps its range.
            appLog().writeLogLine(QStringLiteral("Axis range %1..%2 of %3 not applied: not a "
                                                 "finite range with lower <= upper.")
                                          .arg(point.x())
                                          .arg(point.y())
                                          .arg(node.keyPath()));
        } else {
            axis->setVisibleRange(Range(point.x(), point.y()));
        }
        // Set for a broken range too, so the node is marked applied and the apply goes on.
        ok = true;
    }
    // Emitted on every path, failures included, so that nothing is left waiting for this step.
    emit applyAxisRangeCompleted();
    if (ok)
        markApplied(node);
    return ok;
}

bool ProjectApplier::applyLockedAxis(ProjectNode &node, QStringList &reasons)
{
    auto &element = static_cast<ProjectNodeLockedAxis &>(node);
    Plot *plot = plotOf(node);
    bool isNumber = false;
    const uint id = element.uniqueId().toUInt(&isNumber, 10);
    bool ok = false;
    const Types::AxisDirection direction = element.direction();
    // The direction is checked because a lock belongs to the combined range of one direction, and
    // range() below is asked for exactly that one.
    if (!plot || !isNumber) {
        reasons << QStringLiteral("No data view or plot for the locked axis.");
    } else if (direction != Types::AxisDirection::Horizontal
               && direction != Types::AxisDirection::Vertical) {
        reasons << QStringLiteral("The locked axis has no direction.");
    } else if (auto *ranges = qobject_cast<CombinedAxisRangeManager *>(
                       plot->parts().combinedAxisRangeManager())) {
        ok = ranges->range(direction).lockedAxes().loadAxisLock(Types::AxisID(id));
        if (!ok)
            reasons << QStringLiteral("The axis lock could not be restored.");
    }
    // A lock that could not be restored stays unmarked, while its end is reported all the same.
    if (ok)
        markApplied(node);
    emit applyLockedAxisCompleted();
    return ok;
}

bool ProjectApplier::applyToolbar(ProjectNode &node, QStringList &reasons)
{
    const bool ok = m_window.toolbarManager()->createToolbarFromNode(node);
    if (!ok)
        reasons << QStringLiteral("The tool bar could not be created completely.");
    // Reported after a failure as well; the return value and the reason carry the error.
    emit applyToolbarCompleted();
    return ok;
}

bool ProjectApplier::applyShortcut(ProjectNode &node)
{
    // The lookup function is handed over and might be called after this method has returned. The
    // guarded pointer makes it give null once the window is gone.
    QPointer<MainWindow> window(&m_window);
    m_window.shortcutManager()->applyShortcutElement(
            node, [window](quint32 id) -> ShortcutManager::Holder * {
                return window ? dynamic_cast<ShortcutManager::Holder *>(
                                        window->findAction(int(id)))
                              : nullptr;
            });
    emit applyShortcutCompleted();
    // Succeeds in every case: a shortcut whose action is not a Holder does not count as an error
    // of the apply.
    return true;
}

// Keeps follow-up errors out of the summary. If a refused file leaves 40 plots without data, their
// failures go to the log, and the box is not filled with 40 entries that share one cause. Other
// kinds of error, and steps not listed in continueAfterError, are recorded as usual.
void ProjectApplier::addError(int kind, ProjectNode *previous, ProjectNode *node,
                              const QStringList &reasons)
{
    if (kind == ProjectNodeApplyError::ApplyFailed && node && continueAfterError(*node)
        && refersToRefusedDataset(*node)) {
        appLog().writeLogLine(
                QStringLiteral("Not applied, its file gave no data for it: %1")
                        .arg(node->keyPath()));
        return;
    }
    ProjectNodeApplierBase::addError(kind, previous, node, reasons);
}

void ProjectApplier::afterNodeFinished(ProjectNode &node)
{
    // Done before the slice check, so that it happens for every finished dataset and not only for
    // one that ends a slice.
    if (stepOf(node) == Step::Dataset) {
        noteRefusedLoad(node);
        followStoredTags(node);
    }
    // Events run once per slice of nodes, not after each node: the dialog's progress and the
    // views' layouts follow a slice at a time.
    if (!endsSlice())
        return;
    QElapsedTimer clock;
    // Measures the redraw and the event handling together. The sum and the count of passes tell
    // how much of the apply went into keeping the window up to date.
    clock.start();
    // The plots on screen show the progress now and then; covered ones wait for the end.
    if (m_redrawHold && m_redrawClock.elapsed() >= redrawIntervalMs) {
        RedrawHold::redrawNotedShown();
        m_redrawClock.restart();
    }
    // Mouse and keyboard input stays queued, so the user cannot work on a window that is only half
    // restored. The time limit ends the pass after about a second even if new events keep
    // arriving.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1000);
    m_eventPassNs += clock.nsecsElapsed();
    ++m_eventPasses;
}

// ---- the end ----

void ProjectApplier::abortApply()
{
    // Read before the base class call, which records the abort. This way only the first request
    // stops the dataset load, and a repeated one does not reach the system again.
    const bool running = !isAbortRequested();
    ProjectNodeApplierBase::abortApply();
    if (running)
        m_window.system().abortDatasetLoad();
}

void ProjectApplier::closeProgressDialog()
{
    if (!m_dialog)
        return;
    // The dialog may be in the middle of its own signal (Abort): it goes later.
    ApplyProjectProgressDialog *dialog = m_dialog.data();
    // Cleared before the dialog is hidden, so that a nested call, or the destructor, no longer
    // finds a dialog that is already on its way out.
    m_dialog.clear();
    // Has to be asked before hide, because a hidden window is no longer the active one.
    const bool wasActive = dialog->isActiveWindow();
    dialog->hide();
    dialog->deleteLater();
    // The window the dialog held back takes the keyboard again.
    if (wasActive || !QApplication::activeWindow())
        m_window.activateWindow();
}

// Tidies up after an aborted project or session apply. What was not reached is cancelled, so a
// later apply does not pick it up, and the window is told that the project is open only in part. A
// completed apply, or one of user settings alone, returns at once.
void ProjectApplier::dropUnappliedNodes()
{
    const qint32 projectFlags = MainWindow::ApplyOpenedProject | MainWindow::ApplyRestoreSession;
    ProjectNode *root = rootNode();
    if (!isAbortRequested() || !(options().flags & projectFlags) || !root)
        return;
    // Collected with default options instead of those of this apply, so that its skip rule does
    // not hide waiting elements.
    ProjectNodePendingMap waiting;
    root->collectNodesToApply(waiting, ProjectNodeApplyOptions());
    if (waiting.empty())
        return;
    ProjectNode *views = root->findNode(Ids::DataViews, true);
    const ProjectNode *datasets = root->findNode(Ids::Datasets, true);
    // Both counts are taken before cancelPendingApply, so they say how much the project asked for,
    // not how much is left.
    const int viewsAsked = views ? views->childCount() : 0;
    const int datasetsAsked = datasets ? datasets->childCount() : 0;
    bool viewsIncomplete = false;
    for (int row = 0; views && row < views->childCount(); ++row) {
        ProjectNode *view = views->childAt(row);
        // A view that was never opened does not make viewsIncomplete true; that flag is about open
        // views which lack some of their content.
        if (view->applyState() != ProjectNodeApplyState::Applied)
            continue;
        // An open view reads its tags-table settings from the elements themselves: what it
        // shows stays.
        if (ProjectNode *tags = view->findNode(Ids::DataViewTagsWindow, true)) {
            for (int i = 0; i < tags->childCount(); ++i) {
                ProjectNode *settings = tags->childAt(i);
                if (settings->applyState() == ProjectNodeApplyState::NotYetAppliedDynamic)
                    markApplied(*settings);
            }
        }
        // Comes after the tag settings have been marked. In the other order, settings the view
        // already shows would make it count as incomplete.
        viewsIncomplete = viewsIncomplete || holdsPendingElement(*view);
    }
    appLog().writeLogLine(QStringLiteral("Project applied in part: %1 nodes not applied.")
                                  .arg(waiting.size()));
    root->cancelPendingApply(true);
    m_window.noteProjectOpenedInPart(viewsAsked, datasetsAsked, viewsIncomplete);
}

void ProjectApplier::summaryTexts(const ApplyErrors &errors, QString &text, QString &informative,
                                  QString &details)
{
    text = tr("The project could not be fully restored.%1").arg(QString(80, QLatin1Char(' ')));
    informative = tr("Number of errors: %1\nFirst error: %2")
                          .arg(QString::number(errors.size(), 10),
                               errors.empty() ? QString() : errors.front().toString());
    QStringList lines;
    int number = 0;
    // Numbers the lines from 1, so two errors give "Error 1: " and "Error 2: ". The error text is
    // appended after arg has run, so a percent sign in it is left as it is.
    for (const ProjectNodeApplyError &error : errors)
        lines << tr("Error %1: ").arg(++number) + error.toString();
    details = lines.join(QLatin1Char('\n'));
}

// Ends the apply in a fixed order: finish or drop what is left, restore the error setting, redraw,
// close the dialog, release the holds, report the end, then show the summary. The order matters
// because each part relies on state that a later one gives up.
void ProjectApplier::onApplyFinished(bool ok)
{
    // Rows that no end of a marker phase took (plots without markers, markers applied last).
    QStringList rowReasons;
    // An abort drops the remaining rows. Otherwise they are applied now, before the error list is
    // copied, so that a failure here still reaches the summary.
    if (isAbortRequested())
        m_markerViewRows.clear();
    else if (!applyMarkerViewRows(rowReasons))
        addError(ProjectNodeApplyError::ApplyOrderChangeFailed, m_lastMarkerNode, nullptr,
                 rowReasons);
    dropUnappliedNodes();
    m_window.system().setClearErrorsOnProcessingStart(true);
    // Every plot changed since its last redraw is redrawn once: those on screen before the end
    // is reported, covered ones on the next turns of the event loop, one redraw at a time.
    if (m_redrawHold)
        RedrawHold::redrawNotedShown();
    // The dialog goes before the event pass, so that the window can repaint the area it covered
    // before the end is reported.
    closeProgressDialog();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1000);
    // The holds are released only after the visible plots have been redrawn, and the redraw hold
    // goes before the rate watch, so those slow redraws are not taken for the plots' update rate.
    m_redrawHold.reset();
    m_rateWatchHold.reset();
    // The statistics start on the next turn of the event loop, in their own slices.
    m_statisticHold.reset();
    m_memoryHold.reset();
    m_refusals.reset();
    // Keep what the summary needs: the window may release this applier when it hears the end.
    const ApplyErrors errorList = errors();
    QPointer<MainWindow> window(&m_window);
    // After this call no member may be used. The error list and the window pointer are therefore
    // locals, and summaryTexts works from its arguments alone.
    ProjectNodeApplierBase::onApplyFinished(ok);
    // Without errors there is no box, nor if the window was destroyed while the end was being
    // reported.
    if (errorList.empty() || !window)
        return;
    MessagePrompt box{QMessageBox::Warning, window->applicationName(), QString(),
                      QMessageBox::Ok, {}, false};
    summaryTexts(errorList, box.text, box.informativeText, box.detailedText);
    box.minimumWidth = 640;
    window->prompt(box);
}

} // namespace Zv::Plot

#include "moc_projectapplier.cpp"
