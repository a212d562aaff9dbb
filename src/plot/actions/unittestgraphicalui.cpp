/*
 * Runs the self tests on a thread of their own and shows their progress in a window-modal dialog.
 * startTests opens the dialog and starts the thread; the tester then reports through the
 * onUnitTest and onUnitTester methods, which copy what they need and hand it to a matching show
 * method by way of onGuiThread. The show methods find the dialog through m_dialog and do nothing
 * once it has been closed. A non-null m_thread marks a run in progress and blocks a second one,
 * until onRunThreadFinished or the destructor has joined the thread and cleared the system's
 * self-test flag.
 */
#include "plot/actions/unittestgraphicalui.h"

#include "base/app/widgets/actionseparator.h"
#include "base/app/widgets/menu.h"
#include "base/util/log.h"
#include "plot/actions/actionrununittest.h"
#include "plot/data/system.h"
#include "plot/dialogs/unittestdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/selftest/abstractunittest.h"
#include "plot/selftest/unittester.h"

#include <QProgressBar>
#include <QThread>

#include <cmath>

namespace Zv::Plot {

namespace {

constexpr int selfTestMenuId = 44;
constexpr int allTestsActionId = 5356;
constexpr int allFastTestsActionId = 5357;
constexpr int selfTestSeparatorId = 5195;
// A single test's action has this number plus the test's identifier, so tests 0 to 4095 take 42 to
// 4137, ending just below the recent dataset entries, which begin at 4138.
constexpr int firstSingleTestActionId = 42;
constexpr Types::UnitTestID lastTestWithAction = 4095;
// Test names are cut or padded to this many characters in the log, so the results after them line
// up.
constexpr int logNameWidth = 40;

void setBar(QProgressBar *bar, qint32 maximum, qint32 value)
{
    // The range goes first because QProgressBar ignores a value outside its current range: with an
    // old maximum of 10, a value of 50 out of 200 would be lost. A maximum of 0 turns the bar into
    // a busy indicator.
    bar->setRange(0, maximum);
    bar->setValue(value);
}

} // namespace

UnitTestGraphicalUI::UnitTestGraphicalUI(System *system, MainWindow *mainWindow)
    : UnitTestUI(system)
    , m_mainWindow(mainWindow)
{ }

UnitTestGraphicalUI::~UnitTestGraphicalUI()
{
    if (m_thread) {
        // The tests stop at their next check; nothing they report reaches this object any more.
        abortUnitTests();
        // Blocks until the run has ended, because the tester still calls into this object from
        // that thread. Updates from there are queued without waiting for the GUI thread, so the
        // two cannot block each other here.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        // The queued call of onRunThreadFinished is dropped with this object, so the flag has to
        // be cleared here.
        if (system())
            system()->setSelfTestRunning(false);
    }
    // Deleting null does nothing, so a dialog already released by onCloseUnitTest needs no check.
    delete m_dialog.data();
}

UnitTestDialog *UnitTestGraphicalUI::dialog() const
{
    return m_dialog.data();
}

// Builds the menu with the two group actions, a separator and one action for each test that has a
// usable identifier. The menu is returned in every case: empty without a tester or window, and
// partly filled when adding an item throws.
Base::App::Menu *UnitTestGraphicalUI::createMenu()
{
    auto *menu = new Base::App::Menu(selfTestMenuId, tr("Self &Test"), m_mainWindow);
    UnitTester *tester = system() ? system()->unitTester() : nullptr;
    if (!tester || !m_mainWindow)
        return menu;
    Types::UnitTestNames all;
    for (const auto &[id, name] : tester->registeredTests())
        all.emplace(id, name);
    try {
        // Both group actions carry the full set of tests and differ in the flag, so the choice of
        // fast tests is not made here.
        m_mainWindow->addMenuItem(std::make_unique<ActionRunUnitTest>(allTestsActionId,
                                                                      tr("All Tests"), 0, false,
                                                                      all, this),
                                  menu);
        m_mainWindow->addMenuItem(std::make_unique<ActionRunUnitTest>(allFastTestsActionId,
                                                                      tr("All Fast Tests"), 1,
                                                                      true, all, this),
                                  menu);
        m_mainWindow->addMenuItem(
                std::make_unique<Base::App::ActionSeparator>(selfTestSeparatorId, m_mainWindow),
                menu);
        for (const auto &[id, name] : all) {
            // Outside this range the action identifier would leave the block reserved for single
            // tests. Such a test gets no entry of its own but still belongs to the set of the
            // group actions.
            if (id < 0 || id > lastTestWithAction)
                continue;
            // The group actions use 0 and 1, so single tests continue from 2: test 3 passes 5 and
            // has action identifier 45.
            m_mainWindow->addMenuItem(
                    std::make_unique<ActionRunUnitTest>(firstSingleTestActionId + id, name, id + 2,
                                                        false, Types::UnitTestNames{{id, name}},
                                                        this),
                    menu);
        }
    } catch (const std::exception &e) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Self test menu: %1").arg(QString::fromUtf8(e.what())));
    }
    return menu;
}

