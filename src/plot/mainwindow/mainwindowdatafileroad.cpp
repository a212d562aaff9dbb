// The main window's road of data files: files named on the command line and dropped on the
// window or a plot, their hand-over to the System, and what follows a load: the recent-datasets
// list, the error window, a first data view and the automatic plotting of configured tags.

#include "plot/mainwindow/mainwindow.h"

#include "base/app/commandlinearguments.h"
#include "base/app/recentfilesmanager.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/actionopenmdisubwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menurecentfiles.h"
#include "base/platform/filenamecodec.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/log.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/loadfileprogressdialog.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/sourceselectionplotter.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/project/projectnodeapplyoptions.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/settingsfile.h"
#include "plot/tables/datasetstable.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegExp>
#include <QUrl>

#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

constexpr int roadNewDataViewActionId = 5200;
constexpr int roadAbortLoadActionId = 5278;
constexpr int roadNewTagErrorViewActionId = 5201;
constexpr int roadPlotActionId = 5312;
constexpr int roadRecentDatasetsMenuId = 45;
// The auto-plot warning names at most this many tags.
constexpr int roadMaxListedInvalidTags = 20;

// The tag error view comes with the dialogs; it is known here by its class name.
bool isTagErrorView(const Base::App::MdiSubWindow *window)
{
    return window && window->inherits("Zv::Plot::TagErrorDisplay");
}

TagDataSets *roadDataSets(System *system)
{
    TagStorage *storage = system ? system->tagStorage() : nullptr;
    return storage ? &storage->dataSets() : nullptr;
}

} // namespace

// ---- which files ----

bool MainWindow::checkFileCombination(const QStringList &files, bool &isProject) const
{
    isProject = false;
    int projects = 0;
    int datasets = 0;
    for (const QString &file : files) {
        // A file with the project extension is a project on every road, also one whose header
        // is missing: opening it says so, rather than loading its text as data.
        if (isProjectFile(file))
            ++projects;
        else
            ++datasets;
        if (projects > 1 || (projects == 1 && datasets > 0))
            return false;
    }
    isProject = projects == 1 && datasets == 0;
    return true;
}

void MainWindow::showInvalidFileCombination()
{
    prompt({QMessageBox::Critical, tr("Invalid File Combination"),
            tr("Invalid file combination.\nEither open exactly one project file or load one or "
               "more dataset files."),
            QMessageBox::Ok, {}, false});
}

void MainWindow::openCommandLineFiles(Base::App::CommandLineArguments &arguments)
{
    const QStringList given = arguments.parser().positionalArguments();
    QStringList files;
    for (const QString &file : given)
        files << QFileInfo(file).absoluteFilePath();
    bool isProject = false;
    if (files.isEmpty()) {
        // The last session comes back through the project applier, after its questions. It
        // starts here, within the set-up, so that nothing a user or a command starts later
        // meets a restore that has not begun.
        restoreLastSession();
    } else if (checkFileCombination(files, isProject)) {
        // The user's key sequences and tool bars come back first, as with the last session:
        // closing the session's project for the files would otherwise drop them, unapplied,
        // and the next save of the settings would lose them for good.
        // A short apply may end before it returns. Otherwise the files wait until the applier
        // is gone, which is after its summary box was closed; the window drops its own
        // connections to the applier at the end, so the next step hangs on its delayed calls.
        if (restoreUserSettings() && isApplierRunning()) {
            connect(m_runningApplier.data(), &QObject::destroyed, m_calls.get(),
                    [this, files, isProject] { scheduleCommandLineFiles(files, isProject); });
        } else {
            scheduleCommandLineFiles(files, isProject);
        }
    } else {
        // Nothing of the command line is taken: the start goes on as without files, with the
        // last session's questions.
        showInvalidFileCombination();
        restoreLastSession();
    }
    // The set-up is over: from now on changes count as modifications.
    projectModel().lowerSuppressModified();
}

