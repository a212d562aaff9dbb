#include "plot/selftest/unittestui.h"

#include "plot/data/system.h"
#include "plot/selftest/unittester.h"

namespace Zv::Plot {

UnitTestUI::UnitTestUI(System *system)
    : m_system(system)
{
    UnitTester *tester = m_system->unitTester();
    connect(tester, &UnitTester::unitTestRunStarted, this, &UnitTestUI::onUnitTestRunStarted);
    connect(tester, &UnitTester::unitTestRunProgress, this, &UnitTestUI::onUnitTestRunProgress);
    connect(tester, &UnitTester::unitTestRunFinished, this, &UnitTestUI::onUnitTestRunFinished);
    connect(tester, &UnitTester::unitTestPrepareStarted, this,
            &UnitTestUI::onUnitTestPrepareStarted);
    connect(tester, &UnitTester::unitTestPrepareProgress, this,
            &UnitTestUI::onUnitTestPrepareProgress);
    connect(tester, &UnitTester::unitTestPrepareFinished, this,
            &UnitTestUI::onUnitTestPrepareFinished);
    connect(tester, &UnitTester::testsStarted, this, &UnitTestUI::onUnitTesterTestsStarted);
    connect(tester, &UnitTester::testsFinished, this, &UnitTestUI::onUnitTesterTestsFinished);
    connect(tester, &UnitTester::testStarted, this, &UnitTestUI::onUnitTesterTestStarted);
    connect(tester, &UnitTester::testFinished, this, &UnitTestUI::onUnitTesterTestFinished);
}

UnitTestUI::~UnitTestUI() = default;

void UnitTestUI::abortUnitTests()
{
    m_system->unitTester()->abort();
}

} // namespace Zv::Plot
