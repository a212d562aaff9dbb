// Project files in-process, over the real settings tree and System of a started GUI context:
// saving (atomically; a failed save keeps the old file byte for byte and stops the close),
// opening with its checks before anything is closed, the close question in all its forms, the
// texts of the dialogs, the open-project item choice and the project commands.

#include "projectprogram.h"

#include "common/logtext.h"
#include "common/scratchmount.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/actionrecentfile.h"
#include "base/app/widgets/menurecentfiles.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/openprojectconfigdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/unloadprompt.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/schema/config.h"
#include "plot/schema/projectlimits.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using namespace ProjectTesting;

namespace {

// Does nothing unless CURVALO_SHOTS_DIR names a folder, so an ordinary run writes no pictures. The
// result of save() is not looked at: a picture that cannot be written does not fail the test that
// asked for it.
void saveFilesShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Ignores SIGXFSZ and limits the size of files this process writes, for the time it lives: a
// write past the limit fails as on a full file system.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, not for one file, so an object of this class should
    // live just as long as the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal goes first: its default action ends the process, so a write past the limit
        // would kill the test. Ignored, it lets the write fail with EFBIG, which the system words
        // as "File too large".
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Starting from the old values keeps the hard limit as it was. Just the soft limit is
        // lowered, and a process may raise that again without special rights, which the destructor
        // relies on.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse order: the old limit is back before the signal gets its
    // old handler, so no write in between can meet the small limit with the default action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits found at construction, put back by the destructor.
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

// Holds the place of a project apply that does not end by itself.
class WaitingApplier : public ProjectNodeApplier
{
public:
    // Ignores the request to stop, so the apply lasts until the test itself takes the applier away
    // with setRunningApplier(nullptr).
    void abortApply() override { }
};

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot of the same name with
// _data. Tests that need the program make their own ProjectProgram and scratch folder, so none
// depends on what another left open. In it, `files` and `answers` are queued beforehand for the
// file dialogs and message boxes, while `dialogs` and `prompts` record what was asked.
class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before any test makes a ProjectProgram, so that the whole run uses a runtime folder
        // of its own. An invalid folder would give an empty path here, hence the check before it.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void unloadPromptTexts_data();
    void unloadPromptTexts();
    void badProjectFilesLeaveEverythingOpen_data();
    void badProjectFilesLeaveEverythingOpen();
    void savedProjectOpensAgain();
    void openedProjectIsTheFileAsItIsWhenLoaded_data();
    void openedProjectIsTheFileAsItIsWhenLoaded();
    void projectOpenWaitsAndSaysWhy_data();
    void projectOpenWaitsAndSaysWhy();
    void copiedRenamedOrMovedProjectOpensUnmodified_data();
    void copiedRenamedOrMovedProjectOpensUnmodified();
    void saveAsProposesTheNameUpToTheFirstDot();
    void failedSaveKeepsTheOldFileAndStopsTheClose_data();
    void failedSaveKeepsTheOldFileAndStopsTheClose();
    void killedSavesLeaveAWholeFile();
    void saveAsNamesWhyTheFileCannotBeWritten_data();
    void saveAsNamesWhyTheFileCannotBeWritten();
    void closeQuestions_data();
    void closeQuestions();
    void closeAnswers_data();
    void closeAnswers();
    void closeQuestionFollowsALoadThatEndsUnderIt();
    void openCustomWithoutItemsClosesAndLoadsNothing();
    void openProjectConfigDialogTexts();
    void projectFileDialogTexts();
    void saveCommandFollowsTheModifiedFlag();
    void newProjectCancelledKeepsTheProject();

private:
    // Only holds the runtime folder. It belongs to the test object and so outlives every program
    // the tests start; project and data files go into folders local to each test.
    QTemporaryDir m_dir;
};

// The count picks singular or plural even when all datasets go: a count of 1 with `all` gives
// "unload all dataset", while 0 with `all` gives the plural. The number itself appears in the text
// only without `all`.
void TestProjectFiles::unloadPromptTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << false << "Unload dataset" << "unload 1 dataset";
    QTest::newRow("three") << 3 << false << "Unload datasets" << "unload 3 datasets";
    QTest::newRow("all") << 0 << true << "Unload datasets" << "unload all datasets";
    QTest::newRow("all of one") << 1 << true << "Unload dataset" << "unload all dataset";
}

// Checks the wording alone, without a program: unloadPromptText() hands back both strings through
// its last two arguments.
void TestProjectFiles::unloadPromptTexts()
{
    QFETCH(int, count);
    QFETCH(bool, all);
    QString title;
    QString text;
    unloadPromptText(count, all, title, text);
    // QTEST compares with the column of that name in the current row, so title and text need no
    // QFETCH.
    QTEST(title, "title");
    QTEST(text, "text");
}

// The rows fall into three groups by the box they expect: contents that cannot be taken as a
// project tree, files that lack the header or ask for too much, and paths that cannot be read as a
// file at all. Each text ends at the opening quote because the path and any details follow it.
void TestProjectFiles::badProjectFilesLeaveEverythingOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textStart");
    const QString unreadable = "Unable to open file for reading:\n'";
    const QString header = "Unable to open project file:\n'";
    const QString failed = "Failed to open project file:\n'";
    QTest::newRow("truncated") << "truncated" << "Error" << failed;
    QTest::newRow("not well-formed") << "malformed" << "Error" << failed;
    QTest::newRow("another program's XML") << "foreign" << "Error" << failed;
    QTest::newRow("no header") << "noheader" << "Open Project" << header;
    QTest::newRow("empty") << "empty" << "Open Project" << header;
    QTest::newRow("directory") << "directory" << "Open Project" << unreadable;
    QTest::newRow("FIFO") << "fifo" << "Open Project" << unreadable;
    QTest::newRow("missing") << "missing" << "Open Project" << unreadable;
    QTest::newRow("dangling link") << "link" << "Open Project" << unreadable;
    QTest::newRow("more data views than the bound") << "views" << "Open Project" << header;
    QTest::newRow("more plots than the bound") << "plots" << "Open Project" << header;
}