void MainWindow::restoreLastSession()
{
    // A session with nothing to restore but the main window's own values (the project
    // window's visibility, the active data view of no data view) needs no apply run and no
    // progress dialog in front of the window being set up; the window keeps what its set-up
    // gave it.
    ProjectNode *root = projectModel().rootNode();
    if (!root)
        return;
    ProjectNodePendingMap pending;
    root->collectNodesToApply(pending, ProjectNodeApplyOptions());
    for (const auto &[order, node] : pending) {
        if (node->id() != Ids::MainWindowProjectVisible && node->id() != Ids::ActiveDataViewId) {
            applyProject(ApplyRestoreSession);
            return;
        }
    }
}

bool MainWindow::restoreUserSettings()
{
    ProjectNode *root = projectModel().rootNode();
    const ProjectNode *global = root ? root->findNode(Ids::Global, true) : nullptr;
    if (!global)
        return false;
    return applyProject(ApplyUserSettings, [global](const ProjectNode &node) {
        return !node.isDescendantOf(global, false);
    });
}

void MainWindow::scheduleCommandLineFiles(const QStringList &files, bool isProject)
{
    if (isProject)
        m_calls->schedule(0, this, &MainWindow::openCommandLineProject, files.first());
    else
        m_calls->schedule(0, this, &MainWindow::loadCommandLineDatasetFiles, files);
}

void MainWindow::openCommandLineProject(const QString &path)
{
    openProject(path, false);
}

void MainWindow::loadCommandLineDatasetFiles(const QStringList &files)
{
    // Data files on the command line replace the last session's project.
    closeProject(false);
    queueDroppedOrGivenFiles(files);
}

void MainWindow::queueDroppedOrGivenFiles(const QStringList &files)
{
    QStringList refused;
    for (const QString &file : files) {
        if (!m_system || !m_system->queueFile(file)) {
            appLog().writeLogLine(
                    QStringLiteral("ERROR: Failed to queue file for loading: %1").arg(file));
            refused << file;
        }
    }
    // The box waits for the next turn of the event loop: a drop is still being handled.
    if (!refused.isEmpty())
        m_calls->schedule(0, this, &MainWindow::showQueueFailures, refused);
}

void MainWindow::showQueueFailures(const QStringList &files)
{
    prompt({QMessageBox::Warning, tr("Warning"),
            tr("Failed to queue the following files for loading:\n%1")
                    .arg(files.join(QLatin1Char('\n'))),
            QMessageBox::Ok, {}, false});
}

// ---- drops ----

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event ? event->mimeData() : nullptr;
    if (!data || !data->hasUrls())
        return;
    QStringList files;
    QStringList foreign;
    for (const QUrl &url : data->urls()) {
        const QString file = Base::Platform::localFileOfUrl(url);
        if (!file.isEmpty())
            files << file;
        else
            foreign << url.toDisplayString();
    }
    event->acceptProposedAction();
    // The boxes wait for the next turn of the event loop: the drag source waits for the drop.
    if (!foreign.isEmpty()) {
        appLog().writeLogLine(QStringLiteral("Dropped items that are no local files: %1")
                                      .arg(foreign.join(QStringLiteral(", "))));
        m_calls->schedule(0, this, &MainWindow::showInvalidFileCombination);
        return;
    }
    if (isApplierRunning()) {
        appLog().writeLogLine(
                QStringLiteral("Dropped files ignored: a project is being applied."));
        return;
    }
    bool isProject = false;
    if (!checkFileCombination(files, isProject)) {
        m_calls->schedule(0, this, &MainWindow::showInvalidFileCombination);
        return;
    }
    if (isProject) {
        // The boxes of the open wait for the next turn: the drag source waits for the drop.
        m_calls->schedule(0, this, &MainWindow::openCommandLineProject, files.first());
        return;
    }
    // Dropped data files join the open project.
    queueDroppedOrGivenFiles(files);
}

