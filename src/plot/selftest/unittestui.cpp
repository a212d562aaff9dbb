/*
 * Connects a front end to the tester's ten signals for its whole lifetime and passes abort
 * requests back to the tester.
 */
#include "plot/selftest/unittestui.h"

#include "plot/data/system.h"
#include "plot/selftest/unittester.h"

namespace Zv::Plot {

// The system and its unit tester must already exist, as both are used at once. No run may emit
// signals until the derived constructor is done, because the slots are pure virtual here.
UnitTestUI::UnitTestUI(System *system)
    : m_system(system)
{
    UnitTester *tester = m_system->unitTester();
    // A queued call would have to copy the test argument, and a QObject cannot be copied.
    // Overrides that show widgets must hand their updates to the GUI thread themselves.
    connect(tester, &UnitTester::unitTestRunStarted, this, &UnitTestUI::onUnitTestRunStarted,
            Qt::DirectConnection);
    connect(tester, &UnitTester::unitTestRunProgress, this, &UnitTestUI::onUnitTestRunProgress,
            Qt::DirectConnection);
    connect(tester, &UnitTester::unitTestRunFinished, this, &UnitTestUI::onUnitTestRunFinished,
            Qt::DirectConnection);
    connect(tester, &UnitTester::unitTestPrepareStarted, this,
            &UnitTestUI::onUnitTestPrepareStarted,
            Qt::DirectConnection);
    connect(tester, &UnitTester::unitTestPrepareProgress, this,
            &UnitTestUI::onUnitTestPrepareProgress,
            Qt::DirectConnection);
    connect(tester, &UnitTester::unitTestPrepareFinished, this,
            &UnitTestUI::onUnitTestPrepareFinished,
            Qt::DirectConnection);
    connect(tester, &UnitTester::testsStarted, this, &UnitTestUI::onUnitTesterTestsStarted,
            Qt::DirectConnection);
    connect(tester, &UnitTester::testsFinished, this, &UnitTestUI::onUnitTesterTestsFinished,
            Qt::DirectConnection);
    // Comes before the test's own prepare and run signals.
    connect(tester, &UnitTester::testStarted, this, &UnitTestUI::onUnitTesterTestStarted,
            Qt::DirectConnection);
    connect(tester, &UnitTester::testFinished, this, &UnitTestUI::onUnitTesterTestFinished,
            Qt::DirectConnection);
}

UnitTestUI::~UnitTestUI() = default;

void UnitTestUI::abortUnitTests()
{
    // Only requests the stop and does not wait for the run to end; testsFinished reports that.
    m_system->unitTester()->abort();
}

} // namespace Zv::Plot

#include "moc_unittestui.cpp"
