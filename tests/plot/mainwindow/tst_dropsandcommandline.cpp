// Data files and projects reaching the main window by a drop or on the command line, in-process
// over the real settings tree and System of a started GUI context: which file combinations are
// taken, drops (and their wait while a project is applied), the command line's files, the last
// session offered after an invalid command line, and files with the project extension that are
// no projects.

#include "datafileroadprogram.h"

#include "plot/data/tagdataset.h"
#include "plot/data/tagerrormodel.h"
#include "plot/project/projectnodeapplier.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace Zv::Plot;
using DataFileRoadTesting::Program;
using DataFileRoadTesting::RoadProbeWindow;
using DataFileRoadTesting::saveBoxShot;
using DataFileRoadTesting::writeDataFile;
using DataFileRoadTesting::writeFile;

namespace {

// An applier that does nothing and never reports an end. Handed to the window as the running one,
// it keeps it in the state of applying a project for as long as a test needs.
class RoadNullApplier : public ProjectNodeApplier
{
public:
    void abortApply() override { }
};

// A declaration followed by the root element is all that checkFileCombination() needs to take a
// file for a project.
const QByteArray projectText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Curvalo/>\n";

// The files of one test: kinds "data", "data2", "project", "project2", "xmltext", "missing",
// "directory", "fifo", and files with the project extension that are no projects:
// "notxml.zvp" (data text), "NOTXML.ZVP", "truncated.zvp" (cut inside its declaration).
QString makeFile(const QTemporaryDir &dir, const QString &kind)
{
    // These kinds are file names already, so they get no ".csv". The comparison ignores case to
    // catch NOTXML.ZVP too, which holds the same data text as notxml.zvp.
    if (kind.endsWith(QLatin1String(".zvp"), Qt::CaseInsensitive)) {
        const QString path = dir.filePath(kind);
        writeFile(path, kind.startsWith(QLatin1String("truncated"))
                                ? QByteArray("<?xml version=\"1.0\" enc")
                                : QByteArray("time,value\n1,2\n"));
        return path;
    }
    // Projects are named .csv as well, for example project.csv, so they can only be recognised by
    // their content. The kinds with the project extension test the opposite case.
    const QString path = dir.filePath(kind == QLatin1String("directory") ? kind : kind + ".csv");
    // Only the start of the kind counts, so "data2" and "project2" take the same branches.
    // "missing" matches none of them: its path is returned but no file is made.
    if (kind.startsWith(QLatin1String("data")))
        writeDataFile(path, {"a", "b"});
    else if (kind.startsWith(QLatin1String("project")))
        writeFile(path, projectText);
    else if (kind == QLatin1String("xmltext"))
        writeFile(path, "<?xml version=\"1.0\"?> and more text\n<Curvalo/>\n");
    else if (kind == QLatin1String("directory"))
        QDir(dir.path()).mkdir(kind);
    else if (kind == QLatin1String("fifo"))
        mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

// Drags the URLs (or a text without any) over the window and drops them there or on a plot
// that did not take them; whether the window accepted the drag.
bool dropOn(RoadProbeWindow &window, const QList<QUrl> &urls, bool onPlot)
{
    // The events keep only a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    if (urls.isEmpty())
        data.setText(QStringLiteral("just text"));
    else
        data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts as not accepted, so the result tells what the window decided and not what
    // the event was created with.
    enter.setAccepted(false);
    // The handlers are called directly, without a real drag. The drop follows even if the drag was
    // not accepted, which shows that such a drop does nothing either.
    window.dragEnterEvent(&enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    if (onPlot)
        window.onPlotDropEventUnhandled(&event);
    else
        window.dropEvent(&event);
    return enter.isAccepted();
}

} // namespace

// Each test builds a Program, attaches spies, and then brings files in by dropOn() or through the
// constructor. Refusals are read from the recorded prompts, and the spies on queued files and on
// processing show that nothing was loaded in the background. checkFileCombination() tests the rule
// behind both ways on its own.
class TestDropsAndCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the first Program exists, and for the whole process, so that runtime files go
        // into the test's own folder.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void checkFileCombination_data();
    void checkFileCombination();
    void drops_data();
    void drops();
    void dropsWaitWhileAProjectIsApplied();
    void commandLineFiles_data();
    void commandLineFiles();
    void invalidCommandLineStillOffersTheLastSession();
    void projectExtensionIsRefusedAsAProject_data();
    void projectExtensionIsRefusedAsAProject();

private:
    // A member, not a local, because the environment points at this folder until the last test has
    // ended.
    QTemporaryDir m_dir;
};

void TestDropsAndCommandLine::checkFileCombination_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isProject");
    // An empty list is valid but no project. The rule of the table: any number of data files, or
    // exactly one project and nothing else.
    QTest::newRow("empty") << QStringList{} << true << false;
    QTest::newRow("one data file") << QStringList{"data"} << true << false;
    QTest::newRow("two data files") << QStringList{"data", "data2"} << true << false;
    QTest::newRow("one project") << QStringList{"project"} << true << true;
    QTest::newRow("two projects") << QStringList{"project", "project2"} << false << false;
    QTest::newRow("project then data") << QStringList{"project", "data"} << false << false;
    QTest::newRow("data then project") << QStringList{"data", "project"} << false << false;
    // The first line starts like a project's but goes on with text after the declaration, so the
    // file counts as data. Beside a real project it is refused like other data.
    QTest::newRow("declaration followed by text is data")
            << QStringList{"xmltext"} << true << false;
    QTest::newRow("declaration with text beside a project")
            << QStringList{"project", "xmltext"} << false << false;
    // What cannot be read is not refused here but passed on as data, so that the reader reports
    // the error, as a row of drops_data() shows.
    QTest::newRow("unreadable file is data") << QStringList{"missing"} << true << false;
    QTest::newRow("directory is data") << QStringList{"directory"} << true << false;
    QTest::newRow("fifo is data, never opened") << QStringList{"fifo"} << true << false;
    // The extension alone makes it a project, whatever it contains. The missing header is only
    // reported when it is opened, see projectExtensionIsRefusedAsAProject().
    QTest::newRow("project extension without a header is a project")
            << QStringList{"notxml.zvp"} << true << true;
    QTest::newRow("project extension in capitals") << QStringList{"NOTXML.ZVP"} << true << true;
    QTest::newRow("project extension beside data")
            << QStringList{"data", "truncated.zvp"} << false << false;
}

