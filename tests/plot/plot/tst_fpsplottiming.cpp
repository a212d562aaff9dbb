// The rate-limited timing, driven with an injected clock: the first request runs at once, later
// ones are coalesced into one execution per interval, the rate reported is the executions that
// did their work counted over windows of a second of wall time (at once when it turns too low),
// and reports are invalidated.

#include "common/eventturns.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/types/nodeids.h"
#include "settingsfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// The callback's owner: counts executions and lets each one take `duration` ms of fake time.
// With idleEvery set, every idleEvery-th run does nothing and takes no time.
class TimingTarget : public QObject
{
public:
    bool run()
    {
        ++runs;
        if (requestDuringRun && timing)
            timing->requestExecution();
        if (idleEvery > 0 && runs % idleEvery == 0)
            return false;
        now += duration;
        return true;
    }

    qint64 now = 0;
    qint64 duration = 0;
    int runs = 0;
    int idleEvery = 0;
    bool requestDuringRun = false;
    FPSPlotTiming *timing = nullptr;
};

struct Fixture
{
    explicit Fixture(int minimumFps = 3, int maximumFps = 60, Config *config = nullptr)
        : timing(config, &target, minimumFps, maximumFps, &TimingTarget::run)
    {
        timing.setClock([this]() { return target.now; });
        target.timing = &timing;
        QObject::connect(&timing, &FPSPlotTiming::fpsChanged,
                         [this](int fps, bool) { rates.append(fps); });
    }

    // Runs one measured execution at the current fake time and waits for it.
    void executeOnce()
    {
        const int before = target.runs;
        timing.requestExecution();
        QTRY_COMPARE(target.runs, before + 1);
        QTRY_VERIFY(!timing.isPending());
    }

    // Executions one after another, each asked for `gap` ms after the end of the one before,
    // until `reports` holds `count` entries.
    void executeUntilReported(const QList<int> &reports, int count, qint64 gap)
    {
        while (reports.size() < count && target.runs < 10000) {
            target.now += gap;
            executeOnce();
        }
    }

    TimingTarget target;
    FPSPlotTiming timing;
    // Every rate the timing reported, without its "too low" flag.
    QList<int> rates;
};

} // namespace

class TestFPSPlotTiming : public QObject
{
    Q_OBJECT

private slots:
    void firstRequestRunsBeforeItReturns()
    {
        Fixture f;
        f.timing.requestExecution();
        QCOMPARE(f.target.runs, 1);
        QVERIFY(!f.timing.isPending());
        f.timing.requestExecution();
        QCOMPARE(f.target.runs, 1); // the second runs on a later turn of the event loop
        QVERIFY(f.timing.isPending());
        QTRY_COMPARE(f.target.runs, 2);
    }

    void burstWithinOneIntervalCostsOneExecution()
    {
        Fixture f;
        f.timing.requestExecution();
        for (int i = 0; i < 1000; ++i)
            f.timing.requestExecution();
        QTRY_VERIFY(!f.timing.isPending());
        QCOMPARE(f.target.runs, 2);
    }

    void requestsFromTheCallbackAreAbsorbed()
    {
        Fixture f;
        f.timing.requestExecution();
        f.target.requestDuringRun = true;
        f.timing.requestExecution();
        QTRY_COMPARE(f.target.runs, 2);
        QTRY_VERIFY(!f.timing.isPending());
        QCOMPARE(f.target.runs, 2);
    }

    void executionsStartOneIntervalApart()
    {
        Fixture f(1, 2); // interval 500 ms
        f.timing.requestExecution();
        f.target.now = 100;
        f.executeOnce();
        QCOMPARE(f.timing.interval(), qint64(500));
        // Planned at 100 for the next start at 600; a request at 105 waits until 600, not
        // only for the next turn.
        f.target.now = 105;
        f.timing.requestExecution();
        QVERIFY(f.timing.isPending());
        TestCommon::runPendingTurns();
        QCOMPARE(f.target.runs, 2);
        QTRY_COMPARE(f.target.runs, 3);
        // The start after that is planned for 1100: a request after it runs on the next turn.
        f.target.now = 1200;
        f.timing.requestExecution();
        QVERIFY(f.timing.isPending());
        TestCommon::runPendingTurns();
        QCOMPARE(f.target.runs, 4);
    }

