// The dialog of a load, in-process over the real settings tree and System of a started GUI
// context: its labels and progress, Abort that keeps it open until the load ends, a batch that
// shows it until its end, and an empty list that loads nothing.

#include "datafileroadprogram.h"

#include "plot/mainwindow/loadfileprogressdialog.h"
#include "plot/reader/csvreadersettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
using DataFileRoadTesting::Program;
using DataFileRoadTesting::saveRoadShot;
using DataFileRoadTesting::writeDataFile;

// Drives LoadFileProgressDialog in two ways: by emitting the System's signals by hand, which gives
// exact control over labels, bar and closing, and by real loads through the main window. Each test
// starts its own Program, whose System feeds the dialog and whose window is its parent. The dialog
// ends itself when the System reports that processing has finished, so tests that outlive it hold
// it in a QPointer.
class TestLoadDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the variable is set before any Program starts. If the
    // directory is not valid, the failure here keeps the tests from running.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void loadDialogLabelsAndProgress();
    void loadDialogStaysOpenAfterAbort();
    void batchLoadShowsItsDialogUntilTheEnd();
    void loadDatasetFilesRefusesAnEmptyList();

private:
    QTemporaryDir m_dir;
};

void TestLoadDialog::loadDialogLabelsAndProgress()
{
    Program program;
    QVERIFY(program.start());
    System &system = program.system();

    QPointer<LoadFileProgressDialog> single
            = new LoadFileProgressDialog(system, {"one.csv"}, program.window.get());
    QVERIFY(single->isVisible());
    QCOMPARE(single->windowModality(), Qt::ApplicationModal);
    QCOMPARE(single->labelText(), QStringLiteral("Loading file..."));
    single->onQueueProgress(0, 1);
    QCOMPARE(single->labelText(), QStringLiteral("Loading file..."));
    // Removed before the next dialog is made, since both would be application-modal and listen to
    // the same System.
    delete single;

    auto *dialog = new LoadFileProgressDialog(system, {"a.csv", "b.csv", "c.csv"},
                                              program.window.get());
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [1/3]"));
    QCOMPARE(dialog->progressBar()->maximum(), 0); // busy until a file reports progress
    // The System's reports reach the dialog.
    emit system.queueProgress(1, 3);
    // The first number is the count of finished files plus one, held to the total: (1, 3) shows
    // 2/3 and (7, 5) shows 5/5. A report of (0, 0) leaves the label as it was.
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [2/3]"));
    emit system.queueProgress(2, 3);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [3/3]"));
    // Files queued earlier still wait: the queue's own numbers.
    emit system.queueProgress(3, 5);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [4/5]"));
    emit system.queueProgress(7, 5);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [5/5]"));
    emit system.queueProgress(0, 0);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [5/5]"));

    struct Case
    {
        ProgressType done;
        ProgressType total;
        int value;
        int maximum;
    };
    // The value is a whole percentage with the fraction dropped, so 2 of 3 gives 66. A missing
    // count, a missing total or a total of 0 sets the maximum to 0, which QProgressBar shows as
    // busy. The last case follows busy ones and so also proves that the bar returns to a range of
    // 100.
    const Case cases[] = {
            {ProgressType::of(50), ProgressType::of(200), 25, 100},
            {ProgressType::of(2), ProgressType::of(3), 66, 100},
            {ProgressType::of(7), ProgressType(), 0, 0},       // no total known
            {ProgressType(), ProgressType::of(10), 0, 0},       // no count known
            {ProgressType::of(0), ProgressType::of(0), 0, 0},   // a total of 0: busy
            {ProgressType::of(10), ProgressType::of(10), 100, 100},
    };
    for (const Case &c : cases) {
        emit system.queuedProducerProgress(c.done, c.total);
        QCOMPARE(dialog->progressBar()->value(), c.value);
        QCOMPARE(dialog->progressBar()->maximum(), c.maximum);
    }
    // A bar at its maximum after one file of several keeps the dialog open.
    QVERIFY(dialog->isVisible());
    delete dialog;
}

