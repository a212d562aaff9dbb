/*
 * Checks the text that the console shows while the built-in unit tests run: line heads, result
 * words, failures, the summary and the progress line. The cases call the UI's on... methods
 * themselves, in the order in which a run reports its phases, and compare the captured output
 * after each stretch of interest. The UI belongs to a ConsoleRunUnitTestTask, which is made with
 * the Arguments and the System of the same case. The last cases go through the task instead, to
 * check an invalid option value and the way of Ctrl-C to the tester's abort flag.
 */
#include "consoletesthelpers.h"

#include "console/consolerununittesttask.h"
#include "console/unittestconsoleui.h"
#include "plot/data/system.h"
#include "plot/selftest/abstractunittest.h"
#include "plot/selftest/builtinunittests.h"
#include "plot/selftest/testtemplate.h"
#include "plot/selftest/unittester.h"

#include <QtTest>

using namespace Zv::Plot;

namespace {

// A test whose single case fails, for the failure line.
class FailingTest : public TestTemplate
{
public:
    using TestTemplate::TestTemplate;
    // The false result is what run() counts as a failure, which gives the failure count of 1
    // checked below.
    bool runCase() override { return false; }
    QString failureText() const override { return QStringLiteral("value 1 is not 2"); }
};

} // namespace

class TestUnitTestConsoleUI : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_capture.clear();
        // Runs before every test function and data row, so the installation is repeated many times
        // in one process and has to bear that.
        installBuiltInUnitTests();
        m_system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
        m_arguments = std::make_unique<ConsoleTest::Arguments>(
                QStringList{QStringLiteral("CurvaloCmd"), QStringLiteral("-c")});
        // The task is given plain pointers to the Arguments and the System, so both must exist
        // before it and outlive it.
        m_task = std::make_unique<ConsoleRunUnitTestTask>(m_arguments.get(), 2, m_system.get());
    }
    void cleanup()
    {
        // The task goes first, while the objects it points to are still there.
        m_task.reset();
        m_system.reset();
        m_arguments.reset();
    }

    void lineHeadPadsNumbersAndCutsNames_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // The index counts from 0 and is shown from 1. The name is filled up with blanks to 40
        // characters, so the colons of all lines stand in one column.
        QTest::newRow("four tests")
                << 0 << 4 << "Text To TimeSpan"
                << "Test 1/4: Text To TimeSpan                        : Preparing... ";
        // The total of 12 has two digits, so index 2 is shown as " 3" and the lines keep their
        // width.
        QTest::newRow("ten tests pad to two digits")
                << 2 << 12 << "T"
                << "Test  3/12: T                                       : "
                   "Preparing... ";
        // 26 capitals and the 14 letters from a to n make 40; the rest of the name is dropped.
        QTest::newRow("long name cut to 40")
                << 0 << 1 << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                << "Test 1/1: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn: Preparing... ";
    }
    void lineHeadPadsNumbersAndCutsNames()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TestTemplate test(name);
        m_task->ui()->onUnitTesterTestStarted(current, count, test);
        QCOMPARE(m_capture.out(), expected);
    }

    void phaseLinesEndWithTheirResultWord()
    {
        TestTemplate test(QStringLiteral("Framework"));
        UnitTestConsoleUI *ui = m_task->ui();
        ui->onUnitTesterTestsStarted({0});
        ui->onUnitTesterTestStarted(0, 1, test);
        // Adds no text: the head with "Preparing... " was already printed when the test was
        // started.
        ui->onUnitTestPrepareStarted(test);
        ui->onUnitTestPrepareFinished(test, UnitTestResult::Passed);
        // The result word has ended the preparation's line, so the run begins a new one with the
        // same head.
        ui->onUnitTestRunStarted(test);
        ui->onUnitTestRunFinished(test, UnitTestResult::Aborted);
        const QString head = QStringLiteral("Test 1/1: ")
                + QStringLiteral("Framework").leftJustified(40) + QStringLiteral(": ");
        QCOMPARE(m_capture.out(),
                 QStringLiteral("Running tests...\n") + head
                         + QStringLiteral("Preparing... [PASSED]\n") + head
                         + QStringLiteral("Executing... [ABORT]\n"));
    }

    void failedRunNamesCountAndFirstFailure()
    {
        FailingTest test(QStringLiteral("Fails"));
        // Really runs the test, because the failure line takes its count and its first failure
        // from the test object and not from the result passed to the UI.
        test.run(false);
        QCOMPARE(test.failureCount(), quint64(1));
        m_capture.clear();
        UnitTestConsoleUI *ui = m_task->ui();
        ui->onUnitTesterTestStarted(1, 2, test);
        // Drops the head of the preparation, which is not under test here.
        m_capture.clear();
        ui->onUnitTestRunStarted(test);
        ui->onUnitTestRunFinished(test, UnitTestResult::Failed);
        const QString lines = m_capture.out();
        // The preparation was not finished, so its line is still open when the run starts.
        // Comparing only the end leaves out how that line is closed. Index 1 of 2 gives "Test 2/2"
        // in the failure line too.
        QVERIFY2(
                lines.endsWith(
                        QStringLiteral(
                                "Executing... [FAILED]\nTest 2/2: Failure: #Fail:1, First Fail: \"")
                        + test.firstFailureText() + QStringLiteral("\"\n")),
                qPrintable(lines));
    }

    void summaryCountsRunAndFailedTests_data()
    {
        QTest::addColumn<int>("ran");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("expected");
        // One test did not run, yet the second line says that all passed: it depends on the number
        // of failures alone.
        QTest::newRow("all passed") << 3 << 0 << "Ran 3 out of 4 tests.\nAll tests passed.\n";
        QTest::newRow("one failed") << 4 << 1 << "Ran 4 out of 4 tests.\n1 test FAILED.\n";
        QTest::newRow("two failed") << 4 << 2 << "Ran 4 out of 4 tests.\n2 tests FAILED.\n";
    }
    void summaryCountsRunAndFailedTests()
    {
        QFETCH(int, ran);
        QFETCH(int, failed);
        QFETCH(QString, expected);
        m_task->ui()->onUnitTesterTestsFinished(ran, 4, failed);
        QCOMPARE(m_capture.out(), expected);
    }

    void summaryAfterAbortBeginsWithAborted()
    {
        // The summary takes the abort from the tester's flag, not from its arguments, so the flag
        // must be set first. "All tests passed." still follows, as the failure count is 0.
        m_system->unitTester()->abort();
        m_task->ui()->onUnitTesterTestsFinished(2, 4, 0);
        QCOMPARE(m_capture.out(),
                 QStringLiteral("Aborted.\nRan 2 out of 4 tests.\nAll tests passed.\n"));
    }

    void progressLineIsRedrawnInPlace()
    {
        // The fixture's task has no -p and so draws no progress; this case needs arguments and a
        // task of its own.
        auto arguments = std::make_unique<ConsoleTest::Arguments>(QStringList{
                QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-p")});
        ConsoleRunUnitTestTask task(arguments.get(), 2, m_system.get());
        TestTemplate test(QStringLiteral("P"));
        task.ui()->onUnitTesterTestStarted(0, 1, test);
        task.ui()->onUnitTestPrepareFinished(test, UnitTestResult::Passed);
        task.ui()->onUnitTestRunStarted(test);
        // The head stays open on the console side; just its captured copy is dropped, so the
        // capture holds the redraw alone.
        m_capture.clear();
        task.ui()->onUnitTestRunProgress(test);
        // 10 characters for the number, 40 for the name and 15 for the phase make 65, so 66 blanks
        // erase the line.
        const QString head = QStringLiteral("Test 1/1: ") + QStringLiteral("P").leftJustified(40)
                + QStringLiteral(": Executing... ");
        // The open line (head) is erased with one blank more than it holds.
        const QString expected = QStringLiteral("\r") + QString(head.size() + 1, QLatin1Char(' '))
                + QStringLiteral("\r") + head + QStringLiteral("0.00%, ETR: 00s");
        // Percent encoding makes carriage returns readable in a failure message, and blanks are
        // exempt so the text stays legible.
        QCOMPARE(m_capture.out().toUtf8().toPercentEncoding(" "),
                 expected.toUtf8().toPercentEncoding(" "));
    }

    // The framework reports the run's first progress before it starts the run: the preparation's
    // line has ended by then, and the report draws nothing on the next one.
    void runProgressBeforeTheRunStartsDrawsNothing()
    {
        auto arguments = std::make_unique<ConsoleTest::Arguments>(QStringList{
                QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-p")});
        ConsoleRunUnitTestTask task(arguments.get(), 2, m_system.get());
        TestTemplate test(QStringLiteral("P"));
        UnitTestConsoleUI &ui = *task.ui();
        ui.onUnitTesterTestStarted(0, 1, test);
        ui.onUnitTestPrepareStarted(test);
        ui.onUnitTestPrepareFinished(test, UnitTestResult::Passed);
        m_capture.clear();
        // If this drew anything, a carriage return and blanks would stand before the head in the
        // output compared below.
        ui.onUnitTestRunProgress(test);
        ui.onUnitTestRunStarted(test);
        QCOMPARE(m_capture.out(),
                 QStringLiteral("Test 1/1: ") + QStringLiteral("P").leftJustified(40)
                         + QStringLiteral(": Executing... "));
    }

    void progressLineFitsTheTerminal_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("shown");
        // The line of the exhaustive test is 80 characters long.
        QTest::newRow("no terminal") << 0 << 80;
        // One column stays free: a character in the last one can move the cursor to the next line,
        // and a carriage return would then no longer reach the start of the progress line.
        QTest::newRow("80 columns") << 80 << 79;
        QTest::newRow("60 columns") << 60 << 59;
        // 199 characters would fit, more than the line has, so it is shown whole.
        QTest::newRow("wide terminal") << 200 << 80;
    }
    void progressLineFitsTheTerminal()
    {
        QFETCH(int, columns);
        QFETCH(int, shown);
        m_capture.setTerminalColumns(columns);
        auto arguments = std::make_unique<ConsoleTest::Arguments>(QStringList{
                QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-p")});
        ConsoleRunUnitTestTask task(arguments.get(), 2, m_system.get());
        TestTemplate test(QStringLiteral("Exhaustive Floating Point Export/Import"));
        UnitTestConsoleUI &ui = *task.ui();
        ui.onUnitTesterTestStarted(3, 4, test);
        ui.onUnitTestPrepareFinished(test, UnitTestResult::Passed);
        ui.onUnitTestRunStarted(test);
        // 10 characters for the number, 40 for the padded name, 15 for the phase and 15 for the
        // progress make the 80 that the data rows count on.
        const QString line = QStringLiteral("Test 4/4: Exhaustive Floating Point Export/Import "
                                            ": Executing... 0.00%, ETR: 00s");
        QCOMPARE(line.size(), 80);
        // Each redraw clears what the last one left and draws the line cut to fit.
        for (int redraw = 0; redraw < 2; ++redraw) {
            // The first pass erases the head that the run's start left open, the second the cut
            // line of the first pass. With 60 columns that line has 59 characters and takes 60
            // blanks.
            const int before = task.lineLength();
            m_capture.clear();
            ui.onUnitTestRunProgress(test);
            QCOMPARE(m_capture.out(),
                     QStringLiteral("\r") + QString(before + 1, QLatin1Char(' '))
                             + QStringLiteral("\r") + line.left(shown));
            // The length is that of the cut line, not of the full text; otherwise the next erasing
            // would write past the terminal's width and wrap.
            QCOMPARE(task.lineLength(), shown);
        }
        m_capture.setTerminalColumns(0);
    }

    void invalidTestValueIsReportedWithCodeOne_data()
    {
        QTest::addColumn<QString>("value");
        // The option's values are compared with regard to case, so a capital letter is enough to
        // have one refused.
        QTest::newRow("letter case differs") << "Fast";
        QTest::newRow("unknown") << "some";
    }
    void invalidTestValueIsReportedWithCodeOne()
    {
        QFETCH(QString, value);
        auto arguments = std::make_unique<ConsoleTest::Arguments>(QStringList{
                QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-t"), value});
        ConsoleRunUnitTestTask task(arguments.get(), 2, m_system.get());
        QSignalSpy spy(&task, &ConsoleRunUnitTestTask::exitTaskRequested);
        // The value is refused within run(), so the exit request and the message are there as soon
        // as it returns.
        task.run();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(m_capture.err(),
                 QStringLiteral("Invalid value: '%1' for option: 'test'\n").arg(value));
        QVERIFY(m_capture.out().isEmpty());
    }

    void ctrlCSetsTheTesterAbortFlag()
    {
        // The System is new for each case, so an abort set by an earlier one cannot show up here.
        QVERIFY(!m_system->unitTester()->isAborted());
        // Enters where a console signal would, so the whole way from the signal bit to the tester
        // is covered.
        m_task->onSignal(Zv::Base::Util::SignalListener::CtrlC);
        QVERIFY(m_system->unitTester()->isAborted());
    }

private:
    // Members are destroyed in reverse order, so the task declared last would go before the
    // objects it uses even without cleanup().
    ConsoleTest::OutputCapture m_capture;
    std::unique_ptr<System> m_system;
    std::unique_ptr<ConsoleTest::Arguments> m_arguments;
    std::unique_ptr<ConsoleRunUnitTestTask> m_task;
};

QTEST_GUILESS_MAIN(TestUnitTestConsoleUI)
#include "tst_unittestconsoleui.moc"