// ---- loading a list of files ----

bool MainWindow::loadDatasetFiles(const QStringList &files, bool batch, bool quiet)
{
    CSVReaderSettings settings; // the built-in defaults, as System::queueFile starts from
    if (ProjectNode *root = projectModel().rootNode())
        System::readLoadSettings(settings, SettingsFile(*root));
    settings.path.clear();
    // A project's datasets keep their places, which its data views refer to, also when a file
    // gives nothing.
    settings.keepPlaceWhenRefused = isApplierRunning();
    return queueDatasetFiles(files, settings, batch, quiet);
}

bool MainWindow::queueDatasetFiles(const QStringList &files, const CSVReaderSettings &settings,
                                   bool batch, bool quiet)
{
    if (files.isEmpty() || !m_system)
        return false;
    int queued = 0;
    for (const QString &file : files) {
        CSVReaderSettings copy = settings;
        copy.path = file;
        if (m_system->queueCsvFile(copy, !batch))
            ++queued;
        else
            appLog().writeLogLine(
                    QStringLiteral("ERROR: Failed to queue file for loading: %1").arg(file));
    }
    // Nothing queued, nothing will finish: no dialog may wait for it.
    if (queued == 0)
        return false;
    if (batch) {
        if (!quiet) {
            auto *dialog = new LoadFileProgressDialog(*m_system, files, this);
            // The abort command's class comes after this library: its result signal is
            // connected by name (a stand-in command without it is left alone).
            Base::App::Action *abort = findAction(roadAbortLoadActionId);
            if (abort && abort->metaObject()->indexOfSignal("abortCompleted(int)") >= 0)
                connect(abort, SIGNAL(abortCompleted(int)), dialog, SLOT(onAbortCompleted(int)));
        }
        if (TagProducerThread *thread = m_system->producerThread())
            thread->startIfIdle();
    }
    return true;
}

// ---- the System's reports ----

void MainWindow::onProcessingStarted()
{
    const TagDataSets *datasets = roadDataSets(m_system);
    m_dataSetsBeforeProcessing = datasets ? datasets->size() : 0;
    if (m_statusBar)
        m_statusBar->clearMessage();
}

void MainWindow::onProcessingFinished()
{
    const QString cut = cutDataSetsText();
    if (m_projectPart.active && m_projectPart.note.isEmpty())
        showProjectPart(cut);
    else if (!cut.isEmpty() && m_statusBar)
        m_statusBar->showMessage(tr("Load aborted: %1.").arg(cut));
    const TagDataSets *datasets = roadDataSets(m_system);
    if (!datasets || datasets->size() == 0)
        return;
    // Windows made by the finished work register first; no user input runs meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool noDataViewsOpen = dataViews().isEmpty();
    m_calls->schedule(0, this, &MainWindow::onPerformAutomaticActionsAfterLoad, noDataViewsOpen);
}

QString MainWindow::cutDataSetsText() const
{
    // A dataset cut short by an abort looks like any other in the panels: the status bar says
    // what it holds until the next load starts.
    const TagDataSets *datasets = roadDataSets(m_system);
    if (!datasets)
        return QString();
    QStringList cut;
    for (int i = m_dataSetsBeforeProcessing; i < datasets->size(); ++i) {
        const TagDataSet *dataSet = datasets->dataSet(Types::DataSetIdxType(i));
        if (dataSet && dataSet->wasLoadAborted())
            cut << tr("'%1' holds the first %L2 rows of its file")
                           .arg(QFileInfo(dataSet->sourceName()).fileName())
                           .arg(dataSet->timestampCount());
    }
    return cut.join(QStringLiteral("; "));
}

