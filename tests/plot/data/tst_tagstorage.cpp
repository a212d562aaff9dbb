#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace Zv::Plot;

namespace {

Types::TagProduceInfo storageFileInfo(const QString &path)
{
    return Types::TagProduceInfo(path, Types::TagProduceInfo::SourceIsFile);
}

QVector<TagInfo> tags(int count)
{
    QVector<TagInfo> batch;
    for (int i = 0; i < count; ++i)
        batch.append(TagInfo(quint32(i), QStringLiteral("Tag%1").arg(i)));
    return batch;
}

// One row per timestamp, one value per tag: value = row * 10 + tag.
QVector<TagData> rows(int firstRow, int rowCount, int tagCount)
{
    QVector<TagData> batch;
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        for (int tag = 0; tag < tagCount; ++tag)
            batch.append(TagData(quint64(1000 + row), quint32(tag), float(row * 10 + tag)));
    }
    return batch;
}

// Starts a processing run with one load.
void startLoad(TagStorage &storage, const QString &path)
{
    storage.startSubConsume(storageFileInfo(path));
}

// A processing run with a small load of two tags, up to the end of its batches.
void feedSmallLoad(TagStorage &storage, const QString &path)
{
    storage.startConsume();
    startLoad(storage, path);
    storage.consumeNewTagInfo(tags(2));
    storage.consumeNewTagData(rows(0, 4, 2));
}

} // namespace

class TestTagStorage : public QObject
{
    Q_OBJECT

private slots:
    void loadFillsDatasetAndPostProcesses();
    void backPressureConsumesOneBatchFrom512();
    void backPressureAlsoBySampleCount();
    void backlogIsConsumedBeforeTheTick();
    void firstDeclarationsOfALoadAreTakenAtOnce();
    void abortDropsQueuedBatches();
    void finishWithoutAbortDrainsEverything();
    void abortAfterTheLastBatchLeavesTheDatasetWhole();
    void abortKeepsWholeRows_data();
    void abortKeepsWholeRows();
    void drainAtEndOfLoadKeepsEventLoopTurning();
    void abortDuringDrainDropsTheRest();
    void drainLetsNoUserInputIn();
    void postProcessingProgressAcrossTwoDatasets();
    void finishConsumeWithoutDatasets();
    void inhibitErrorsReachesDatasets();
    void loadReservesFromFileSizeAndTrimsAfterwards();
    void keptMemoryGoesBackOnceALoadIsFollowedByNone();
    void keptMemoryStaysWhileHeld();
};

void TestTagStorage::loadFillsDatasetAndPostProcesses()
{
    TagStorage storage(nullptr);
    QSignalSpy busy(&storage, &TagStorage::isBusyChanged);
    QSignalSpy added(&storage, &TagStorage::dataSetsAdded);
    QSignalSpy beingProcessed(&storage, &TagStorage::dataSetBeingProcessedChanged);
    QSignalSpy subStarted(&storage, &TagStorage::subConsumeStarted);
    QSignalSpy subFinished(&storage, &TagStorage::subConsumeFinished);
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    QSignalSpy postProcessed(&storage, &TagStorage::hasBeenPostProcessedChanged);

    storage.startConsume();
    QCOMPARE(busy.count(), 1);
    startLoad(storage, QStringLiteral("/tmp/a.csv"));
    QCOMPARE(subStarted.count(), 1);
    // The load's dataset comes with its first batch: a file that gives nothing shows none.
    QCOMPARE(added.count(), 0);
    QCOMPARE(beingProcessed.count(), 0);

    storage.consumeNewTagInfo(tags(3));
    storage.consumeNewTagData(rows(0, 5, 3));
    QVERIFY(storage.isConsumeTimerRunning());
    QTRY_COMPARE(storage.queuedTagDataBatches(), 0); // the consume timer feeds the dataset
    QCOMPARE(added.count(), 1);
    QCOMPARE(beingProcessed.count(), 1);
    QCOMPARE(beingProcessed.at(0).at(1).toBool(), true);
    TagDataSet *dataSet = storage.dataSets().dataSet(0);
    QVERIFY(dataSet);
    QCOMPARE(dataSet->tagCount(), 3u);
    QCOMPARE(dataSet->timestampCount(), 5u);

    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/a.csv")));
    QCOMPARE(subFinished.count(), 1);
    QVERIFY(!storage.isConsumeTimerRunning());
    QVERIFY(!dataSet->isBeingProcessed());
    QCOMPARE(beingProcessed.count(), 2);

    storage.finishConsume();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(postProcessed.count(), 1);
    QVERIFY(storage.hasBeenPostProcessed());
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QCOMPARE(dataSet->value(4, 2), 42.0f);
}

