// Gathering display refreshes: one run per interval for any number of requests, the first on the
// next turn, and flush() for figures that must show at once.

#include "base/util/updatethrottle.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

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
};

QTEST_GUILESS_MAIN(TestUpdateThrottle)
#include "tst_updatethrottle.moc"