void MainWindow::onPerformAutomaticActionsAfterLoad(bool noDataViewsOpen)
{
    // The loaded datasets may have gone meanwhile (Close Project ends the loads it unloads):
    // then there is nothing to show.
    const TagDataSets *loaded = roadDataSets(m_system);
    if (!loaded || loaded->size() == 0)
        return;
    if (noDataViewsOpen && m_applyCount < 1) {
        auto *open = dynamic_cast<Base::App::ActionOpenMdiSubWindow *>(
                findAction(roadNewDataViewActionId));
        Base::App::MdiSubWindow *opened = open ? open->openSubWindow(QVariant()) : nullptr;
        if (!open) {
            appLog().writeLogLine(QStringLiteral(
                    "ERROR (NON FATAL): No command to open a data view after the load."));
        }
        // The new view is the one to set up, also while the area has not made it current yet.
        QPointer<DataView> view = qobject_cast<DataView *>(opened);
        if (!view)
            view = m_currentDataView;
        if (view)
            view->waitUntilInitialized();
        if (view && view != m_currentDataView && mdiArea())
            mdiArea()->setSubWindowActive(*view, true);
        if (view && view->dataSetsDisplay() && view->dataSetsDisplay()->table())
            view->dataSetsDisplay()->table()->selectRow(0);
    }
    ensureErrorWindowVisibleIfAny();
    const ProjectNode *root = projectModel().rootNode();
    QString text;
    Types::AutoPlotTriggerMoment trigger = Types::AutoPlotTriggerMoment::AfterLoadNoDataViews;
    if (!root || !root->getValue<QString>(Ids::AutoPlotTrigger, text)
        || !Types::parseAutoPlotTriggerMoment(text, trigger))
        trigger = Types::AutoPlotTriggerMoment::AfterLoadNoDataViews;
    const TagDataSets *datasets = roadDataSets(m_system);
    const int count = datasets ? datasets->size() : 0;
    const bool triggered = trigger == Types::AutoPlotTriggerMoment::AfterLoadAlways
            || (trigger == Types::AutoPlotTriggerMoment::AfterLoadNoDataViews && noDataViewsOpen);
    if (count > 0 && m_applyCount < 1 && triggered)
        autoPlot(Types::DataSetIdxType(count - 1));
}

void MainWindow::ensureErrorWindowVisibleIfAny()
{
    Base::App::MdiArea *area = mdiArea();
    if (!area)
        return;
    for (Base::App::MdiSubWindow *window : mdiSubWindowList()) {
        if (!isTagErrorView(window))
            continue;
        if (!window->isActivated()) {
            area->setSubWindowActive(*window, true);
            area->setCurrentSubWindow(window);
        }
        if (area->viewMode() != QMdiArea::TabbedView)
            window->showNormal();
        return;
    }
}

void MainWindow::onErrorsDetected()
{
    std::vector<Base::App::MdiSubWindow *> views;
    for (Base::App::MdiSubWindow *window : mdiSubWindowList()) {
        if (isTagErrorView(window))
            views.push_back(window);
    }
    if (views.empty()) {
        if (auto *open = dynamic_cast<Base::App::ActionOpenMdiSubWindow *>(
                    findAction(roadNewTagErrorViewActionId)))
            open->openSubWindow(QVariant());
        return;
    }
    Base::App::MdiSubWindow *picked = views.back();
    for (Base::App::MdiSubWindow *view : views) {
        if (!view->isMinimized()) {
            picked = view;
            break;
        }
    }
    if (picked->isMinimized() && !(mdiArea() && mdiArea()->viewMode() == QMdiArea::TabbedView))
        picked->showNormal();
    picked->raise();
}

void MainWindow::onDatasetsAdded(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    ProjectNode *root = projectModel().rootNode();
    auto *datasets = root ? dynamic_cast<ProjectNodeDatasets *>(root->findNode(Ids::Datasets, true))
                          : nullptr;
    if (!datasets)
        return;
    datasets->rebaseDatasetPaths(m_projectFileName, m_projectFileName);
    auto *menu = dynamic_cast<Base::App::MenuRecentFiles *>(findMenu(roadRecentDatasetsMenuId));
    for (Types::DataSetIdxType i = first; i <= last; ++i) {
        const ProjectNodeDataset *element = datasets->datasetAt(int(i));
        if (element && menu)
            menu->manager().useFile(0, QDateTime::currentDateTime(),
                                    element->absoluteFilePath(m_projectFileName));
        if (i == last) // also ends the loop at the largest index
            break;
    }
}