void TestTagStorage::backPressureConsumesOneBatchFrom512()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/b.csv"));
    storage.consumeNewTagInfo(tags(1));
    storage.prepareConsumeNewTagInfo();
    QCOMPARE(storage.queuedTagInfoBatches(), 1); // below the threshold nothing is consumed
    // From half the limit on, the storage tells the producer that it may hold it back.
    for (int i = 0; i < 255; ++i)
        storage.consumeNewTagData(rows(i, 1, 1));
    QVERIFY(!storage.holdsProducerBack().load());
    for (int i = 255; i < 511; ++i)
        storage.consumeNewTagData(rows(i, 1, 1));
    QVERIFY(storage.holdsProducerBack().load());

    storage.prepareConsumeNewTagData();
    QCOMPARE(storage.queuedTagDataBatches(), 511);

    storage.consumeNewTagData(rows(511, 1, 1));
    QCOMPARE(storage.queuedTagDataBatches(), 512);
    storage.prepareConsumeNewTagData();
    QCOMPARE(storage.queuedTagDataBatches(), 511);
    QCOMPARE(storage.statistics().pendingBatches.current, 511);
    QCOMPARE(storage.statistics().pendingBatches.maximum, 512);
    storage.abortRequested = true;
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/b.csv")));
    // The dropped batches hold nothing back any more.
    QVERIFY(!storage.holdsProducerBack().load());
}

void TestTagStorage::backPressureAlsoBySampleCount()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/c.csv"));
    storage.consumeNewTagInfo(tags(16));
    // Two huge batches hold more samples than the storage lets wait.
    const int rowsPerBatch = int(TagStorage::backPressureDataItems / 16 / 2) + 1;
    storage.consumeNewTagData(rows(0, rowsPerBatch, 16));
    QVERIFY(storage.holdsProducerBack().load());
    storage.prepareConsumeNewTagData();
    QCOMPARE(storage.queuedTagDataBatches(), 1);
    storage.consumeNewTagData(rows(rowsPerBatch, rowsPerBatch, 16));
    storage.prepareConsumeNewTagData();
    QCOMPARE(storage.queuedTagDataBatches(), 1);
    storage.abortRequested = true;
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/c.csv")));
}

void TestTagStorage::backlogIsConsumedBeforeTheTick()
{
    const int backlogRows = int(TagStorage::promptConsumeDataItems / 16);
    const QVector<TagData> few = rows(0, 10, 16);
    const QVector<TagData> backlog = rows(10, backlogRows, 16);
    const QVector<TagData> one = rows(10 + backlogRows, 1, 16);
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/e.csv"));

    // A few waiting samples wait for the tick of the consume timer. Where this machine took
    // most of the interval to get to a check, the check says nothing and is left out.
    QElapsedTimer sinceFirstBatch;
    sinceFirstBatch.start();
    storage.consumeNewTagInfo(tags(16));
    storage.consumeNewTagData(few);
    QCoreApplication::processEvents();
    if (sinceFirstBatch.elapsed() < TagStorage::consumeIntervalMs / 2)
        QCOMPARE(storage.queuedTagDataBatches(), 1);

    // A backlog of a full flush of the reader is fed in at the next turn of the event loop.
    storage.consumeNewTagData(backlog);
    QCoreApplication::processEvents();
    if (sinceFirstBatch.elapsed() < TagStorage::consumeIntervalMs / 2)
        QCOMPARE(storage.queuedTagDataBatches(), 0);
    QTRY_COMPARE(storage.queuedTagDataBatches(), 0);
    QCOMPARE(storage.dataSets().dataSet(0)->timestampCount(), quint32(10 + backlogRows));

    // With the queue empty the timer has its interval again.
    QElapsedTimer sinceDrained;
    sinceDrained.start();
    storage.consumeNewTagData(one);
    QCoreApplication::processEvents();
    if (sinceDrained.elapsed() < TagStorage::consumeIntervalMs / 2)
        QCOMPARE(storage.queuedTagDataBatches(), 1);
    storage.abortRequested = true;
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/e.csv")));
}

