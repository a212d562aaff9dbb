#pragma once

#include "base/util/instance.h"
#include "plot/selftest/unittestresult.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Zv::Plot {

class AbstractUnitTest;
class System;

using UnitTestFactory
        = std::function<std::unique_ptr<AbstractUnitTest>(const QString &name, System &system)>;

// The registry of the self tests and the runner that executes a set of them
// in identifier order, relaying each test's progress signals.
class UnitTester : public QObject, public Base::Util::InstanceOf<UnitTester>
{
    Q_OBJECT

public:
    explicit UnitTester(System *system);
    ~UnitTester() override;

    Types::UnitTestID registerTest(const QString &name, UnitTestFactory factory);
    std::vector<std::pair<Types::UnitTestID, QString>> registeredTests() const;

    UnitTestResult runTests(bool fastOnly, const Types::UnitTestNames &tests);
    UnitTestResult runAllTests(bool fastOnly);

    // Requests the running set to stop at the next check; safe from any thread.
    void abort();
    bool isAborted() const { return m_abort.load(); }
    AbstractUnitTest *currentTest() const;

signals:
    void testsStarted(const Zv::Plot::Types::UnitTestIDs &tests);
    void testsFinished(int numRun, int max, int numFail);
    void testStarted(int cur, int max, const Zv::Plot::AbstractUnitTest &test);
    void testFinished(int cur, int max, const Zv::Plot::AbstractUnitTest &test,
                      Zv::Plot::UnitTestResult result);
    void unitTestPrepareStarted(const Zv::Plot::AbstractUnitTest &test);
    void unitTestPrepareProgress(const Zv::Plot::AbstractUnitTest &test);
    void unitTestPrepareFinished(const Zv::Plot::AbstractUnitTest &test,
                                 Zv::Plot::UnitTestResult result);
    void unitTestRunStarted(const Zv::Plot::AbstractUnitTest &test);
    void unitTestRunProgress(const Zv::Plot::AbstractUnitTest &test);
    void unitTestRunFinished(const Zv::Plot::AbstractUnitTest &test,
                             Zv::Plot::UnitTestResult result);

private:
    struct Entry
    {
        QString name;
        UnitTestFactory factory;
    };

    UnitTestResult runTest(bool fastOnly, Types::UnitTestID id, int cur, int max);
    void setCurrentTest(AbstractUnitTest *test);

    System *m_system = nullptr;
    std::map<Types::UnitTestID, Entry> m_registry;
    // Guards the current test against an abort arriving from another thread
    // while the test is being destroyed.
    mutable QMutex m_currentTestMutex;
    AbstractUnitTest *m_currentTest = nullptr;
    std::atomic<bool> m_abort{false};
};

} // namespace Zv::Plot
