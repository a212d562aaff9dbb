// The graphical self-test runner: the "Self &Test" menu, the "Self Test" dialog with its log,
// bars and Abort, and the run on a worker thread that keeps the main window free of input while
// the window-modal dialog is up.

#include "common/programrun.h"
#include "common/temporaryprogramfolder.h"

#include "plot/actions/actionrununittest.h"
#include "plot/actions/unittestgraphicalui.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dialogs/unittestdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/selftest/abstractunittest.h"
#include "plot/selftest/unittester.h"
#include "base/app/widgets/menu.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace Zv::Plot;

namespace {

// Runs the graphical self tests from end to end: a run is started by a menu command or straight
// through the runner, then aborted, closed, refused or left to finish, and the dialog's log, bars
// and button are compared with what must be there. Each test builds the whole program in a
// temporary folder. Where a run has to stay in one stage, or fail in known cases, a controlled
// test is registered with the program's tester first. States are polled through the event loop,
// and a run must end within this limit of two minutes.
constexpr int runTimeoutMs = 120000;

// The GUI program with "enable-test-gui" set, over settings in a temporary folder.
class SelfTestProgram
{
public:
    SelfTestProgram()
        : m_argv(QStringList{m_folder.dir.filePath(QStringLiteral("Curvalo")),
                             QStringLiteral("--enable-test-gui=true")})
    {
        // The folders are set before init, so that start-up already works in the temporary folder.
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_argv.argc(), m_argv.argv());
        // After a failed start window stays null and started false, which is why each test checks
        // started before it touches the window.
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->show();
        started = started && QTest::qWaitForWindowExposed(window.get());
    }
    ~SelfTestProgram()
    {
        // The window uses the context but is declared before it, so without this reset it would be
        // destroyed after it.
        window.reset();
        m_context.deinit(0);
    }

    UnitTestGraphicalUI *ui() const { return window->unitTestUI(); }
    UnitTester *tester() const { return window->system().unitTester(); }

    std::unique_ptr<MainWindow> window;
    bool started = false;

private:
    // Must stay before m_argv, which is built from this folder's path; members are initialized in
    // the order of declaration.
    TestCommon::TemporaryProgramFolder m_folder;
    TestCommon::Argv m_argv;
    GUIAppContext m_context;
};

// A test whose preparation or run waits until it is asked to abort (or fails its cases).
class ControlledTest : public AbstractUnitTest
{
public:
    enum Mode { WaitInPreparation, WaitInRun, FailTwoCases };

    ControlledTest(const QString &name, Mode mode)
        : AbstractUnitTest(name)
        , m_mode(mode)
    { }

    bool isSlow() const override { return false; }
    bool prepare() override
    {
        // Sleeping between the looks at the abort flag keeps the worker from using a full core.
        // True is returned even after an abort, so that it does not pass for a failed preparation.
        while (m_mode == WaitInPreparation && !isAbortRequested())
            QThread::msleep(1);
        return true;
    }
    bool runCase() override
    {
        if (m_mode == WaitInRun)
            QThread::msleep(1);
        return m_mode != FailTwoCases || m_index % 2 != 0;
    }
    void finish() override { }
    // A million cases of at least 1 ms each take 1000 s or more, far beyond runTimeoutMs, so in
    // WaitInRun only an abort can end the run in time. runCase does not look for the abort itself;
    // the runner has to do it between cases.
    quint64 caseCount() const override { return m_mode == WaitInRun ? 1000000 : 4; }
    void nextCase() override { ++m_index; }
    bool isLastCase() const override { return m_index + 1 == caseCount(); }
    QString caseText() const override { return QStringLiteral("case %1").arg(m_index); }
    QString prepareText() const override { return {}; }
    QString failureText() const override { return QStringLiteral("case %1 failed").arg(m_index); }
    void onFirstFailure() override { }

private:
    Mode m_mode;
    // No method sets it back to 0. Each call of the factory in registerControlled makes a new
    // test, which starts at case 0.
    quint64 m_index = 0;
};

// The factory can be called after this function has returned, so it copies mode. The result has
// the form that startTests takes: one identifier with its name.
Types::UnitTestNames registerControlled(UnitTester &tester, const QString &name,
                                        ControlledTest::Mode mode)
{
    const Types::UnitTestID id = tester.registerTest(name, [mode](const QString &n, System &) {
        return std::make_unique<ControlledTest>(n, mode);
    });
    return {{id, name}};
}