    void forgottenIntervalLetsAWaitingExecutionRunOnTheNextTurn()
    {
        Fixture f(3, 60);
        f.timing.requestExecution();
        // Planned at 0 and run at 600 (the event loop was busy meanwhile): measured as 600 ms.
        f.timing.requestExecution();
        f.target.now = 600;
        f.target.duration = 10;
        QTRY_COMPARE(f.target.runs, 2);
        QTRY_VERIFY(!f.timing.isPending());
        QCOMPARE(f.timing.interval(), qint64(610));
        // The next one runs at once, but plans the start after it one such interval later.
        f.target.now = 620;
        f.executeOnce();
        QCOMPARE(f.target.runs, 3);
        f.target.now = 640;
        f.timing.requestExecution();
        TestCommon::runPendingTurns();
        QCOMPARE(f.target.runs, 3);
        QVERIFY(f.timing.isPending());

        f.timing.forgetInterval();
        QCOMPARE(f.timing.interval(), qint64(1000 / 60));
        TestCommon::runPendingTurns();
        QCOMPARE(f.target.runs, 4);
        QVERIFY(!f.timing.isPending());
        // Then the intervals follow the callback's own time again.
        f.target.now += 100;
        f.executeOnce();
        QCOMPARE(f.timing.interval(), qint64(1000 / 60));
    }

    void noReportBeforeAWindowOfASecond()
    {
        Fixture f(3, 60);
        f.timing.requestExecution(); // not measured; the first window starts here
        QCOMPARE(f.timing.interval(), 16);
        f.target.now = 500;
        f.executeOnce();
        f.target.now = 999;
        f.executeOnce();
        QVERIFY(f.rates.isEmpty());
        QCOMPARE(f.timing.reportedFps(), -1);
        // Three executions ended in the second the unmeasured one opened: 3 per second.
        f.target.now = 1000;
        f.executeOnce();
        QCOMPARE(f.rates, QList<int>{3});
    }

    // Executions paced by the work between them and by the callback's own time: the rate is
    // the count per second of wall time, the same each window, reported at each window's end
    // even when it did not change, and never above the maximum.
    void reportsTheExecutionsOfEachWindow_data()
    {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("rate");
        // 14 ms of other work and 6 ms of callback: 50, not the 62 the callback alone allows.
        QTest::newRow("work between executions") << qint64(14) << qint64(6) << 50;
        QTest::newRow("slow callback") << qint64(0) << qint64(40) << 25;
        QTest::newRow("slow but not too low") << qint64(100) << qint64(100) << 5;
        // 63 executions in 1008 ms.
        QTest::newRow("capped at the maximum") << qint64(14) << qint64(2) << 60;
    }
    void reportsTheExecutionsOfEachWindow()
    {
        QFETCH(qint64, gap);
        QFETCH(qint64, duration);
        QFETCH(int, rate);
        Fixture f(3, 60);
        QList<int> reports;
        connect(&f.timing, &FPSPlotTiming::fpsChanged, this,
                [&reports](int fps, bool low) { reports.append(low ? -fps : fps); });
        f.timing.requestExecution();
        f.target.duration = duration;
        // The first window holds the unmeasured start; the next ones start at a report.
        f.executeUntilReported(reports, 1, gap);
        reports.clear();
        f.executeUntilReported(reports, 3, gap);
        QCOMPARE(reports, (QList<int>{rate, rate, rate}));
        QCOMPARE(f.timing.reportedFps(), rate);
        QVERIFY(!f.timing.isTooLow());
    }

    // A pause longer than a window is idle and left out; a shorter one is part of the rate.
    void idleSpellsAreNotCounted_data()
    {
        QTest::addColumn<qint64>("pause");
        QTest::addColumn<int>("rate");
        // From the request after the pause: 51 executions of 20 ms in 1006 ms.
        QTest::newRow("idle spell") << qint64(1500) << 51;
        // From the report before the pause: 26 executions in 1006 ms.
        QTest::newRow("short pause") << qint64(500) << 26;
    }
    void idleSpellsAreNotCounted()
    {
        QFETCH(qint64, pause);
        QFETCH(int, rate);
        Fixture f(3, 60);
        f.timing.requestExecution();
        f.target.duration = 6;
        f.executeUntilReported(f.rates, 2, 14);
        QCOMPARE(f.rates.last(), 50);
        f.target.now += pause - 14;
        f.executeUntilReported(f.rates, 3, 14);
        QCOMPARE(f.rates.last(), rate);
    }

    // Executions whose callback did nothing (a redraw held back) are no frames of the rate.
    void executionsThatDidNothingAreNotCounted()
    {
        Fixture f(3, 60);
        f.timing.requestExecution();
        f.target.duration = 6;
        f.target.idleEvery = 2;
        f.executeUntilReported(f.rates, 1, 14);
        f.rates.clear();
        // Every second execution draws: one per 34 ms, 30 in 1020 ms.
        f.executeUntilReported(f.rates, 2, 14);
        QCOMPARE(f.rates, (QList<int>{29, 29}));
    }

