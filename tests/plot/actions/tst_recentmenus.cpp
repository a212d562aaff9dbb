// The recent-file menus of the File menu: their entries, the settings lists they mirror
// (nodes 39 and 40), the maximum counts and their life across a restart.

#include "common/temporaryprogramfolder.h"

#include "base/app/recentfilesmanager.h"
#include "base/app/widgets/actionrecentfile.h"
#include "plot/actions/menurecentfiles.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderecentfile.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// A started program in a folder of its own; several may run one after the other in the same
// folder, as a restart would.
class RecentProgram
{
public:
    // Starts the program in steps and sets started only if all of them succeed. If the context
    // fails to initialise, window stays null and started false, so a test must check started
    // before it uses the other members.
    explicit RecentProgram(TestCommon::TemporaryProgramFolder &folder)
    {
        // The folders are set before init() so that start-up already works in the temporary
        // folder.
        m_context.setProgramFolders(folder.programFolders());
        m_context.init(folder.argv.argc(), folder.argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        // A fixed count of one, so other running instances cannot influence the test.
        window->setInstanceCounter([] { return quint64(1); });
        // Answers prompts with No, so that none of them waits for a user during an unattended run.
        window->setPromptHandler([](const MessagePrompt &) { return int(QMessageBox::No); });
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->show();
        // The chain stops at the first failure, so a window that did not initialise costs no
        // further waiting.
        started = started && QTest::qWaitForWindowExposed(window.get())
                && QTest::qWaitFor(
                        [this] {
                            // As a user meets it: the start-up over, no project being applied.
                            return window->isStartupComplete() && !window->runningApplier();
                        },
                        10000);
    }
    // The window is destroyed explicitly before the context is shut down. Left to the members, the
    // order would be wrong: m_context is declared last and would be destroyed first, under a
    // window that was built on it.
    ~RecentProgram()
    {
        if (window)
            window->close();
        window.reset();
        m_context.deinit(0);
    }

    // Null when the id belongs to no menu or to one of another type.
    MenuRecentFiles *menu(int id) const
    {
        return dynamic_cast<MenuRecentFiles *>(window->findMenu(id));
    }
    ProjectNode &root() { return *m_context.configuration()->project().rootNode(); }
    // The paths of the menu's entries, newest first.
    QStringList entries(int id) const
    {
        QStringList paths;
        for (QAction *action : menu(id)->actions()) {
            // Actions of other types in the menu are skipped.
            if (auto *entry = qobject_cast<Zv::Base::App::ActionRecentFile *>(action))
                paths << entry->path();
        }
        return paths;
    }
    // The paths of the list node's elements, sorted (the order of elements does not matter).
    QStringList listed(Types::ProjectNodeID id)
    {
        QStringList paths;
        ProjectNode *list = root().findNode(id, true);
        // A missing list node ends the loop at once and gives an empty list.
        for (int row = 0; list && row < list->childCount(); ++row) {
            if (auto *entry = dynamic_cast<ProjectNodeRecentFile *>(list->childAt(row)))
                paths << entry->recentFileInfo().path;
        }
        paths.sort();
        return paths;
    }

    std::unique_ptr<MainWindow> window;
    bool started = false;

private:
    GUIAppContext m_context;
};

// Files that exist, one per name, and the times they were used (one second apart).
QStringList makeRecentFiles(const QTemporaryDir &dir, int count, const QString &suffix)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // The number is padded to two digits (file00, file01), so sorting by name matches the
        // order of creation. Without padding, file10 would sort before file2.
        const QString path = dir.filePath(QStringLiteral("file%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(suffix));
        QFile file(path);
        // Opening for writing creates an empty file, which is closed when the QFile goes out of
        // scope. The files have to exist because an entry for a missing file is disabled.
        file.open(QIODevice::WriteOnly);
        paths << path;
    }
    return paths;
}

// Uses the files one second apart, starting 1000 seconds ago. Even the last of 15 files is then
// well in the past, so a later use at the current time is the newest.
void useInOrder(MenuRecentFiles &menu, const QStringList &paths)
{
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1000);
    for (int i = 0; i < paths.size(); ++i)
        menu.useFile(start.addSecs(i), paths[i]);
}