// Pads the name to 40 characters but does not cut a longer one: "Slow" gets 36 spaces, while a
// caller with a longer name has to pass its first 40. The marker brings its own leading space.
QString logLine(int number, const QString &name, const QString &marker)
{
    return QStringLiteral("Test %1: %2%3").arg(number).arg(name.leftJustified(40, QLatin1Char(' ')),
                                                        marker);
}

// The dialog must still exist, since a closed one would let this wait run to its limit. Both it
// and the runner are asked, because they need not stop at the same moment.
bool finished(UnitTestGraphicalUI *ui)
{
    return QTest::qWaitFor([ui] { return ui->dialog() && !ui->dialog()->isRunning() && !ui->isRunning(); },
                           runTimeoutMs);
}

} // namespace

class TestSelfTestRunner : public QObject
{
    Q_OBJECT

private slots:
    void menuListsTheRuns();
    void fastRunLogsEveryTestAndTheSummary();
    void singleTestRunsAlone();
    void abortDuringTheExhaustiveTest();
    void abortInPreparationAndLongNames();
    void closeDuringRunOnlyAbortsAndBlocksTheMainWindow();
    void failedTestShowsItsFirstFailure();
    void runsWaitWhileDatasetsAreProcessed();
};

void TestSelfTestRunner::menuListsTheRuns()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    Zv::Base::App::Menu *menu = program.window->findMenu(44);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Self &Test"));
    QTRY_VERIFY(program.window->findAction(5356)->isInitialized());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({"Test  1: All Tests", "Test  2: All Fast Tests", "-",
                                 "Test  3: Test Framework", "Test  4: Text To TimeSpan",
                                 "Test  5: Floating Point Import/Export",
                                 "Test  6: Exhaustive Floating Point Export/Import"}));
    QVERIFY(program.window->findAction(5195)->isSeparator());
    // Command number, fast tests only, number of tests. The fast run holds all four tests as well:
    // the slow one is skipped during the run and not left out of the list.
    const QList<std::tuple<int, bool, int>> runs{{5356, false, 4}, {5357, true, 4}, {42, false, 1},
                                                 {45, false, 1}};
    for (const auto &[id, fast, count] : runs) {
        auto *run = dynamic_cast<ActionRunUnitTest *>(program.window->findAction(id));
        QVERIFY(run);
        QCOMPARE(run->isFastOnly(), fast);
        QCOMPARE(int(run->tests().size()), count);
        QVERIFY(run->shortcut().isEmpty());
        QVERIFY(!run->QAction::icon().isNull());
        QVERIFY(run->isEnabled());
    }
    QCOMPARE(program.window->findAction(45)->statusTip(),
             QStringLiteral("Run the test 'Exhaustive Floating Point Export/Import'"));
}

void TestSelfTestRunner::fastRunLogsEveryTestAndTheSummary()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    QVERIFY(ui);
    auto *run = program.window->findAction(5357);
    QTRY_VERIFY(run->isInitialized());
    run->trigger();
    // The run is on its way on its own thread; the System is busy meanwhile.
    QVERIFY(ui->dialog());
    QVERIFY(program.window->system().isBusyProcessing());
    QCOMPARE(ui->dialog()->windowTitle(), QStringLiteral("Self Test"));
    QVERIFY(finished(ui));
    QTRY_VERIFY(!program.window->system().isBusyProcessing());

    UnitTestDialog *dialog = ui->dialog();
    // The log ends with a line break, so splitting leaves an empty last entry, which belongs to
    // the expected list.
    const QStringList lines = dialog->logText().split(QLatin1Char('\n'));
    QCOMPARE(lines, QStringList({logLine(1, "Test Framework", " [PASSED]"),
                                 logLine(2, "Text To TimeSpan", " [PASSED]"),
                                 logLine(3, "Floating Point Import/Export", " [PASSED]"),
                                 logLine(4, "Exhaustive Floating Point Export/Import", " [SKIPPED]"),
                                 "Ran 3 out of 4 tests.", "All tests passed.", ""}));
    // The skipped test moves the bar too: it reaches 4 although 3 tests ran.
    QCOMPARE(dialog->testsBar()->value(), 4);
    QCOMPARE(dialog->testsBar()->maximum(), 4);
    QCOMPARE(dialog->button()->text(), QStringLiteral("&Ok"));
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty())
        dialog->grab().save(shots + QStringLiteral("/self-test-after-fast-run.png"));

    // Ok closes it, on a later turn of the event loop.
    QPointer<UnitTestDialog> guard(dialog);
    dialog->button()->click();
    // The runner forgets the dialog at once, while the object is deleted later, which the guard
    // shows.
    QVERIFY(!ui->dialog());
    QTRY_VERIFY(guard.isNull());
}

