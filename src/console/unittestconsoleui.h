#pragma once

#include "plot/selftest/unittestui.h"

#include <QString>

#include <cstdint>

namespace Zv::Plot {

class ConsoleRunUnitTestTask;

// The console front end of a self-test run: a line per test phase with its
// result, an optional progress line with the remaining time, and a summary.
// The progress is drawn on the line of the phase it belongs to, while that
// line is open, and fitted to the terminal so that each redraw replaces the
// last. Everything is written through the output task.
class UnitTestConsoleUI : public UnitTestUI
{
    Q_OBJECT

public:
    static constexpr int NameWidth = 40;

    explicit UnitTestConsoleUI(System *system);

    void setOutputTask(ConsoleRunUnitTestTask *task) { m_task = task; }
    void setShowProgress(bool show) { m_progress = show; }

public slots:
    void onUnitTestPrepareStarted(const Zv::Plot::AbstractUnitTest &test) override;
    void onUnitTestPrepareProgress(const Zv::Plot::AbstractUnitTest &test) override;
    void onUnitTestPrepareFinished(const Zv::Plot::AbstractUnitTest &test,
                                   Zv::Plot::UnitTestResult result) override;
    void onUnitTestRunStarted(const Zv::Plot::AbstractUnitTest &test) override;
    void onUnitTestRunProgress(const Zv::Plot::AbstractUnitTest &test) override;
    void onUnitTestRunFinished(const Zv::Plot::AbstractUnitTest &test,
                               Zv::Plot::UnitTestResult result) override;
    void onUnitTesterTestsStarted(const Zv::Plot::Types::UnitTestIDs &tests) override;
    void onUnitTesterTestsFinished(int numRun, int max, int numFail) override;
    void onUnitTesterTestStarted(int cur, int max, const Zv::Plot::AbstractUnitTest &test) override;
    void onUnitTesterTestFinished(int cur, int max, const Zv::Plot::AbstractUnitTest &test,
                                  Zv::Plot::UnitTestResult result) override;
    void onCloseUnitTest();

private:
    void print(const QString &text, bool lineEnd = false);
    QString testNumber() const;
    QString lineHead() const;
    void printLineHead();
    QString progressText() const;
    void redraw();
    void finishPhaseLine();
    void printResultWord(UnitTestResult result);

    ConsoleRunUnitTestTask *m_task = nullptr;
    int32_t m_currentTest = 0;
    int32_t m_testCount = 0;
    int32_t m_progressValue = 0;
    int32_t m_progressMaximum = 0;
    QString m_testName;
    QString m_phaseText;
    bool m_progress = false;
    // A phase's line has its head and waits for its result word.
    bool m_phaseLineOpen = false;
    uint64_t m_remainingTime = 0;
};

} // namespace Zv::Plot
