/*
 * Checks how the list of recent datasets is shared through an INI file beside the settings file,
 * named like it with .recent added. Tests fill or inspect that file directly with QSettings and
 * run saveTree() or loadTree() on a ProjectNodeRecentDatasets that has no model. An entry's key is
 * the file's name and its value a list of two, the folder and the time; a save keeps whichever
 * side has the later time. QSettings objects that write are closed by a block first, since their
 * destruction puts the entries on disk.
 */
#include "common/logtext.h"
#include "plot/project/projectnoderecentfile.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/project/xmlfile.h"

#include <QDir>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Zv::Plot;
using Zv::Base::App::RecentFileInfo;

namespace {

const QDateTime noon(QDate(2025, 6, 1), QTime(12, 0));
const QString group = QStringLiteral("recent-datasets");

// Builds an entry in its stored form. An invalid QDateTime turns into an empty text, which is how
// the tests below make an entry whose time cannot be read.
QVariant entry(const QString &directory, const QDateTime &time)
{
    return QVariant(QStringList{directory, time.toString(Qt::ISODateWithMs)});
}

} // namespace

// What one save or load does with the entries already in "<settings file>.recent".
class TestRecentFileCompanion : public QObject
{
    Q_OBJECT

private slots:
    void saveMergesWithTheStoredEntry_data();
    void saveMergesWithTheStoredEntry();
    void loadSkipsEntriesThatDoNotReadWell();
    void unreadableEntriesAreNotTrimmed();
    void namesThatAreNotUtf8ComeBackExactly();
    void failedWriteIsLoggedAndKept();
};

void TestRecentFileCompanion::saveMergesWithTheStoredEntry_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");

    const QVariant mine = entry(QStringLiteral("/new"), noon);
    QTest::newRow("nothing stored") << QVariant() << mine;
    QTest::newRow("older stored entry") << entry("/old", noon.addSecs(-1)) << mine;
    QTest::newRow("newer stored entry kept")
            << entry("/other", noon.addSecs(1)) << entry("/other", noon.addSecs(1));
    // On equal times the stored entry wins; the element has to be strictly newer to replace it.
    QTest::newRow("same time kept") << entry("/other", noon) << entry("/other", noon);
    QTest::newRow("one item overwritten") << QVariant(QStringList{"/bad"}) << mine;
    QTest::newRow("three items overwritten")
            << QVariant(QStringList{"/bad", noon.toString(Qt::ISODateWithMs), "x"}) << mine;
    QTest::newRow("bad time overwritten") << entry("/bad", QDateTime()) << mine;
}

void TestRecentFileCompanion::saveMergesWithTheStoredEntry()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Curvalo.cfg"));
    if (stored.isValid()) {
        QSettings companion(tree + QStringLiteral(".recent"), QSettings::IniFormat);
        companion.setValue(group + QStringLiteral("/run.csv"), stored);
    }
    ProjectNodeRecentDatasets recent(nullptr);
    // The path is split on saving: run.csv becomes the key and /new the first item of the value.
    // The 0 is just the element's key within the list.
    QVERIFY(recent.addChild(recent.makeElement(QStringLiteral("0"), {"/new/run.csv", noon})));
    // An element without a time or a path is not written.
    QVERIFY(recent.addChild(recent.makeElement(QStringLiteral("1"), {"/new/none.csv", {}})));
    QVERIFY(recent.saveTree(tree));

    QSettings companion(tree + QStringLiteral(".recent"), QSettings::IniFormat);
    companion.beginGroup(group);
    QCOMPARE(companion.childKeys(), QStringList{"run.csv"});
    QCOMPARE(companion.value(QStringLiteral("run.csv")).toStringList(), expected.toStringList());
}

void TestRecentFileCompanion::loadSkipsEntriesThatDoNotReadWell()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        QSettings companion(tree + QStringLiteral(".recent"), QSettings::IniFormat);
        companion.beginGroup(group);
        companion.setValue(QStringLiteral("good.csv"), entry("/data", noon));
        // One item instead of two, and below it an empty time: both entries are left out without
        // making the load fail.
        companion.setValue(QStringLiteral("short.csv"), QStringList{"/data"});
        companion.setValue(QStringLiteral("late.csv"), entry("/data", QDateTime()));
    }
    ProjectNodeRecentDatasets recent(nullptr);
    QVERIFY(recent.loadTree(tree));
    QCOMPARE(recent.childCount(), 1);
    const RecentFileInfo info
            = static_cast<ProjectNodeRecentFile *>(recent.childAt(0))->recentFileInfo();
    QCOMPARE(info.path, QStringLiteral("/data/good.csv"));
    QCOMPARE(info.time, noon);
}