// The log counts within the run: the menu's test 4 is test 1 here.
void TestSelfTestRunner::singleTestRunsAlone()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    auto *run = program.window->findAction(43);
    QTRY_VERIFY(run->isInitialized());
    run->trigger();
    QVERIFY(finished(ui));
    UnitTestDialog *dialog = ui->dialog();
    QCOMPARE(dialog->logText(), logLine(1, "Text To TimeSpan", " [PASSED]")
                                        + QStringLiteral("\nRan 1 out of 1 tests.\nAll tests passed.\n"));
    QCOMPARE(dialog->testsBar()->value(), 1);
    QCOMPARE(dialog->testsBar()->maximum(), 1);
    QCOMPARE(dialog->titleText(), QStringLiteral("Test 1: Text To TimeSpan"));
}

void TestSelfTestRunner::abortDuringTheExhaustiveTest()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    auto *run = program.window->findAction(5356);
    QTRY_VERIFY(run->isInitialized());
    run->trigger();
    UnitTestDialog *dialog = ui->dialog();
    QVERIFY(dialog);
    // Waits until the fourth test is past its preparation. An abort there would be logged as
    // [ABORT], while one during the cases gives [ABORT ], with a space before the bracket.
    QVERIFY(QTest::qWaitFor(
            [dialog] {
                return dialog->titleText().startsWith(QStringLiteral("Test 4:"))
                        && dialog->testBar()->format().startsWith(QStringLiteral("Running..."));
            },
            runTimeoutMs));
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(300);
        dialog->grab().save(shots + QStringLiteral("/self-test-during-run.png"));
    }
    QCOMPARE(dialog->button()->text(), QStringLiteral("&Abort"));
    dialog->button()->click();
    QVERIFY(finished(ui));
    const QStringList lines = dialog->logText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(3), logLine(4, "Exhaustive Floating Point Export/Import", " [ABORT ]"));
    QCOMPARE(lines.mid(4), QStringList({"Aborted.", "Ran 3 out of 4 tests.", "All tests passed.", ""}));
    // The aborted test counts neither as run nor as failed, and it does not move the bar.
    QCOMPARE(dialog->testsBar()->value(), 3);
    QVERIFY(dialog->isVisible());
}

void TestSelfTestRunner::abortInPreparationAndLongNames()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    const QString name = QStringLiteral("A preparation that waits until it is told to stop");
    // Guards the test itself: with 40 characters or fewer the cut in the log would not be seen.
    QVERIFY(name.size() > 40);
    QVERIFY(ui->startTests(false, registerControlled(*program.tester(), name,
                                                     ControlledTest::WaitInPreparation)));
    UnitTestDialog *dialog = ui->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->testBar()->format().startsWith(QStringLiteral("Preparing...")));
    // The bar shows the whole name.
    QVERIFY(dialog->testsBar()->format().contains(name));
    // Escape only asks for the abort.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(finished(ui));
    QVERIFY(dialog->isVisible());
    // The log cuts the name to 40 characters to keep the column of markers, whereas the bar above
    // has it whole.
    QCOMPARE(dialog->logText(), logLine(1, name.left(40), " [ABORT]")
                                        + QStringLiteral("\nAborted.\nRan 0 out of 1 tests.\n"
                                                         "All tests passed.\n"));
    QCOMPARE(dialog->testsBar()->value(), 0);

    // After the run Escape closes it.
    QPointer<UnitTestDialog> guard(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
}

