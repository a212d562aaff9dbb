// Ending what was loaded, in-process over the real settings tree and System of a started GUI
// context: Close Project leaves nothing and ends the loads it closes, and an aborted load says
// what it kept.

#include "datafileroadprogram.h"

#include "base/app/widgets/mdiarea.h"
#include "common/atfirstturn.h"
#include "common/programrun.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/types/nodeids.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using DataFileRoadTesting::Program;
using DataFileRoadTesting::writeDataFile;

class TestCloseProjectAndAbortLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void closeProjectLeavesNothing();
    void closeProjectEndsTheLoadsItCloses_data();
    void closeProjectEndsTheLoadsItCloses();
    void abortedLoadSaysWhatItKept();

private:
    QTemporaryDir m_dir;
};

void TestCloseProjectAndAbortLoad::closeProjectLeavesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.load({file}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    program.model().setProjectModified(true);
    QSignalSpy names(program.window.get(), &MainWindow::projectFilenameChanged);

    // A close that was to save changes nothing when nothing was saved (no file was chosen).
    program.window->setProjectFileChooser(
            [](const QString &, bool, const QString &) { return QString(); });
    QVERIFY(!program.window->closeProject(true));
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);

    program.window->setProjectFilename(dir.filePath("p.zvp"));
    QCOMPARE(names.count(), 1);
    program.window->closeProject(false);
    QTRY_VERIFY(program.window->mdiSubWindowList().isEmpty());
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(program.window->projectFileName().isEmpty());
    QCOMPARE(names.count(), 2);
    QVERIFY(!program.model().isModified());
    QString text = "x";
    QVERIFY(program.root().getValue<QString>(Ids::ProjectFileName, text));
    QVERIFY(text.isEmpty());
    QVERIFY(program.root().getValue<QString>(Ids::ProjectPath, text));
    QVERIFY(text.isEmpty());
}

// Close Project while a file loads and another waits, or after Abort Load left the other one
// queued: the loads end with the project, and nothing of them comes back, neither a dataset nor
// the data view a finished load opens.
void TestCloseProjectAndAbortLoad::closeProjectEndsTheLoadsItCloses_data()
{
    QTest::addColumn<bool>("abortFirst");
    QTest::newRow("while a file loads") << false;
    QTest::newRow("after Abort Load") << true;
}

void TestCloseProjectAndAbortLoad::closeProjectEndsTheLoadsItCloses()
{
    QFETCH(bool, abortFirst);
    QTemporaryDir dir;
    const QString big = dir.filePath("big.csv");
    const QString small = dir.filePath("small.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(big, 1000000));
    QVERIFY(writeDataFile(small, {"a"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.system().queueFile(big));
    QVERIFY(program.system().queueFile(small));
    QTRY_VERIFY(program.datasets().size() == 1
                && program.datasets().dataSet(0)->timestampCount() > 0);
    QVERIFY(program.system().isLoading());
    if (abortFirst) {
        QVERIFY(program.system().abortDatasetLoad());
        QTRY_VERIFY(!program.system().isBusyProcessing());
    }

    QVERIFY(program.window->closeProject(false));
    QCOMPARE(program.datasets().size(), 0);
    QTRY_VERIFY(!program.system().isBusyProcessing());
    TestCommon::runPendingTurns();
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(program.window->dataViews().isEmpty());
    // The next load is the user's own, without the dropped file: it is the only one queued.
    const auto queued = program.spyOnQueuedFiles();
    QVERIFY(program.load({small}));
    QCOMPARE(queued->count(), 1);
    QCOMPARE(program.datasets().size(), 1);
}

// File › Abort Load cuts the dataset: the status bar and the dataset's row say how much of the
// file it holds, until the next load starts.
void TestCloseProjectAndAbortLoad::abortedLoadSaysWhatItKept()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.csv");
    const QString small = dir.filePath("small.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(big, 1000000));
    QVERIFY(writeDataFile(small, {"a"}));
    Program program;
    QVERIFY(program.start());
    QSignalSpy finished(&program.system(), &System::processingFinished);
    bool aborted = false;
    const TestCommon::AtFirstTurn abort(
            [&] { return TestCommon::firstDataSetHoldsRows(program.datasets()); },
            [&] { aborted = program.system().abortDatasetLoad(); });
    QVERIFY(program.system().queueFile(big));
    QTRY_VERIFY(abort.isDone());
    QVERIFY(aborted);
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    const TagDataSet *cut = program.datasets().dataSet(0);
    QVERIFY(cut->wasLoadAborted());
    const QString rows = QLocale().toString(cut->timestampCount());
    QCOMPARE(program.window->statusBar()->currentMessage(),
             QStringLiteral("Load aborted: 'big.csv' holds the first %1 rows of its file.")
                     .arg(rows));
    const QAbstractItemModel *panel = program.datasets().dataSetsModel();
    QVERIFY(panel->data(panel->index(0, 2), Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("The load of this file was aborted: the dataset "
                                               "holds its first %1 rows only.")
                                        .arg(rows)));

    QVERIFY(program.load({small}));
    QVERIFY(program.window->statusBar()->currentMessage().isEmpty());
}

QTEST_MAIN(TestCloseProjectAndAbortLoad)
#include "tst_closeprojectandabortload.moc"