// The program has a modified project open with a dataset and a data view, then is asked to open a
// bad file. One box must explain the refusal, and everything that was open must still be there,
// down to the modified flag.
void TestProjectFiles::badProjectFilesLeaveEverythingOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, textStart);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    // The row's kind names the file and also picks the branch below that makes it.
    const QString path = dir.filePath(kind + ".zvp");

    // A real project to cut short.
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    const QString good = dir.filePath("good.zvp");
    program.files << good;
    QVERIFY(program.window->saveProject(true));
    const QByteArray saved = readBytes(good);
    // Makes sure that half of the saved file is a real piece of a project and not next to nothing.
    QVERIFY(saved.size() > 200);
    // Saving has just cleared the flag. Set again, it would bring up a close question if the file
    // were checked too late, and its value at the end shows that the project was left alone.
    program.model().setProjectModified(true);

    // "missing" has no branch, as nothing is to be made for it. The FIFO has no writer: a plain
    // blocking open for reading would wait for one and hang the test instead of failing it. The
    // two oversized projects are well-formed and go just past their bounds, so that the bound
    // alone can be the reason for refusing them.
    if (kind == "truncated")
        QVERIFY(writeBytes(path, saved.left(saved.size() / 2)));
    else if (kind == "malformed")
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><a></b></root>\n"));
    else if (kind == "foreign")
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><body>x</body>"
                                 "</html>\n"));
    else if (kind == "noheader")
        QVERIFY(writeBytes(path, "<root/>\n"));
    else if (kind == "empty")
        QVERIFY(writeBytes(path, QByteArray()));
    else if (kind == "directory")
        QVERIFY(QDir(dir.path()).mkdir(kind + ".zvp"));
    else if (kind == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "link")
        QVERIFY(QFile::link(dir.filePath("nowhere.zvp"), path));
    else if (kind == "views")
        QVERIFY(writeBytes(path, projectAskingFor(ProjectLimits::maxDataViews + 1, 0)));
    else if (kind == "plots")
        QVERIFY(writeBytes(path, projectAskingFor(2, ProjectLimits::maxPlots / 2 + 1)));

    // Drops what the preparations may have recorded, so that the single prompt counted below is
    // the one from this open.
    program.prompts.clear();
    QVERIFY(!program.window->openProject(path, false));
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, title);
    QVERIFY2(program.prompts[0].text.startsWith(textStart), qPrintable(program.prompts[0].text));
    QVERIFY(program.prompts[0].text.contains(path));
    // One data view more than the bound is the smallest excess; the text must name both the number
    // asked for and the bound.
    if (kind == "views")
        QVERIFY(program.prompts[0].text.endsWith(
                QStringLiteral("\n\nThe project asks for %1 data views; at most %2 can be opened.")
                        .arg(ProjectLimits::maxDataViews + 1)
                        .arg(ProjectLimits::maxDataViews)));
    // The file asks for two data views with maxPlots / 2 + 1 plots each, which makes maxPlots + 2
    // for an even bound: a bound of 100 would give 2 * 51 = 102. An odd bound would give just one
    // plot too many, and this text would no longer fit.
    if (kind == "plots")
        QVERIFY(program.prompts[0].text.endsWith(
                QStringLiteral("\n\nThe project asks for %1 plots; at most %2 can be shown.")
                        .arg(ProjectLimits::maxPlots + 2)
                        .arg(ProjectLimits::maxPlots)));
    // No close question came, and nothing was closed.
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);
    QCOMPARE(program.window->projectFileName(), good);
    QVERIFY(program.model().isModified());
    QVERIFY(!program.window->runningApplier());
}

// The full round trip: a first save that has to ask for a name, a close without changes, and an
// open that brings back the dataset, its data view and the project's name.
void TestProjectFiles::savedProjectOpensAgain()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    {
        ProjectProgram program;
        QVERIFY(program.start());
        QVERIFY(program.loadWithView(data));
        QVERIFY(program.model().isModified());
        // Made before the save, so that it catches the one change of name the save causes.
        QSignalSpy names(program.window.get(), &MainWindow::projectFilenameChanged);
        program.files << project;
        QVERIFY(program.window->saveProject(false)); // no name yet: asks
        QCOMPARE(program.dialogs.size(), 1);
        QVERIFY(program.dialogs[0].startsWith("Save Project As|1|"));
        QCOMPARE(program.window->projectFileName(), project);
        QCOMPARE(names.count(), 1);
        QVERIFY(!program.model().isModified());
        // The file is a project file the program reads, with the dataset relative to it.
        QVERIFY(isXmlFile(project));
        QVERIFY(readBytes(project).contains("data.csv"));
        // Closing without changes asks Yes or No.
        program.answers = {QMessageBox::Yes};
        QVERIFY(program.window->confirmCloseProject("Close Project", true, true));
        // The data views go by way of the event loop, hence the wait; the checks after it rely on
        // the close being complete by then.
        QTRY_VERIFY(program.window->dataViews().isEmpty());
        QCOMPARE(program.prompts.back().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(program.datasets().size(), 0);
        QVERIFY(program.window->projectFileName().isEmpty());

        // Opening brings the dataset and the data view back.
        QVERIFY(program.window->openProject(project, false));
        // A true result from openProject() does not mean that the project is loaded. applied()
        // comes before anything loaded is looked at, and the counts below are retried for the same
        // reason.
        QVERIFY(program.applied());
        QTRY_COMPARE(program.datasets().size(), 1);
        QTRY_COMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.window->projectFileName(), project);
        // Loading a dataset by hand marks the project as modified, as seen above; loading the same
        // one through a project must not.
        QVERIFY(!program.model().isModified());
    }
}

