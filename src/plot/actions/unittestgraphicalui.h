#pragma once

#include "plot/selftest/unittestui.h"

#include <QPointer>
#include <QString>

#include <functional>

class QThread;

namespace Zv::Base::App {
class Menu;
}

namespace Zv::Plot {

class MainWindow;
class UnitTestDialog;

// The GUI front end of the self tests: the "Self &Test" menu (44) with a command per set of
// tests, and the window-modal "Self Test" dialog that follows a run.
//
// Threading: a run executes the unit tester on a worker thread of its own, so the event loop
// stays free of nested loops and the dialog's Abort works. The inherited slots are called on
// that thread (direct connections); each copies what it needs of the test and hands it to the
// GUI thread by a queued call, where the dialog is updated. Called on the GUI thread (a run
// started there directly), they update the dialog at once. While a run is in progress the
// System reports busy. Everything else is GUI thread only.
class UnitTestGraphicalUI : public UnitTestUI
{
    Q_OBJECT

public:
    UnitTestGraphicalUI(System *system, MainWindow *mainWindow);
    ~UnitTestGraphicalUI() override;

    // The menu, parent the main window; the caller takes it.
    virtual Base::App::Menu *createMenu();

    // Starts a run of the given tests on the worker thread and shows the dialog; false while
    // another run is in progress, while the System is busy or without a unit tester.
    bool startTests(bool fastOnly, const Types::UnitTestNames &tests);
    bool isRunning() const { return m_thread != nullptr; }

    MainWindow *mainWindow() const { return m_mainWindow; }
    UnitTestDialog *dialog() const;

    // A copy of what the dialog shows of a test, taken on the thread that runs it.
    struct TestState
    {
        QString name;
        qint32 prepareMaximum = 0;
        qint32 prepareValue = 0;
        qint32 runMaximum = 0;
        qint32 runValue = 0;
        QString prepareStateText;
        QString runStateText;
        quint64 remainingTime = 0;
        quint64 failureCount = 0;
        QString firstFailureText;
        bool testerAborted = false;
    };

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
    void onAbortUnitTest(bool close);

private:
    TestState stateOf(const AbstractUnitTest &test) const;
    bool testerAborted() const;
    // Runs the update on the GUI thread: at once when called there, else queued.
    void onGuiThread(std::function<void()> update);
    void onRunThreadFinished();

    void showTestsStarted(int count);
    void showTestsFinished(int numRun, int max, int numFail, bool aborted);
    void showTestStarted(int cur, int max, const TestState &state);
    void showTestFinished(int cur, const TestState &state);
    void showPrepareStarted();
    void showPrepareProgress(const TestState &state);
    void showPrepareFinished(const TestState &state, UnitTestResult result);
    void showRunStarted();
    void showRunProgress(const TestState &state);
    void showRunFinished(const TestState &state, UnitTestResult result);

    MainWindow *m_mainWindow;
    QPointer<UnitTestDialog> m_dialog;
    QThread *m_thread = nullptr;
};

} // namespace Zv::Plot