void TestLoadDialog::loadDialogStaysOpenAfterAbort()
{
    Program program;
    QVERIFY(program.start());
    System &system = program.system();
    // No load is started in this test; the spy counts the abort requests that reach the System.
    QSignalSpy aborts(&system, &System::abortDatasetLoadStarted);
    QPointer<LoadFileProgressDialog> dialog
            = new LoadFileProgressDialog(system, {"a.csv", "b.csv"}, program.window.get());
    auto *abort = dialog->findChild<QPushButton *>();
    QVERIFY(abort);
    QCOMPARE(abort->text(), QStringLiteral("Abort"));
    abort->click();
    QCOMPARE(aborts.count(), 1);
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    QCOMPARE(aborts.count(), 2);
    QVERIFY(dialog && dialog->isVisible());
    // The button, Escape and close() each ask for an abort and leave the dialog open, hence the
    // counts 1, 2 and 3 and the refused close.
    QVERIFY(!dialog->close());
    QCOMPARE(aborts.count(), 3);
    // Lets posted events run, so that a close put off by one of the three attempts would show now.
    QCoreApplication::processEvents();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [1/2]"));

    emit system.processingFinished();
    // Hiding happens within the emit and deletion only later, so the pointer is still set here and
    // becomes null once the event loop runs.
    QVERIFY(dialog && !dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
}

void TestLoadDialog::batchLoadShowsItsDialogUntilTheEnd()
{
    QTemporaryDir dir;
    QStringList files;
    for (const char *name : {"one.csv", "two.csv", "three.csv"}) {
        files << dir.filePath(name);
        QVERIFY(writeDataFile(files.back(), {"a"}));
    }
    Program program;
    QVERIFY(program.start());
    System &system = program.system();
    QStringList labels;
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(program.window->loadDatasetFiles(files, true, false));
    auto *dialog = program.window->findChild<LoadFileProgressDialog *>();
    QVERIFY(dialog);
    // The dialog deletes itself at the end of the load, after which the raw pointer must not be
    // used.
    QPointer<LoadFileProgressDialog> guard(dialog);
    labels << dialog->labelText();
    // Slots run in the order they were connected. The dialog connected first, so its label is
    // already updated when it is read here. With the dialog as context, the connection ends with
    // it.
    connect(&system, &System::queueProgress, dialog,
            [&labels, dialog] { labels << dialog->labelText(); });
    saveRoadShot(*dialog, QStringLiteral("load-dialog"));
    QVERIFY(finished.wait(20000));
    // The old dialog must be gone before the quiet load, or the search for a dialog below would
    // find it.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(program.datasets().size(), 3);
    QCOMPARE(labels.first(), QStringLiteral("Loading files... [1/3]"));
    QVERIFY2(labels.contains(QStringLiteral("Loading files... [3/3]")), qPrintable(labels.join("|")));
    // Quiet batches show nothing.
    QVERIFY(program.window->loadDatasetFiles({files.first()}, true, true));
    QVERIFY(!program.window->findChild<LoadFileProgressDialog *>());
    // A wait succeeds only on a new signal, so this shows that the quiet batch really ran to its
    // end, and it does so before the Program is destroyed.
    QVERIFY(finished.wait(20000));
}

void TestLoadDialog::loadDatasetFilesRefusesAnEmptyList()
{
    Program program;
    QVERIFY(program.start());
    QSignalSpy started(&program.system(), &System::processingStarted);
    const auto queued = program.spyOnQueuedFiles();
    // An empty list is refused by the return value at both entry points, and neither a queued file
    // nor a start of processing may follow.
    QVERIFY(!program.window->loadDatasetFiles({}, true, false));
    QVERIFY(!program.window->findChild<LoadFileProgressDialog *>());
    QVERIFY(!program.window->queueDatasetFiles({}, CSVReaderSettings(), false, false));
    TestCommon::runPendingTurns();
    QCOMPARE(queued->count(), 0);
    QCOMPARE(started.count(), 0);
}

// Creates a full QApplication, which the main window and the dialogs need.
QTEST_MAIN(TestLoadDialog)
#include "tst_loaddialog.moc"