void TestTagStorage::firstDeclarationsOfALoadAreTakenAtOnce()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/f.csv"));

    // The first declarations make the dataset and its columns at the next turn of the event
    // loop; the samples that follow them wait for the tick of the consume timer.
    QElapsedTimer sinceFirstBatch;
    sinceFirstBatch.start();
    storage.consumeNewTagInfo(tags(16));
    storage.consumeNewTagData(rows(0, 10, 16));
    QCoreApplication::processEvents();
    QCOMPARE(storage.queuedTagInfoBatches(), 0);
    QCOMPARE(storage.dataSets().size(), 1);
    QCOMPARE(storage.dataSets().dataSet(0)->tagCount(), 16u);
    if (sinceFirstBatch.elapsed() < TagStorage::consumeIntervalMs / 2)
        QCOMPARE(storage.queuedTagDataBatches(), 1);

    // Later declarations of the load wait for the tick with the samples.
    QElapsedTimer sinceLater;
    sinceLater.start();
    QVector<TagInfo> later{TagInfo(16, QStringLiteral("Tag16"))};
    storage.consumeNewTagInfo(later);
    QCoreApplication::processEvents();
    if (sinceLater.elapsed() < TagStorage::consumeIntervalMs / 2)
        QCOMPARE(storage.queuedTagInfoBatches(), 1);
    QTRY_COMPARE(storage.queuedTagDataBatches(), 0);
    QCOMPARE(storage.queuedTagInfoBatches(), 0);
    QCOMPARE(storage.dataSets().dataSet(0)->tagCount(), 17u);
    QCOMPARE(storage.dataSets().dataSet(0)->timestampCount(), 10u);
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/f.csv")));
}

void TestTagStorage::abortDropsQueuedBatches()
{
    TagStorage storage(nullptr);
    QSignalSpy subFinished(&storage, &TagStorage::subConsumeFinished);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/d.csv"));
    storage.consumeNewTagInfo(tags(2));
    for (int i = 0; i < 10; ++i)
        storage.consumeNewTagData(rows(i, 1, 2));
    storage.abortRequested = true;
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/d.csv")));

    QCOMPARE(storage.queuedTagDataBatches(), 0);
    QCOMPARE(storage.queuedTagInfoBatches(), 0);
    QCOMPARE(storage.statistics().pendingBatches.current, 0);
    // Nothing of the load reached a dataset, so there is none.
    QCOMPARE(storage.dataSets().size(), 0);
    QCOMPARE(subFinished.count(), 1);

    // The next run starts with the abort cleared.
    storage.startConsume();
    QVERIFY(!storage.abortRequested);
}

void TestTagStorage::finishWithoutAbortDrainsEverything()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/e.csv"));
    storage.consumeNewTagInfo(tags(4));
    for (int i = 0; i < 200; ++i)
        storage.consumeNewTagData(rows(i * 100, 100, 4));
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/e.csv")));
    QCOMPARE(storage.queuedTagDataBatches(), 0);
    TagDataSet *dataSet = storage.dataSets().dataSet(0);
    QCOMPARE(dataSet->timestampCount(), 20000u);
    QCOMPARE(dataSet->value(19999, 3), float(19999 * 10 + 3));
    QVERIFY(!dataSet->wasLoadAborted());
}

// An abort that comes once every batch is in leaves the dataset whole: it is no cut one.
void TestTagStorage::abortAfterTheLastBatchLeavesTheDatasetWhole()
{
    TagStorage storage(nullptr);
    feedSmallLoad(storage, QStringLiteral("/tmp/l.csv"));
    QTRY_COMPARE(storage.queuedTagDataBatches(), 0);
    storage.abortRequested = true;
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/l.csv")));
    TagDataSet *dataSet = storage.dataSets().dataSet(0);
    QCOMPARE(dataSet->timestampCount(), 4u);
    QVERIFY(!dataSet->wasLoadAborted());
}

// Batches end wherever their size ends, also inside a row: an abort completes the row the
// dataset holds in part from the batches that wait or still come, and drops the rest. The user's
// abort (cutLoad) stops the dataset growing at once; a flag seen at the end of the load drops
// what still waits then.
void TestTagStorage::abortKeepsWholeRows_data()
{
    QTest::addColumn<int>("stored"); // samples stored before the abort
    QTest::addColumn<int>("waitingBatch"); // the size of the batches coming after them
    QTest::addColumn<QString>("abort"); // "flag", "cut" while they wait, "cut first"
    QTest::addColumn<int>("rows"); // the rows kept
    // Three tags; a row is three samples.
    QTest::newRow("after a whole row") << 9 << 7 << "flag" << 3;
    QTest::newRow("one sample into a row") << 10 << 7 << "flag" << 4;
    QTest::newRow("two samples into a row") << 11 << 7 << "flag" << 4;
    QTest::newRow("the row's rest in two batches") << 10 << 1 << "flag" << 4;
    QTest::newRow("cut while the row's rest waits") << 11 << 7 << "cut" << 4;
    QTest::newRow("cut before the row's rest comes") << 10 << 1 << "cut first" << 4;
    QTest::newRow("cut after a whole row") << 9 << 7 << "cut first" << 3;
}

