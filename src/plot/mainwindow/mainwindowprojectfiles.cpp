// The main window's project files: the open and save dialogs, saving (atomically, never losing
// the old file), opening with its checks before anything is closed, the close question and the
// close itself, starting the project applier, and resetting the global settings (tool bars and
// key sequences).

#include "plot/mainwindow/mainwindow.h"

#include "base/app/widgets/action.h"
#include "base/platform/replacementfile.h"
#include "base/util/log.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/dialogs/openprojectconfigdialog.h"
#include "plot/mainwindow/globalsettingscopy.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/mainwindow/unloadprompt.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectlimits.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>

#include <set>
#include <utility>

#include <cerrno>
#include <unistd.h>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

// Used by both the open and the save dialog. The first entry is the one a dialog starts with. The
// filters only narrow what is listed: openProject goes by the content of a file, not by its
// suffix.
QStringList projectFileFilters()
{
    return {MainWindow::tr("Known file types (*.zvp *.txt *.cfg)"),
            MainWindow::tr("Quorvane Project files (*.zvp)"), MainWindow::tr("Text files (*.txt)"),
            MainWindow::tr("CFG Files (*.cfg)"), MainWindow::tr("All files (*)")};
}

// Why no file could be written at path, in the system's words; empty when one can. Nothing
// existing is touched: an existing target must be a writable regular file, and its folder must
// take a new file (the save writes beside the target and renames).
QString projectFileWriteFailure(const QString &path)
{
    const QFileInfo info(path);
    // Folders are ruled out first, because a writable folder would pass the access check below,
    // and its parent may well take the probe file.
    if (info.isDir())
        return Base::Platform::systemErrorText(EISDIR);
    // The rename at the end of a save needs rights on the folder only, so a read-only target would
    // be replaced without a word if its own permission were not asked for here.
    if (info.exists()
        && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) != 0)
        return Base::Platform::systemErrorText(errno);
    const QString folder = info.absolutePath();
    // For "/a/notes.txt/x.zvp", where notes.txt is a file, the answer is ENOTDIR. When the folder
    // does not exist at all it is ENOENT.
    if (!QFileInfo(folder).isDir())
        return Base::Platform::systemErrorText(QFileInfo::exists(folder) ? ENOTDIR : ENOENT);
    // Creating a real file also finds what permission bits do not show, such as a read-only mount.
    // The XXXXXX part is replaced by a unique name, so no existing file is hit, and the probe is
    // deleted when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zvpXXXXXX")));
    if (!probe.open())
        return probe.errorString();
    return QString();
}

// An empty result means that the project can be closed without a question. That is also the case
// for a modified project that has no file name, no datasets and no data views. The wording has to
// match the buttons of confirmCloseProject: Save, Close and Cancel when modified, otherwise Yes
// and No.
QString closePromptText(bool datasets, bool views, bool modified, bool named, const QString &unload)
{
    const QString saveChoice
            = MainWindow::tr("\n\nThe project has unsaved modifications.\n\nClick Save to save & "
                             "close the project.\nClick Close to close the project without "
                             "saving.\nClick Cancel to not close the project.");
    const QString sure = MainWindow::tr("\n\nAre you sure?");
    const QString tail = modified ? saveChoice : sure;
    if (datasets && views)
        return MainWindow::tr("You are about to close all data views and %1.").arg(unload) + tail;
    if (datasets)
        return MainWindow::tr("You are about to %1.").arg(unload) + tail;
    if (views)
        return MainWindow::tr("You are about to close all data views.") + tail;
    if (modified && named)
        return MainWindow::tr("You are about to close a project with unsaved modifications.\n\n"
                              "Click Save to save & close the project.\nClick Close to close "
                              "the project without saving.\nClick Cancel to not close the "
                              "project.");
    return QString();
}

} // namespace

// ---- dialogs ----

void MainWindow::setProjectFileChooser(ProjectFileChooser chooser)
{
    // Once set, the chooser answers in place of each file dialog below. It gets the title, whether
    // a file is to be written, and the path to start from; an empty answer counts as cancelled.
    m_projectFileChooser = std::move(chooser);
}