void TestDropsAndCommandLine::checkFileCombination()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, valid);
    QFETCH(bool, isProject);
    QTemporaryDir dir;
    QStringList files;
    for (const QString &kind : kinds)
        files << makeFile(dir, kind);
    // The program is not started, as the check only needs the window.
    Program program;
    QVERIFY(program.window);
    // Starts as the opposite of the expected value, so the check fails if the function leaves it
    // untouched, also for combinations it refuses.
    bool project = !isProject;
    QCOMPARE(program.window->checkFileCombination(files, project), valid);
    QCOMPARE(project, isProject);
}

void TestDropsAndCommandLine::drops_data()
{
    // The local kinds are made into files and come first in the drop, followed by the foreign
    // addresses as they stand. refused expects the box, datasets the number loaded at the end.
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("foreignUrls");
    QTest::addColumn<bool>("onPlot");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("datasets");
    QTest::newRow("text only: nothing") << QStringList{} << QStringList{} << false << false << 0;
    QTest::newRow("one data file") << QStringList{"data"} << QStringList{} << false << false << 1;
    QTest::newRow("two data files on a plot")
            << QStringList{"data", "data2"} << QStringList{} << true << false << 2;
    QTest::newRow("two projects")
            << QStringList{"project", "project2"} << QStringList{} << false << true << 0;
    QTest::newRow("project and data on a plot")
            << QStringList{"project", "data"} << QStringList{} << true << true << 0;
    QTest::newRow("web address") << QStringList{} << QStringList{"https://example.org/a.csv"}
                                 << false << true << 0;
    // One address that is no local file spoils the whole drop: the data file beside it is not
    // loaded either.
    QTest::newRow("data file with a web address")
            << QStringList{"data"} << QStringList{"https://example.org/a.csv"} << false << true
            << 0;
    // -1: the reader's error is looked for instead of a dataset.
    QTest::newRow("unreadable file: queued, the reader fails")
            << QStringList{"missing"} << QStringList{} << false << false << -1;
}