// Returns true once the thread has been started, which says nothing about the results. It returns
// false without a tester, during another run or while the system is busy; only the busy case is
// logged and shown to the user.
bool UnitTestGraphicalUI::startTests(bool fastOnly, const Types::UnitTestNames &tests)
{
    System *owner = system();
    UnitTester *tester = owner ? owner->unitTester() : nullptr;
    // m_thread stays set until onRunThreadFinished has run, so a new run is refused for a moment
    // even after the last test has ended.
    if (!tester || m_thread)
        return false;
    if (owner->isBusyProcessing()) {
        const QString reason = m_mainWindow ? m_mainWindow->systemBusyReason()
                                            : QStringLiteral("the data store is busy");
        Base::Util::appLog().writeLogLine(
                QStringLiteral("Self tests not started: %1.").arg(reason));
        if (m_mainWindow)
            m_mainWindow->prompt({QMessageBox::Warning, tr("Self Test"),
                                  tr("The self tests cannot start now.\n\n%1.").arg(reason),
                                  QMessageBox::Ok, {}, false});
        return false;
    }
    // Set before the thread exists, so the flag covers the whole run; from here on, each way out
    // has to clear it again.
    owner->setSelfTestRunning(true);
    // The dialog is up before the run starts, so no input reaches the main window meanwhile;
    // the run's own start report then finds it.
    showTestsStarted(int(tests.size()));
    // The tests are captured by value because the caller's map may be gone while the thread still
    // runs. The tester is captured as a plain pointer and has to outlive the run.
    m_thread = QThread::create([tester, fastOnly, tests] { tester->runTests(fastOnly, tests); });
    m_thread->setObjectName(QStringLiteral("SelfTests"));
    // Connected before the start, so even a very short run cannot finish unnoticed. The queued
    // connection moves the clean-up from the ending thread to this object's thread.
    connect(m_thread, &QThread::finished, this, &UnitTestGraphicalUI::onRunThreadFinished,
            Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void UnitTestGraphicalUI::onRunThreadFinished()
{
    if (!m_thread)
        return;
    // The finished signal is emitted while the thread is still winding up, and deleting a QThread
    // that is still running aborts the program, so it is joined first.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (system())
        system()->setSelfTestRunning(false);
}

// Takes a snapshot on the reporting thread. The test goes on changing while the update waits in
// the event queue, so the show methods work on this copy and never on the test itself.
UnitTestGraphicalUI::TestState UnitTestGraphicalUI::stateOf(const AbstractUnitTest &test) const
{
    TestState state;
    state.name = test.name();
    state.prepareMaximum = test.prepareMaximum();
    state.prepareValue = test.prepareValue();
    state.runMaximum = test.runMaximum();
    state.runValue = test.runValue();
    state.prepareStateText = test.prepareStateText();
    state.runStateText = test.runStateText();
    state.remainingTime = test.remainingTime();
    state.failureCount = test.failureCount();
    state.firstFailureText = test.firstFailureText();
    state.testerAborted = testerAborted();
    return state;
}

bool UnitTestGraphicalUI::testerAborted() const
{
    // Without a system or tester the run counts as not aborted.
    const UnitTester *tester = system() ? system()->unitTester() : nullptr;
    return tester && tester->isAborted();
}

// Runs the update at once when already on this object's thread, and posts it otherwise. Posted
// updates keep the order in which the test thread sent them, which the log needs, as one line is
// built from several reports. With this object as context, pending updates are discarded when it
// is destroyed.
void UnitTestGraphicalUI::onGuiThread(std::function<void()> update)
{
    if (QThread::currentThread() == thread())
        update();
    else
        QMetaObject::invokeMethod(this, std::move(update), Qt::QueuedConnection);
}

// ---- reports of the unit tester, on the thread that runs the tests ----

void UnitTestGraphicalUI::onUnitTestPrepareStarted(const AbstractUnitTest &)
{
    onGuiThread([this] { showPrepareStarted(); });
}

void UnitTestGraphicalUI::onUnitTestPrepareProgress(const AbstractUnitTest &test)
{
    // The capture calls stateOf here, on the test thread, before anything is posted.
    onGuiThread([this, state = stateOf(test)] { showPrepareProgress(state); });
}

void UnitTestGraphicalUI::onUnitTestPrepareFinished(const AbstractUnitTest &test,
                                                    UnitTestResult result)
{
    onGuiThread([this, state = stateOf(test), result] { showPrepareFinished(state, result); });
}

void UnitTestGraphicalUI::onUnitTestRunStarted(const AbstractUnitTest &)
{
    onGuiThread([this] { showRunStarted(); });
}

void UnitTestGraphicalUI::onUnitTestRunProgress(const AbstractUnitTest &test)
{
    onGuiThread([this, state = stateOf(test)] { showRunProgress(state); });
}

void UnitTestGraphicalUI::onUnitTestRunFinished(const AbstractUnitTest &test,
                                                UnitTestResult result)
{
    onGuiThread([this, state = stateOf(test), result] { showRunFinished(state, result); });
}

void UnitTestGraphicalUI::onUnitTesterTestsStarted(const Types::UnitTestIDs &tests)
{
    // Only the count is passed on, so the posted update holds no reference to the caller's set.
    const int count = int(tests.size());
    onGuiThread([this, count] { showTestsStarted(count); });
}

void UnitTestGraphicalUI::onUnitTesterTestsFinished(int numRun, int max, int numFail)
{
    // Read at the time of the report, as the tester's state may have changed by the time the
    // update is shown.
    const bool aborted = testerAborted();
    onGuiThread([this, numRun, max, numFail, aborted] {
        showTestsFinished(numRun, max, numFail, aborted);
    });
}

void UnitTestGraphicalUI::onUnitTesterTestStarted(int cur, int max, const AbstractUnitTest &test)
{
    onGuiThread([this, cur, max, state = stateOf(test)] { showTestStarted(cur, max, state); });
}

void UnitTestGraphicalUI::onUnitTesterTestFinished(int cur, int, const AbstractUnitTest &test,
                                                   UnitTestResult)
{
    onGuiThread([this, cur, state = stateOf(test)] { showTestFinished(cur, state); });
}

// ---- the dialog's requests ----

void UnitTestGraphicalUI::onCloseUnitTest()
{
    if (!m_dialog)
        return;
    // Called from the dialog's own signal: it goes on a later turn of the event loop.
    UnitTestDialog *dialog = m_dialog.data();
    // Cleared before the dialog is gone, so reports still in the queue find no dialog and a second
    // close request does nothing.
    m_dialog.clear();
    dialog->hide();
    dialog->deleteLater();
}

void UnitTestGraphicalUI::onAbortUnitTest(bool)
{
    // This only asks the tester to stop. The dialog stays open, and the run ends through the usual
    // finish reports.
    if (system() && system()->unitTester())
        abortUnitTests();
}

// ---- the dialog, on the GUI thread ----

void UnitTestGraphicalUI::showTestsStarted(int count)
{
    // Reached twice in a run, first directly from startTests and then by the tester's own report,
    // which finds the dialog and leaves it alone.
    if (m_dialog)
        return;
    auto *dialog = new UnitTestDialog(m_mainWindow);
    m_dialog = dialog;
    dialog->setWindowTitle(tr("Self Test"));
    // Flags and modality are set before show, because changing a window flag hides a visible
    // window and modality has no effect on one until it is shown again. Without a close button in
    // the title bar, closing goes through the dialog's closeRequested signal.
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog->setWindowModality(Qt::WindowModal);
    setBar(dialog->testsBar(), count, 0);
    dialog->show();
    if (!dialog->isRunning())
        dialog->setRunning(true);
    connect(dialog, &UnitTestDialog::abortRequested, this, &UnitTestGraphicalUI::onAbortUnitTest);
    connect(dialog, &UnitTestDialog::closeRequested, this, &UnitTestGraphicalUI::onCloseUnitTest);
}

void UnitTestGraphicalUI::showTestsFinished(int numRun, int max, int numFail, bool aborted)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    if (aborted)
        dialog->appendLog(QStringLiteral("Aborted.\n"));
    // With 3 of 10 tests run and one failure, the log ends with "Ran 3 out of 10 tests." and "1
    // test FAILED."
    dialog->appendLog(QStringLiteral("Ran %1 out of %2 tests.\n").arg(numRun).arg(max));
    if (numFail != 0)
        dialog->appendLog(QStringLiteral("%1 %2 FAILED.\n")
                                  .arg(numFail)
                                  .arg(numFail == 1 ? QStringLiteral("test")
                                                    : QStringLiteral("tests")));
    else
        dialog->appendLog(QStringLiteral("All tests passed.\n"));
    // Comes last, so the summary is complete before the dialog leaves its running state.
    if (dialog->isRunning())
        dialog->setRunning(false);
}

void UnitTestGraphicalUI::showTestStarted(int cur, int max, const TestState &state)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    // The number of digits in max, used to right-align the test number: 120 gives floor(2.08 + 1)
    // = 3, and 9 gives 1. The logarithm has no finite value for 0, hence the separate case.
    const int width = max > 0 ? int(std::floor(std::log10(double(max)) + 1.0)) : 1;
    const QString title = tr("Test %1: %2").arg(cur + 1, width, 10, QLatin1Char(' ')).arg(state.name);
    dialog->setTitleText(title);
    // Only %1 is replaced here; %v, %m and %p are left for the progress bar to fill in. As cur
    // counts from 0, the fifth of 120 tests starts at 4/120, the number of tests before it.
    dialog->testsBar()->setFormat(QStringLiteral("%1 [%v/%m (%p%)]").arg(title));
    dialog->testsBar()->setValue(cur);
    const QString name = state.name.left(logNameWidth).leftJustified(logNameWidth, QLatin1Char(' '));
    // The text has no line end, so that the result from showPrepareFinished or showRunFinished
    // lands on the same line.
    dialog->appendLog(tr("Test %1: %2").arg(cur + 1, width, 10, QLatin1Char(' ')).arg(name));
}