// The second row's file changes between the check and the load, so the tree read for the check no
// longer stands for the file: it has to be read a second time, and the new contents are what must
// be loaded.
void TestProjectFiles::openedProjectIsTheFileAsItIsWhenLoaded_data()
{
    QTest::addColumn<bool>("replacedUnderTheQuestion");
    QTest::addColumn<QString>("loadedData");
    QTest::addColumn<int>("reads");
    // Unchanged, the tree read to check the file is the one loaded: the file is read once.
    QTest::newRow("unchanged") << false << "first.csv" << 1;
    QTest::newRow("replaced while the close is asked") << true << "second.csv" << 2;
}

// Opens a project while the same project is already open, which forces a close question between
// the check of the file and its loading. The question's handler can swap the file in that gap.
void TestProjectFiles::openedProjectIsTheFileAsItIsWhenLoaded()
{
    QFETCH(bool, replacedUnderTheQuestion);
    QFETCH(QString, loadedData);
    QFETCH(int, reads);
    QTemporaryDir dir;
    QVERIFY(writeDataTable(dir.filePath("first.csv")));
    QVERIFY(writeDataTable(dir.filePath("second.csv")));
    const QString project = dir.filePath("p.zvp");
    const QString other = dir.filePath("other.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    // Two projects of a dataset each, the second one's saved first.
    QVERIFY(program.loadWithView(dir.filePath("second.csv")));
    program.files << other;
    QVERIFY(program.window->saveProject(true));
    program.answers = {QMessageBox::Yes};
    QVERIFY(program.window->confirmCloseProject("Close Project", true, true));
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    // Loaded last, first.csv is the dataset of p.zvp and of the project open when the test proper
    // begins; other.zvp holds second.csv.
    QVERIFY(program.loadWithView(dir.filePath("first.csv")));
    program.files << project;
    QVERIFY(program.window->saveProject(true));

    // Opening the project asks whether to close the open one, after its file was checked.
    bool replaced = false;
    // This handler takes over from the queued answers, and says Yes to every question. The flag
    // limits the swap to one, and the old file is removed first because QFile::copy() does not
    // overwrite an existing one.
    program.window->setPromptHandler([&](const MessagePrompt &) {
        if (replacedUnderTheQuestion && !replaced)
            replaced = QFile::remove(project) && QFile::copy(other, project);
        return int(QMessageBox::Yes);
    });
    // The log has a line for each reading of an XML file. With the path in quotes, readings of
    // other.zvp are not counted.
    const QString reading = QStringLiteral("Reading XML file: '%1'").arg(project);
    // The log may already hold such lines from the preparations, so only the difference made by
    // this open counts.
    const int readBefore = TestCommon::appLogText().count(reading);
    QVERIFY(program.window->openProject(project, false));
    // Shows that the question did come and the swap worked; without this, the second row could be
    // testing an unchanged file.
    QCOMPARE(replaced, replacedUnderTheQuestion);
    QVERIFY(program.applied());
    QTRY_COMPARE(program.datasets().size(), 1);
    const TagDataSet *loaded = program.datasets().dataSet(Types::DataSetIdxType(0));
    QVERIFY(loaded);
    QCOMPARE(QFileInfo(loaded->sourceName()).fileName(), loadedData);
    QCOMPARE(TestCommon::appLogText().count(reading) - readBefore, reads);
}

// Each row names a state in which no project may be opened, with the reason that must appear both
// in the commands' status tips and in the box.
void TestProjectFiles::projectOpenWaitsAndSaysWhy_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("reason");
    QTest::newRow("start-up") << "start-up" << "The program is still starting";
    QTest::newRow("load") << "load" << "At least one dataset is being processed";
    QTest::newRow("apply") << "apply" << "A project is being applied";
    QTest::newRow("export") << "export" << "An export is running";
    QTest::newRow("self tests") << "self tests" << "The self tests are running";
}

