/*
 * Tests how a tag producer queues batches, paces its signals and consults its helpers, along with
 * the records those signals carry. The tests run no real parsing: they push batches into a small
 * concrete producer through its deliver calls, and signal spies show which batches have left and
 * in what order. A delivered batch first waits in a queue. A later delivery that would exceed the
 * queue limit, or that comes after the flush interval, sends a slice of the waiting batches, and
 * an explicit flush sends the rest.
 */
#include "plot/reader/bufferedtagproducer.h"
#include "plot/reader/producermetatypes.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/tagproduceraborter.h"
#include "plot/reader/tagproducererrorinhibiter.h"
#include "plot/types/tagerrorcode.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>

using namespace Zv::Plot;

namespace {

// Answers from a plain flag, so a test can request an abort after the producer has already been
// given this helper.
class FixedAborter : public TagProducerAborter
{
public:
    bool isAbortRequested() const override { return abort; }
    bool abort = false;
};

// Inhibits exactly one code, which lets a test tell a question passed on with its code from a
// blanket answer.
class OneKindInhibiter : public TagProducerErrorInhibiter
{
public:
    bool isErrorInhibited(TagErrorCode code) const override { return code == kind; }
    TagErrorCode kind = TagErrorCode::InvalidData;
};

// A producer whose progress and problems the test sets.
class PlainProducer : public BufferedTagProducer
{
public:
    using BufferedTagProducer::BufferedTagProducer;
    // Does no work, because the tests call the notify, report and deliver methods themselves.
    TagProducerResult produce() override { return TagProducerResult::Success; }
    ProgressType progressDone() const override { return done; }
    ProgressType progressTotal() const override { return ProgressType::of(100); }
    using AbortableTagProducer::setProblemsFound;
    using BufferedTagProducer::flushTagDataSlice;
    // A count of zero, which is not the same as a default-constructed ProgressType; the record
    // defaults test checks that difference.
    ProgressType done = ProgressType::of(0);
};

// Builds samples with consecutive timestamps, tag index 0 and their position as value: batchOf(3,
// 10) holds timestamps 10, 11 and 12. The first timestamp later identifies the batch in a spy.
QVector<TagData> batchOf(int size, quint64 firstTimestamp)
{
    QVector<TagData> batch(size);
    for (int i = 0; i < size; ++i)
        batch[i] = TagData(firstTimestamp + quint64(i), 0, float(i));
    return batch;
}

// First timestamps of the emitted batches, in order.
QList<quint64> emittedBatches(const QSignalSpy &spy)
{
    // value(0) yields a default sample for an empty batch instead of asserting, so a wrongly
    // emitted empty batch still shows up as an entry in the list.
    QList<quint64> firsts;
    for (const QList<QVariant> &args : spy)
        firsts.append(args.at(0).value<QVector<TagData>>().value(0).timestamp);
    return firsts;
}

} // namespace

