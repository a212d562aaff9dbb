/*
 * Checks the list of recently used files at three levels: the manager that orders and limits it,
 * the menu that shows it, and the action that stands for one file. Paths go in through useFile()
 * and are read back as file names, as menu rows or as registered action ids. init() creates four
 * real files for each test, since an action is disabled when its file does not exist. FilesMenu
 * supplies the one hook that the menu needs to build its rows.
 */
#include "widgettesthelpers.h"

#include "base/app/recentfilesmanager.h"
#include "base/app/widgets/actionrecentfile.h"
#include "base/app/widgets/menurecentfiles.h"

#include <QDir>
#include <QFile>

using Zv::Base::App::ActionRecentFile;
using Zv::Base::App::MainWindow;
using Zv::Base::App::MenuRecentFiles;
using Zv::Base::App::RecentFileInfo;
using Zv::Base::App::RecentFilesManager;

namespace {

// Every row is built by the hook below, so the tests may cast the menu's actions to
// ActionRecentFile.
class FilesMenu : public MenuRecentFiles
{
public:
    using MenuRecentFiles::MenuRecentFiles;

protected:
    std::unique_ptr<ActionRecentFile> createRecentFileAction(int menuIndex, int position,
                                                             const RecentFileInfo &info,
                                                             MainWindow *window) override
    {
        return std::make_unique<ActionRecentFile>(menuIndex, position, info, window);
    }
};

// Lists the entries from index 0, the most recent, upwards. The folder is cut off because it is a
// temporary one that differs from run to run.
QStringList names(const RecentFilesManager &manager)
{
    QStringList list;
    for (int i = 0; i < manager.count(); ++i)
        list << QFileInfo(manager.entry(uint32_t(i)).path).fileName();
    return list;
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        WidgetTest::useTemporaryRuntimeFolder(m_runtime);
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Opening for writing creates the file, and the QFile closes it at the end of each round,
        // leaving four empty files.
        for (const char *name : {"A", "B", "C", "D"}) {
            QFile file(m_dir->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    void cleanup() { m_dir.reset(); }

    void listKeepsTheMostRecentFirst();
    void ignoredPaths();
    void timedEntriesAreOrderedByTime();
    void menuMirrorsTheList();
    void actionTexts_data();
    void actionTexts();
    void actionFollowsTheFile();
    void actionIdentifiers();

private:
    // Gives a full path, as useFile() ignores relative ones.
    QString path(const char *name) const { return m_dir->filePath(name); }

    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecentFiles::listKeepsTheMostRecentFirst()
{
    RecentFilesManager manager(3);
    QSignalSpy removed(&manager, &RecentFilesManager::removeOldestRecentFile);
    for (const char *name : {"A", "B", "C"})
        manager.useFile(path(name));
    QCOMPARE(names(manager), (QStringList{"C", "B", "A"}));
    manager.useFile(path("D"));
    QCOMPARE(names(manager), (QStringList{"D", "C", "B"}));
    // A full list drops its oldest entry, here A, without this signal.
    QCOMPARE(removed.count(), 0);
    // A path that is already listed moves to the front and is not entered twice.
    manager.useFile(path("B"));
    QCOMPARE(names(manager), (QStringList{"B", "D", "C"}));

    manager.setMaximumCount(1);
    QCOMPARE(names(manager), QStringList{"B"});
    // Going from 3 entries to 1 drops two, each with its own signal.
    QCOMPARE(removed.count(), 2);
}

void TestRecentFiles::ignoredPaths()
{
    RecentFilesManager manager(3);
    QSignalSpy set(&manager, &RecentFilesManager::setRecentFile);
    manager.useFile(QStringLiteral("relative/file.csv"));
    manager.useFile(QString());
    QCOMPARE(manager.count(), 0);
    // With room for no entry even the path of an existing file is ignored.
    RecentFilesManager disabled(0);
    disabled.useFile(path("A"));
    QCOMPARE(disabled.count(), 0);
    QCOMPARE(set.count(), 0);
}

void TestRecentFiles::timedEntriesAreOrderedByTime()
{
    RecentFilesManager manager(5);
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0));
    // Entered out of order on purpose: 60, 180, 0 and 120 seconds after the base must come out as
    // D, C, B, A. The limit of 5 keeps all four.
    manager.useFile(base.addSecs(60), path("B"));
    manager.useFile(base.addSecs(180), path("D"));
    manager.useFile(base, path("A"));
    manager.useFile(base.addSecs(120), path("C"));
    QCOMPARE(names(manager), (QStringList{"D", "C", "B", "A"}));
}

void TestRecentFiles::menuMirrorsTheList()
{
    WidgetTest::Context context(*m_dir, {});
    MainWindow window(context);
    // Index 0 is the first part of the action ids looked up below, and 3 is the most rows the menu
    // may have.
    auto *menu = new FilesMenu(44, 0, "Recent", 3, &window);
    for (const char *name : {"A", "B", "C", "D"})
        menu->useFile(path(name));
    QCOMPARE(menu->actions().size(), 3);
    const auto fileOf = [&](int row) {
        return static_cast<ActionRecentFile *>(menu->actions().at(row))->path();
    };
    QCOMPARE(fileOf(0), path("D"));
    QCOMPARE(fileOf(2), path("B"));
    // Row 2 is registered with the window under 4138 + 2 = 4140.
    QVERIFY(window.findAction(ActionRecentFile::actionId(0, 2)));

    menu->setMaximumCount(1);
    QCOMPARE(menu->actions().size(), 1);
    // Rows that fall away must leave the window's registry too, or it would go on finding them by
    // id.
    QVERIFY(!window.findAction(ActionRecentFile::actionId(0, 1)));
    QVERIFY(!window.findAction(ActionRecentFile::actionId(0, 2)));
    QCOMPARE(fileOf(0), path("D"));
    // Deleted while the window it was made with still exists.
    delete menu;
}

void TestRecentFiles::actionTexts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    const QString time = "Fri Mar 01 12:00:05 2024";
    // Positions count from 0 but are shown from 1, padded to two characters so that 1 and 10 line
    // up.
    QTest::newRow("first") << 0 << "/data" << "run.csv"
                           << " 1: [" + time + "] run.csv (/data)";
    QTest::newRow("tenth") << 9 << "/data" << "run.csv" << "10: [" + time + "] run.csv (/data)";
    // The folder has 200 characters. Its last 125 are kept behind three dots, 128 in all, so the
    // end of the path stays readable.
    const QString longFolder = "/" + QString(199, 'f');
    QTest::newRow("long folder") << 0 << longFolder << "run.csv"
                                 << " 1: [" + time + "] run.csv (..." + longFolder.right(125) + ")";
    // The name has 74 characters. Here the beginning is kept: 61 characters and three dots make
    // 64, and the ending is lost.
    const QString longName = QString(70, 'n') + ".csv";
    QTest::newRow("long name") << 0 << "/data" << longName
                               << " 1: [" + time + "] " + longName.left(61) + "... (/data)";
}

void TestRecentFiles::actionTexts()
{
    QFETCH(int, position);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    WidgetTest::Context context(*m_dir, {});
    MainWindow window(context);
    // No such file is needed, as the text is built from the path and the time alone.
    const RecentFileInfo info{folder + "/" + fileName, QDateTime(QDate(2024, 3, 1), QTime(12, 0, 5))};
    ActionRecentFile action(0, position, info, &window);
    QCOMPARE(action.text(), expected);
    QCOMPARE(action.description(), QStringLiteral("Open a recently opened file again"));
}

void TestRecentFiles::actionFollowsTheFile()
{
    WidgetTest::Context context(*m_dir, {});
    MainWindow window(context);
    Zv::Base::App::Menu menu(45, "Recent", &window);
    ActionRecentFile action(0, 0, {path("A"), QDateTime::currentDateTime()}, &window);
    menu.addAction(&action);
    WidgetTest::settle();
    QVERIFY(action.isEnabled());

    QVERIFY(QFile::remove(path("A")));
    menu.onAboutToShow(); // the menu re-tests its files each time it opens
    QVERIFY(!action.isEnabled());
    QCOMPARE(action.statusTip(),
             QStringLiteral("Open a recently opened file again [Disabled: File does not exist]"));

    // B exists, so the missing time is the only thing that makes this entry invalid.
    ActionRecentFile invalid(0, 1, {path("B"), QDateTime()}, &window);
    WidgetTest::settle();
    QCOMPARE(invalid.QAction::text(), QStringLiteral("<Invalid>"));
    QVERIFY(!invalid.isEnabled());
    QVERIFY(invalid.statusTip().endsWith("[Disabled: Invalid file reference]"));
}

void TestRecentFiles::actionIdentifiers()
{
    // An id is 4138 + 64 * menu index + position, here 4138 + 2 * 64 + 5 = 4271.
    QCOMPARE(ActionRecentFile::actionId(2, 5), 4138 + 128 + 5);
    QCOMPARE(ActionRecentFile::actionId(0, 0), 4138);
    // Out of range gives -1 instead of an id that could belong to another action.
    QCOMPARE(ActionRecentFile::actionId(17, 0), -1);
    QCOMPARE(ActionRecentFile::actionId(0, 65), -1);
    // Index 64 of the datasets would be the first projects entry.
    QCOMPARE(ActionRecentFile::actionId(0, 63), 4201);
    QCOMPARE(ActionRecentFile::actionId(0, 64), -1);
    QCOMPARE(ActionRecentFile::actionId(1, 0), 4202);
    // 4138 + 64 + 31 = 4233; the second menu starts right after the first one's last id, 4201.
    QCOMPARE(ActionRecentFile::actionId(1, 31), 4233);
    QCOMPARE(ActionRecentFile::actionId(15, 63), 4138 + 1023);
    QCOMPARE(ActionRecentFile::actionId(15, 64), -1); // beyond the reserved range
}

// Supplies main(); the include after it brings in the code that Q_OBJECT needs for a class defined
// in a source file.
QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