// Puts the program into the row's state, notes how the three open commands look and what a direct
// openProject() call does, ends the state, and only then compares.
void TestProjectFiles::projectOpenWaitsAndSaysWhy()
{
    QFETCH(QString, state);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.window);
    const QString boxText
            = QStringLiteral("Unable to open project file now:\n'%1'\n\n%2.").arg(project, reason);
    // start() has not been called, and p.zvp does not exist yet. The box still speaks of the
    // start-up and not of a missing file, so the state is looked at before the file is.
    if (state == "start-up") {
        // Before the start-up has dealt with the last session, a request is answered in a box.
        QVERIFY(!program.window->openProject(project, false));
        QCOMPARE(program.prompts.size(), size_t(1));
        QCOMPARE(program.prompts[0].title, QStringLiteral("Open Project"));
        QCOMPARE(program.prompts[0].text, boxText);
        return;
    }
    QVERIFY(program.start());
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    // The menu of recent files gets its entry through useFile(), and the loop then finds the
    // action made for this path. It has to be an entry for a real file, so the project is saved
    // first.
    auto *recent = dynamic_cast<Zv::Base::App::MenuRecentFiles *>(program.window->findMenu(46));
    QVERIFY(recent);
    recent->useFile(QDateTime::currentDateTime(), project);
    Zv::Base::App::Action *entry = nullptr;
    for (QAction *action : recent->actions()) {
        auto *file = qobject_cast<Zv::Base::App::ActionRecentFile *>(action);
        if (file && file->path() == project)
            entry = file;
    }
    QVERIFY(entry);
    // Open, open with options, and the recent entry, in the order in which the expected tips are
    // listed below.
    const QList<Zv::Base::App::Action *> commands{program.window->findAction(5166),
                                                  program.window->findAction(5167), entry};
    // All commands must be usable first; otherwise one that was still disabled for another reason
    // would seem to be disabled by the state under test.
    for (Zv::Base::App::Action *command : commands)
        QTRY_VERIFY2(command->isInitialized() && command->isEnabled(),
                     qPrintable(command->statusTip()));
    program.prompts.clear();

    // What the commands show, and what a request that still comes meets, while it lasts.
    QStringList tips;
    QList<bool> enabled;
    // Starts as true, the wrong result, so that the check for false passes only if the request was
    // really made.
    bool opened = true;
    // Must run exactly once: the lists are compared with three entries each, and one box is
    // expected. A second run would add three more entries and another box.
    const auto look = [&] {
        for (Zv::Base::App::Action *command : commands) {
            enabled << command->isEnabled();
            tips << command->statusTip();
        }
        opened = program.window->openProject(project, false);
    };
    // The load is over by the time load() returns, so the look has to happen from inside the
    // signal. Its receiver lives in this thread, so the slot runs during the emit, while the
    // program is still busy.
    if (state == "load") {
        // Seen the moment the data store reports itself busy.
        QMetaObject::Connection busy = connect(
                &program.system(), &System::isBusyProcessingChanged, this, [&](bool isBusy) {
                    // The busy state may be reported more than once; filled tips show that the
                    // look has been taken.
                    if (isBusy && tips.isEmpty())
                        look();
                });
        QVERIFY(program.load(data));
        // The lambda refers to local variables of this test, so the connection goes as soon as it
        // has done its work.
        disconnect(busy);
        // Without this check, a load that never reported itself busy would show up only as a
        // puzzling difference between lists.
        QVERIFY(!tips.isEmpty());
    } else {
        // These three states are set by hand rather than by real work, so they last exactly as
        // long as the test wants.
        if (state == "apply")
            program.window->setRunningApplier(std::make_unique<WaitingApplier>());
        else if (state == "export")
            program.system().setExportRunning(true);
        else
            program.system().setSelfTestRunning(true);
        look();
        // The state is ended before the first comparison because a failing QCOMPARE leaves the
        // function at once, and the program would then be destroyed with the state still set.
        if (state == "apply")
            program.window->setRunningApplier(nullptr);
        else if (state == "export")
            program.system().setExportRunning(false);
        else
            program.system().setSelfTestRunning(false);
    }
    QCOMPARE(enabled, (QList<bool>{false, false, false}));
    QCOMPARE(tips,
             (QStringList{QStringLiteral("Open a project from file. [Disabled: %1]").arg(reason),
                          QStringLiteral("Open a project from file with configurable options. "
                                         "[Disabled: %1]")
                                  .arg(reason),
                          QStringLiteral("Open a recently opened project again [Disabled: %1]")
                                  .arg(reason)}));
    QVERIFY(!opened);
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, QStringLiteral("Open Project"));
    QCOMPARE(program.prompts[0].icon, QMessageBox::Warning);
    QCOMPARE(program.prompts[0].text, boxText);
    // Afterwards the commands can be used again.
    for (Zv::Base::App::Action *command : commands)
        QTRY_VERIFY(command->isEnabled());
}

// Each row puts the saved project elsewhere in a different way; with keepOriginal the old file
// stays beside the new one.
void TestProjectFiles::copiedRenamedOrMovedProjectOpensUnmodified_data()
{
    QTest::addColumn<QString>("target"); // where the saved p.zvp goes, with data.csv beside it
    QTest::addColumn<bool>("keepOriginal");
    QTest::newRow("copied") << "copy.zvp" << true;
    QTest::newRow("renamed") << "renamed.zvp" << false;
    QTest::newRow("moved") << "elsewhere/p.zvp" << false;
}

// A project file holds its own name among its settings, and that name is out of date once the file
// is copied or renamed. Opening must correct it without marking the project as modified.
void TestProjectFiles::copiedRenamedOrMovedProjectOpensUnmodified()
{
    QFETCH(QString, target);
    QFETCH(bool, keepOriginal);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    const QString moved = dir.filePath(target);
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(!program.model().isModified());

    // Makes "elsewhere" for the moved project; for the other rows the folder is already there and
    // nothing happens.
    QVERIFY(QDir().mkpath(QFileInfo(moved).absolutePath()));
    // The dataset is stored relative to the project file, so a project in another folder needs its
    // data there too. For "elsewhere/p.zvp" the folders differ and data.csv is copied; "copy.zvp"
    // stays beside the original data.
    if (QFileInfo(moved).absolutePath() != dir.path())
        QVERIFY(QFile::copy(data, QFileInfo(moved).absoluteDir().filePath("data.csv")));
    QVERIFY(keepOriginal ? QFile::copy(project, moved) : QFile::rename(project, moved));

    program.answers = {QMessageBox::Yes}; // close the open project
    QVERIFY(program.window->openProject(moved, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.datasets().size(), 1);
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    // The project goes by its new name, and opening it changed nothing.
    QCOMPARE(program.window->projectFileName(), moved);
    QString name;
    // The setting holds the bare file name, without the folder that projectFileName() includes.
    QVERIFY(program.root().getValue<QString>(Ids::ProjectFileName, name));
    QCOMPARE(name, QFileInfo(moved).fileName());
    QVERIFY(!program.model().isModified());
    // The command follows the modified flag with a delay, hence the wait.
    QTRY_VERIFY(!program.window->findAction(5164)->isEnabled()); // "&Save Project"
}

// The name "a.b.zvp" tells the two possible rules apart: cut at the first dot it gives "a", cut at
// the last it would give "a.b".
void TestProjectFiles::saveAsProposesTheNameUpToTheFirstDot()
{
    QTemporaryDir dir;
    ProjectProgram program;
    QVERIFY(program.start());
    const QString first = dir.filePath("a.b.zvp");
    // Only one name is queued, so the first save uses it up and the second Save As finds none,
    // which counts as a cancelled dialog.
    program.files << first;
    QVERIFY(program.window->saveProject(true));
    QCOMPARE(program.window->projectFileName(), first);
    // The next Save As starts in the file's folder with the name up to the first dot; cancelled,
    // it saves nothing and reports so.
    QVERIFY(!program.window->saveProject(true));
    QCOMPARE(program.dialogs.last(),
             QStringLiteral("Save Project As|1|%1").arg(QDir(dir.path()).filePath("a")));
    QCOMPARE(program.window->projectFileName(), first);
}

// The first two rows make the plain save fail while the project is being closed. In the last row
// that save succeeds, and a later Save As is the one that fails.
void TestProjectFiles::failedSaveKeepsTheOldFileAndStopsTheClose_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("full file system") << "full";
    QTest::newRow("folder replaced by a file") << "folder";
    QTest::newRow("save as into a file's place") << "saveas";
}