void UnitTestGraphicalUI::showTestFinished(int cur, const TestState &state)
{
    // An aborted test does not count as done: with cur at 4 the bar moves to 5 after a normal end
    // and stays at 4 after an abort.
    if (UnitTestDialog *dialog = m_dialog.data())
        dialog->testsBar()->setValue(state.testerAborted ? cur : cur + 1);
}

void UnitTestGraphicalUI::showPrepareStarted()
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    // Range 0 to 0 shows a busy indicator until the first progress report brings a real maximum.
    setBar(dialog->testBar(), 0, 0);
    dialog->setStateText(tr("Preparing..."));
    dialog->updateTestBarFormat();
}

void UnitTestGraphicalUI::showPrepareProgress(const TestState &state)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    setBar(dialog->testBar(), state.prepareMaximum, state.prepareValue);
    dialog->setDetailText(state.prepareStateText);
    dialog->updateTestBarFormat();
    dialog->setRemainingTime(qint64(state.remainingTime));
    dialog->updateTestBarFormat();
}

void UnitTestGraphicalUI::showPrepareFinished(const TestState &state, UnitTestResult result)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    // Brings the bar to the final preparation values, which stay visible unless the test goes on
    // to its run.
    setBar(dialog->testBar(), state.prepareMaximum, state.prepareValue);
    switch (result) {
    case UnitTestResult::Passed:
        // The run phase follows, so the bar takes over its range and the log line stays open for
        // the run's result. The other results end the line themselves.
        setBar(dialog->testBar(), state.runMaximum, state.runValue);
        break;
    case UnitTestResult::Failed:
        dialog->appendLog(QStringLiteral(" [FAILED]\n"));
        break;
    case UnitTestResult::Aborted:
        dialog->appendLog(QStringLiteral(" [ABORT]\n"));
        break;
    case UnitTestResult::Skipped:
        dialog->appendLog(QStringLiteral(" [SKIPPED]\n"));
        break;
    }
}