void TestTagStorage::abortKeepsWholeRows()
{
    QFETCH(int, stored);
    QFETCH(int, waitingBatch);
    QFETCH(QString, abort);
    QFETCH(int, rows);
    constexpr int tagCount = 3;
    const QVector<TagData> file = ::rows(0, 20, tagCount);
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/w.csv"));
    storage.consumeNewTagInfo(tags(tagCount));
    storage.consumeNewTagData(file.mid(0, stored));
    QTRY_COMPARE(storage.queuedTagDataBatches(), 0);
    if (abort == QLatin1String("cut first"))
        storage.cutLoad();
    // The rest comes in batches that cut the rows anywhere.
    for (int first = stored; first < file.size(); first += waitingBatch)
        storage.consumeNewTagData(file.mid(first, waitingBatch));
    if (abort == QLatin1String("flag")) {
        storage.abortRequested = true;
    } else {
        if (abort == QLatin1String("cut"))
            storage.cutLoad();
        // Nothing of the rest waits, nor does a slice store more.
        QCOMPARE(storage.queuedTagDataBatches(), 0);
        storage.consumeTimeSlice();
        QCOMPARE(storage.dataSets().dataSet(0)->timestampCount(), quint32(rows));
    }
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/w.csv")));

    QCOMPARE(storage.queuedTagDataBatches(), 0);
    TagDataSet *dataSet = storage.dataSets().dataSet(0);
    QVERIFY(dataSet->wasLoadAborted());
    QCOMPARE(dataSet->timestampCount(), quint32(rows));
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(dataSet->timestamp(Types::TimestampIdxType(row)), quint64(1000 + row));
        for (int tag = 0; tag < tagCount; ++tag)
            QCOMPARE(dataSet->value(Types::TimestampIdxType(row), Types::TagIdxType(tag)),
                     float(row * 10 + tag));
    }
    QCOMPARE(dataSet->storedValueCount(), qint64(rows * tagCount));
}

// Queues one batch of real samples and then a long backlog: the same large batch of samples
// for a tag the dataset does not have (shared, so it costs no memory; dropped without errors).
// Draining it takes many consume slices.
qint64 queueLongBacklog(TagStorage &storage)
{
    storage.consumeNewTagInfo(tags(10));
    storage.consumeNewTagData(rows(0, 1000, 10));
    storage.setInhibitErrors(true);
    const QVector<TagData> unknownTag(1000000, TagData(5000, 99, 1.0f));
    for (int i = 0; i < 300; ++i)
        storage.consumeNewTagData(unknownTag);
    return 1000 * 10 + 300ll * unknownTag.size();
}

void TestTagStorage::drainAtEndOfLoadKeepsEventLoopTurning()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/i.csv"));
    const qint64 items = queueLongBacklog(storage);

    int waitingWhenTimerRan = -1;
    QTimer::singleShot(0, &storage, [&] { waitingWhenTimerRan = storage.queuedTagDataBatches(); });
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/i.csv")));

    QVERIFY2(waitingWhenTimerRan > 0, "no event was handled while batches waited");
    QCOMPARE(storage.queuedTagDataBatches(), 0);
    QCOMPARE(storage.statistics().processedDataPoints.total.value, items);
    QCOMPARE(storage.dataSets().dataSet(0)->timestampCount(), 1000u);
}

void TestTagStorage::abortDuringDrainDropsTheRest()
{
    TagStorage storage(nullptr);
    QSignalSpy subFinished(&storage, &TagStorage::subConsumeFinished);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/j.csv"));
    const qint64 items = queueLongBacklog(storage);

    QTimer::singleShot(0, &storage, [&] { storage.abortRequested = true; });
    // The reader got to the end of its file; the dropped batches cut the dataset all the same.
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/j.csv")));

    QCOMPARE(storage.queuedTagDataBatches(), 0);
    QCOMPARE(subFinished.count(), 1);
    const qint64 consumed = storage.statistics().processedDataPoints.total.value;
    QVERIFY(consumed > 0);
    QVERIFY(consumed < items);
    QVERIFY(storage.dataSets().dataSet(0)->wasLoadAborted());
}