// Answers Save to the close question while the save cannot work. The close must then stop, with
// data, name and modified flag unchanged, since going on would lose the changes.
void TestProjectFiles::failedSaveKeepsTheOldFileAndStopsTheClose()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    // The project gets a folder of its own, which one row can replace with a file without touching
    // data.csv.
    const QString folder = dir.filePath("work");
    QVERIFY(QDir().mkpath(folder));
    const QString project = QDir(folder).filePath("p.zvp");

    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    const QByteArray before = readBytes(project);
    QVERIFY(!before.isEmpty());
    // A change worth saving, big enough to pass the file size limit.
    program.root().setValue<QString>(Ids::ProjectDescription, QString(20000, QLatin1Char('x')));
    QVERIFY(program.model().isModified());

    std::unique_ptr<FileSizeLimit> limit;
    if (failure == "full") {
        // Leaves room for the old contents but not for the new ones, which carry 20000 characters
        // more. If the saved file had 3000 bytes, the limit would be 4000 and the new file over
        // 23000, so the write fails partway.
        limit = std::make_unique<FileSizeLimit>(rlim_t(before.size() + 1000));
    } else if (failure == "folder") {
        // With a plain file where the folder was, any path below it fails with ENOTDIR, "Not a
        // directory".
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(writeBytes(folder, "now a file"));
    } else {
        // Treats data.csv as if it were a folder. The name waits in the queue during the close,
        // whose save already has a name and asks for none, and is used by the Save As after it.
        program.files << QDir(dir.filePath("data.csv")).filePath("p.zvp");
    }
    program.prompts.clear();
    program.answers = {QMessageBox::Save};
    // Save must first write the project and may close it only if that worked, so the result tells
    // whether the save went through.
    const bool closed = program.window->confirmCloseProject("Close Project", true, true);
    if (failure == "saveas") {
        // Saving as into a place that cannot take a file: nothing is written.
        QVERIFY(!program.window->saveProject(true));
        QCOMPARE(program.prompts.back().title, QStringLiteral("Save Project"));
        QCOMPARE(program.prompts.back().text,
                 QStringLiteral("Unable to open file for writing:\n'%1'\n\nNot a directory")
                         .arg(QDir(dir.filePath("data.csv")).filePath("p.zvp")));
        QVERIFY(closed); // the plain save before it went through
        return;
    }
    // Lifted before the checks, so that nothing written from here on, such as the test's own
    // output, meets the small limit. In the other rows the pointer is empty and this does nothing.
    limit.reset();
    QVERIFY(!closed);
    // The close question comes first, then the box with the error.
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[1].title, QStringLiteral("ERROR"));
    QCOMPARE(program.prompts[1].text,
             QStringLiteral("One or more errors occurred while saving project to file:\n'%1'")
                     .arg(project));
    // The first error says why, in the system's words.
    QVERIFY(!program.prompts[1].errors.empty());
    const QString reason = failure == "full" ? "File too large" : "Not a directory";
    // The system's reason stands at the end after a colon; what comes before it is left open and
    // is printed if the check fails.
    QVERIFY2(program.prompts[1].errors.front().endsWith(": " + reason),
             qPrintable(program.prompts[1].errors.front()));
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);
    QCOMPARE(program.window->projectFileName(), project);
    QVERIFY(program.model().isModified());
    // Only here is the old file still there to compare: the "folder" row removed it together with
    // its folder. The check for leftovers below is skipped in that row for the same reason.
    if (failure == "full")
        QCOMPARE(readBytes(project), before);
    // No temporary file is left beside it.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zvp"});
}

// Kills a process at random moments while it saves over and over. Whenever the kill comes, the
// file must read back as one whole version, old or new, never as a mixture or a stump.
void TestProjectFiles::killedSavesLeaveAWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.zvp");
    // Two contents of different sizes, each recognisable when read back whole.
    const auto writeTree = [&path](const QString &value) {
        XMLFile file(path, true);
        std::list<QString> errors;
        file.root()->setValue(XMLNode::Path{"workspace", "description"}, QVariant(value));
        return file.writeLocked(errors);
    };
    // Different letters as well as different lengths: a file cut short, or one that mixes both
    // versions, equals neither value.
    const QString small = QString(1000, QLatin1Char('a'));
    const QString large = QString(400000, QLatin1Char('b'));
    // A whole file must exist before the first round, as a child may be killed before it has
    // finished any save.
    QVERIFY(writeTree(small));
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test code. It starts with
            // the large value at i = 0 and then alternates, so that a short file replaces a long
            // one and the reverse.
            for (int i = 0;; ++i)
                writeTree(i % 2 ? small : large);
        }
        // bounded(30000) gives 0 to 29999, so the child runs for about 1 to 31 milliseconds before
        // the kill, which spreads the kills over different stages of a save.
        usleep(useconds_t(1000 + QRandomGenerator::global()->bounded(30000)));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up, as in a real crash.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it cannot write while the file is read,
        // and leaves no zombie process behind.
        waitpid(child, &status, 0);
        // A child killed while saving can leave its lock file behind, and nobody else will remove
        // it, so the test does so before going on.
        QFile::remove(XMLFile::lockFileName(path));
        XMLFile file(path, true);
        std::list<QString> errors;
        // The number of the round is the message on failure, as the moment of the kill differs
        // from run to run.
        QVERIFY2(file.read(errors), qPrintable(QString::number(round)));
        QVariant value;
        QVERIFY(file.root()->getValue(XMLNode::Path{"workspace", "description"}, value));
        QVERIFY(value.toString() == small || value.toString() == large);
    }
    // What the killed saves left beside the file goes with the next save.
    QVERIFY(writeTree(small));
    // Hidden files are listed as well, so a leftover temporary or lock file with a leading dot
    // would be found too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zvp"});
}

