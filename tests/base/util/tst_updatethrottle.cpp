// Gathering display refreshes: one run per interval for any number of requests, the first on the
// next turn, and flush() for figures that must show at once; the throttles of one clock run in
// the same tick.

#include "base/util/updateclock.h"
#include "base/util/updatethrottle.h"

#include <QCoreApplication>
#include <QtTest>

#include <map>
#include <memory>

using Zv::Base::Util::UpdateClock;
using Zv::Base::Util::UpdateThrottle;

class TestUpdateThrottle : public QObject
{
    Q_OBJECT

private slots:
    void requestsShareOneRunOnALaterTurn()
    {
        int runs = 0;
        UpdateThrottle throttle([&runs] { ++runs; }, nullptr, 60000);
        QVERIFY(!throttle.isPending());
        for (int i = 0; i < 100; ++i)
            throttle.request();
        QVERIFY(throttle.isPending());
        QCOMPARE(runs, 0);
        // The first run after a quiet interval comes on the next turn.
        QTRY_COMPARE(runs, 1);
        QVERIFY(!throttle.isPending());
        QCOMPARE(throttle.runCount(), 1);

        // Within the interval after a run, requests wait for its end.
        throttle.request();
        throttle.request();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCOMPARE(runs, 1);
        QVERIFY(throttle.isPending());
    }

    void waitingRequestsRunWhenTheIntervalEnds()
    {
        int runs = 0;
        UpdateThrottle throttle([&runs] { ++runs; });
        QCOMPARE(throttle.intervalMs(), 100);
        throttle.request();
        QTRY_COMPARE(runs, 1);
        throttle.request();
        throttle.request();
        QTRY_COMPARE(runs, 2);
        QVERIFY(!throttle.isPending());
    }

    void flushRunsAWaitingRefreshAtOnce()
    {
        int runs = 0;
        UpdateThrottle throttle([&runs] { ++runs; }, nullptr, 60000);
        throttle.flush(); // nothing waits
        QCOMPARE(runs, 0);
        throttle.request();
        throttle.flush();
        QCOMPARE(runs, 1);
        // The flush took the waiting run: the timer does not run it again.
        throttle.request();
        throttle.flush();
        QCOMPARE(runs, 2);
        QVERIFY(!throttle.isPending());
    }

    void aRequestDuringTheRefreshWaitsForTheNextOne()
    {
        int runs = 0;
        std::unique_ptr<UpdateThrottle> throttle;
        throttle = std::make_unique<UpdateThrottle>([&] {
            if (++runs == 1)
                throttle->request();
        });
        throttle->request();
        throttle->flush();
        QCOMPARE(runs, 1);
        QVERIFY(throttle->isPending());
        QTRY_COMPARE(runs, 2);
    }

    void destroyingCancelsAWaitingRefresh()
    {
        int runs = 0;
        auto throttle = std::make_unique<UpdateThrottle>([&runs] { ++runs; }, nullptr, 0);
        throttle->request();
        throttle.reset();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCOMPARE(runs, 0);
    }

    void throttlesOfOneClockRunInTheSameTick()
    {
        // Throttles of the default interval share their thread's clock; another interval has
        // a clock of its own.
        std::map<char, int> tickOfRun;
        std::shared_ptr<UpdateClock> clock;
        const auto recorder = [&](char name) {
            return [&, name] { tickOfRun[name] = clock->tickCount(); };
        };
        UpdateThrottle a(recorder('a')), b(recorder('b')), c(recorder('c'));
        UpdateThrottle other([] {}, nullptr, 250);
        clock = a.clock();
        QCOMPARE(b.clock(), clock);
        QCOMPARE(c.clock(), clock);
        QVERIFY(other.clock() != clock);
        QCOMPARE(clock->intervalMs(), 100);

        // A quiet clock ticks on the next turn, for every throttle asking in this turn.
        a.request();
        b.request();
        QVERIFY(clock->isWaiting());
        QTRY_COMPARE(tickOfRun.size(), size_t(2));
        QCOMPARE(tickOfRun['a'], tickOfRun['b']);
        QVERIFY(!clock->isWaiting());
        QCOMPARE(other.runCount(), 0);
    }

    // Requests made after a tick, on different turns, wait for the clock's next tick and run in
    // it together, however long ago each throttle ran itself. The clock's interval is long
    // enough for the turns in between on any machine.
    void requestsAfterATickWaitForTheNext()
    {
        std::map<char, int> tickOfRun;
        auto clock = std::make_shared<UpdateClock>(1000);
        const auto recorder = [&](char name) {
            return [&, name] { tickOfRun[name] = clock->tickCount(); };
        };
        UpdateThrottle a(recorder('a'), clock), b(recorder('b'), clock), c(recorder('c'), clock);
        a.request();
        b.request();
        QTRY_COMPARE(tickOfRun.size(), size_t(2));
        const int first = tickOfRun['a'];

        c.request();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QVERIFY(clock->isWaiting());
        QCOMPARE(tickOfRun.count('c'), size_t(0));
        a.request();
        QTRY_COMPARE(tickOfRun.size(), size_t(3));
        QCOMPARE(tickOfRun['c'], first + 1);
        QCOMPARE(tickOfRun['a'], first + 1);
        QCOMPARE(tickOfRun['b'], first);
        QVERIFY(!clock->isWaiting());
    }

    void flushingOrDestroyingOneLeavesTheOthersOnTheTick()
    {
        auto clock = std::make_shared<UpdateClock>(50);
        std::map<char, int> runs;
        std::unique_ptr<UpdateThrottle> c;
        UpdateThrottle a([&] { ++runs['a']; }, clock);
        // b's refresh destroys c, which waits for the same tick.
        UpdateThrottle b([&] { ++runs['b']; c.reset(); }, clock);
        c = std::make_unique<UpdateThrottle>([&] { ++runs['c']; }, clock);
        UpdateThrottle d([&] { ++runs['d']; }, clock);
        for (UpdateThrottle *throttle : {&a, &b, c.get(), &d})
            throttle->request();
        a.flush();
        QCOMPARE(runs['a'], 1);
        QVERIFY(clock->isWaiting());
        QTRY_COMPARE(runs['d'], 1);
        QCOMPARE(runs['b'], 1);
        QCOMPARE(runs['c'], 0);
        QCOMPARE(runs['a'], 1); // the flush took its place in the tick
        QCOMPARE(clock->tickCount(), 1);

        // With every waiting throttle flushed, the clock stops.
        a.request();
        d.request();
        a.flush();
        d.flush();
        QVERIFY(!clock->isWaiting());
        QCOMPARE(runs['a'], 2);
        QCOMPARE(runs['d'], 2);
    }

    void aSharedClockGoesWithItsLastThrottle()
    {
        // A refresh that drops its own throttle, the last of its clock (a display that closes
        // itself), ends the tick safely; the next throttle of that interval starts on a quiet
        // clock, without the history of the old one.
        int runs = 0;
        std::unique_ptr<UpdateThrottle> throttle;
        throttle = std::make_unique<UpdateThrottle>([&] { ++runs; throttle.reset(); }, nullptr,
                                                    60000);
        std::weak_ptr<UpdateClock> clock = throttle->clock();
        throttle->request();
        QTRY_COMPARE(runs, 1);
        QVERIFY(!throttle);
        QVERIFY(clock.expired());

        UpdateThrottle next([&] { ++runs; }, nullptr, 60000);
        next.request();
        QTRY_COMPARE(runs, 2);
    }
};

QTEST_GUILESS_MAIN(TestUpdateThrottle)
#include "tst_updatethrottle.moc"