// Takes its own copy of the list, so the caller's list keeps its order.
QStringList newestFirst(QStringList paths)
{
    std::reverse(paths.begin(), paths.end());
    return paths;
}

} // namespace

// Each test works in temporary folders of its own. Menu 45 holds datasets and menu 46 projects;
// the tests feed files to a menu and compare its entries, newest first, with the settings list
// behind it, which is read sorted by path.
class TestRecentMenus : public QObject
{
    Q_OBJECT

private slots:
    void sameFileTwiceKeepsOneEntry();
    void fullListDropsTheOldest();
    void smallerMaximumDropsEntriesAndElements();
    void maximumZeroRecordsNothing();
    void deletedFileDisablesItsEntry();
    void entryIdentifiersAndTexts();
    void listsSurviveARestart();
};

// After the first two uses files[1] is on top. Using files[0] again must move it up instead of
// adding a third entry.
void TestRecentMenus::sameFileTwiceKeepsOneEntry()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    MenuRecentFiles *menu = program.menu(45);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Recent &Datasets"));
    const QStringList files = makeRecentFiles(dir, 2, "csv");
    useInOrder(*menu, files);
    const QDateTime later = QDateTime::currentDateTime();
    menu->useFile(later, files[0]);
    QCOMPARE(program.entries(45), (QStringList{files[0], files[1]}));
    QCOMPARE(program.listed(Ids::RecentDatasets), files);
    auto *top = qobject_cast<Zv::Base::App::ActionRecentFile *>(menu->actions().first());
    // The entry takes over the time of the latest use.
    QCOMPARE(top->time(), later);
}

// Fifteen files fill the menu. The sixteenth pushes out files[0], the oldest, so files[1] to
// files[15] remain in both the menu and the list.
void TestRecentMenus::fullListDropsTheOldest()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    const QStringList files = makeRecentFiles(dir, 16, "csv");
    useInOrder(*program.menu(45), files.mid(0, 15));
    QCOMPARE(program.entries(45).size(), 15);
    program.menu(45)->useFile(QDateTime::currentDateTime(), files[15]);
    QCOMPARE(program.entries(45), newestFirst(files.mid(1)));
    QCOMPARE(program.listed(Ids::RecentDatasets), files.mid(1));
}

void TestRecentMenus::smallerMaximumDropsEntriesAndElements()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    MenuRecentFiles *menu = program.menu(46);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Recent &Projects"));
    const QStringList files = makeRecentFiles(dir, 10, "zvp");
    useInOrder(*menu, files);
    QCOMPARE(program.entries(46).size(), 10);
    ProjectNode *maximum = program.root().findNode(Ids::MaxRecentProjects, true);
    QVERIFY(maximum);
    // Lowering the maximum takes effect at once, with no further file being used: of ten files,
    // the newest three, files[7] to files[9], remain.
    QVERIFY(maximum->setValue(QVariant(3)));
    QCOMPARE(program.entries(46), newestFirst(files.mid(7)));
    QCOMPARE(program.listed(Ids::RecentProjects), files.mid(7));
    // The entries left keep their identifiers.
    QVERIFY(program.window->findAction(4202));
    QVERIFY(program.window->findAction(4204));
    // Three entries occupy 4202 to 4204, so the next identifier must be gone with its entry.
    QVERIFY(!program.window->findAction(4205));
}

void TestRecentMenus::maximumZeroRecordsNothing()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    // The maximum is set to 0 before any file is used, so the test covers recording and not
    // trimming.
    QVERIFY(program.root().findNode(Ids::MaxRecentDatasets, true)->setValue(QVariant(0)));
    useInOrder(*program.menu(45), makeRecentFiles(dir, 3, "csv"));
    QVERIFY(program.entries(45).isEmpty());
    QVERIFY(program.listed(Ids::RecentDatasets).isEmpty());
}