// Save As into a place that cannot take the file says why, in the system's words.
void TestProjectFiles::saveAsNamesWhyTheFileCannotBeWritten_data()
{
    QTest::addColumn<QString>("place"); // under the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/p.zvp" << "No such file or directory";
    QTest::newRow("a folder of that name") << "folder" << "Is a directory";
    QTest::newRow("a file on a read-only file system") << "disk/p.zvp" << "Read-only file system";
    QTest::newRow("a new file on a read-only file system") << "disk/new.zvp"
                                                           << "Read-only file system";
}

// Each place fails for a different cause, but the outcome is the same: one box with the system's
// reason, a false result, and a project that stays unnamed.
void TestProjectFiles::saveAsNamesWhyTheFileCannotBeWritten()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("folder")));
    QVERIFY(QDir().mkpath(dir.filePath("disk")));
    // Declared after the folder and before the program. Destruction runs the other way round, so
    // the program ends first, then the mount object, and the folder under it last.
    std::unique_ptr<TestCommon::ScratchMount> disk;
    if (place.startsWith("disk/")) {
        disk = std::make_unique<TestCommon::ScratchMount>(dir.filePath("disk"), 16);
        // Mounting may not be possible for the user or machine running the tests; such a row is
        // reported as skipped with the reason, not as failed.
        if (!disk->isMounted())
            QSKIP(qPrintable(QStringLiteral("No file system can be mounted here: %1")
                                     .arg(disk->reason())));
        // The old file has to be written while the mount still takes writes, so this comes before
        // makeReadOnly().
        QVERIFY(writeBytes(dir.filePath("disk/p.zvp"), "old"));
        QVERIFY2(disk->makeReadOnly(), qPrintable(disk->reason()));
    }
    const QString path = dir.filePath(place);
    ProjectProgram program;
    QVERIFY(program.start());
    program.files << path;
    program.prompts.clear();
    QVERIFY(!program.window->saveProject(true));
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, QStringLiteral("Save Project"));
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("Unable to open file for writing:\n'%1'\n\n%2").arg(path, reason));
    // The chosen name becomes the project's only when the save works; otherwise a later plain save
    // would go to a place known to fail.
    QVERIFY(program.window->projectFileName().isEmpty());
}

// The text is put together from two parts: what will be lost (data views, datasets or both) and
// how to answer, which depends on the modified flag. With neither datasets nor data views, only a
// modified project that has a file name is asked about.
void TestProjectFiles::closeQuestions_data()
{
    QTest::addColumn<bool>("datasets");
    QTest::addColumn<bool>("views");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("text");
    const QString save = "\n\nThe project has unsaved modifications.\n\nClick Save to save & close "
                         "the project.\nClick Close to close the project without saving.\nClick "
                         "Cancel to not close the project.";
    const QString sure = "\n\nAre you sure?";
    const QString both = "You are about to close all data views and unload all datasets.";
    const QString sets = "You are about to unload all datasets.";
    const QString views = "You are about to close all data views.";
    QTest::newRow("datasets, views, modified") << true << true << true << false << both + save;
    QTest::newRow("datasets, views") << true << true << false << false << both + sure;
    QTest::newRow("datasets, modified") << true << false << true << false << sets + save;
    QTest::newRow("datasets") << true << false << false << false << sets + sure;
    QTest::newRow("views, modified") << false << true << true << false << views + save;
    QTest::newRow("views") << false << true << false << false << views + sure;
    QTest::newRow("modified, named")
            << false << false << true << true
            << QString("You are about to close a project with unsaved modifications.\n\nClick "
                       "Save to save & close the project.\nClick Close to close the project "
                       "without saving.\nClick Cancel to not close the project.");
    // An empty text stands for no question at all. An unnamed project without datasets or data
    // views has nothing worth keeping, even when marked as modified.
    QTest::newRow("modified, unnamed") << false << false << true << false << QString();
}

