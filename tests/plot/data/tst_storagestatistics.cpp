/*
 * Checks the counters that describe a running load: single values with valid and changed flags,
 * groups that keep current, recent, total and per-second counts, and a queue counter with its
 * maximum. The tests feed them directly, without a storage or a thread, and rely on clearing the
 * flags before a step to see what that step alone has changed.
 */
#include "plot/data/tagstoragestatistics.h"

#include <QTest>

using namespace Zv::Plot;

class TestStorageStatistics : public QObject
{
    Q_OBJECT

private slots:
    void countersFlagOnlyRealChanges()
    {
        TagStorageStatistics::Counter<qint32> counter;
        // Adding 0 leaves the value at 0 but makes the counter valid, and that alone counts as a
        // change. The set(0) further down changes neither and must not raise the flag.
        counter.add(0);
        QVERIFY(counter.valid);
        QVERIFY(counter.changed);
        counter.changed = false;
        counter.set(0);
        QVERIFY(!counter.changed);
        counter.set(5);
        QVERIFY(counter.changed);
        QCOMPARE(counter.value, 5);
    }

    void groupsAddUpAndRatesFollowTheTimer()
    {
        TagStorageStatistics stats;
        stats.tags.add(5);
        stats.tags.add(5);
        QCOMPARE(stats.tags.current.value, 10);
        QCOMPARE(stats.tags.recent.value, 10);
        QCOMPARE(stats.tags.total.value, 10);

        // The first computation only starts the rate timer.
        stats.computeRates();
        QCOMPARE(stats.tags.recent.value, 0);
        QVERIFY(!stats.tags.perSecond.valid);

        // A rate is what came since the last computation per second of the time between.
        stats.tags.add(4);
        stats.dataPoints.add(1000);
        // A copy, so that stats keeps its own counts for the checks below. 1000 points in 250 ms
        // give 1000 * 1000 / 250 = 4000 per second; in 3 ms they give 333333, with the fraction
        // cut off.
        TagStorageStatistics::CounterGroup<qint64> points = stats.dataPoints;
        points.updateRate(250);
        QCOMPARE(points.perSecond.value, qint64(4000));
        points.updateRate(3);
        QCOMPARE(points.perSecond.value, qint64(333333));

        // Computed once the rate timer has moved on: every group's rate, over the same time.
        QTRY_VERIFY(stats.rateTimer.elapsed() > 0);
        stats.computeRates();
        QVERIFY(stats.tags.perSecond.valid);
        QVERIFY(stats.dataPoints.perSecond.valid);
        // With 4 tags and 1000 points in 3 ms, for example, the rates are 1333 and 333333, and
        // 333333 lies between 250 * 1333 = 333250 and 250 * 1334 = 333500.
        QVERIFY(stats.dataPoints.perSecond.value > 0);
        // 250 data points for every tag, within what the truncation of each rate leaves.
        QVERIFY2(stats.dataPoints.perSecond.value >= 250 * qint64(stats.tags.perSecond.value)
                         && stats.dataPoints.perSecond.value
                                 < 250 * (qint64(stats.tags.perSecond.value) + 1),
                 qPrintable(QStringLiteral("%1 tags and %2 data points per second")
                                    .arg(stats.tags.perSecond.value)
                                    .arg(stats.dataPoints.perSecond.value)));
        QCOMPARE(stats.tags.recent.value, 0);
        QCOMPARE(stats.dataPoints.recent.value, qint64(0));
        QCOMPARE(stats.tags.total.value, 14);
    }

    void newLoadResetsCurrentCountsOnly()
    {
        TagStorageStatistics stats;
        stats.timestamps.add(7);
        stats.processedDataPoints.add(70);
        stats.operationTime.add(3);
        stats.pendingBatches.set(12);
        // Cleared before the resets, so that the flags checked below can come only from them.
        stats.clearChanged();

        stats.resetLoadCounters();
        stats.resetRecentCounters();
        stats.invalidateRates();
        QCOMPARE(stats.timestamps.current.value, 0);
        QCOMPARE(stats.timestamps.total.value, 7);
        QCOMPARE(stats.processedDataPoints.total.value, qint64(70));
        QCOMPARE(stats.operationTime.value, 0);
        QVERIFY(stats.timestamps.perSecond.changed);
        QVERIFY(!stats.timestamps.perSecond.valid);
        QCOMPARE(stats.pendingBatches.current, 0);
        QCOMPARE(stats.pendingBatches.maximum, 12);
        QVERIFY(stats.hasChanged());
        stats.clearChanged();
        QVERIFY(!stats.hasChanged());
        QCOMPARE(stats.timestamps.total.value, 7);
    }

    void pendingMaximumNeverFalls()
    {
        TagStorageStatistics::QueueCounter queue;
        queue.set(0);
        QVERIFY(queue.currentValid && queue.maximumValid);
        queue.set(3);
        queue.set(1);
        QCOMPARE(queue.current, 1);
        QCOMPARE(queue.maximum, 3);
        // Cleared by hand, so that setting the same 1 again shows that it raises no flag.
        queue.currentChanged = queue.maximumChanged = false;
        queue.set(1);
        QVERIFY(!queue.hasChanged());
        queue.set(5);
        QVERIFY(queue.currentChanged && queue.maximumChanged);
        QCOMPARE(queue.maximum, 5);
    }
};

QTEST_GUILESS_MAIN(TestStorageStatistics)
#include "tst_storagestatistics.moc"