void UnitTestGraphicalUI::showRunStarted()
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    // The bar is left alone, as showPrepareFinished has already given it the range of the run.
    dialog->setStateText(tr("Running..."));
    dialog->updateTestBarFormat();
}

void UnitTestGraphicalUI::showRunProgress(const TestState &state)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    setBar(dialog->testBar(), state.runMaximum, state.runValue);
    dialog->setDetailText(state.runStateText);
    dialog->updateTestBarFormat();
    dialog->setRemainingTime(qint64(state.remainingTime));
    dialog->updateTestBarFormat();
}

void UnitTestGraphicalUI::showRunFinished(const TestState &state, UnitTestResult result)
{
    UnitTestDialog *dialog = m_dialog.data();
    if (!dialog)
        return;
    switch (result) {
    case UnitTestResult::Passed:
        dialog->appendLog(QStringLiteral(" [PASSED]"));
        break;
    case UnitTestResult::Failed:
        // The failure text is inserted last, so a "%1" within it is not taken for a placeholder.
        // Three failures read: [FAILED] - (#Fail:3), First Fail: and then the first text in
        // quotes.
        dialog->appendLog(QStringLiteral(" [FAILED] - (#Fail:%1), First Fail: \"%2\"")
                                  .arg(state.failureCount)
                                  .arg(state.firstFailureText));
        break;
    case UnitTestResult::Aborted:
        dialog->appendLog(QStringLiteral(" [ABORT ]"));
        break;
    case UnitTestResult::Skipped:
        dialog->appendLog(QStringLiteral(" [SKIPPED]"));
        break;
    }
    // Ends the line begun by showTestStarted, whatever the result was.
    dialog->appendLog(QStringLiteral("\n"));
}

} // namespace Zv::Plot

#include "moc_unittestgraphicalui.cpp"