// Brings the program into the row's state step by step, asks to close, and cancels. The question
// must match the state, and the cancelled close must leave the data views alone.
void TestProjectFiles::closeQuestions()
{
    QFETCH(bool, datasets);
    QFETCH(bool, views);
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    ProjectProgram program;
    QVERIFY(program.start());
    if (datasets)
        QVERIFY(program.load(data));
    // Loading a dataset opens a data view by itself. The wait makes sure it is there before the
    // next step closes it; closing too early would let it appear afterwards.
    QTRY_COMPARE(program.window->dataViews().size(), datasets ? 1 : 0);
    if (datasets && !views) {
        program.window->closeAllMdiSubWindows();
        QTRY_VERIFY(program.window->dataViews().isEmpty());
    }
    // Without a dataset, the data view comes from a command of the window instead of from a load.
    if (!datasets && views)
        program.window->findAction(5200)->trigger();
    QTRY_COMPARE(program.window->dataViews().size(), views ? 1 : 0);
    // Only gives the project a name; no file is written.
    if (named)
        program.window->setProjectFilename(dir.filePath("named.zvp"));
    // Comes after all preparations because loading a dataset sets the flag itself, which would
    // spoil the rows with an unmodified project.
    program.model().setProjectModified(modified);
    program.prompts.clear();
    // Also used where the box offers just Yes and No: anything but Yes must count as a refusal
    // there.
    program.answers = {QMessageBox::Cancel};
    const bool closed = program.window->confirmCloseProject("Close Project", true, true);
    if (text.isEmpty()) {
        // Nothing to lose: closed without a question and without saving.
        QVERIFY(closed);
        QVERIFY(program.prompts.empty());
        QVERIFY(program.dialogs.isEmpty());
        return;
    }
    QVERIFY(!closed);
    QCOMPARE(program.prompts.size(), size_t(1));
    const MessagePrompt &prompt = program.prompts[0];
    QCOMPARE(prompt.title, QStringLiteral("Close Project"));
    QCOMPARE(prompt.text, text);
    QCOMPARE(prompt.buttons, modified ? QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel
                                      : QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(program.window->dataViews().size(), views ? 1 : 0);
    // The handler answers questions without showing a box, so for the picture one is built from
    // the recorded prompt. A single row is enough, and only when pictures are wanted.
    if (!qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty()
        && QByteArray(QTest::currentDataTag()) == "datasets, views, modified") {
        Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text,
                                               prompt.buttons, program.window.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        saveFilesShot(box, QStringLiteral("close-project-question"));
    }
}

// Rows with a modified project use the Save, Close and Cancel box; the others use Yes and No.
// Closing and saving are expected separately, since Close closes without saving.
void TestProjectFiles::closeAnswers_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // the save-as answer; empty cancels
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save") << true << int(QMessageBox::Save) << "p.zvp" << true << true;
    QTest::newRow("Save, dialog cancelled")
            << true << int(QMessageBox::Save) << "" << false << false;
    QTest::newRow("Close") << true << int(QMessageBox::Close) << "" << true << false;
    QTest::newRow("Cancel") << true << int(QMessageBox::Cancel) << "" << false << false;
    QTest::newRow("Yes") << false << int(QMessageBox::Yes) << "" << true << false;
    QTest::newRow("No") << false << int(QMessageBox::No) << "" << false << false;
}

// The project has no file name yet, so Save has to ask for one. If that dialog is cancelled, the
// save has not happened and the project must stay open.
void TestProjectFiles::closeAnswers()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.model().setProjectModified(modified);
    program.answers = {answer};
    // With no name queued, the save dialog counts as cancelled.
    if (!chosen.isEmpty())
        program.files << dir.filePath(chosen);
    QCOMPARE(program.window->confirmCloseProject("Close Project", true, true), closed);
    // No save was made before, so the file can exist only if the answer led to a save.
    QCOMPARE(QFileInfo::exists(dir.filePath("p.zvp")), saved);
    if (closed) {
        QTRY_VERIFY(program.window->dataViews().isEmpty());
        QCOMPARE(program.datasets().size(), 0);
        // A closed project leaves the program as new: no name, and no modified flag that would
        // cause another question.
        QVERIFY(!program.model().isModified());
        QVERIFY(program.window->projectFileName().isEmpty());
    } else {
        QCOMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.datasets().size(), 1);
        // A refused close must not touch the flag, whether it was set or not.
        QCOMPARE(program.model().isModified(), modified);
    }
}

// An answer holds only for the state its question described. If the project changes while the box
// is open, the old Yes must not close things the user was not told about.
void TestProjectFiles::closeQuestionFollowsALoadThatEndsUnderIt()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    const QString more = dir.filePath("more.csv");
    QVERIFY(writeDataTable(data));
    QVERIFY(writeDataTable(more));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    // Leaves one dataset and no data view, so that the first question speaks of datasets alone and
    // the data view opened later changes its text.
    program.window->closeAllMdiSubWindows();
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    program.model().setProjectModified(false);

    // While the question is open, a load ends and opens its data view, as it does under a
    // modal box; the first answer is Yes, any later one No.
    program.window->setPromptHandler([&program, more](const MessagePrompt &prompt) {
        program.prompts.push_back(prompt);
        if (program.prompts.size() > 1)
            return int(QMessageBox::No);
        // If the load or its data view does not come, the answer is No. The close then stops after
        // one question and the count of two below fails, instead of the test passing without the
        // change it needs.
        if (!program.load(more)
            || !QTest::qWaitFor([&program] { return program.window->dataViews().size() == 1; }))
            return int(QMessageBox::No);
        return int(QMessageBox::Yes);
    });
    QVERIFY(!program.window->confirmCloseProject("Close Project", true, true));
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("You are about to unload all datasets.\n\nAre you sure?"));
    // The Yes was for a project without data views: the question comes again as it is now.
    QVERIFY2(program.prompts[1].text.startsWith(
                     "You are about to close all data views and unload all datasets."),
             qPrintable(program.prompts[1].text));
    QCOMPARE(program.prompts[1].title, QStringLiteral("Close Project"));
    // No to that closes nothing, the new data view and dataset included.
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 2);
}