// ---- automatic plotting ----

void MainWindow::onAutoPlotTriggered(Types::DataSetIdxType dataset)
{
    if (m_applyCount > 0)
        return;
    autoPlot(dataset);
}

void MainWindow::autoPlot(Types::DataSetIdxType dataset)
{
    AutoPlotRequest request;
    std::set<QString> invalid;
    const ProjectNode *root = projectModel().rootNode();
    int firstTags = 0;
    QList<QString> names;
    bool useRegEx = true;
    bool caseSensitive = false;
    QString syntaxText;
    Types::FilterPatternSyntax syntax = Types::FilterPatternSyntax::Wildcard;
    bool stopAtFirst = true;
    bool haveNames = false;
    if (root) {
        if (!root->getValue<int>(Ids::AutoPlotFirstTags, firstTags))
            firstTags = 0;
        haveNames = root->getValues<QString>(Ids::AutoPlotTag, names);
        if (!root->getValue<bool>(Ids::AutoPlotUseRegEx, useRegEx))
            useRegEx = true;
        if (!root->getValue<bool>(Ids::AutoPlotCaseSensitive, caseSensitive))
            caseSensitive = false;
        if (!root->getValue<QString>(Ids::AutoPlotPatternSyntax, syntaxText)
            || !Types::parseFilterPatternSyntax(syntaxText, syntax))
            syntax = Types::FilterPatternSyntax::Wildcard;
        if (!root->getValue<bool>(Ids::AutoPlotStopAtFirst, stopAtFirst))
            stopAtFirst = true;
    }
    const TagDataSets *datasets = roadDataSets(m_system);
    const TagDataSet *set = datasets ? datasets->dataSet(dataset) : nullptr;

    if (haveNames) {
        for (const QString &entry : names) {
            bool matched = false;
            if (useRegEx) {
                const QRegExp expression(entry,
                                         caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                         Types::toRegExpPatternSyntax(syntax));
                std::vector<Types::TagIdxType> tags;
                if (set && expression.isValid() && set->findTags(expression, stopAtFirst, tags)) {
                    request[dataset].insert(tags.begin(), tags.end());
                    matched = true;
                }
            } else {
                Types::TagIdxType tag = 0;
                if (set && set->findTag(entry, tag)) {
                    request[dataset].insert(tag);
                    matched = true;
                }
            }
            if (!matched)
                invalid.insert(entry);
        }
    }

    if (!invalid.empty()) {
        QStringList listed;
        for (const QString &entry : invalid) {
            if (listed.size() == roadMaxListedInvalidTags)
                break;
            listed << QStringLiteral("\"%1\"").arg(entry);
        }
        QString text = tr("Could not auto plot the following tags of dataset %1:\n")
                               .arg(QString::number(dataset))
                + listed.join(QStringLiteral(", "));
        const int hidden = int(invalid.size()) - int(listed.size());
        if (hidden > 0)
            text += tr("\n(Not showing %1 additional invalid tags)").arg(hidden);
        prompt({QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok, {}, false});
    }

    if (firstTags > 0 && set) {
        int added = 0;
        const quint32 count = set->tagCount();
        for (Types::TagIdxType tag = 0; tag < count && added < firstTags; ++tag) {
            if (set->isTimestampTag(tag))
                continue;
            request[dataset].insert(tag);
            ++added;
        }
    }

    std::size_t count = 0;
    for (const auto &entry : request)
        count += entry.second.size();
    appLog().writeLogLine(QStringLiteral("Auto plot of dataset %1: %2 tags, %3 not found")
                                  .arg(dataset)
                                  .arg(count)
                                  .arg(invalid.size()));
    if (!request.empty())
        m_calls->schedule(0, this, &MainWindow::plotTagsNow, request);
}

