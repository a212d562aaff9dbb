/*
 * Creates registered tests one at a time from their factories, runs them on the calling thread and
 * sums up their results. runTests() drives the loop and runTest() handles one test from creation
 * to destruction, relaying its signals meanwhile. Two pieces of state are shared with other
 * threads: the atomic m_abort, which stops the loop between tests, and m_currentTest under its
 * mutex, through which abort() reaches the test in progress.
 */
#include "plot/selftest/unittester.h"

#include "base/util/log.h"
#include "plot/selftest/abstractunittest.h"

#include <exception>

namespace Zv::Plot {

UnitTester::UnitTester(System *system)
    : m_system(system)
{
    // Lets the result type be passed as an argument through queued signal connections.
    qRegisterMetaType<UnitTestResult>();
}

UnitTester::~UnitTester() = default;

Types::UnitTestID UnitTester::registerTest(const QString &name, UnitTestFactory factory)
{
    // One above the highest identifier, starting at 0, so tests run in the order of their
    // registration. Names are not checked for duplicates.
    const Types::UnitTestID id = m_registry.empty() ? 0 : m_registry.rbegin()->first + 1;
    m_registry.emplace(id, Entry{name, std::move(factory)});
    return id;
}

std::vector<std::pair<Types::UnitTestID, QString>> UnitTester::registeredTests() const
{
    std::vector<std::pair<Types::UnitTestID, QString>> tests;
    tests.reserve(m_registry.size());
    for (const auto &[id, entry] : m_registry)
        tests.emplace_back(id, entry.name);
    return tests;
}

UnitTestResult UnitTester::runAllTests(bool fastOnly)
{
    Types::UnitTestNames tests;
    for (const auto &[id, entry] : m_registry)
        tests.emplace(id, entry.name);
    // runTests() uses only the keys of this map; the names come from the registry again when a
    // test is created.
    return runTests(fastOnly, tests);
}

UnitTestResult UnitTester::runTests(bool fastOnly, const Types::UnitTestNames &tests)
{
    Types::UnitTestIDs ids;
    for (const auto &test : tests)
        ids.insert(test.first);
    // Clears the request left by an earlier run, which would end this one at once. It precedes
    // testsStarted, so a directly connected slot can already abort the run before its first test.
    m_abort.store(false);
    emit testsStarted(ids);

    const int max = static_cast<int>(ids.size());
    int ran = 0;
    int failed = 0;
    UnitTestResult result = UnitTestResult::Passed;
    for (const Types::UnitTestID id : ids) {
        if (m_abort.load())
            break;
        switch (runTest(fastOnly, id, ran, max)) {
        case UnitTestResult::Passed:
            ++ran;
            break;
        case UnitTestResult::Failed:
            ++ran;
            ++failed;
            result = UnitTestResult::Failed;
            break;
        case UnitTestResult::Aborted:
            // The break below leaves only the switch; this flag ends the loop at its next check,
            // so no later test can overwrite the Aborted result.
            m_abort.store(true);
            result = UnitTestResult::Aborted;
            break;
        // A skipped test does not advance ran: with 5 tests, 2 of them skipped, testsFinished
        // reports 3 run out of 5.
        case UnitTestResult::Skipped:
            break;
        }
    }
    emit testsFinished(ran, max, failed);
    return result;
}

UnitTestResult UnitTester::runTest(bool fastOnly, Types::UnitTestID id, int cur, int max)
{
    const auto it = m_registry.find(id);
    // These early failures, like a failed creation below, return before testStarted, so listeners
    // get neither a start nor a finish signal for them.
    if (it == m_registry.end() || !it->second.factory || !m_system)
        return UnitTestResult::Failed;

    std::unique_ptr<AbstractUnitTest> test;
    try {
        test = it->second.factory(it->second.name, *m_system);
    } catch (const std::exception &e) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Unable to create test '%1': %2")
                        .arg(it->second.name, QString::fromUtf8(e.what())));
    } catch (...) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Unable to create test '%1'").arg(it->second.name));
    }
    if (!test)
        return UnitTestResult::Failed;

    // Published before the first signal, so an abort made from a testStarted slot already reaches
    // this test.
    setCurrentTest(test.get());
    emit testStarted(cur, max, *test);

    // Direct: the tester's reports come from the thread that runs the tests (a GUI run uses a
    // worker thread), and the test is only valid during the call.
    const QMetaObject::Connection connections[] = {
            connect(test.get(), &AbstractUnitTest::testPrepareStarted, this,
                    &UnitTester::unitTestPrepareStarted, Qt::DirectConnection),
            connect(test.get(), &AbstractUnitTest::testPrepareProgress, this,
                    &UnitTester::unitTestPrepareProgress, Qt::DirectConnection),
            connect(test.get(), &AbstractUnitTest::testPrepareFinished, this,
                    &UnitTester::unitTestPrepareFinished, Qt::DirectConnection),
            connect(test.get(), &AbstractUnitTest::testRunStarted, this,
                    &UnitTester::unitTestRunStarted, Qt::DirectConnection),
            connect(test.get(), &AbstractUnitTest::testRunProgress, this,
                    &UnitTester::unitTestRunProgress, Qt::DirectConnection),
            connect(test.get(), &AbstractUnitTest::testRunFinished, this,
                    &UnitTester::unitTestRunFinished, Qt::DirectConnection),
    };

    UnitTestResult result = UnitTestResult::Failed;
    // An exception counts as a failure of this test alone: the cleanup below still runs and the
    // loop goes on to the next test.
    try {
        result = test->run(fastOnly);
    } catch (const std::exception &e) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Test '%1' failed with an exception: %2")
                        .arg(test->name(), QString::fromUtf8(e.what())));
        result = UnitTestResult::Failed;
    } catch (...) {
        result = UnitTestResult::Failed;
    }
    emit testFinished(cur, max, *test, result);

    for (const auto &connection : connections)
        disconnect(connection);
    // Must happen before the test is destroyed on return. It waits for an abort() that holds the
    // mutex, so requestAbort() is not called on a destroyed test.
    setCurrentTest(nullptr);
    return result;
}

void UnitTester::abort()
{
    // Set before the test is told, and enough on its own to stop the loop when no test is current.
    m_abort.store(true);
    const QMutexLocker locker(&m_currentTestMutex);
    // Called with the mutex held, and the mutex is not recursive: code reached from here must not
    // call currentTest() or abort() on this thread.
    if (m_currentTest)
        m_currentTest->requestAbort();
}

AbstractUnitTest *UnitTester::currentTest() const
{
    // The lock covers only the read of the pointer; the test itself lives no longer than its
    // runTest() call.
    const QMutexLocker locker(&m_currentTestMutex);
    return m_currentTest;
}

void UnitTester::setCurrentTest(AbstractUnitTest *test)
{
    const QMutexLocker locker(&m_currentTestMutex);
    m_currentTest = test;
}

} // namespace Zv::Plot

#include "moc_unittester.cpp"