// Covers two ways in which an open with options ends without loading. The order matters: the close
// question comes first and the choice of items second, so choosing no items leaves the old project
// closed, while a cancelled close never reaches the choice.
void TestProjectFiles::openCustomWithoutItemsClosesAndLoadsNothing()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.files << project;
    QVERIFY(program.window->saveProject(true));

    // Checks the number of calls and the starting values in one: 1 means one call with the
    // workspace ticked and the global settings not, 100 means wrong starting values, and 2 means
    // that the choice was offered twice.
    int asked = 0;
    program.window->setProjectItemChooser(
            [&asked](const QString &, bool &workspace, bool &global) {
                // Both boxes start as the dialog shows them; the user unticks the workspace.
                asked += workspace && !global ? 1 : 100;
                workspace = false;
                return true;
            });
    program.prompts.clear();
    // Yes closes the open project; Ok answers the message that no items were chosen.
    program.answers = {QMessageBox::Yes, QMessageBox::Ok};
    // True although nothing was loaded: here the result does not mean that a project is open
    // afterwards. The cancelled open further down returns true as well.
    QVERIFY(program.window->openProject(project, true));
    QCOMPARE(asked, 1);
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[0].title, QStringLiteral("Open Project")); // the close question
    QCOMPARE(program.prompts[1].title, QStringLiteral("Open Project"));
    QCOMPARE(program.prompts[1].text, QStringLiteral("No items specified. Open project cancelled."));
    QCOMPARE(program.prompts[1].icon, QMessageBox::Information);
    // The project had already been closed; nothing came back.
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(!program.window->runningApplier());

    // The close question cancelled: the open stops without a box and the project stays.
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    program.model().setProjectModified(true);
    program.prompts.clear();
    program.answers = {QMessageBox::Cancel};
    // Still 0 afterwards, as the chooser must not be reached once the close question is cancelled.
    asked = 0;
    QVERIFY(program.window->openProject(project, true));
    QCOMPARE(asked, 0);
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.window->dataViews().size(), 1);
    QVERIFY(program.model().isModified());
}

// Looks at the dialog on its own, without a program: its texts, its starting choice, and that the
// boxes' state can be read after Ok. Only the file name appears in the label, not the folder, and
// it keeps all its dots.
void TestProjectFiles::openProjectConfigDialogTexts()
{
    QWidget parent;
    OpenProjectConfigDialog dialog(QStringLiteral("/some/folder/my.project.zvp"), &parent);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Project"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.label()->text(),
             QStringLiteral("Opening project: my.project.zvp\nPlease specify which items to load:"));
    QCOMPARE(dialog.workspaceBox()->text(), QStringLiteral("Load workspace"));
    QCOMPARE(dialog.globalSettingsBox()->text(), QStringLiteral("Load global settings"));
    QVERIFY(dialog.loadWorkspace());
    QVERIFY(!dialog.loadGlobalSettings());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    saveFilesShot(dialog, QStringLiteral("open-project-custom"));
    dialog.globalSettingsBox()->click();
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.loadGlobalSettings());
}

// Opens the real file dialog, not the fixture's replacement, and reads its settings while it is
// open.
void TestProjectFiles::projectFileDialogTexts()
{
    ProjectProgram program;
    QVERIFY(program.start());
    // Takes away the chooser that answers from the queue; with none set, the window shows a
    // QFileDialog.
    program.window->setProjectFileChooser(nullptr);
    QStringList filters;
    QString title;
    QString suffix;
    // No file mode has this value, so the check at the end fails if the dialog was never looked
    // at.
    int mode = -1;
    // Answers the dialog as a user who looked at it and cancelled.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        mode = int(dialog->fileMode());
        dialog->reject();
    });
    QVERIFY(program.window->askProjectFileName(QStringLiteral("Open Project")).isEmpty());
    QCOMPARE(filters,
             (QStringList{"Known file types (*.zvp *.txt *.cfg)", "Quorvane Project files (*.zvp)",
                          "Text files (*.txt)", "CFG Files (*.cfg)", "All files (*)"}));
    QCOMPARE(title, QStringLiteral("Open Project"));
    QCOMPARE(suffix, QStringLiteral("zvp"));
    QCOMPARE(mode, int(QFileDialog::ExistingFile));
}

// Save is disabled only when there is nothing to do: the project has a file and is unmodified.
// Save As stays usable in every state checked here.
void TestProjectFiles::saveCommandFollowsTheModifiedFlag()
{
    QTemporaryDir dir;
    ProjectProgram program;
    QVERIFY(program.start());
    auto *save = dynamic_cast<Zv::Base::App::Action *>(program.window->findAction(5164));
    auto *saveAs = dynamic_cast<Zv::Base::App::Action *>(program.window->findAction(5165));
    QVERIFY(save && saveAs);
    // Never saved: enabled whatever the flag says.
    QVERIFY(save->isEnabled());
    program.files << dir.filePath("p.zvp");
    QVERIFY(program.window->saveProject(true));
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(save->statusTip().contains(QStringLiteral("Project not modified")));
    QVERIFY(saveAs->isEnabled());
    program.model().setProjectModified(true);
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(!save->statusTip().contains(QStringLiteral("Project not modified")));
    // The project has a name and none is left in the queue, so this save must go to p.zvp without
    // asking; a Save As dialog would count as cancelled and leave the flag set.
    save->trigger();
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(!program.model().isModified());
    // The other project commands are real commands now, not stand-ins.
    for (const int id : {5166, 5167, 5168, 5169, 5173})
        QVERIFY2(program.window->findAction(id)->isEnabled(), qPrintable(QString::number(id)));
}

// A new project first closes the open one, with the usual question, and only then asks for a file
// name. Cancelling the question must stop it before that dialog.
void TestProjectFiles::newProjectCancelledKeepsTheProject()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.model().setProjectModified(true);
    program.answers = {QMessageBox::Cancel};
    program.window->findAction(5169)->trigger();
    QCOMPARE(program.dialogs.size(), 0);
    QCOMPARE(program.window->dataViews().size(), 1);
    // Closed without saving: a new project is saved at once under the chosen name.
    program.answers = {QMessageBox::Close};
    program.files << dir.filePath("new.zvp");
    program.window->findAction(5169)->trigger();
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    QCOMPARE(program.dialogs.size(), 1);
    QCOMPARE(program.window->projectFileName(), dir.filePath("new.zvp"));
    QVERIFY(QFileInfo::exists(dir.filePath("new.zvp")));
}

// All tests run in one process, so the environment set in initTestCase() holds for each of them.
QTEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
