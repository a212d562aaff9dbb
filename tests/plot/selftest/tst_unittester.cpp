/*
 * Exercises a unit-test runner from the outside: scripted tests are registered with the tester of
 * a freshly built System, run by id, and the returned result and signal arguments are compared
 * with hand-counted numbers. ScriptedTest acts out a Script of failures, exceptions and hooks; it
 * reports through static counters, because its instances are made inside a factory and the test
 * functions hold no pointer to them. Those counters are shared, so init() zeroes them before each
 * test function. The later functions bypass the tester and drive the time span and float tests
 * directly, calling prepare() before looking at cases.
 */
#include "plot/data/system.h"
#include "plot/selftest/abstractunittest.h"
#include "plot/selftest/builtinunittests.h"
#include "plot/selftest/testexportimportallfloats32.h"
#include "plot/selftest/testimportexportfloat.h"
#include "plot/selftest/testtexttotimespan.h"
#include "plot/selftest/unittester.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace Zv::Plot;

namespace {

// A test driven by a script: a number of cases, the cases that fail, an
// optional failing preparation, a case that throws, and a hook per case.
class ScriptedTest : public AbstractUnitTest
{
public:
    // The defaults describe three cases that all pass, so registerScripted({}) gives a plain
    // passing test.
    struct Script
    {
        quint64 cases = 3;
        QList<quint64> failingCases;
        bool prepareFails = false;
        // Signed so that -1 can mean that no case throws; runCase() casts the index to match.
        qint64 throwingCase = -1;
        std::function<void(quint64)> onCase;
    };

    ScriptedTest(const QString &name, Script script)
        : AbstractUnitTest(name)
        , m_script(std::move(script))
    { }

    bool isSlow() const override { return false; }
    bool prepare() override { return !m_script.prepareFails; }
    // The case is counted before the hook and the throw, so runCases includes cases that abort the
    // run or explode. The hook comes first and may act on the tester while the case is still in
    // progress.
    bool runCase() override
    {
        ++runCases;
        if (m_script.onCase)
            m_script.onCase(m_index);
        if (qint64(m_index) == m_script.throwingCase)
            throw std::runtime_error("case exploded");
        return !m_script.failingCases.contains(m_index);
    }
    void finish() override { ++finishCalls; }
    quint64 caseCount() const override { return m_script.cases; }
    void nextCase() override { ++m_index; }
    // Needs at least one case: with cases = 3 it becomes true at index 2, but with cases = 0 it is
    // false from the start.
    bool isLastCase() const override { return m_index + 1 == m_script.cases; }
    QString caseText() const override { return QStringLiteral("case %1").arg(m_index); }
    QString prepareText() const override { return {}; }
    QString failureText() const override { return QStringLiteral("case %1 failed").arg(m_index); }
    void onFirstFailure() override { ++firstFailureCalls; }

    static inline int runCases = 0;
    static inline int finishCalls = 0;
    static inline int firstFailureCalls = 0;

private:
    Script m_script;
    quint64 m_index = 0;
};

// Copies of what a finished test reports, taken inside the testFinished slot so that the checks
// after the run don't touch the test object.
struct Observation
{
    quint64 failureCount = 0;
    QString firstFailureText;
    qint32 runValue = -1;
    qint32 runMaximum = -1;
};

} // namespace