void TestRecentFileCompanion::unreadableEntriesAreNotTrimmed()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        QSettings companion(tree + QStringLiteral(".recent"), QSettings::IniFormat);
        companion.beginGroup(group);
        for (int i = 0; i < 20; ++i)
            companion.setValue(QStringLiteral("f%1.csv").arg(i), entry("/d", noon.addSecs(i)));
        companion.setValue(QStringLiteral("odd.csv"), QStringList{"/d", "x", "y"});
    }
    ProjectNodeRecentDatasets recent(nullptr); // no settings: the default maximum, 15
    QVERIFY(recent.saveTree(tree));
    QSettings companion(tree + QStringLiteral(".recent"), QSettings::IniFormat);
    companion.beginGroup(group);
    QStringList keys = companion.childKeys();
    // f0.csv to f19.csv are one second apart. 20 readable entries against a maximum of 15 drop the
    // five oldest, f0 to f4. odd.csv with its three items is not among the entries that can be
    // trimmed and stays beside them: 15 + 1 = 16.
    QCOMPARE(keys.size(), 16);
    QVERIFY(keys.contains(QStringLiteral("odd.csv")));
    QVERIFY(!keys.contains(QStringLiteral("f4.csv"))); // the five oldest went
    QVERIFY(keys.contains(QStringLiteral("f5.csv")));
}

// Two tests are defined after this macro and still run: moc takes the slots from the class
// declaration, not from the place of their bodies.
QTEST_GUILESS_MAIN(TestRecentFileCompanion)
#include "tst_recentfilecompanion.moc"

void TestRecentFileCompanion::namesThatAreNotUtf8ComeBackExactly()
{
    // The file-name codec keeps a Latin-1 byte of a name as a lone surrogate (0xE9: U+DCE9), in
    // the folder and in the file's own name, which is the entry's key.
    const QString folder = QStringLiteral("/donn") + QChar(0xDCE9) + QStringLiteral("es");
    const QString path
            = folder + QStringLiteral("/fichier_") + QChar(0xDCE9) + QStringLiteral(".csv");
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        // Saved and destroyed in its own block, so that the second list can get the entry from
        // nowhere but the file.
        ProjectNodeRecentDatasets recent(nullptr);
        QVERIFY(recent.addChild(recent.makeElement(QStringLiteral("0"), {path, noon})));
        QVERIFY(recent.saveTree(tree));
    }
    ProjectNodeRecentDatasets recent(nullptr);
    QVERIFY(recent.loadTree(tree));
    QCOMPARE(recent.childCount(), 1);
    const auto *element = dynamic_cast<const ProjectNodeRecentFile *>(recent.childAt(0));
    QVERIFY(element);
    QCOMPARE(element->recentFileInfo().path, path);
    QCOMPARE(element->recentFileInfo().time, noon);
}

void TestRecentFileCompanion::failedWriteIsLoggedAndKept()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Curvalo.cfg"));
    // A folder where the list's file belongs stops its write, whoever runs the test.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Curvalo.cfg.recent")));
    ProjectNodeRecentDatasets recent(nullptr);
    QVERIFY(recent.addChild(recent.makeElement(QStringLiteral("0"), {"/data/run.csv", noon})));

    QVERIFY(!recent.saveTree(tree));
    const QString expected = QStringLiteral("Failed to save the list of recent files: '%1' (it is "
                                            "a folder)")
                                     .arg(tree + QStringLiteral(".recent"));
    QCOMPARE(recent.saveError(), expected);
    QVERIFY2(TestCommon::appLogText().contains(QStringLiteral("ERROR: ") + expected),
             qPrintable(TestCommon::appLogText()));

    // Within a save of the tree the failure is one of the save's errors, and the tree's own file
    // is still written.
    XMLFile file(tree);
    ProjectNodeErrorList errors;
    // The failed list is reported but does not fail the save as a whole. The error is passed on
    // without the ERROR: prefix it has in the log.
    QVERIFY(recent.saveToXml(file, ProjectNodeSaveOptions(), errors));
    QCOMPARE(errors, ProjectNodeErrorList{expected});

    // A later write that succeeds clears it.
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("Curvalo.cfg.recent")));
    QVERIFY(recent.saveTree(tree));
    QCOMPARE(recent.saveError(), QString());
}
