// The reader's sample batches are reused only once no receiver holds them any more; a batch a
// receiver still reads is never written again.

#include "plot/reader/tagdatabatchpool.h"

#include <QtTest>

using namespace Zv::Plot;

namespace {

constexpr int poolBatchSize = 64;

QVector<TagData> filled(TagDataBatchPool &pool, quint32 tag)
{
    QVector<TagData> batch = pool.take();
    for (int i = 0; i < poolBatchSize; ++i)
        batch.append(TagData(quint64(i), tag, float(i)));
    return batch;
}

} // namespace

class tst_TagDataBatchPool : public QObject
{
    Q_OBJECT

private slots:
    void handsOutEmptyBatchesWithRoom()
    {
        TagDataBatchPool pool(poolBatchSize);
        const QVector<TagData> batch = pool.take();
        QVERIFY(batch.isEmpty());
        QVERIFY(batch.capacity() >= poolBatchSize);
    }

    void reusesTheMemoryOfABatchLetGo()
    {
        TagDataBatchPool pool(poolBatchSize);
        QVector<TagData> batch = filled(pool, 1);
        const TagData *memory = batch.constData();
        pool.delivered(batch);
        batch = QVector<TagData>();

        const QVector<TagData> next = pool.take();
        QCOMPARE(next.constData(), memory);
        QVERIFY(next.isEmpty());
        QVERIFY(next.capacity() >= poolBatchSize);
    }

    void releaseLetsGoOfTheSpareMemory()
    {
        TagDataBatchPool pool(poolBatchSize);
        QVector<TagData> spare = filled(pool, 1);
        pool.delivered(spare);
        const QVector<TagData> held = filled(pool, 2);
        pool.delivered(held);
        spare = QVector<TagData>();
        // The first batch is spare now, the second still with its receiver.
        QVERIFY(!held.isDetached());
        pool.release();
        QVERIFY(held.isDetached());
        QCOMPARE(held.size(), poolBatchSize);
    }

    void leavesABatchAReceiverHoldsAlone()
    {
        TagDataBatchPool pool(poolBatchSize);
        QVector<TagData> held;
        {
            const QVector<TagData> batch = filled(pool, 7);
            pool.delivered(batch);
            held = batch;
        }
        // The receiver still holds the first batch: the pool makes new ones and writes them.
        for (quint32 tag = 10; tag < 20; ++tag) {
            QVector<TagData> other = filled(pool, tag);
            QVERIFY(other.constData() != held.constData());
            pool.delivered(other);
        }
        QCOMPARE(held.size(), poolBatchSize);
        for (const TagData &sample : held)
            QCOMPARE(sample.tagIndex, 7u);
    }

    void reusesBatchesInTheOrderTheyAreLetGo()
    {
        // Receivers let batches go in the order they got them; a batch still held at the front
        // keeps the later ones waiting, but never hands itself out.
        TagDataBatchPool pool(poolBatchSize);
        QVector<QVector<TagData>> receiver;
        for (quint32 tag = 0; tag < 3; ++tag) {
            receiver.append(filled(pool, tag));
            pool.delivered(receiver.constLast());
        }
        const TagData *second = receiver[1].constData();
        receiver[1] = QVector<TagData>();
        const QVector<TagData> blocked = pool.take();
        QVERIFY(blocked.constData() != receiver[0].constData());
        QVERIFY(blocked.constData() != second);

        receiver[0] = QVector<TagData>();
        const QVector<TagData> reused = pool.take();
        QVERIFY(reused.constData() != receiver[2].constData());
        QVERIFY(reused.capacity() >= poolBatchSize);
        QCOMPARE(receiver[2].size(), poolBatchSize);
        QCOMPARE(receiver[2].constFirst().tagIndex, 2u);
    }

    void forgetsBatchesBeyondThoseItFollows()
    {
        // A receiver that keeps every batch costs the pool nothing beyond the batches themselves.
        TagDataBatchPool pool(poolBatchSize, 4);
        QVector<QVector<TagData>> receiver;
        for (quint32 tag = 0; tag < 10; ++tag) {
            receiver.append(filled(pool, tag));
            pool.delivered(receiver.constLast());
        }
        // The pool follows the last four only: the oldest batches are the receiver's alone.
        QVERIFY(receiver[0].isDetached());
        QVERIFY(!receiver[9].isDetached());
    }
};

QTEST_GUILESS_MAIN(tst_TagDataBatchPool)
#include "tst_tagdatabatchpool.moc"