void MainWindow::setProjectItemChooser(ProjectItemChooser chooser)
{
    m_projectItemChooser = std::move(chooser);
}

QString MainWindow::askProjectFileName(const QString &title)
{
    if (m_projectFileChooser)
        return m_projectFileChooser(title, false, QString());
    QFileDialog dialog(this);
    dialog.setNameFilters(projectFileFilters());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(title);
    dialog.setDefaultSuffix(QStringLiteral("zvp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Shares the chooser of the project files, with the same arguments as askProjectFileName, so a
// chooser can tell the two requests apart by the title alone.
QString MainWindow::askDatasetFileName(const QString &title)
{
    if (m_projectFileChooser)
        return m_projectFileChooser(title, false, QString());
    OpenFilesDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString MainWindow::askSettingsFileName(bool import)
{
    // The second argument says whether a file is written, hence the inverted import flag.
    if (m_projectFileChooser)
        return m_projectFileChooser(import ? QStringLiteral("Import Settings")
                                           : QStringLiteral("Export Settings As"),
                                    !import, QString());
    return ProjectModelDialogs::chooseSettingsFile(this, import);
}

QString MainWindow::askSaveProjectFileName(const QString &currentPath)
{
    QString directory;
    QString baseName;
    if (!currentPath.isEmpty()) {
        const QFileInfo info(currentPath);
        directory = info.absolutePath();
        // Everything from the first dot on is dropped, so "run.2.zvp" proposes "run". The dialog's
        // default suffix then makes it "run.zvp".
        baseName = info.fileName().section(QLatin1Char('.'), 0, 0);
    } else {
        // A project without a name has no folder of its own to start in. If directory is still
        // empty after this call, the start path stays empty and the dialog keeps its own folder.
        defaultOutputLocation(directory, baseName);
    }
    const QString start
            = directory.isEmpty() ? QString() : QDir(directory).filePath(baseName);
    const QString title = tr("Save Project As");
    if (m_projectFileChooser)
        return m_projectFileChooser(title, true, start);
    QFileDialog dialog(this);
    dialog.setNameFilters(projectFileFilters());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(title);
    // Added only to a name typed without a suffix: "run" becomes "run.zvp", while "run.txt" stays
    // as it is. A path from the chooser above does not get this treatment.
    dialog.setDefaultSuffix(QStringLiteral("zvp"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!directory.isEmpty()) {
        dialog.setDirectory(directory);
        dialog.selectFile(baseName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// ---- saving ----

bool MainWindow::saveProject(bool saveAs)
{
    ProjectModel &model = projectModel();
    // Kept because the name is switched before the file is written; a failed write puts this one
    // back.
    const QString previousName = m_projectFileName;
    QString path = m_projectFileName;
    // A project without a name is always asked for one, even on a plain save. Only a newly chosen
    // path is probed here; trouble with the present file shows up as errors of the write itself.
    if (saveAs || path.isEmpty()) {
        path = askSaveProjectFileName(path);
        if (path.isEmpty())
            return false; // cancelled: nothing saved
        const QString failure = projectFileWriteFailure(path);
        if (!failure.isEmpty()) {
            appLog().writeLogLine(QStringLiteral("ERROR: Unable to open file for writing: '%1': %2")
                                          .arg(path, failure));
            prompt({QMessageBox::Critical, tr("Save Project"),
                    tr("Unable to open file for writing:\n'%1'\n\n%2").arg(path, failure),
                    QMessageBox::Ok, {}, false});
            return false;
        }
    }
    // Asked before the name or the modified flag changes, so a Cancel leaves the project exactly
    // as it was.
    if (!confirmSaveOverPart(path))
        return false;
    // Precedes the clearing of the modified flag, so that a change of name cannot leave the flag
    // set in what is written.
    setProjectFilename(path);
    // The file records the project as saved.
    if (model.isModified())
        model.setProjectModified(false);
    ProjectModel::ErrorList errors;
    bool saved = false;
    ProjectNode *root = model.rootNode();
    ProjectNode *other = root ? root->findNode(Ids::Other, true) : nullptr;
    // The Other node is left out of project files, and openProject skips it on loading too. The
    // flag sits on the live tree, so it is taken back right after the write, whether that
    // succeeded or not.
    if (other)
        other->setSaveSkipped(true);
    saved = model.saveProject(errors, path, ProjectNodeSaveOptions());
    if (other)
        other->setSaveSkipped(false);
    if (saved) {
        // The file now holds what the window shows.
        forgetProjectPart();
        noteSavedCutDatasets();
        return true;
    }
    prompt({QMessageBox::Critical, tr("ERROR"),
            tr("One or more errors occurred while saving project to file:\n'%1'").arg(path),
            QMessageBox::Ok, errors, true});
    // Nothing was written: the project keeps its old name and its unsaved changes.
    setProjectFilename(previousName);
    model.setProjectModified(true);
    // closeProject relies on this false to keep the project open when its save failed or was
    // cancelled.
    return false;
}

// An aborted load leaves fewer rows in the window than the file has, yet the project stores the
// file and not the rows. The user is told here that reopening will bring more than is shown now.
// Called only after a successful save.
void MainWindow::noteSavedCutDatasets()
{
    const TagStorage *storage = m_system ? m_system->tagStorage() : nullptr;
    if (!storage)
        return;
    QStringList cut;
    const TagDataSets &datasets = storage->dataSets();
    for (int i = 0; i < datasets.size(); ++i) {
        const TagDataSet *dataSet = datasets.dataSet(Types::DataSetIdxType(i));
        // Only the file name is shown, not its folder. Two aborted loads read as "'a.csv',
        // 'b.csv'" once joined below.
        if (dataSet && dataSet->wasLoadAborted())
            cut << QStringLiteral("'%1'").arg(QFileInfo(dataSet->sourceName()).fileName());
    }
    if (cut.isEmpty())
        return;
    const QString message = cut.size() == 1
            ? tr("Project saved. The load of %1 was aborted: the project names the whole file, "
                 "and opening it loads all its rows.")
                      .arg(cut.front())
            : tr("Project saved. The loads of %1 were aborted: the project names the whole "
                 "files, and opening it loads all their rows.")
                      .arg(cut.join(QStringLiteral(", ")));
    appLog().writeLogLine(message);
    if (m_statusBar)
        m_statusBar->showMessage(message);
}

// ---- opening ----

QString MainWindow::systemBusyReason() const
{
    // An empty text means not busy, and so does having no system. The particular reasons are tried
    // before the general one, which serves when neither a self test nor an export is running.
    if (!m_system || !m_system->isBusyProcessing())
        return QString();
    if (m_system->isSelfTestRunning())
        return tr("The self tests are running");
    if (m_system->isExportRunning())
        return tr("An export is running");
    return tr("At least one dataset is being processed");
}

// Gives the first reason that applies, or an empty text when a project may be opened. The reasons
// carry no full stop, since openProject puts them into a sentence that adds it. A change of the
// applier's state is announced through projectOpenRefusalChanged.
QString MainWindow::projectOpenRefusal() const
{
    // The start-up has yet to restore the last session, and reading the file lets it run: its
    // questions would meet a project half opened, and a No would take this one's datasets and
    // views away.
    if (!isStartupComplete())
        return tr("The program is still starting");
    if (isApplierRunning())
        return tr("A project is being applied");
    return systemBusyReason();
}

// False means that the file was turned down before the current project was touched. True does not
// mean that the project is open: it is also returned when the user cancels and when loading fails
// after the close, which has then been reported here.
bool MainWindow::openProject(const QString &path, bool askWhichItems)
{
    const QString refusal = projectOpenRefusal();
    if (!refusal.isEmpty()) {
        appLog().writeLogLine(
                QStringLiteral("Open project refused: %1: %2").arg(refusal, path));
        prompt({QMessageBox::Warning, tr("Open Project"),
                tr("Unable to open project file now:\n'%1'\n\n%2.").arg(path, refusal),
                QMessageBox::Ok, {}, false});
        return false;
    }
    const QString title = tr("Open Project");
    // Everything that can be told from the file alone is checked before the current project is
    // touched. Only regular files are opened: a FIFO or a device would block or never end.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        prompt({QMessageBox::Critical, title,
                tr("Unable to open file for reading:\n'%1'").arg(path), QMessageBox::Ok, {},
                false});
        return false;
    }
    // Opening it was only a test that the file can be read; the checks below open it again by its
    // path.
    file.close();
    // Tested ahead of the full read so that a file of another kind gets a message about its
    // missing header instead of a list of parse errors.
    if (!isXmlFile(path)) {
        prompt({QMessageBox::Critical, title,
                tr("Unable to open project file:\n'%1'\n\nMissing project header e.g. "
                   "'%2'\n\nThe file may not be a valid project file.")
                        .arg(path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")),
                QMessageBox::Ok, {}, false});
        return false;
    }
    // The tree read for the checks is the one loaded, unless the file changed meanwhile (while
    // a question below was open): reading a large project takes tens of milliseconds.
    const auto fileStamp = [&path] {
        const QFileInfo now(path);
        return std::make_pair(now.lastModified(), now.size());
    };
    // Taken before the read, not after it: a change made while the file is being read then also
    // shows as a different stamp, and the file is read again for the load.
    const auto checkedStamp = fileStamp();
    XMLFile checked(path, true);
    {
        ProjectModel::ErrorList errors;
        if (!checked.read(errors)) {
            prompt({QMessageBox::Critical, tr("Error"),
                    tr("Failed to open project file:\n'%1'").arg(path), QMessageBox::Ok, errors,
                    true});
            return false;
        }
        // A project that asks for more than the program opens is refused before it costs
        // anything.
        const QString tooMuch = ProjectLimits::refusal(*checked.root());
        if (!tooMuch.isEmpty()) {
            appLog().writeLogLine(
                    QStringLiteral("Open project refused: %1: %2").arg(path, tooMuch));
            prompt({QMessageBox::Critical, title,
                    tr("Unable to open project file:\n'%1'\n\n%2").arg(path, tooMuch),
                    QMessageBox::Ok, {}, false});
            return false;
        }
    }

    // The last point at which the current project can stay. A refused question, a failed save and
    // a running applier all end here. Past this line the old project is closed.
    if (!confirmCloseProject(title, true, true))
        return true; // the current project stays

    // Without a question only the workspace is loaded, and the global settings of the program stay
    // as they are.
    bool loadWorkspace = true;
    bool loadGlobal = false;
    // The choice comes after the close, so a Cancel here, or choosing neither item, leaves the
    // window without a project.
    if (askWhichItems) {
        bool accepted = false;
        if (m_projectItemChooser) {
            accepted = m_projectItemChooser(path, loadWorkspace, loadGlobal);
        } else {
            OpenProjectConfigDialog dialog(path, this);
            accepted = dialog.exec() == QDialog::Accepted;
            loadWorkspace = dialog.loadWorkspace();
            loadGlobal = dialog.loadGlobalSettings();
        }
        if (!accepted)
            return true;
        if (!loadWorkspace && !loadGlobal) {
            prompt({QMessageBox::Information, title,
                    tr("No items specified. Open project cancelled."), QMessageBox::Ok, {},
                    false});
            return true;
        }
    }

    ProjectModel &model = projectModel();
    ProjectNode *root = model.rootNode();
    GlobalSettingsCopy globalCopy;
    if (loadGlobal) {
        // The copy has to be taken before the reset below, which removes the nodes it is made
        // from. It is used only if the load fails.
        if (ProjectNode *global = root ? root->findNode(Ids::Global, true) : nullptr)
            globalCopy.take(*global);
        resetGlobalSettings(true);
    }
    // The nodes are looked up after the reset, so that no pointer from before the removal is used.
    ProjectNode *workspace = root ? root->findNode(Ids::Workspace, true) : nullptr;
    ProjectNode *global = root ? root->findNode(Ids::Global, true) : nullptr;
    ProjectNode *other = root ? root->findNode(Ids::Other, true) : nullptr;
    // What is not wanted is marked on the tree itself, and the load passes over it. In a plain
    // open the workspace is loaded while Global and Other are skipped.
    if (workspace && !loadWorkspace)
        workspace->setLoadSkipped(true);
    if (global && !loadGlobal)
        global->setLoadSkipped(true);
    if (other)
        other->setLoadSkipped(true);
    ProjectModel::ErrorList errors;
    const bool loaded = fileStamp() == checkedStamp
            ? model.loadProject(errors, checked, ProjectNodeLoadOptions())
            : model.loadProject(errors, path, ProjectNodeLoadOptions());
    // Cleared whether or not the load succeeded. A flag left behind would make the next load skip
    // that node as well.
    for (ProjectNode *node : {workspace, global, other}) {
        if (node)
            node->setLoadSkipped(false);
    }
    if (loaded) {
        // The file's own name, when it was copied, renamed or moved since it was saved, is no
        // change of the project: opening a file never marks it modified.
        model.raiseSuppressModified();
        model.setProjectFile(path);
        model.lowerSuppressModified();
        // Loading has filled only the model; this brings its content to the window. The apply may
        // still be going on when openProject returns.
        applyProject(ApplyOpenedProject);
        return true;
    }
    prompt({QMessageBox::Critical, tr("Error"), tr("Failed to open project file:\n'%1'").arg(path),
            QMessageBox::Ok, errors, true});
    // The failed load may have left part of the file in the tree. It is closed without a question
    // and without saving, so the remains cannot be written over a project file.
    confirmCloseProject(QString(), false, false);
    if (loadGlobal && globalCopy.isValid()) {
        if (ProjectNode *restored = root ? root->findNode(Ids::Global, true) : nullptr) {
            resetGlobalSettings(true);
            globalCopy.restore(*restored);
            // The filter names what to skip, not what to apply: it is true for every node that is
            // not a descendant of the restored one, so only the global settings are applied again.
            applyProject(ApplyImportedSettings, [restored](const ProjectNode &node) {
                return !node.isDescendantOf(restored, false);
            });
        }
    }
    return true;
}

// Only one apply runs at a time; a second request is logged and refused. True means that the apply
// had something to do, false that it was refused or that nothing was pending. The filter, if
// given, returns true for nodes to be left out.
bool MainWindow::applyProject(qint32 flags, std::function<bool(const ProjectNode &)> filter)
{
    if (isApplierRunning()) {
        appLog().writeLogLine(
                QStringLiteral("Apply project refused: a project is being applied."));
        return false;
    }
    appLog().writeLogLine(QStringLiteral("Applying project..."));
    auto applier = std::make_unique<ProjectApplier>(*this);
    ProjectApplier *raw = applier.get();
    // The window holds the applier before apply starts, so anything called during the apply
    // already finds it running. Ownership is handed over here; only the raw pointer is used
    // afterwards.
    setRunningApplier(std::move(applier));
    ProjectNodeApplyOptions options;
    options.flags = flags;
    options.skip = std::move(filter);
    const bool result = raw->apply(options);
    appLog().writeLogLine(QStringLiteral("Apply project done. Result=%1").arg(result ? 1 : 0));
    // The pointer is compared before it is used, because the running applier may already have been
    // cleared or replaced by the time apply returns.
    if (!result && m_runningApplier.data() == raw) {
        // Nothing was pending: no apply runs and no finish will come.
        m_runningApplier.clear();
        // The applier can no longer reach the window after this, and it is deleted from the event
        // loop instead of in the middle of this call. The signal goes out last, when the window
        // has let go of the applier, so a listener that asks for the refusal gets the new state.
        disconnect(raw, nullptr, this, nullptr);
        raw->deleteLater();
        emit projectOpenRefusalChanged();
    }
    return result;
}

// ---- closing ----

QString MainWindow::closeProjectPromptText(bool &modified) const
{
    // The flag is an output that belongs to the text: it tells the caller whether to offer Save.
    // With an empty text it is reset, so a modified project with no name and no content is closed
    // without being saved.
    modified = projectModel().isModified();
    const TagStorage *storage = m_system ? m_system->tagStorage() : nullptr;
    const bool datasets = storage && storage->dataSets().size() > 0;
    const bool views = !m_dataViews.empty();
    QString unloadTitle;
    QString unloadText;
    unloadPromptText(0, true, unloadTitle, unloadText);
    // The text depends on the datasets, the data views, the modified flag and the name, which lets
    // confirmCloseProject notice a change by comparing two texts.
    const QString text = closePromptText(datasets, views, modified, !m_projectFileName.isEmpty(),
                                         unloadText);
    if (text.isEmpty())
        modified = false; // nothing to lose
    return text;
}

bool MainWindow::confirmCloseProject(const QString &title, bool ask, bool saveIfModified)
{
    if (isApplierRunning()) {
        appLog().writeLogLine(
                QStringLiteral("Close project refused: a project is being applied."));
        return false;
    }
    bool modified = false;
    QString text = closeProjectPromptText(modified);
    // With ask false nothing is shown and saveIfModified decides about saving. Once a question is
    // shown, that parameter plays no part: the answer decides.
    if (!ask || text.isEmpty())
        return closeProject(modified && saveIfModified);
    for (;;) {
        const QMessageBox::StandardButtons buttons = modified
                ? QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel
                : QMessageBox::Yes | QMessageBox::No;
        const int answer = prompt({QMessageBox::Question, title, text, buttons, {}, false});
        // Any other answer, so Cancel or No, keeps the project open.
        if (answer != QMessageBox::Save && answer != QMessageBox::Close
            && answer != QMessageBox::Yes)
            return false;
        // The answer holds for what the question said. A load that finished meanwhile may have
        // added datasets and opened a data view, or marked the project modified: then the
        // question is asked again as things are now.
        bool nowModified = false;
        const QString now = closeProjectPromptText(nowModified);
        if (now != text) {
            appLog().writeLogLine(
                    QStringLiteral("The project changed while its close was asked; asking again."));
            text = now;
            modified = nowModified;
            // What there was to lose has gone in the meantime, so there is nothing left to ask or
            // to save.
            if (text.isEmpty())
                return closeProject(false);
            continue;
        }
        if (answer == QMessageBox::Save)
            return closeProject(true);
        return closeProject(false);
    }
}

// The order matters: save while everything is still there, stop the loads, close the windows,
// remove the datasets, and only then clear the names and the modified flag. Returns false only
// before anything has been closed.
bool MainWindow::closeProject(bool save)
{
    if (isApplierRunning()) {
        appLog().writeLogLine(
                QStringLiteral("Close project refused: a project is being applied."));
        return false;
    }
    // A close that was to save stops when nothing was saved: the work stays open.
    if (save && !saveProject(false)) {
        appLog().writeLogLine(QStringLiteral("Project not saved; it stays open."));
        return false;
    }
    // The loads of the project end with it: left running or queued, a load would bring its
    // dataset back and open a data view for it once it ends.
    if (m_system && !m_system->abortAllDatasetLoads())
        appLog().writeLogLine(
                QStringLiteral("ERROR: Close project: the running load did not stop in time."));
    // The data views go before the datasets they show.
    closeAllMdiSubWindows();
    if (TagStorage *storage = m_system ? m_system->tagStorage() : nullptr) {
        // A dataset still being processed (a load that did not stop) stays.
        TagDataSets &datasets = storage->dataSets();
        // Indices run from 0 to size - 1, so three datasets give the set 0, 1, 2. Passing them in
        // one call avoids working with indices that shift as datasets are removed.
        std::set<Types::DataSetIdxType> all;
        for (int i = 0; i < datasets.size(); ++i)
            all.insert(Types::DataSetIdxType(i));
        if (!all.empty())
            datasets.removeDataSets(all);
    }
    setProjectFilename(QString());
    forgetProjectPart();
    ProjectModel &model = projectModel();
    if (ProjectNode *root = model.rootNode()) {
        // Nodes still waiting to be applied belong to the project being closed and must not be
        // applied afterwards.
        root->cancelPendingApply(true);
        // setProjectFilename returns early if the window's name was already empty, so the values
        // in the tree are emptied here in any case.
        root->setValue<QString>(Ids::ProjectFileName, QString());
        root->setValue<QString>(Ids::ProjectPath, QString());
    }
    // Comes last, because emptying the values above can itself count as a modification.
    if (model.isModified())
        model.setProjectModified(false);
    return true;
}

// Keeps the window, the model and the status bar on the same name. An unchanged name does nothing
// and sends no signal. The member is set first, so a listener that reads the name, or calls back
// with the same path, meets the new state.
void MainWindow::setProjectFilename(const QString &path)
{
    if (path == m_projectFileName)
        return;
    m_projectFileName = path;
    projectModel().setProjectFile(path);
    if (m_statusBar && m_statusBar->projectWidget()
        && m_statusBar->projectWidget()->projectPath() != path)
        m_statusBar->projectWidget()->setProjectName(path);
    emit projectFilenameChanged(path);
}

// ---- a project opened in part ----

void MainWindow::noteProjectOpenedInPart(int dataViewsAsked, int datasetsAsked,
                                         bool viewsIncomplete)
{
    // The counts are what the project asked for, to be set against what is open. The note stays
    // empty for now, so projectPartNote works it out from the live counts until showProjectPart
    // fixes it.
    m_projectPart = ProjectPart{true, m_projectFileName, dataViewsAsked, datasetsAsked,
                                viewsIncomplete, QString()};
    appLog().writeLogLine(QStringLiteral("Project opened in part: '%1'.").arg(m_projectFileName));
}

QString MainWindow::projectPartNote() const
{
    // A note that has been shown is returned unchanged, even if data views were closed since;
    // without a partial project the note is empty.
    if (!m_projectPart.active || !m_projectPart.note.isEmpty())
        return m_projectPart.note;
    const TagStorage *storage = m_system ? m_system->tagStorage() : nullptr;
    const int datasets = storage ? storage->dataSets().size() : 0;
    // With 2 data views open of 3 and 1 dataset of 2, this reads "2 of its 3 data views and 1 of
    // its 2 datasets are open". There is no full stop, as the callers put it into sentences.
    QString note = tr("%1 of its %2 data views and %3 of its %4 datasets are open")
                           .arg(m_dataViews.size())
                           .arg(m_projectPart.dataViewsAsked)
                           .arg(datasets)
                           .arg(m_projectPart.datasetsAsked);
    if (m_projectPart.viewsIncomplete)
        note += tr(", without all of their axes, plots and markers");
    return note;
}

void MainWindow::showProjectPart(const QString &cut)
{
    const QString note = projectPartNote();
    // Fixes the wording from here on, with or without a status bar. The question before a save
    // then quotes the same numbers, and forgetProjectPart can recognise its message.
    m_projectPart.note = note;
    if (!m_statusBar)
        return;
    if (ProjectWidget *widget = m_statusBar->projectWidget())
        widget->setPartNote(note);
    QString message = tr("Project opened in part: %1.").arg(note);
    if (!cut.isEmpty())
        message += QLatin1Char(' ') + tr("Load aborted: %1.").arg(cut);
    m_statusBar->showMessage(message);
}

bool MainWindow::confirmSaveOverPart(const QString &path)
{
    // Without a file behind the partial project there is nothing that a save could cut short.
    if (!m_projectPart.active || m_projectPart.file.isEmpty())
        return true;
    const QFileInfo target(path);
    const QFileInfo opened(m_projectPart.file);
    // Equal absolute paths settle it even when the file is gone. The canonical paths catch a
    // symbolic link to the opened file. They are empty for a file that does not exist, so the
    // target must exist, or two missing files would count as the same.
    const bool sameFile = target.absoluteFilePath() == opened.absoluteFilePath()
            || (target.exists() && target.canonicalFilePath() == opened.canonicalFilePath());
    if (!sameFile)
        return true;
    const int answer = prompt(
            {QMessageBox::Warning, tr("Save Project"),
             tr("The project was opened in part: %1.\n\nSaving writes only what is open, and "
                "'%2' loses the rest.\n\nClick Save to write what is open.\nClick Cancel to "
                "keep the file as it is (Save As writes to another file).")
                     .arg(projectPartNote(), path),
             QMessageBox::Save | QMessageBox::Cancel, {}, false});
    if (answer == QMessageBox::Save)
        return true;
    appLog().writeLogLine(QStringLiteral("Save cancelled: '%1' was opened in part and stays as it "
                                         "is.")
                                  .arg(path));
    return false;
}

void MainWindow::forgetProjectPart()
{
    if (!m_projectPart.active)
        return;
    // Copied before the reset, since it is needed to recognise the opening message. That message
    // is cleared only if it is still showing, and is matched by its beginning because a list of
    // aborted loads may follow.
    const QString shown = m_projectPart.note;
    m_projectPart = ProjectPart();
    if (!m_statusBar)
        return;
    if (ProjectWidget *widget = m_statusBar->projectWidget())
        widget->setPartNote(QString());
    // The message of the opening no longer holds either.
    if (!shown.isEmpty()
        && m_statusBar->currentMessage().startsWith(tr("Project opened in part: %1.").arg(shown)))
        m_statusBar->clearMessage();
}

// ---- global settings ----

ToolbarManager *MainWindow::toolbarManager()
{
    if (!m_toolbarManager) {
        // The callback is kept by the manager, and a guarded pointer turns null once the window is
        // destroyed, so a late lookup yields no action. An action of another type gives null too.
        QPointer<MainWindow> self(this);
        m_toolbarManager = std::make_unique<ToolbarManager>(
                this,
                [self](int id) -> Base::App::Action * {
                    return self ? dynamic_cast<Base::App::Action *>(self->findAction(id))
                                : nullptr;
                },
                &projectModel());
    }
    return m_toolbarManager.get();
}

ShortcutManager *MainWindow::shortcutManager()
{
    if (!m_shortcutManager)
        m_shortcutManager = std::make_unique<ShortcutManager>(&projectModel());
    return m_shortcutManager.get();
}

// Removes the tool bars and the user's key sequences. With removeNodes their nodes in the project
// tree go as well, which openProject needs before it loads or restores global settings, and the
// result is then checked.
void MainWindow::resetGlobalSettings(bool removeNodes)
{
    ToolbarManager *toolbars = toolbarManager();
    // The first tool bar is removed again and again, as the list shrinks with each removal.
    while (!toolbars->toolbars().empty()) {
        const std::size_t before = toolbars->toolbars().size();
        toolbars->removeFirstToolbar(removeNodes);
        if (toolbars->toolbars().size() >= before)
            break; // a tool bar that will not go; do not loop for ever
    }
    if (removeNodes)
        toolbars->clearToolbarsNode();
    shortcutManager()->clearUserShortcuts(removeNodes);
    if (!removeNodes)
        return;
    const ProjectNode *root = projectModel().rootNode();
    const ProjectNode *global = root ? root->findNode(Ids::Global, true) : nullptr;
    // The reset has succeeded when the Global node exists and has no dynamic elements left.
    // Leftover elements bring up both messages below, a missing node only the second.
    if (global && global->dynamicElementCount(true) == 0)
        return;
    if (global)
        prompt({QMessageBox::Critical, tr("Error"),
                tr("Error during global settings initialization. Not all global settings could "
                   "be removed."),
                QMessageBox::Ok, {}, false});
    prompt({QMessageBox::Critical, tr("Error"),
            tr("Error during global settings initialization. Global settings have possibly been "
               "corrupted."),
            QMessageBox::Ok, {}, false});
}

} // namespace Zv::Plot