// Each test slot builds the objects it needs on its own stack, so the tests can run in any order
// or singly. The slots ending in _data supply the rows for the slot of the same name.
class TestProducerChain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test. The spies store signal arguments as QVariant,
    // which needs the record types to be known to the meta type system.
    void initTestCase() { registerProducerMetaTypes(); }

    void errorCodesHaveNamesAndNumbers_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");

        // The number is the code plus one, padded to two digits in the text: code 6 gives 7 and
        // E07, code 9 gives 10 and E10.
        QTest::newRow("no error") << 0 << "No Error" << 1 << "No Error (E01)";
        QTest::newRow("invalid data") << 6 << "Invalid Data" << 7 << "Invalid Data (E07)";
        QTest::newRow("missing separator")
                << 9 << "Missing Separator" << 10 << "Missing Separator (E10)";
        QTest::newRow("non consecutive")
                << 10 << "Non Consecutive Timestamp" << 11 << "Non Consecutive Timestamp (E11)";
        QTest::newRow("fatal") << 14 << "Fatal Error" << 15 << "Fatal Error (E15)";
        QTest::newRow("last") << 24 << "Infinity Replaced By Nan" << 25
                              << "Infinity Replaced By Nan (E25)";
        // Valid codes run from 0 to 24. The neighbours on both sides keep the plus-one rule for
        // their number, giving E00 and E26, but share the name Unknown Error.
        QTest::newRow("below range") << -1 << "Unknown Error" << 0 << "Unknown Error (E00)";
        QTest::newRow("above range") << 25 << "Unknown Error" << 26 << "Unknown Error (E26)";
    }

    void errorCodesHaveNamesAndNumbers()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(QString, text);
        const auto errorCode = TagErrorCode(code);
        QCOMPARE(Types::tagErrorCodeName(errorCode), name);
        QCOMPARE(Types::tagErrorNumber(errorCode), number);
        QCOMPARE(Types::tagErrorCodeText(errorCode), text);
    }

    void disableIndicesCoverCodesThreeToTwentyFour()
    {
        // The index is the code minus three, checked at both ends: index 21 stands for code 24,
        // the last valid one, which makes 22 indices.
        QCOMPARE(Types::tagErrorCodeOfDisableIndex(0), TagErrorCode::InvalidTimestamp);
        QCOMPARE(Types::tagErrorCodeOfDisableIndex(21), TagErrorCode::InfinityReplacedByNan);
        QCOMPARE(Types::tagErrorDisableIndexCount, 22);
    }

    void recordsStartWithTheirDefaults()
    {
        const TagError error(TagErrorCode::InvalidData, QStringLiteral("a.csv"));
        QCOMPARE(error.code, TagErrorCode::InvalidData);
        QCOMPARE(error.source, QStringLiteral("a.csv"));
        QCOMPARE(error.line, -1);
        QCOMPARE(error.column, -1);
        QCOMPARE(error.timestamp, qint64(-1));
        QVERIFY(error.name.isEmpty());
        QVERIFY(error.message.isEmpty());
        QVERIFY(error.skippedData.isEmpty());
        QCOMPARE(error.skippedBytes, qint64(0));
        QCOMPARE(error.columnSeparator, ',');
        QCOMPARE(error.decimalPoint, '.');

        // The timestamp stands between line and column in the argument list, so three integers in
        // a row are easy to swap. The value here does not fit in 32 bits, so a narrowed timestamp
        // would fail the comparison.
        TagError located(TagErrorCode::MissingData, "b.csv", 12, 1600000000000, 3, "Flow");
        QCOMPARE(located.line, 12);
        QCOMPARE(located.timestamp, qint64(1600000000000));
        QCOMPARE(located.column, 3);
        QCOMPARE(located.name, QStringLiteral("Flow"));
        // The kept bytes and the skipped count are stored independently: three bytes are kept here
        // while the count says 300.
        located.setSkippedData("abc", 300);
        QCOMPARE(located.skippedData, QByteArray("abc"));
        QCOMPARE(located.skippedBytes, qint64(300));

        const TagInfo info;
        QCOMPARE(info.tagIndex, 0u);
        QCOMPARE(info.columnKind, Types::TagColumnKind::Data);
        QCOMPARE(info.spareCount, 0);
        QCOMPARE(TagData::invalidTimestamp, ~quint64(0));

        // With the flag false the count is forced to 0, so a count passed along with it, such as
        // 5, is dropped. A count of 0 made by of() still differs from the default.
        QCOMPARE(ProgressType(), ProgressType(false, 0));
        QCOMPARE(ProgressType(false, 5).count, 0ull);
        QVERIFY(ProgressType::of(0) != ProgressType());
        QCOMPARE(ByteCountType::of(-1).count, qint64(-1));
    }

    void recordsCrossThreadsByValue()
    {
        // A queued connection to an object on another thread copies the payload.
        QThread other;
        other.start();
        PlainProducer sender;
        QObject receiver;
        // The receiver must live on another thread, because a blocking queued connection deadlocks
        // when both sides share one. Each emit returns after the lambda has run there, so the
        // captured variables need no lock.
        receiver.moveToThread(&other);
        QVector<TagData> received;
        TagError receivedError;
        connect(
                &sender, &AbortableTagProducer::produceNewTagData, &receiver,
                [&](const QVector<TagData> &d) { received = d; }, Qt::BlockingQueuedConnection);
        connect(
                &sender, &AbortableTagProducer::produceError, &receiver,
                [&](const TagError &e) { receivedError = e; }, Qt::BlockingQueuedConnection);
        emit sender.produceNewTagData({TagData(5, 2, 1.5f)});
        TagError error(TagErrorCode::InvalidData, "x.csv", 4, 7, 2, "T");
        error.message = "bad";
        emit sender.produceError(error);
        // The thread is stopped before the first check, because a failing QCOMPARE leaves the
        // function at once and destroying a running QThread aborts the program. quit() has to
        // precede wait(), which would otherwise never return.
        other.quit();
        other.wait();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].timestamp, 5ull);
        QCOMPARE(received[0].tagIndex, 2u);
        QCOMPARE(received[0].value, 1.5f);
        QCOMPARE(receivedError.message, QStringLiteral("bad"));
        QCOMPARE(receivedError.line, 4);
    }

    void abortAndInhibitionQueriesAskTheirHelpers()
    {
        PlainProducer producer;
        QObject *object = &producer;
        // Looking up the interface at run time from a bare QObject pointer must arrive at the same
        // object as the compile-time conversion.
        QCOMPARE(qobject_cast<TagProducer *>(object), static_cast<TagProducer *>(&producer));
        // Without helpers, both queries answer false.
        QVERIFY(!producer.isAbortRequested());
        QVERIFY(!producer.isErrorInhibited(TagErrorCode::InvalidData));

        FixedAborter aborter;
        OneKindInhibiter inhibiter;
        producer.setAborter(&aborter);
        producer.setErrorInhibiter(&inhibiter);
        QVERIFY(!producer.isAbortRequested());
        // Changed after setAborter(), so the next check passes only if the producer asks its
        // helper again rather than keeping the earlier answer.
        aborter.abort = true;
        QVERIFY(producer.isAbortRequested());
        QVERIFY(producer.isErrorInhibited(TagErrorCode::InvalidData));
        QVERIFY(!producer.isErrorInhibited(TagErrorCode::MissingData));

        // With the helper gone, a true answer can come only from the inhibit-all switch. The loop
        // includes MissingData, which the helper had just let through.
        producer.setErrorInhibiter(nullptr);
        producer.setInhibitAllErrors(true);
        for (int code = 0; code < Types::tagErrorCodeCount; ++code)
            QVERIFY(producer.isErrorInhibited(TagErrorCode(code)));

        QCOMPARE(producer.produceInfo().sourceName, QString());
        QCOMPARE(producer.produceInfo().flags, 0u);
        producer.setLastResult(TagProducerResult::ParseError);
        QCOMPARE(producer.produceInfo().result, TagProducerResult::ParseError);
    }

    void newRunClearsProblemsFirst()
    {
        PlainProducer producer;
        QStringList order;
        connect(&producer, &AbortableTagProducer::problemsFoundChanged,
                [&](bool found) { order << QStringLiteral("problems %1").arg(found); });
        connect(&producer, &AbortableTagProducer::produceStarted, [&] { order << "started"; });
        // The first start has no problems to clear and reports just itself. Setting true twice
        // signals once, as only a change is reported, and the second start resets the flag before
        // announcing the run.
        producer.notifyProduceStarted();
        producer.setProblemsFound(true);
        producer.setProblemsFound(true);
        producer.notifyProduceStarted();
        QCOMPARE(order, (QStringList{"started", "problems 1", "problems 0", "started"}));
    }

    void progressReportsArePaced()
    {
        PlainProducer producer;
        QSignalSpy progress(&producer, &AbortableTagProducer::produceProgress);
        // A forced report goes out regardless of the interval, while the two unforced ones right
        // after it are swallowed.
        producer.reportProgressIfDue(true);
        QCOMPARE(progress.size(), 1);
        producer.reportProgressIfDue(false);
        producer.reportProgressIfDue(false);
        QCOMPARE(progress.size(), 1);
        producer.reportProgressIfDue(true);
        QCOMPARE(progress.size(), 2);
        // Set before the wait, so that the report falling due carries 40. The comma expression
        // below makes a new attempt each time the macro evaluates it, then reads the spy's size.
        producer.done = ProgressType::of(40);
        // Not forced, the next report comes once the interval has passed.
        QTRY_COMPARE((producer.reportProgressIfDue(false), progress.size()), 3);
        QCOMPARE(progress.last().at(0).value<ProgressType>(), ProgressType::of(40));
        QCOMPARE(progress.last().at(1).value<ProgressType>(), ProgressType::of(100));
    }

    // The constructor arguments are the info queue limit, the data queue limit, the flush interval
    // in milliseconds and the time budget of a slice.
    void deliveryQueuesUntilTheLimit()
    {
        // Long flush interval: only the queue limit starts a slice.
        PlainProducer producer(1048576, 1048576, 100000, 50);
        QSignalSpy data(&producer, &AbortableTagProducer::produceNewTagData);
        QSignalSpy aboutTo(&producer, &AbortableTagProducer::aboutToProduceNewTagData);
        for (int i = 0; i < 64; ++i)
            producer.deliverTagData(batchOf(16384, quint64(i) * 100000));
        // 64 batches of 16384 samples make 1048576, exactly the limit, and nothing leaves: a queue
        // may be full, and only going beyond the limit starts a slice. The count is in samples,
        // not batches.
        QCOMPARE(data.size(), 0);
        QCOMPARE(producer.queuedTagDataCount(), 1048576);

        producer.deliverTagData(batchOf(16384, 64 * 100000));
        // How many batches fit into a slice depends on the time they take, so the test demands at
        // least one and derives the remaining number from the spy.
        QVERIFY(data.size() >= 1);
        QCOMPARE(aboutTo.size(), data.size());
        QCOMPARE(emittedBatches(data).first(), 0ull);
        // The delivered batch waits behind the slice.
        QCOMPARE(producer.queuedTagDataBatches(), 65 - data.size());

        // The full flush sends what the slice left, including the 65th batch, and keeps the order
        // of delivery.
        producer.onTagDataFlush();
        QCOMPARE(data.size(), 65);
        QList<quint64> expected;
        for (int i = 0; i < 65; ++i)
            expected.append(quint64(i) * 100000);
        QCOMPARE(emittedBatches(data), expected);
        QCOMPARE(producer.queuedTagDataCount(), 0);
    }

    void oversizedBatchIsQueuedWhole()
    {
        PlainProducer producer(100, 100, 100000, 50);
        QSignalSpy data(&producer, &AbortableTagProducer::produceNewTagData);
        producer.deliverTagData(batchOf(10, 1));
        // 10 + 500 exceeds the limit of 100, so the waiting batch is sent first. The new one is
        // then queued although it alone is over the limit, since batches are not split.
        producer.deliverTagData(batchOf(500, 1000));
        // The earlier batch left; the big one waits whole.
        QCOMPARE(emittedBatches(data), QList<quint64>{1});
        QCOMPARE(producer.queuedTagDataCount(), 500);
        producer.onTagDataFlush();
        QCOMPARE(emittedBatches(data), (QList<quint64>{1, 1000}));
        QCOMPARE(data.last().at(0).value<QVector<TagData>>().size(), 500);
    }

    // A batch delivered once the flush interval has passed since the last slice sends the
    // waiting batches on first; within the interval they wait. An interval of 0 has always
    // passed, one of an hour never within a test.
    void flushIntervalStartsASlice_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<QList<quint64>>("emitted");
        QTest::newRow("interval passed") << 0 << QList<quint64>{1, 2};
        QTest::newRow("within the interval") << 3600000 << QList<quint64>{};
    }

    void flushIntervalStartsASlice()
    {
        QFETCH(int, intervalMs);
        QFETCH(QList<quint64>, emitted);
        PlainProducer producer(1048576, 1048576, intervalMs, 50);
        QSignalSpy data(&producer, &AbortableTagProducer::produceNewTagData);
        // With interval 0, the first delivery finds nothing waiting, the second sends batch 1 and
        // the third sends batch 2, leaving batch 3 queued. A delivery never sends its own batch
        // here.
        producer.deliverTagData(batchOf(1, 1));
        producer.deliverTagData(batchOf(1, 2));
        producer.deliverTagData(batchOf(1, 3));
        QCOMPARE(emittedBatches(data), emitted);
        // Each batch holds one sample, so the sample count can be worked out from the number of
        // batches: 3 - 2 = 1 or 3 - 0 = 3.
        QCOMPARE(producer.queuedTagDataCount(), 3 - emitted.size());
    }

    void fullFlushEmitsEverythingWhateverTheBudget()
    {
        PlainProducer producer(1048576, 1048576, 100000, 0);
        QSignalSpy data(&producer, &AbortableTagProducer::produceNewTagData);
        // Flushing an empty queue emits nothing, not even an empty batch.
        producer.onTagDataFlush();
        QCOMPARE(data.size(), 0);

        // A slow consumer makes every slice end after its first batch.
        connect(&producer, &AbortableTagProducer::produceNewTagData, [] { QThread::msleep(2); });
        for (int i = 0; i < 5; ++i)
            producer.deliverTagData(batchOf(3, quint64(i) * 10));
        // The budget of 0 is used up by the 2 ms sleep in the first batch's consumer, so the slice
        // stops after one. The full flush below must carry on past that point until the queue is
        // empty.
        producer.flushTagDataSlice();
        QCOMPARE(data.size(), 1);
        producer.onTagDataFlush();
        QCOMPARE(emittedBatches(data), (QList<quint64>{0, 10, 20, 30, 40}));
    }

    void infoQueueIsIndependent()
    {
        PlainProducer producer(2, 1048576, 100000, 50);
        QSignalSpy info(&producer, &AbortableTagProducer::produceNewTagInfo);
        QSignalSpy aboutTo(&producer, &AbortableTagProducer::aboutToProduceNewTagInfo);
        QSignalSpy data(&producer, &AbortableTagProducer::produceNewTagData);
        producer.deliverTagData(batchOf(1, 1));
        // Two infos just fill the limit of 2. The third, delivered next, pushes out this first
        // batch and then waits itself, while the queued data batch stays put through both info
        // emissions.
        producer.deliverTagInfo({TagInfo(0, "a"), TagInfo(1, "b")});
        QCOMPARE(info.size(), 0);
        producer.deliverTagInfo({TagInfo(2, "c")});
        QCOMPARE(info.size(), 1);
        QCOMPARE(aboutTo.size(), 1);
        producer.onTagInfoFlush();
        QCOMPARE(info.size(), 2);
        QCOMPARE(info.last().at(0).value<QVector<TagInfo>>().value(0).name, QStringLiteral("c"));
        QCOMPARE(data.size(), 0);
    }

    void queuedBatchesAreDroppedWithTheProducer()
    {
        // Declared outside the inner scope so that it outlives the producer: samples emitted
        // during destruction would still be recorded here and fail the check.
        QVector<TagData> received;
        {
            PlainProducer producer(1048576, 1048576, 100000, 50);
            connect(&producer, &AbortableTagProducer::produceNewTagData,
                    [&](const QVector<TagData> &d) { received += d; });
            producer.deliverTagData(batchOf(4, 1));
        }
        QVERIFY(received.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestProducerChain)
#include "tst_producerchain.moc"