void TestRecentMenus::deletedFileDisablesItsEntry()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    const QStringList files = makeRecentFiles(dir, 2, "zvp");
    useInOrder(*program.menu(46), files);
    // Removed only after it was recorded, so the entry exists and its file does not.
    QVERIFY(QFile::remove(files[0]));
    // Identifiers follow the position in the menu: files[1] was used last and has 4202, the older
    // files[0] has 4203.
    auto *gone = qobject_cast<Zv::Base::App::ActionRecentFile *>(program.window->findAction(4203));
    auto *there = qobject_cast<Zv::Base::App::ActionRecentFile *>(program.window->findAction(4202));
    QVERIFY(gone && there);
    // The entries are asked to update themselves, so the test does not depend on when the menu
    // would do it.
    gone->refresh();
    there->refresh();
    QCOMPARE(gone->path(), files[0]);
    QVERIFY(!gone->isEnabled());
    QVERIFY(gone->statusTip().contains(QStringLiteral("File does not exist")));
    QVERIFY(there->isEnabled());
    // Triggering the dead entry opens nothing.
    gone->trigger();
    QVERIFY(program.window->projectFileName().isEmpty());
}

// Checks entries of both menus by identifier, including the numbered text of a dataset entry.
void TestRecentMenus::entryIdentifiersAndTexts()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    RecentProgram program(folder);
    QVERIFY(program.started);
    useInOrder(*program.menu(45), makeRecentFiles(dir, 2, "csv"));
    useInOrder(*program.menu(46), makeRecentFiles(dir, 1, "zvp"));
    auto *dataset = qobject_cast<Zv::Base::App::ActionRecentFile *>(program.window->findAction(4139));
    auto *project = qobject_cast<Zv::Base::App::ActionRecentFile *>(program.window->findAction(4202));
    QVERIFY(dataset && project);
    QCOMPARE(dataset->description(), QStringLiteral("Open a recently opened dataset again"));
    QCOMPARE(project->description(), QStringLiteral("Open a recently opened project again"));
    // This entry is second in the menu, and its number is padded to two characters, hence the
    // leading space.
    QVERIFY2(dataset->text().startsWith(QStringLiteral(" 2: [")), qPrintable(dataset->text()));
    QVERIFY(!project->icon().isNull());
    // Saves a picture of the menu only when the environment variable names a folder; otherwise no
    // popup is opened.
    if (!qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty()) {
        program.menu(45)->popup(program.window->mapToGlobal(QPoint(40, 40)));
        // The menu has to be on screen before it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(program.menu(45)));
        program.menu(45)->grab().save(
                QDir(qEnvironmentVariable("CURVALO_SHOTS_DIR")).filePath("recent-datasets.png"));
        program.menu(45)->hide();
    }
}

// Both programs use the same folder, so what the second one shows must come from what the first
// one saved.
void TestRecentMenus::listsSurviveARestart()
{
    TestCommon::TemporaryProgramFolder folder;
    QTemporaryDir dir;
    const QStringList datasets = makeRecentFiles(dir, 3, "csv");
    // The suffix keeps these names apart from the datasets in the same directory.
    const QStringList projects = makeRecentFiles(dir, 2, "zvp");
    {
        // The inner block ends the first program completely, window and context, before the second
        // one starts.
        RecentProgram program(folder);
        QVERIFY(program.started);
        useInOrder(*program.menu(45), datasets);
        useInOrder(*program.menu(46), projects);
        // Closed explicitly so that a refused close fails the test; the destructor ignores the
        // result.
        QVERIFY(program.window->close());
    }
    RecentProgram again(folder);
    QVERIFY(again.started);
    // The order must survive as well as the paths, while the lists below are compared without
    // regard to order.
    QCOMPARE(again.entries(45), newestFirst(datasets));
    QCOMPARE(again.entries(46), newestFirst(projects));
    QCOMPARE(again.listed(Ids::RecentDatasets), datasets);
    QCOMPARE(again.listed(Ids::RecentProjects), projects);
}

QTEST_MAIN(TestRecentMenus)
#include "tst_recentmenus.moc"
