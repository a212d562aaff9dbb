#pragma once

#include "base/util/instance.h"
#include "plot/selftest/unittestresult.h"

#include <QObject>

namespace Zv::Plot {

class AbstractUnitTest;
class System;

// Base of the front ends that show a self-test run. It follows the system's
// unit tester through direct connections to its virtual slots, so they are
// called on the thread that runs the tests, while the test they are given is
// valid.
class UnitTestUI : public QObject, public Base::Util::InstanceOf<UnitTestUI>
{
    Q_OBJECT

public:
    explicit UnitTestUI(System *system);
    ~UnitTestUI() override;

    System *system() const { return m_system; }

public slots:
    void abortUnitTests();
    virtual void onUnitTestPrepareStarted(const Zv::Plot::AbstractUnitTest &test) = 0;
    virtual void onUnitTestPrepareProgress(const Zv::Plot::AbstractUnitTest &test) = 0;
    virtual void onUnitTestPrepareFinished(const Zv::Plot::AbstractUnitTest &test,
                                           Zv::Plot::UnitTestResult result)
            = 0;
    virtual void onUnitTestRunStarted(const Zv::Plot::AbstractUnitTest &test) = 0;
    virtual void onUnitTestRunProgress(const Zv::Plot::AbstractUnitTest &test) = 0;
    virtual void onUnitTestRunFinished(const Zv::Plot::AbstractUnitTest &test,
                                       Zv::Plot::UnitTestResult result)
            = 0;
    virtual void onUnitTesterTestsStarted(const Zv::Plot::Types::UnitTestIDs &tests) = 0;
    virtual void onUnitTesterTestsFinished(int numRun, int max, int numFail) = 0;
    virtual void onUnitTesterTestStarted(int cur, int max, const Zv::Plot::AbstractUnitTest &test)
            = 0;
    virtual void onUnitTesterTestFinished(int cur, int max, const Zv::Plot::AbstractUnitTest &test,
                                          Zv::Plot::UnitTestResult result)
            = 0;

private:
    System *m_system = nullptr;
};

} // namespace Zv::Plot
