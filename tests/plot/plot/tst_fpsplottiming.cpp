// The rate-limited timing, driven with an injected clock: the first request runs at once, later
// ones are coalesced into one execution per interval, rates are reported at most once a second
// and at once when they turn too low, and reports are invalidated.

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
class TimingTarget : public QObject
{
public:
    void run()
    {
        ++runs;
        now += duration;
        if (requestDuringRun && timing)
            timing->requestExecution();
    }

    qint64 now = 0;
    qint64 duration = 0;
    int runs = 0;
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
    }

    // Runs one measured execution at the current fake time and waits for it.
    void executeOnce()
    {
        const int before = target.runs;
        timing.requestExecution();
        QTRY_COMPARE(target.runs, before + 1);
        QTRY_VERIFY(!timing.isPending());
    }

    TimingTarget target;
    FPSPlotTiming timing;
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
        Fixture f(3, 50); // interval 20 ms
        f.timing.requestExecution();
        f.target.now = 100;
        f.executeOnce();
        // Planned at 100 for the next start at 120; a request at 105 waits until 120.
        f.target.now = 105;
        f.timing.requestExecution();
        QVERIFY(f.timing.isPending());
        QElapsedTimer waited;
        waited.start();
        QTRY_COMPARE(f.target.runs, 3);
        QVERIFY2(waited.elapsed() >= 14, qPrintable(QString::number(waited.elapsed())));
    }

    void reportsAtMostOncePerSecondAndCapsAtTheMaximum()
    {
        Fixture f(3, 60);
        QList<QPair<int, bool>> reports;
        connect(&f.timing, &FPSPlotTiming::fpsChanged, this,
                [&reports](int fps, bool low) { reports.append({fps, low}); });
        f.timing.requestExecution(); // not measured
        QCOMPARE(f.timing.interval(), 16);
        f.target.now = 500;
        f.executeOnce();
        QVERIFY(reports.isEmpty()); // less than a second since the last report
        f.target.now = 1500;
        f.executeOnce();
        // 1000 / 16 = 62 executions per second, capped at the maximum rate.
        QCOMPARE(reports, (QList<QPair<int, bool>>{{60, false}}));
        QCOMPARE(f.timing.reportedFps(), 60);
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

    // Requests that keep coming are answered by executions one period apart, the work between
    // them included: 14 ms of other work and 6 ms of callback make 50 executions per second,
    // not the 62 the callback alone would allow.
    void continuousRequestsReportTheRateAchieved()
    {
        Fixture f(3, 60);
        QList<int> reports;
        connect(&f.timing, &FPSPlotTiming::fpsChanged, this,
                [&reports](int fps, bool) { reports.append(fps); });
        f.timing.requestExecution();
        f.target.now = 100;
        f.executeOnce();
        f.target.duration = 6;
        while (f.target.now < 1300) {
            f.target.now += 14;
            f.executeOnce();
        }
        QCOMPARE(reports, QList<int>{50});
        // The next start is still planned from the callback's own time.
        QCOMPARE(f.timing.interval(), 16);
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