void MainWindow::plotTagsLater(const AutoPlotRequest &autoPlotTags)
{
    m_calls->schedule(0, this, &MainWindow::plotTagsNow, autoPlotTags);
}

bool MainWindow::plotTagsNow(const AutoPlotRequest &autoPlotTags)
{
    // A request still in slices is plotted to its end first: this one follows it.
    if (m_autoPlotSlices)
        m_autoPlotSlices->finishNow();
    bool result = true;
    AutoPlotRequest valid;
    const TagDataSets *datasets = roadDataSets(m_system);
    for (const auto &[index, tags] : autoPlotTags) {
        const TagDataSet *set = datasets ? datasets->dataSet(index) : nullptr;
        if (!set) {
            result = false;
            continue;
        }
        for (const Types::TagIdxType tag : tags) {
            if (!set->tagFlag(tag) || set->isTimestampTag(tag)) {
                result = false;
                continue;
            }
            valid[index].insert(tag);
        }
    }
    if (valid.empty())
        return result;
    // The slices go to the data view the first one goes to.
    const QPointer<DataView> target = m_currentDataView;
    auto *slices = new AutoPlotSlices(
            std::move(valid),
            [this, target](const AutoPlotRequest &slice) { return plotSliceOn(target, slice); },
            this);
    m_autoPlotSlices = slices;
    connect(slices, &AutoPlotSlices::finished, this, [this, slices] {
        if (m_autoPlotSlices == slices)
            m_autoPlotSlices = nullptr;
        slices->deleteLater();
        if (std::exchange(m_autoPlotFailed, false))
            showOperationErrors(this, QStringLiteral("Plot Operation Failed"),
                                std::exchange(m_autoPlotFailures, {}));
    });
    slices->start();
    return result;
}

bool MainWindow::plotSliceOn(const QPointer<DataView> &target, const AutoPlotRequest &slice)
{
    if (m_currentDataView != target) {
        appLog().writeLogLine(QStringLiteral("Auto plot ended early: its data view is no longer "
                                             "the current one."));
        return false;
    }
    SourceSelection selection;
    const TagDataSets *datasets = roadDataSets(m_system);
    for (const auto &[index, tags] : slice) {
        // A dataset unloaded meanwhile takes its tags with it.
        TagDataSet *set = datasets ? datasets->dataSet(index) : nullptr;
        if (!set)
            continue;
        for (const Types::TagIdxType tag : tags) {
            if (set->tagFlag(tag) && !set->isTimestampTag(tag))
                selection.insert(UniqueSourceID(set, tag));
        }
    }
    if (!selection.empty() && !plotOnSuitable(selection, m_autoPlotFailures))
        m_autoPlotFailed = true;
    return true;
}

void MainWindow::plotOnSuitable(const SourceSelection &selection)
{
    if (auto *plotter = dynamic_cast<SourceSelectionPlotter *>(findAction(roadPlotActionId)))
        plotter->plotSelection(selection);
    else
        appLog().writeLogLine(QStringLiteral("ERROR (NON FATAL): No plot command to plot %1 "
                                             "sources.")
                                      .arg(selection.size()));
}

bool MainWindow::plotOnSuitable(const SourceSelection &selection, std::list<QString> &failures)
{
    if (auto *plotter = dynamic_cast<SourceSelectionPlotter *>(findAction(roadPlotActionId)))
        return plotter->plotSelection(selection, failures);
    appLog().writeLogLine(QStringLiteral("ERROR (NON FATAL): No plot command to plot %1 sources.")
                                  .arg(selection.size()));
    return true;
}

} // namespace Zv::Plot