void TestDropsAndCommandLine::drops()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, foreignUrls);
    QFETCH(bool, onPlot);
    QFETCH(bool, refused);
    QFETCH(int, datasets);
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const QString &kind : kinds)
        urls << QUrl::fromLocalFile(makeFile(dir, kind));
    for (const QString &url : foreignUrls)
        urls << QUrl(url);
    Program program;
    QVERIFY(program.start());
    // The spies are attached after the start, so that they count only what the drop causes.
    QSignalSpy started(&program.system(), &System::processingStarted);
    QSignalSpy finished(&program.system(), &System::processingFinished);
    const auto queued = program.spyOnQueuedFiles();
    // The drag is accepted as soon as there are URLs, even if they are refused later. The
    // combination is judged at the drop, where a box can explain it.
    QCOMPARE(dropOn(*program.window, urls, onPlot), !urls.isEmpty());
    if (refused) {
        QTRY_COMPARE(program.promptTitles(), QStringList{"Invalid File Combination"});
        QCOMPARE(program.prompts.front().text,
                 QStringLiteral("Invalid file combination.\nEither open exactly one project "
                                "file or load one or more dataset files."));
        QCOMPARE(program.prompts.front().icon, QMessageBox::Critical);
        // One picture of the box is enough, so only one of the refused rows takes it.
        if (QByteArray(QTest::currentDataTag()) == "two projects")
            saveBoxShot(program.window.get(), program.prompts.front(),
                        QStringLiteral("invalid-file-combination-box"));
        // What else the drop set going has happened once the turns it planned have run.
        TestCommon::runPendingTurns();
        QCOMPARE(queued->count(), 0);
        QCOMPARE(started.count(), 0);
    } else if (!kinds.isEmpty()) {
        // wait() only sees signals from now on. The count covers a run that had finished before.
        QVERIFY(finished.wait(20000) || finished.count() > 0);
        if (datasets < 0) {
            // The failed read ends as a row in the error model. The test returns here, since -1 is
            // no number of datasets to compare with.
            QTRY_VERIFY(program.system().tagErrorModel()->rowCount() > 0);
            return;
        }
        QTRY_COMPARE(program.datasets().size(), datasets);
        QVERIFY(program.prompts.empty());
    } else {
        // A drop without files must not plan anything for later, so the pending turns are run
        // before the counts are read.
        TestCommon::runPendingTurns();
        QCOMPARE(queued->count(), 0);
        QCOMPARE(started.count(), 0);
        QVERIFY(program.prompts.empty());
    }
    QCOMPARE(program.datasets().size(), datasets);
}

void TestDropsAndCommandLine::dropsWaitWhileAProjectIsApplied()
{
    Program program;
    QVERIFY(program.start());
    // From here on the window believes that a project is being applied, and the applier never
    // finishes.
    program.window->setRunningApplier(std::make_unique<RoadNullApplier>());
    QSignalSpy started(&program.system(), &System::processingStarted);
    const auto queued = program.spyOnQueuedFiles();
    QTemporaryDir dir;
    dropOn(*program.window, {QUrl::fromLocalFile(makeFile(dir, "data"))}, false);
    TestCommon::runPendingTurns();
    // The file is neither queued nor refused with a box: the drop waits for the end of the
    // project, which does not come in this test.
    QCOMPARE(queued->count(), 0);
    QCOMPARE(started.count(), 0);
    QVERIFY(program.prompts.empty());
}

void TestDropsAndCommandLine::commandLineFiles_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("datasets");
    QTest::newRow("two data files") << QStringList{"data", "data2"} << QStringList{} << 2;
    QTest::newRow("two projects")
            << QStringList{"project", "project2"} << QStringList{"Invalid File Combination"} << 0;
    QTest::newRow("project and data")
            << QStringList{"project", "data"} << QStringList{"Invalid File Combination"} << 0;
}

