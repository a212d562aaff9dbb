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

        stats.tags.add(4);
        stats.dataPoints.add(1000);
        QTest::qWait(50);
        stats.computeRates();
        QVERIFY(stats.tags.perSecond.valid);
        QVERIFY(stats.tags.perSecond.value > 0);
        QVERIFY(stats.tags.perSecond.value <= 80);
        QVERIFY(stats.dataPoints.perSecond.value <= 20000);
        QVERIFY(stats.dataPoints.perSecond.value > 1000);
        QCOMPARE(stats.tags.recent.value, 0);
        QCOMPARE(stats.tags.total.value, 14);
    }

    void newLoadResetsCurrentCountsOnly()
    {
        TagStorageStatistics stats;
        stats.timestamps.add(7);
        stats.processedDataPoints.add(70);
        stats.operationTime.add(3);
        stats.pendingBatches.set(12);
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