namespace {

class KeyCountingWindow : public QWindow
{
public:
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keyPresses; }
};

} // namespace

// A key press that arrives while the end-of-load drain turns the event loop (a user pressing
// Delete on a dataset, say) waits until the drain is over.
void TestTagStorage::drainLetsNoUserInputIn()
{
    KeyCountingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/k.csv"));
    queueLongBacklog(storage);

    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &window, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    int keyPressesDuringDrain = -1;
    QTimer::singleShot(0, &storage, [&] {
        QVERIFY(storage.queuedTagDataBatches() > 0);
        QVERIFY(storage.isBusy()); // what commands check before they act
        keyPressesDuringDrain = window.keyPresses;
    });
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/k.csv")));

    QCOMPARE(keyPressesDuringDrain, 0);
    QCOMPARE(window.keyPresses, 0);
    QCOMPARE(storage.queuedTagDataBatches(), 0);
    // Deferred, not lost: delivered with the window system's next round.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(window.keyPresses, 1);
}

void TestTagStorage::postProcessingProgressAcrossTwoDatasets()
{
    TagStorage storage(nullptr);
    storage.startConsume();
    for (const QString &path : {QStringLiteral("/tmp/f1.csv"), QStringLiteral("/tmp/f2.csv")}) {
        startLoad(storage, path);
        storage.consumeNewTagInfo(tags(3));
        storage.consumeNewTagData(rows(0, 2, 3));
        storage.finishSubConsume(storageFileInfo(path));
    }
    QSignalSpy progress(&storage, &TagStorage::postProcessingProgress);
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    storage.finishConsume();
    QTRY_COMPARE(finished.count(), 1);

    QList<QPair<qulonglong, qulonglong>> values;
    for (const QList<QVariant> &args : progress)
        values.append({args.at(0).toULongLong(), args.at(1).toULongLong()});
    const QList<QPair<qulonglong, qulonglong>> expected
            = {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {6, 6}};
    QCOMPARE(values, expected);
}

void TestTagStorage::finishConsumeWithoutDatasets()
{
    TagStorage storage(nullptr);
    QSignalSpy progress(&storage, &TagStorage::postProcessingProgress);
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    QSignalSpy busy(&storage, &TagStorage::isBusyChanged);
    storage.startConsume();
    storage.finishConsume();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(storage.hasBeenPostProcessed());
    QCOMPARE(progress.last().at(0).toULongLong(), 0ull);
    QCOMPARE(progress.last().at(1).toULongLong(), 0ull);
    QCOMPARE(busy.last().at(0).toBool(), false);
}

void TestTagStorage::inhibitErrorsReachesDatasets()
{
    TagStorage storage(nullptr);
    QSignalSpy errors(&storage, &TagStorage::consumeError);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/g.csv"));
    storage.consumeNewTagInfo(tags(1));
    storage.consumeNewTagData({TagData(2000, 0, 1.0f), TagData(1000, 0, 2.0f)});
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/g.csv")));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<TagError>().code, TagErrorCode::NonConsecutiveTimestamp);

    // The inhibition also holds for the dataset the next load makes.
    storage.setInhibitErrors(true);
    storage.startConsume();
    startLoad(storage, QStringLiteral("/tmp/h.csv"));
    storage.consumeNewTagInfo(tags(1));
    storage.consumeNewTagData({TagData(2000, 0, 1.0f), TagData(1000, 0, 2.0f)});
    storage.finishSubConsume(storageFileInfo(QStringLiteral("/tmp/h.csv")));
    QCOMPARE(errors.count(), 1);
}

