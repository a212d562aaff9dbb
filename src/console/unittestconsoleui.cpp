/*
 * Turns the tester's callbacks into console lines, two for a test that is prepared and then run,
 * plus one with the first failure if it failed. A started callback opens a line with the head,
 * progress callbacks redraw it, and a finished callback adds the result word and closes it. The
 * figures, the phase text and m_phaseLineOpen are shared between these steps, so a callback must
 * update them before it draws. All output goes through the task set by setOutputTask; without one
 * the text is dropped.
 */
#include "console/unittestconsoleui.h"

#include "base/util/timespan.h"
#include "console/consolerununittesttask.h"
#include "plot/data/system.h"
#include "plot/selftest/abstractunittest.h"
#include "plot/selftest/unittester.h"

namespace Zv::Plot {

UnitTestConsoleUI::UnitTestConsoleUI(System *system)
    : UnitTestUI(system)
{ }

void UnitTestConsoleUI::print(const QString &text, bool lineEnd)
{
    if (m_task)
        m_task->print(2, text, lineEnd);
}

QString UnitTestConsoleUI::testNumber() const
{
    // Pads both numbers to the width of the total so that the heads line up: test 7 of 120 gives
    // "Test   7/120".
    const int width = QString::number(m_testCount).size();
    return QStringLiteral("Test %1/%2")
            .arg(m_currentTest, width, 10, QLatin1Char(' '))
            .arg(m_testCount, width, 10, QLatin1Char(' '));
}

QString UnitTestConsoleUI::lineHead() const
{
    return testNumber() + QStringLiteral(": ") + m_testName + QStringLiteral(": ") + m_phaseText
            + QStringLiteral(" ");
}

void UnitTestConsoleUI::printLineHead()
{
    print(lineHead());
    m_phaseLineOpen = true;
}

QString UnitTestConsoleUI::progressText() const
{
    // The maximum is 0 until the first figures arrive, and that shows as 0.00%; 3 of 8 gives
    // 37.50%.
    const double percent = m_progressMaximum == 0
            ? 0.0
            : double(m_progressValue) / double(m_progressMaximum) * 100.0;
    return QStringLiteral("%1%").arg(percent, 0, 'f', 2) + QStringLiteral(", ")
            + QStringLiteral("ETR: %1").arg(
                    Base::Util::TimeSpan(m_remainingTime, false).toShortString());
}

void UnitTestConsoleUI::redraw()
{
    // The framework reports the run's first progress before the run starts, while the
    // preparation's line is already closed: nothing is drawn then.
    if (!m_progress || !m_task || !m_phaseLineOpen)
        return;
    m_task->redrawProgressLine(lineHead() + progressText());
}

void UnitTestConsoleUI::finishPhaseLine()
{
    // Takes the percentage and remaining time off the line before the result word. Without
    // progress lines the head is still there alone, and printing it again would double it.
    if (m_progress && m_task) {
        m_task->clearProgressLine();
        print(lineHead());
    }
}

void UnitTestConsoleUI::printResultWord(UnitTestResult result)
{
    switch (result) {
    case UnitTestResult::Passed:
        print(QStringLiteral("[PASSED]"));
        break;
    case UnitTestResult::Failed:
        print(QStringLiteral("[FAILED]"));
        break;
    case UnitTestResult::Aborted:
        print(QStringLiteral("[ABORT]"));
        break;
    case UnitTestResult::Skipped:
        print(QStringLiteral("[SKIPPED]"));
        break;
    }
    // Ends the line; clearing the flag then keeps redraw() quiet until the next head is printed.
    print(QString(), true);
    m_phaseLineOpen = false;
}

void UnitTestConsoleUI::onUnitTesterTestsStarted(const Types::UnitTestIDs &)
{
    print(QStringLiteral("Running tests..."), true);
}

void UnitTestConsoleUI::onUnitTesterTestStarted(int cur, int max, const AbstractUnitTest &test)
{
    // The tester counts from 0, the display from 1.
    m_currentTest = cur + 1;
    m_testCount = max;
    // Cut or padded to exactly NameWidth characters, so the phase texts start in the same column.
    m_testName = test.name().left(NameWidth).leftJustified(NameWidth, QLatin1Char(' '));
    m_phaseText = QStringLiteral("Preparing...");
    printLineHead();
}

void UnitTestConsoleUI::onUnitTestPrepareStarted(const AbstractUnitTest &)
{
    // Drops the figures of the test before, which would otherwise show up in this one's first
    // redraw.
    m_progressValue = 0;
    m_progressMaximum = 0;
}

void UnitTestConsoleUI::onUnitTestPrepareProgress(const AbstractUnitTest &test)
{
    m_progressValue = test.prepareValue();
    m_progressMaximum = test.prepareMaximum();
    m_remainingTime = test.remainingTime();
    redraw();
}

void UnitTestConsoleUI::onUnitTestPrepareFinished(const AbstractUnitTest &test,
                                                  UnitTestResult result)
{
    m_progressValue = test.prepareValue();
    m_progressMaximum = test.prepareMaximum();
    m_remainingTime = 0;
    finishPhaseLine();
    printResultWord(result);
}

void UnitTestConsoleUI::onUnitTestRunStarted(const AbstractUnitTest &)
{
    m_progressValue = 0;
    m_progressMaximum = 0;
    // Has to change before printLineHead, which builds the line from it; later redraws use it as
    // well.
    m_phaseText = QStringLiteral("Executing...");
    printLineHead();
}

void UnitTestConsoleUI::onUnitTestRunProgress(const AbstractUnitTest &test)
{
    m_progressValue = test.runValue();
    m_progressMaximum = test.runMaximum();
    m_remainingTime = test.remainingTime();
    redraw();
}

void UnitTestConsoleUI::onUnitTestRunFinished(const AbstractUnitTest &test, UnitTestResult result)
{
    m_progressValue = test.runValue();
    m_progressMaximum = test.runMaximum();
    m_remainingTime = 0;
    finishPhaseLine();
    printResultWord(result);
    // Comes after the result word has closed the line, so the details get a line of their own. The
    // failure text is filled in last, so a "%1" in it is left as it is.
    if (result == UnitTestResult::Failed) {
        print(testNumber() + QStringLiteral(": ")
                      + QStringLiteral("Failure: #Fail:%1, First Fail: \"%2\"")
                                .arg(test.failureCount())
                                .arg(test.firstFailureText()),
              true);
    }
}

void UnitTestConsoleUI::onUnitTesterTestFinished(int, int, const AbstractUnitTest &, UnitTestResult)
{ }

void UnitTestConsoleUI::onUnitTesterTestsFinished(int numRun, int max, int numFail)
{
    if (system() && system()->unitTester() && system()->unitTester()->isAborted())
        print(QStringLiteral("Aborted."), true);
    print(QStringLiteral("Ran %1 out of %2 tests.").arg(numRun).arg(max), true);
    if (numFail != 0) {
        print(QStringLiteral("%1 %2 FAILED.")
                      .arg(numFail)
                      .arg(numFail == 1 ? QStringLiteral("test") : QStringLiteral("tests")),
              true);
    } else {
        print(QStringLiteral("All tests passed."), true);
    }
}

void UnitTestConsoleUI::onCloseUnitTest()
{ }

} // namespace Zv::Plot

#include "moc_unittestconsoleui.cpp"