class TestUnitTester : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ScriptedTest::runCases = 0;
        ScriptedTest::finishCalls = 0;
        ScriptedTest::firstFailureCalls = 0;
        // Repeated before each test function, yet fastRunPassesAndSkipsTheExhaustiveTest() still
        // counts four tests, so installing again must not add duplicates.
        installBuiltInUnitTests();
        m_system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
    }
    void cleanup() { m_system.reset(); }

    void registersTheBuiltInTestsInOrder()
    {
        const auto tests = m_system->unitTester()->registeredTests();
        // A failed QCOMPARE returns from the function, so the size check also guards the indexing
        // below.
        QCOMPARE(int(tests.size()), 4);
        QCOMPARE(tests[0], std::make_pair(0, QStringLiteral("Test Framework")));
        QCOMPARE(tests[1], std::make_pair(1, QStringLiteral("Text To TimeSpan")));
        QCOMPARE(tests[2], std::make_pair(2, QStringLiteral("Floating Point Import/Export")));
        QCOMPARE(tests[3],
                 std::make_pair(3, QStringLiteral("Exhaustive Floating Point Export/Import")));
    }

    void fastRunPassesAndSkipsTheExhaustiveTest()
    {
        UnitTester *tester = m_system->unitTester();
        QSignalSpy finished(tester, &UnitTester::testsFinished);
        QSignalSpy started(tester, &UnitTester::testStarted);
        QSignalSpy prepareFinished(tester, &UnitTester::unitTestPrepareFinished);
        QSignalSpy prepareStarted(tester, &UnitTester::unitTestPrepareStarted);
        QStringList failures;
        // The slot writes to a local by reference, so it may fire only while this function is
        // running.
        connect(tester, &UnitTester::testFinished, this,
                [&](int, int, const AbstractUnitTest &test, UnitTestResult result) {
                    if (result == UnitTestResult::Failed)
                        failures << test.name() + QLatin1String(": ") + test.firstFailureText();
                });

        QCOMPARE(tester->runAllTests(true), UnitTestResult::Passed);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(finished.count(), 1);
        // The arguments are tests completed, tests selected and tests failed. The skipped test
        // counts only in the second: 3 of 4 completed, 0 failed.
        QCOMPARE(finished.at(0), (QVariantList{3, 4, 0}));
        QCOMPARE(started.count(), 4);
        // A skipped test is still announced with testStarted, here as the fourth with index 3.
        QCOMPARE(started.at(3).at(0).toInt(), 3);
        // The skipped test only reports the end of its preparation.
        QCOMPARE(prepareStarted.count(), 3);
        QCOMPARE(prepareFinished.count(), 4);
        QCOMPARE(prepareFinished.at(3).at(1).value<UnitTestResult>(), UnitTestResult::Skipped);
        QVERIFY(!tester->isAborted());
    }

    void failedPreparationEndsTheTestAndTheRunGoesOn()
    {
        UnitTester *tester = m_system->unitTester();
        ScriptedTest::Script failingPreparation;
        failingPreparation.cases = 1;
        failingPreparation.prepareFails = true;
        const auto failing = registerScripted(failingPreparation);
        const auto passing = registerScripted({});
        QSignalSpy runStarted(tester, &UnitTester::unitTestRunStarted);
        QSignalSpy prepareFinished(tester, &UnitTester::unitTestPrepareFinished);
        QSignalSpy testFinished(tester, &UnitTester::testFinished);
        QSignalSpy finished(tester, &UnitTester::testsFinished);

        QCOMPARE(tester->runTests(false, names({failing, passing})), UnitTestResult::Failed);
        QCOMPARE(prepareFinished.at(0).at(1).value<UnitTestResult>(), UnitTestResult::Failed);
        QCOMPARE(testFinished.at(0).at(3).value<UnitTestResult>(), UnitTestResult::Failed);
        QCOMPARE(testFinished.at(1).at(3).value<UnitTestResult>(), UnitTestResult::Passed);
        QCOMPARE(runStarted.count(), 1); // only the passing test has a run phase
        // Only the passing test reaches finish(); a test whose preparation fails is ended without
        // it.
        QCOMPARE(ScriptedTest::finishCalls, 1);
        // A failed preparation counts as completed as well as failed, hence 2 of 2 with 1 failure.
        QCOMPARE(finished.at(0), (QVariantList{2, 2, 1}));
    }

    void countsFailuresAndKeepsTheFirstDescription()
    {
        UnitTester *tester = m_system->unitTester();
        ScriptedTest::Script twoFailures;
        twoFailures.cases = 4;
        twoFailures.failingCases = {1, 2};
        const auto id = registerScripted(twoFailures);
        Observation seen;
        connect(tester, &UnitTester::testFinished, this,
                [&](int, int, const AbstractUnitTest &test, UnitTestResult) {
                    seen = {test.failureCount(), test.firstFailureText(), test.runValue(),
                            test.runMaximum()};
                });

        QCOMPARE(tester->runTests(false, names({id})), UnitTestResult::Failed);
        QCOMPARE(seen.failureCount, 2u);
        QCOMPARE(seen.firstFailureText, QStringLiteral("case 1 failed"));
        // Cases 1 and 2 both fail, but the hook for the first failure must run once only, and the
        // text kept is that of case 1.
        QCOMPARE(ScriptedTest::firstFailureCalls, 1);
        // Both fields start at -1 and would be equal even if the slot never fired; the comparison
        // with 4, the number of cases, rules that out.
        QCOMPARE(seen.runValue, seen.runMaximum);
        QCOMPARE(seen.runMaximum, 4);
    }

    void exceptionFromACaseFailsOnlyThatTest()
    {
        UnitTester *tester = m_system->unitTester();
        ScriptedTest::Script throwing;
        throwing.throwingCase = 1;
        const auto first = registerScripted(throwing);
        const auto second = registerScripted({});
        QSignalSpy testFinished(tester, &UnitTester::testFinished);
        QSignalSpy finished(tester, &UnitTester::testsFinished);

        QCOMPARE(tester->runTests(false, names({first, second})), UnitTestResult::Failed);
        QCOMPARE(testFinished.count(), 2);
        QCOMPARE(testFinished.at(0).at(3).value<UnitTestResult>(), UnitTestResult::Failed);
        QCOMPARE(finished.at(0), (QVariantList{2, 2, 1}));
        // The tester must let go of its current test even though one of the tests left runCase()
        // by an exception.
        QCOMPARE(tester->currentTest(), nullptr);
    }

    void abortDuringARunStopsBeforeTheNextTest()
    {
        UnitTester *tester = m_system->unitTester();
        ScriptedTest::Script twoCases;
        twoCases.cases = 2;
        const auto first = registerScripted(twoCases);
        ScriptedTest::Script aborting;
        aborting.cases = 5;
        // Aborts from within the second case, at index 1, which itself still returns a pass.
        aborting.onCase = [tester](quint64 index) {
            if (index == 1)
                tester->abort();
        };
        const auto second = registerScripted(aborting);
        const auto third = registerScripted({});
        QSignalSpy started(tester, &UnitTester::testStarted);
        QSignalSpy finished(tester, &UnitTester::testsFinished);

        QCOMPARE(tester->runTests(false, names({first, second, third})), UnitTestResult::Aborted);
        QCOMPARE(started.count(), 2);
        // Two cases of the first test plus indexes 0 and 1 of the aborting one; its other three
        // cases and the third test never run.
        QCOMPARE(ScriptedTest::runCases, 2 + 2);
        // The aborted test is neither completed nor failed, so just the first of the three
        // selected tests is counted.
        QCOMPARE(finished.at(0), (QVariantList{1, 3, 0}));
        // The aborted state outlasts the run and can be queried afterwards.
        QVERIFY(tester->isAborted());
    }

    // Qt Test pairs this table with timeSpanTestHasItsCases() by the _data suffix and calls that
    // function once per row.
    void timeSpanTestHasItsCases_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("negative");
        QTest::newRow("first") << 0 << "1ms" << true << false;
        QTest::newRow("comma before days") << 17 << "1ms 1s 1m 1h, 1d" << true << false;
        QTest::newRow("twelve, no separator") << 49 << "12d12h12m12s12ms" << true << false;
        QTest::newRow("blank without number") << 63 << " 1  s  ,  ms  " << false << false;
        QTest::newRow("empty") << 66 << "" << false << false;
        // The second half repeats the first with a minus sign, 81 places later: index 0 becomes
        // 81, and the empty text at 66 becomes "-" at 147.
        QTest::newRow("negated first") << 81 << "-1ms" << true << true;
        // Invalid text is expected as not negative, even with a leading minus.
        QTest::newRow("negated empty") << 147 << "-" << false << false;
        QTest::newRow("last") << 161 << "-1000h,5023ms" << true << true;
    }

    void timeSpanTestHasItsCases()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, negative);
        TestTextToTimeSpan test(QStringLiteral("Text To TimeSpan"));
        QVERIFY(test.prepare());
        QCOMPARE(test.caseCount(), 162u);
        const auto &c = test.cases().at(std::size_t(index));
        QCOMPARE(c.text, text);
        QCOMPARE(c.valid, valid);
        QCOMPARE(c.negative, negative);
    }

    void floatTestBuildsItsCases()
    {
        TestImportExportFloat test(QStringLiteral("Floating Point Import/Export"), *m_system);
        QVERIFY(test.prepare());
        QCOMPARE(test.caseCount(), 488576u);
        const auto &cases = test.cases();
        // Indexes 0 to 35 come before the generated texts. This one reads as 1.1 times 10, so its
        // expected text is 11.
        QCOMPARE(cases.at(36).input, QByteArray("+1.1e+1")); // first generated text
        QCOMPARE(cases.at(36).expectedText, QByteArray("11"));
        QCOMPARE(cases.back().input, QByteArray("0e+."));
        QCOMPARE(cases.back().expectedText, QByteArray("<error>"));
        const auto found = std::find_if(cases.begin(), cases.end(), [](const auto &c) {
            return c.input == "-0045.0045600E-00456";
        });
        QVERIFY(found != cases.end());
        // About -45 times 10 to the power -456 is far below the smallest float and underflows to
        // zero. The comparison accepts either sign of zero.
        QCOMPARE(found->expectedValue, 0.0f);
    }

    void exhaustiveFloatTestStartsAtTheLowestFloat()
    {
        TestExportImportAllFloats32 test(QStringLiteral("Exhaustive"), *m_system);
        QVERIFY(test.isSlow());
        QVERIFY(test.prepare());
        QCOMPARE(test.caseText(), QStringLiteral("-3.40282347e+38 (0,0,0)"));
        // Walking all floats would take billions of steps, so only the first 10000 are tried, in
        // the order runCase() then nextCase(). The check after the loop confirms that the end is
        // still ahead.
        for (int i = 0; i < 10000; ++i) {
            QVERIFY2(test.runCase(), qPrintable(test.failureText()));
            test.nextCase();
        }
        QVERIFY(!test.isLastCase());
        test.finish();
    }

private:
    // The factory keeps its own copy of the script and hands another to each ScriptedTest, so a
    // new instance starts at index 0 with an unchanged script.
    Types::UnitTestID registerScripted(ScriptedTest::Script script)
    {
        return m_system->unitTester()->registerTest(
                QStringLiteral("Scripted"), [script](const QString &name, System &) {
                    return std::make_unique<ScriptedTest>(name, script);
                });
    }

    // Scripted tests share one name, so the id is what tells the entries apart.
    static Types::UnitTestNames names(std::initializer_list<Types::UnitTestID> ids)
    {
        Types::UnitTestNames map;
        for (const auto id : ids)
            map.emplace(id, QStringLiteral("Scripted"));
        return map;
    }

    std::unique_ptr<System> m_system;
};

// Runs without a GUI application. The class is declared in a source file with Q_OBJECT, so the moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestUnitTester)
#include "tst_unittester.moc"