void TestSelfTestRunner::closeDuringRunOnlyAbortsAndBlocksTheMainWindow()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    const int subWindows = program.window->mdiSubWindowCount();
    QVERIFY(ui->startTests(false, registerControlled(*program.tester(), QStringLiteral("Slow"),
                                                     ControlledTest::WaitInRun)));
    UnitTestDialog *dialog = ui->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->testBar()->format().startsWith(QStringLiteral("Running...")));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(dialog));
    // Another run cannot start meanwhile.
    QVERIFY(!ui->startTests(true, {{0, QStringLiteral("Test Framework")}}));
    // A key sequence of the main window ("New Tag Error View") does not reach it: the key is
    // handled as it is sent, and its command is not triggered.
    QSignalSpy newErrorView(program.window->findAction(5201), &QAction::triggered);
    // Sent to the window handle and not to a widget, so the key takes the way of real input, on
    // which the modal dialog can block it.
    QTest::keyClick(program.window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(newErrorView.count(), 0);
    QCOMPARE(program.window->mdiSubWindowCount(), subWindows);

    QPointer<UnitTestDialog> guard(dialog);
    // During the run a close only asks for the abort, so the dialog is still there to show the
    // log.
    dialog->close();
    QVERIFY(dialog->isVisible());
    QVERIFY(finished(ui));
    QVERIFY(dialog->logText().contains(QStringLiteral(" [ABORT ]\nAborted.\n")));
    QVERIFY(!guard.isNull() && dialog->isVisible());
    dialog->close();
    QTRY_VERIFY(guard.isNull());
    QVERIFY(!program.window->system().isBusyProcessing());

    // The main window takes its keys again.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    program.window->activateWindow();
    QTRY_VERIFY(program.window->isActiveWindow());
    // The same key now works, which shows that the earlier count of 0 came from the dialog and not
    // from a wrong sequence.
    QTest::keyClick(program.window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(newErrorView.count(), 1);
    QTRY_COMPARE(program.window->mdiSubWindowCount(), subWindows + 1);
}

// Of the four cases 0 and 2 fail, which gives the count of 2; only the first failure is quoted. A
// failed test still counts as run.
void TestSelfTestRunner::failedTestShowsItsFirstFailure()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    UnitTestGraphicalUI *ui = program.ui();
    QVERIFY(ui->startTests(false, registerControlled(*program.tester(), QStringLiteral("Failing"),
                                                     ControlledTest::FailTwoCases)));
    QVERIFY(finished(ui));
    QCOMPARE(ui->dialog()->logText(),
             logLine(1, "Failing", " [FAILED] - (#Fail:2), First Fail: \"case 0 failed\"")
                     + QStringLiteral("\nRan 1 out of 1 tests.\n1 test FAILED.\n"));
}

void TestSelfTestRunner::runsWaitWhileDatasetsAreProcessed()
{
    SelfTestProgram program;
    QVERIFY(program.started);
    std::vector<MessagePrompt> prompts;
    // Answers each prompt with Ok in place of a box, which would wait for a user.
    program.window->setPromptHandler([&prompts](const MessagePrompt &prompt) {
        prompts.push_back(prompt);
        return int(QMessageBox::Ok);
    });
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data.csv"));
    QVERIFY(TestCommon::writeDateTimeDataFile(data, 2000));
    auto *all = program.window->findAction(5356);
    QTRY_VERIFY(all->isInitialized() && all->isEnabled());

    // Seen the moment the data store reports itself busy: the command waits and says why, and a
    // run that is asked for all the same is refused with a box.
    QString tip;
    // Both start as the opposite of what is expected, so the test fails if the busy signal never
    // comes.
    bool enabled = true;
    bool started = true;
    connect(&program.window->system(), &System::isBusyProcessingChanged, this,
            [&](bool busy) {
                // Acts on the first busy signal only: afterwards tip is filled, and the run must
                // be asked for just once to give one prompt.
                if (!busy || !tip.isEmpty())
                    return;
                tip = all->statusTip();
                enabled = all->isEnabled();
                Types::UnitTestNames tests;
                for (const auto &[id, name] : program.tester()->registeredTests())
                    tests.emplace(id, name);
                started = program.ui()->startTests(false, tests);
            });
    // Made before the file is queued, so that the signal cannot be missed. In this method the name
    // hides the helper function finished.
    QSignalSpy finished(&program.window->system(), &System::processingFinished);
    QVERIFY(program.window->system().queueFile(data));
    QVERIFY(finished.wait(30000));
    QVERIFY(!enabled);
    QCOMPARE(tip, QStringLiteral("Run the test 'All Tests' [Disabled: At least one dataset is "
                                 "being processed]"));
    QVERIFY(!started);
    QVERIFY(!program.ui()->dialog());
    QCOMPARE(prompts.size(), size_t(1));
    QCOMPARE(prompts[0].title, QStringLiteral("Self Test"));
    QCOMPARE(prompts[0].text, QStringLiteral("The self tests cannot start now.\n\nAt least one "
                                             "dataset is being processed."));
    QTRY_VERIFY(all->isEnabled());
}

QTEST_MAIN(TestSelfTestRunner)
#include "tst_selftestrunner.moc"
