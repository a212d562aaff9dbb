// The parallel reader's batches, made on the workers from the samples of parsed chunks, must be
// the batches the reader makes when it appends every sample itself: exactly the batch size, in
// file order, and a batch only once a sample follows it.

#include "plot/reader/csvbatchassembler.h"
#include "plot/reader/csvchunkpool.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/tagdatabatchpool.h"

#include <QtTest>

#include <vector>

using namespace Zv::Plot;

namespace {

constexpr int batchSize = 100;

// Samples numbered from first on: the number is the timestamp.
QVector<TagData> numbered(int first, int count)
{
    QVector<TagData> samples;
    for (int i = 0; i < count; ++i)
        samples.append(TagData(quint64(first + i), quint32(i % 7), float(first + i)));
    return samples;
}

// The timestamps of every batch handed on, as one list per batch.
struct Receiver
{
    QVector<QVector<quint64>> batches;

    CSVBatchAssembler::Deliver deliver()
    {
        return [this](const QVector<TagData> &batch) {
            QVector<quint64> stamps;
            for (const TagData &sample : batch)
                stamps.append(sample.timestamp);
            batches.append(stamps);
        };
    }
};

QVector<quint64> range(int first, int count)
{
    QVector<quint64> stamps;
    for (int i = 0; i < count; ++i)
        stamps.append(quint64(first + i));
    return stamps;
}

} // namespace

class TestCsvBatchAssembler : public QObject
{
    Q_OBJECT

private slots:
    void makesExactBatchesInOrder_data()
    {
        QTest::addColumn<QVector<int>>("chunks");
        QTest::newRow("one chunk of many batches") << QVector<int>{1050};
        QTest::newRow("small chunks") << QVector<int>{7, 13, 1, 99, 2, 40, 250, 3};
        QTest::newRow("chunks that end on a batch") << QVector<int>{100, 100, 50, 50, 1};
        QTest::newRow("empty chunks between") << QVector<int>{0, 120, 0, 0, 80, 0};
        QTest::newRow("many chunks") << QVector<int>(300, 37);
    }

    void makesExactBatchesInOrder()
    {
        QFETCH(QVector<int>, chunks);
        CSVReaderSettings settings;
        CSVChunkPool workers(settings, 3, 1);
        TagDataBatchPool batches(batchSize);
        Receiver receiver;
        int total = 0;
        {
            CSVBatchAssembler assembler(workers, batches, batchSize);
            for (const int count : chunks) {
                assembler.add(numbered(total, count), receiver.deliver());
                total += count;
            }
            QVector<TagData> partial;
            assembler.settle(receiver.deliver(), partial);

            // Every batch but the rest is full, and a full rest stays with the reader: no
            // sample followed it.
            const int full = total % batchSize == 0 ? total / batchSize - 1 : total / batchSize;
            QCOMPARE(receiver.batches.size(), std::max(full, 0));
            for (int b = 0; b < receiver.batches.size(); ++b)
                QCOMPARE(receiver.batches[b], range(b * batchSize, batchSize));
            QVector<quint64> rest;
            for (const TagData &sample : partial)
                rest.append(sample.timestamp);
            QCOMPARE(rest, range(receiver.batches.size() * batchSize,
                                 total - receiver.batches.size() * batchSize));
        }
    }

    void settleAppendsTheRestToTheReadersBatch()
    {
        // The reader's own unfinished batch keeps its samples; the rest follows them.
        CSVReaderSettings settings;
        CSVChunkPool workers(settings, 2, 1);
        TagDataBatchPool batches(batchSize);
        Receiver receiver;
        CSVBatchAssembler assembler(workers, batches, batchSize);
        assembler.add(numbered(0, 30), receiver.deliver());
        QVector<TagData> partial = numbered(-5, 5);
        assembler.settle(receiver.deliver(), partial);
        QCOMPARE(partial.size(), 35);
        QCOMPARE(partial.first().timestamp, quint64(-5));
        QCOMPARE(partial.last().timestamp, quint64(29));
        QVERIFY(receiver.batches.isEmpty());

        // Settled, the assembler starts again from nothing.
        assembler.add(numbered(100, 150), receiver.deliver());
        partial.clear();
        assembler.settle(receiver.deliver(), partial);
        QCOMPARE(receiver.batches.size(), 1);
        QCOMPARE(receiver.batches[0], range(100, 100));
        QCOMPARE(partial.size(), 50);
    }

    void overwritesReusedBatchesWhole()
    {
        // The memory of a batch that every receiver let go comes back with the samples it held,
        // whatever their number: a batch made in it holds new samples only.
        CSVReaderSettings settings;
        CSVChunkPool workers(settings, 3, 1);
        TagDataBatchPool batches(batchSize);
        const TagData *shortMemory = nullptr;
        {
            QVector<TagData> shortBatch = batches.take();
            for (int i = 0; i < 10; ++i)
                shortBatch.append(TagData(quint64(90000 + i), 1, 1.0f));
            shortMemory = shortBatch.constData();
            batches.delivered(shortBatch);
        }
        QVector<QVector<quint64>> stamps;
        QVector<const TagData *> memory;
        const CSVBatchAssembler::Deliver deliver = [&](const QVector<TagData> &batch) {
            QVector<quint64> batchStamps;
            for (const TagData &sample : batch)
                batchStamps.append(sample.timestamp);
            stamps.append(batchStamps);
            memory.append(batch.constData());
            batches.delivered(batch);
        };
        const int chunks = 60;
        const int chunkSize = 37;
        {
            CSVBatchAssembler assembler(workers, batches, batchSize);
            for (int chunk = 0; chunk < chunks; ++chunk)
                assembler.add(numbered(chunk * chunkSize, chunkSize), deliver);
            QVector<TagData> partial;
            assembler.settle(deliver, partial);
        }
        QCOMPARE(stamps.size(), chunks * chunkSize / batchSize);
        for (int b = 0; b < stamps.size(); ++b)
            QCOMPARE(stamps[b], range(b * batchSize, batchSize));
        // The short batch and batches delivered during the load were made again.
        QVERIFY(memory.contains(shortMemory));
        QVERIFY(QSet<const TagData *>(memory.cbegin(), memory.cend()).size() < memory.size());
    }

    void keepsTheSamplesItWasGiven()
    {
        // The assembler holds the samples until they are in batches, whatever the chunk's
        // vector holds meanwhile.
        CSVReaderSettings settings;
        CSVChunkPool workers(settings, 2, 1);
        TagDataBatchPool batches(batchSize);
        Receiver receiver;
        CSVBatchAssembler assembler(workers, batches, batchSize);
        QVector<TagData> chunk = numbered(0, 250);
        const QVector<TagData> copy = chunk;
        assembler.add(chunk, receiver.deliver());
        chunk = numbered(1000, 10);
        QVector<TagData> partial;
        assembler.settle(receiver.deliver(), partial);
        QCOMPARE(receiver.batches.size(), 2);
        QCOMPARE(receiver.batches[1], range(100, 100));
        QCOMPARE(copy.size(), 250);
        QCOMPARE(copy.at(249).timestamp, quint64(249));
    }
};

QTEST_GUILESS_MAIN(TestCsvBatchAssembler)
#include "tst_csvbatchassembler.moc"