    void slowExecutionIsReportedTooLowAtOnce()
    {
        Fixture f(3, 60);
        QStringList log;
        connect(&f.timing, &FPSPlotTiming::fpsChanged, this,
                [&log](int fps, bool low) { log.append(QStringLiteral("fps %1 %2").arg(fps).arg(low)); });
        connect(&f.timing, &FPSPlotTiming::fpsTooLowChanged, this,
                [&log](bool low) { log.append(QStringLiteral("low %1").arg(low)); });
        f.timing.requestExecution();
        f.target.now = 100; // well within a second of the (initial) last report
        f.target.duration = 400;
        f.executeOnce();
        QCOMPARE(log, (QStringList{"fps 2 1", "low 1"}));
        QCOMPARE(f.timing.interval(), 400);

        // Recovering is reported at once as well.
        log.clear();
        f.target.duration = 1;
        f.target.now += 1;
        f.executeOnce();
        QCOMPARE(log, (QStringList{"fps 60 0", "low 0"}));
        QVERIFY(!f.timing.isTooLow());
    }

    void verySlowExecutionWaitsAtMostOneSecond()
    {
        Fixture f(3, 60);
        f.timing.requestExecution();
        f.target.duration = 5000;
        f.executeOnce();
        QCOMPARE(f.timing.interval(), 1000);
        QVERIFY(f.timing.isTooLow());
        QCOMPARE(f.timing.reportedFps(), 1);
    }

    void rateChangesResetTheIntervalAndInvalidateTheReport()
    {
        Fixture f(3, 60);
        QList<QPair<int, bool>> reports;
        connect(&f.timing, &FPSPlotTiming::fpsChanged, this,
                [&reports](int fps, bool low) { reports.append({fps, low}); });
        f.timing.requestExecution();
        f.target.now = 1000;
        f.executeOnce();
        QCOMPARE(reports.size(), 1);

        f.timing.setMaximumFps(60);
        QCOMPARE(reports.size(), 1); // the same rate changes nothing
        f.timing.setMaximumFps(20);
        QCOMPARE(f.timing.interval(), 50);
        QCOMPARE(reports.last(), qMakePair(-1, false));
        f.timing.setMinimumFps(10);
        QCOMPARE(reports.size(), 2); // already invalid: nothing new to report
    }

    void reportIsInvalidatedAfterTheInvalidationTime()
    {
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsInvalidTime, 100));
        Fixture f(3, 60, &settings.config);
        QCOMPARE(f.timing.invalidationTime(), 100);
        QSignalSpy reports(&f.timing, &FPSPlotTiming::fpsChanged);
        f.timing.requestExecution();
        f.target.now = 1000;
        f.executeOnce();
        QCOMPARE(reports.count(), 1);
        QVERIFY(reports.wait(2000));
        QCOMPARE(reports.count(), 2);
        QCOMPARE(reports.last().at(0).toInt(), -1);
        QCOMPARE(reports.last().at(1).toBool(), false);
        QVERIFY(!reports.wait(300)); // emitted once
    }

    void anyOptionChangeInvalidatesTheReport()
    {
        SettingsFixture settings;
        Fixture f(3, 60, &settings.config);
        QSignalSpy reports(&f.timing, &FPSPlotTiming::fpsChanged);
        f.timing.requestExecution();
        f.target.now = 1000;
        f.executeOnce();
        QCOMPARE(reports.count(), 1);
        QVERIFY(settings.setOption(NodeIds::FpsMaximizeDelay, 2000));
        QCOMPARE(reports.count(), 2);
        QCOMPARE(reports.last().at(0).toInt(), -1);
        // The invalidation time is read again on every change.
        QVERIFY(settings.setOption(NodeIds::FpsInvalidTime, 250));
        QCOMPARE(f.timing.invalidationTime(), 250);
    }

    void plannedExecutionRunNowIsNotRunAgain()
    {
        Fixture f;
        f.timing.executePlannedNow(); // nothing planned: nothing runs
        QCOMPARE(f.target.runs, 0);
        f.timing.requestExecution();
        f.timing.requestExecution();
        QVERIFY(f.timing.isPending());
        f.timing.executePlannedNow();
        QCOMPARE(f.target.runs, 2);
        QVERIFY(!f.timing.isPending());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(f.target.runs, 2);
        // Later requests are planned as before.
        f.timing.requestExecution();
        QVERIFY(f.timing.isPending());
        QTRY_COMPARE(f.target.runs, 3);
    }

    void destroyedTimingNeverRunsItsPlannedExecution()
    {
        TimingTarget target;
        auto timing = std::make_unique<FPSPlotTiming>(nullptr, &target, 3, 60, &TimingTarget::run);
        timing->requestExecution();
        timing->requestExecution();
        QVERIFY(timing->isPending());
        timing.reset();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(target.runs, 1);
    }
};

QTEST_GUILESS_MAIN(TestFPSPlotTiming)
#include "tst_fpsplottiming.moc"