void TestTagStorage::loadReservesFromFileSizeAndTrimsAfterwards()
{
    // A data file of 20000 rows with 3 tags.
    constexpr int rowCount = 20000;
    constexpr int tagCount = 3;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A,B,C\n");
        for (int row = 0; row < rowCount; ++row)
            file.write(QByteArray::number(1000 + row) + ",1.5,2.25,-3\n");
    }
    const quint32 expected = TagStorage::expectedTimestamps(path);
    QVERIFY2(expected >= quint32(rowCount) && expected < quint32(rowCount * 11 / 10),
             qPrintable(QString::number(expected)));
    QCOMPARE(TagStorage::expectedTimestamps(dir.filePath(QStringLiteral("missing.csv"))), 0u);

    TagStorage storage(nullptr);
    storage.startConsume();
    startLoad(storage, path);
    // The dataset comes with the first batch, its room reserved for the file's rows.
    storage.consumeNewTagInfo(tags(tagCount));
    storage.consumeTimeSlice();
    auto *dataSet = qobject_cast<DefaultTagDataSetImpl *>(storage.dataSets().dataSet(0));
    QVERIFY(dataSet);
    QCOMPARE(dataSet->storageBytes(), quint64(expected) * (8 + tagCount * 4));

    // Loading in batches stays within the reserved room: no column is copied on the way.
    for (int first = 0; first < rowCount; first += 1000)
        storage.consumeNewTagData(rows(first, 1000, tagCount));
    storage.finishSubConsume(storageFileInfo(path));
    QCOMPARE(dataSet->timestampCount(), quint32(rowCount));
    QCOMPARE(dataSet->storageBytes(), quint64(expected) * (8 + tagCount * 4));

    // Post-processing trims to 8 bytes per timestamp and 4 per value.
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    storage.finishConsume();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(dataSet->storageBytes(), quint64(rowCount) * (8 + tagCount * 4));
    QCOMPARE(dataSet->value(rowCount - 1, 2), float((rowCount - 1) * 10 + 2));
}

// Giving the kept memory back holds the GUI thread for tens of milliseconds: a run of loads
// (a project's datasets, one processing run each) does it once, after the last.
void TestTagStorage::keptMemoryGoesBackOnceALoadIsFollowedByNone()
{
    TagStorage storage(nullptr);
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    const auto load = [&storage](const QString &path) {
        feedSmallLoad(storage, path);
        QVERIFY(!storage.isMemoryReleasePending());
        storage.finishSubConsume(storageFileInfo(path));
        QVERIFY(storage.isMemoryReleasePending());
        storage.finishConsume();
    };
    load(QStringLiteral("/tmp/first.csv"));
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(storage.isMemoryReleasePending());
    // The next load starts before the delay ends: it takes the kept memory instead.
    load(QStringLiteral("/tmp/second.csv"));
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(storage.isMemoryReleasePending());
    QTRY_VERIFY_WITH_TIMEOUT(!storage.isMemoryReleasePending(),
                             TagStorage::releaseMemoryDelayMs * 20);
    QCOMPARE(storage.dataSets().size(), 2);
}

void TestTagStorage::keptMemoryStaysWhileHeld()
{
    TagStorage storage(nullptr);
    QSignalSpy finished(&storage, &TagStorage::processingFinished);
    const auto load = [&storage](const QString &path) {
        feedSmallLoad(storage, path);
        storage.finishSubConsume(storageFileInfo(path));
        storage.finishConsume();
    };
    // A release falls due under a hold and waits: it is still pending once its timer has run.
    const auto stillPendingLater = [&storage] {
        return TestCommon::waitForTimersDueWithin(TagStorage::releaseMemoryDelayMs)
                && storage.isMemoryReleasePending();
    };
    {
        auto outer = std::make_unique<MemoryReleaseHold>(storage);
        load(QStringLiteral("/tmp/held.csv"));
        QTRY_COMPARE(finished.count(), 1);
        {
            const MemoryReleaseHold inner(storage);
            QVERIFY(stillPendingLater());
        }
        QVERIFY(stillPendingLater()); // the outer hold still lives
        // A load under the hold cancels the due release and makes its own, held as well.
        load(QStringLiteral("/tmp/held-again.csv"));
        QTRY_COMPARE(finished.count(), 2);
        QVERIFY(stillPendingLater());
        outer.reset();
        // The release comes after the delay from the end of the last hold.
        QVERIFY(storage.isMemoryReleasePending());
        QTRY_VERIFY_WITH_TIMEOUT(!storage.isMemoryReleasePending(),
                                 TagStorage::releaseMemoryDelayMs * 20);
    }
    // A hold without a load makes no release.
    {
        const MemoryReleaseHold idle(storage);
    }
    QVERIFY(!storage.isMemoryReleasePending());
    // A hold that outlives its storage does nothing when it ends.
    auto gone = std::make_unique<TagStorage>(nullptr);
    MemoryReleaseHold orphan(*gone);
    gone.reset();
}

QTEST_MAIN(TestTagStorage)
#include "tst_tagstorage.moc"