void TestDropsAndCommandLine::commandLineFiles()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, titles);
    QFETCH(int, datasets);
    QTemporaryDir dir;
    QStringList files;
    for (const QString &kind : kinds)
        files << makeFile(dir, kind);
    // The files are handed over at construction but loaded by start(). The spies fit in between
    // and miss nothing.
    Program program(files);
    QVERIFY(program.window);
    QSignalSpy started(&program.system(), &System::processingStarted);
    const auto queued = program.spyOnQueuedFiles();
    QVERIFY(program.start());
    if (datasets > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(program.datasets().size(), datasets, 20000);
        // The datasets keep the order of the command line, although both are loaded in the
        // background.
        QCOMPARE(program.datasets().dataSet(0)->sourceName(), files.at(0));
        QCOMPARE(program.datasets().dataSet(1)->sourceName(), files.at(1));
        // The files replaced the last session's project, which is then no modification.
        QVERIFY(program.window->projectFileName().isEmpty());
    } else {
        QTRY_COMPARE(program.promptTitles(), titles);
        // The box alone does not prove the refusal. The turns still planned are run first, so that
        // a late load would be seen.
        TestCommon::runPendingTurns();
        QCOMPARE(queued->count(), 0);
        QCOMPARE(started.count(), 0);
    }
    // Compared once more at the end, for both outcomes: no box after a good load, and no second
    // one after a refusal.
    QCOMPARE(program.promptTitles(), titles);
}

void TestDropsAndCommandLine::invalidCommandLineStillOffersTheLastSession()
{
    QTemporaryDir dir;
    const QString data = makeFile(dir, "data");
    {
        // A session with a dataset and its data view, kept in the settings at the end.
        Program first;
        // The block ends the first program before the second is made. Its session has to be in the
        // settings by then, as the second one starts from them.
        QVERIFY(first.start());
        QVERIFY(first.load({data}));
        // The session is only worth offering with its data view, so the view is waited for before
        // the program ends.
        QTRY_COMPARE(first.window->dataViews().size(), 1);
    }
    // Two projects are an invalid combination, and LastSettings keeps the settings that the first
    // program left.
    Program program({makeFile(dir, "project"), makeFile(dir, "project2")}, Program::LastSettings);
    QVERIFY(program.window);
    QVERIFY(program.start());
    // After the box, the start goes on as without files: the last session is offered.
    QTRY_COMPARE(program.promptTitles(), (QStringList{"Invalid File Combination", "Curvalo"}));
    QCOMPARE(program.prompts.back().text,
             QStringLiteral("Restore the loaded datasets and open data views of the last session?"));
    QCOMPARE(program.prompts.back().buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestDropsAndCommandLine::projectExtensionIsRefusedAsAProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dropped");
    // Each file is tried by both ways in, since they must end in the same message.
    for (const char *kind : {"notxml.zvp", "truncated.zvp"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 on the command line").arg(kind)))
                << QString::fromLatin1(kind) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 dropped").arg(kind)))
                << QString::fromLatin1(kind) << true;
    }
}

void TestDropsAndCommandLine::projectExtensionIsRefusedAsAProject()
{
    QFETCH(QString, kind);
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const QString file = makeFile(dir, kind);
    // A dropped file must not be on the command line as well, or it would be reported twice.
    Program program(dropped ? QStringList() : QStringList{file});
    QVERIFY(program.window);
    QSignalSpy started(&program.system(), &System::processingStarted);
    const auto queued = program.spyOnQueuedFiles();
    QVERIFY(program.start());
    if (dropped)
        QVERIFY(dropOn(*program.window, {QUrl::fromLocalFile(file)}, false));
    // A single file with the project extension passes the combination check, so the box is that of
    // opening a project and not "Invalid File Combination".
    QTRY_COMPARE(program.promptTitles(), QStringList{"Open Project"});
    QVERIFY2(program.prompts.front().text.contains(QLatin1String("Missing project header")),
             qPrintable(program.prompts.front().text));
    QVERIFY(program.prompts.front().text.contains(file));
    TestCommon::runPendingTurns();
    // The file holds text that could be read as data, but after the refusal it must not be loaded
    // as such.
    QCOMPARE(queued->count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(program.datasets().size(), 0);
    QCOMPARE(program.promptTitles(), QStringList{"Open Project"});
}

QTEST_MAIN(TestDropsAndCommandLine)
#include "tst_dropsandcommandline.moc"
