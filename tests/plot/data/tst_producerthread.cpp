/*
 * Runs scripted producers through a TagProducerThread and compares the signals it sends with the
 * expected ones, as text and in order. A test queues ScriptedProducer objects, starts the queue
 * and turns the event loop until produceFinished arrives; a SignalLog or a signal spy has recorded
 * what came on the way. The producers' code runs on the producer thread while the checks run on
 * the test's thread, so what a producer tells a test directly goes through static atomics. Log and
 * spies have to be connected before the start, as they see nothing sent earlier. Further tests
 * cover aborting, progress scaling, error inhibition and destruction with work still queued.
 */
#include "common/eventturns.h"
#include "plot/data/tagproducerthread.h"
#include "plot/reader/producermetatypes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace Zv::Plot;

namespace {

// What a scripted producer does in its run.
enum class Ending {
    FinishOnce, // signals produceFinished once and returns its result
    FinishTwice, // signals produceFinished twice
    ReturnSilently, // returns without signalling produceFinished
    ThrowStd, // throws a std::runtime_error
    ThrowOther, // throws something that is no std::exception
    WaitForAbort // runs until it is asked to stop
};

// A producer that plays a fixed script on the producer thread.
class ScriptedProducer : public AbortableTagProducer
{
public:
    ScriptedProducer(QString source, TagProducerResult result, Ending ending = Ending::FinishOnce)
        : m_source(std::move(source))
        , m_result(result)
        , m_ending(ending)
    { }

    // Takes the result from lastResult(), so the info shows how a run ended only once
    // setLastResult() has been called.
    Types::TagProduceInfo produceInfo() const override
    {
        return Types::TagProduceInfo(m_source, Types::TagProduceInfo::SourceIsFile, lastResult());
    }

    TagProducerResult produce() override
    {
        // Counted before anything else, so that a test can tell a producer that was never entered
        // from one that ended early.
        ++runCount;
        // Asked from inside the run, which shows whether an inhibition set on the thread object
        // gets through to the producer it runs.
        inhibitedDuringRun = isErrorInhibited(TagErrorCode::InvalidData);
        notifyProduceStarted();
        // One tag named after the source, so that the log entry "info a.csv" tells which producer
        // sent it.
        deliverTagInfo({TagInfo(0, m_source)});
        for (int i = 0; i < errorsBeforeData; ++i)
            emit produceError(TagError(TagErrorCode::InvalidData, m_source));
        // Timestamps count up from 1000, so the default two batches are logged as "data 1000" and
        // "data 1001", and a lost or swapped batch shows in the log.
        for (int i = 0; i < batches; ++i) {
            if (errorPerBatch)
                emit produceError(TagError(TagErrorCode::InvalidData, m_source));
            deliverTagData({TagData(quint64(1000 + i), 0, float(i))});
        }
        if (reportProblems)
            setProblemsFound(true);
        // A quarter done, the fraction that producerProgressAndProblemsReachTheGuiThread looks for
        // as 250 of 1000.
        notifyProduceProgress(ProgressType::of(1), ProgressType::of(4));
        switch (m_ending) {
        case Ending::ThrowStd:
            throw std::runtime_error("disk on fire");
        case Ending::ThrowOther:
            // An int, which a handler for std::exception does not catch.
            throw 42;
        case Ending::WaitForAbort: {
            QElapsedTimer timer;
            timer.start();
            // The five seconds bound the wait, so a run that is never asked to stop still ends. It
            // reports Aborted in that case too.
            while (!isAbortRequested() && timer.elapsed() < 5000)
                QThread::msleep(1);
            setLastResult(TagProducerResult::Aborted);
            notifyProduceFinished(TagProducerResult::Aborted);
            return TagProducerResult::Aborted;
        }
        // Leaves before the shared end of the function: the result is set and returned, but no
        // finish is signalled.
        case Ending::ReturnSilently:
            setLastResult(m_result);
            return m_result;
        case Ending::FinishTwice:
            // The first of two finishes. The break leads to the shared end below, which sends the
            // second.
            notifyProduceFinished(m_result);
            break;
        case Ending::FinishOnce:
            break;
        }
        // Set before the finish is signalled, so that produceInfo() already carries the result for
        // whoever asks for it then.
        setLastResult(m_result);
        notifyProduceFinished(m_result);
        return m_result;
    }

    // The script's settings are plain members to be changed before enqueue(), which takes the
    // producer over. Afterwards the test holds no pointer to it.
    int batches = 2;
    bool errorPerBatch = false;
    // Errors reported in a row before the first batch.
    int errorsBeforeData = 0;
    bool reportProblems = false;
    // Static because the test has given the producer away by the time it reads this, and atomic
    // because the run writes it on another thread. It is not reset between tests, so compare it
    // with a value read earlier.
    static inline std::atomic<int> runCount{0};
    // The answer the last run got when it asked about InvalidData errors.
    static inline std::atomic<bool> inhibitedDuringRun{false};

private:
    QString m_source;
    TagProducerResult m_result;
    Ending m_ending;
};

// Records the producer thread's signals as text, in arrival order.
struct SignalLog
{
    // The lambdas have no context object, so each runs directly inside the emission and the
    // entries keep the order of the signals. They hold the log's address, so a log must not be
    // copied or moved once it is connected.
    explicit SignalLog(TagProducerThread &thread)
    {
        QObject::connect(&thread, &TagProducerThread::produceStarted, [this] { add("started"); });
        QObject::connect(&thread, &TagProducerThread::produceFinished, [this](TagProducerResult r) {
            // Results are logged as numbers: 0 is Success, 1 ParseError and 5 Aborted, and 6 is
            // what the tests expect of a producer that throws.
            add(QStringLiteral("finished %1").arg(int(r)));
        });
        QObject::connect(&thread, &TagProducerThread::isBusyChanged,
                         [this](bool b) { add(QStringLiteral("busy %1").arg(b)); });
        QObject::connect(&thread, &TagProducerThread::queuedProducerAboutToStart,
                         [this](const std::shared_ptr<QWidget> &) { add("aboutToStart"); });
        QObject::connect(
                &thread, &TagProducerThread::queuedProducerStarted,
                [this](const Types::TagProduceInfo &i) { add("producerStarted " + i.sourceName); });
        QObject::connect(&thread, &TagProducerThread::queuedProducerFinished,
                         [this](const Types::TagProduceInfo &i) {
                             add(QStringLiteral("producerFinished %1 %2")
                                         .arg(i.sourceName)
                                         .arg(int(i.result)));
                         });
        QObject::connect(&thread, &TagProducerThread::aboutToProduceNewTagData,
                         [this] { add("aboutToData"); });
        QObject::connect(&thread, &TagProducerThread::produceNewTagData,
                         [this](const QVector<TagData> &d) {
                             // value(0) gives a default element for an empty batch, where at(0)
                             // would assert.
                             add(QStringLiteral("data %1").arg(d.value(0).timestamp));
                         });
        QObject::connect(&thread, &TagProducerThread::produceNewTagInfo,
                         [this](const QVector<TagInfo> &i) { add("info " + i.value(0).name); });
        QObject::connect(&thread, &TagProducerThread::produceError, [this](const TagError &e) {
            // Source and message are filled in by one arg() call, so a percent sign followed by a
            // digit in the source is not taken for the next placeholder.
            add(QStringLiteral("error %1 %2 %3").arg(int(e.code)).arg(e.source, e.message));
        });
    }
    void add(const QString &entry) { entries.append(entry); }
    // Matches the start of an entry, case included: "finished" finds "finished 1" but not
    // "producerFinished a.csv 0", and "data" leaves out "aboutToData".
    QStringList matching(const QString &prefix) const
    {
        QStringList result;
        for (const QString &entry : entries) {
            if (entry.startsWith(prefix))
                result.append(entry);
        }
        return result;
    }
    QStringList entries;
};

// Lets everything the producer thread has sent so far arrive: a call made on that thread and
// waited for, then the turns of this one that deliver what it sent before the call. Only while
// no producer runs (a running one may wait for this thread).
void receiveWhatTheProducerThreadSent(QThread &thread)
{
    // Has no parent, because moveToThread() refuses an object with one. It deletes itself on the
    // thread it was moved to.
    auto *probe = new QObject;
    probe->moveToThread(&thread);
    // The call returns only after the lambda has run on the other thread. Made from that same
    // thread it would deadlock.
    QMetaObject::invokeMethod(
            probe, [probe] { probe->deleteLater(); }, Qt::BlockingQueuedConnection);
    TestCommon::runPendingTurns();
}

// Returns the producer still owned by the caller, so a test can change its settings before moving
// it into the queue.
std::unique_ptr<ScriptedProducer> scripted(const QString &source,
                                           TagProducerResult result = TagProducerResult::Success,
                                           Ending ending = Ending::FinishOnce)
{
    return std::make_unique<ScriptedProducer>(source, result, ending);
}

} // namespace

// Each test builds its own TagProducerThread, so queue, abort and inhibition state do not carry
// over from one to the next. The static members of ScriptedProducer do.
class TestProducerThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done once before the tests, since signal spies and queued connections need the argument
        // types registered. The shared widget pointer is what queuedProducerAboutToStart carries.
        registerProducerMetaTypes();
        qRegisterMetaType<std::shared_ptr<QWidget>>();
    }

    void produceOnEmptyQueueDoesNothing()
    {
        TagProducerThread thread;
        QVERIFY(thread.ensureInitialized());
        SignalLog log(thread);
        QCOMPARE(thread.produce(), TagProducerResult::Success);
        // Gives a signal that was queued by mistake the chance to arrive before the log is checked
        // for being empty.
        QCoreApplication::processEvents();
        QVERIFY(log.entries.isEmpty());
        QVERIFY(!thread.isBusy());
        QVERIFY(!thread.isProducing());
    }

    void runsThreeProducersInQueueOrder()
    {
        TagProducerThread thread;
        SignalLog log(thread);
        QList<QPair<int, int>> queueProgress;
        connect(&thread, &TagProducerThread::queueProgress, [&](int value, int max) {
            queueProgress.append({value, max});
        });
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);

        // The results differ on purpose: the whole run is expected to end with 1, the result of
        // the last producer, although the first one succeeds.
        thread.enqueue(scripted("a.csv"));
        thread.enqueue(scripted("b.csv", TagProducerResult::ParseError));
        thread.enqueue(scripted("c.csv", TagProducerResult::ParseError));
        QCOMPARE(thread.queueSize(), 3);
        thread.startIfIdle();
        // wait() counts only a signal that arrives while it turns the event loop, so nothing may
        // turn the loop between the start and this line.
        QVERIFY(finished.wait(5000));
        QCoreApplication::processEvents();

        QCOMPARE(log.matching("started"), QStringList{"started"});
        QCOMPARE(log.matching("busy"), (QStringList{"busy 1", "busy 0"}));
        QCOMPARE(log.entries.first(), QStringLiteral("busy 1"));
        // The end of the run is the very last signal, so "busy 0" has come before it and a
        // receiver of produceFinished is told of an idle thread.
        QCOMPARE(log.entries.last(), QStringLiteral("finished 1"));
        QCOMPARE(log.matching("aboutToStart").size(), 3);
        QCOMPARE(log.matching("producerFinished"),
                 (QStringList{"producerFinished a.csv 0", "producerFinished b.csv 1",
                              "producerFinished c.csv 1"}));
        QCOMPARE(log.matching("finished"), QStringList{"finished 1"});
        QCOMPARE(queueProgress.last(), qMakePair(3, 3));

        // Per producer: announced, started, its batches (each after its about-to), finished.
        const int firstStart = log.entries.indexOf("producerStarted a.csv");
        QVERIFY(firstStart > log.entries.indexOf("aboutToStart"));
        // No consumer flag is set in this test, and then each batch is expected to have a
        // hand-over of its own.
        QCOMPARE(log.entries.mid(firstStart + 1, 5),
                 (QStringList{"info a.csv", "aboutToData", "data 1000", "aboutToData",
                              "data 1001"}));
        QVERIFY(log.entries.indexOf("producerFinished a.csv 0")
                < log.entries.indexOf("producerStarted b.csv"));
        QVERIFY(!thread.isBusy());
        QCOMPARE(thread.queueSize(), 0);
    }

    void handsOverEachBatchOnlyWhileTheConsumerMayHoldBack_data()
    {
        QTest::addColumn<bool>("holdsBack");
        QTest::addColumn<bool>("errors");
        QTest::addColumn<int>("handOvers");
        const int batches = 20;
        // The division drops the remainder: batches left over after the last full interval get no
        // hand-over, yet they still have to arrive.
        QTest::newRow("holds nothing back")
                << false << false << batches / TagProducerThread::relaxedHandOverInterval;
        QTest::newRow("may hold back") << true << false << batches;
        // Errors go to the GUI thread too: a producer that reports them waits for it.
        QTest::newRow("errors reported") << false << true << batches;
    }

    void handsOverEachBatchOnlyWhileTheConsumerMayHoldBack()
    {
        // Either way every batch arrives, in order.
        QFETCH(bool, holdsBack);
        QFETCH(bool, errors);
        QFETCH(int, handOvers);
        // Declared before the thread, which keeps a pointer to it, so that it is destroyed after
        // the thread.
        std::atomic<bool> consumerHoldsBack{holdsBack};
        TagProducerThread thread;
        thread.setConsumerHoldsBack(&consumerHoldsBack);
        SignalLog log(thread);
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        auto producer = scripted("many.csv");
        producer->batches = 20;
        producer->errorPerBatch = errors;
        thread.enqueue(std::move(producer));
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QCoreApplication::processEvents();

        QStringList expected;
        for (int i = 0; i < 20; ++i)
            expected << QStringLiteral("data %1").arg(1000 + i);
        // Checked in each row, so fewer hand-overs may never cost a batch or change the order.
        QCOMPARE(log.matching("data"), expected);
        // An aboutToData entry stands for one hand-over, the point at which the producer waits for
        // the receiving thread.
        QCOMPARE(log.matching("aboutToData").size(), handOvers);
    }

    void errorsBetweenBatchesAreHandedOverInPortions_data()
    {
        QTest::addColumn<int>("errors");
        const int portion = TagProducerThread::errorsPerHandOver;
        // The rows lie on both sides of the boundary. If a portion were 10, they would send 9, 10
        // and 25 errors.
        QTest::newRow("one short of a portion") << portion - 1;
        QTest::newRow("one portion") << portion;
        QTest::newRow("two and a half portions") << portion * 5 / 2;
    }

    void errorsBetweenBatchesAreHandedOverInPortions()
    {
        // However many errors come without a batch, the producer waits for the GUI thread
        // after each portion; all of them arrive, followed by the batch.
        QFETCH(int, errors);
        const int portion = TagProducerThread::errorsPerHandOver;
        std::atomic<bool> consumerHoldsBack{false};
        TagProducerThread thread;
        thread.setConsumerHoldsBack(&consumerHoldsBack);
        SignalLog log(thread);
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        auto producer = scripted("errors.csv");
        producer->batches = 1;
        producer->errorsBeforeData = errors;
        thread.enqueue(std::move(producer));
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QCoreApplication::processEvents();

        // Shortens the log to hand-overs, batches and the number of errors between them. With a
        // portion of 10, 25 errors become "10 errors", "aboutToData", "10 errors", "aboutToData",
        // "5 errors", "aboutToData", "data 1000".
        QStringList order;
        int run = 0;
        for (const QString &entry : log.entries) {
            if (entry.startsWith(QLatin1String("error "))) {
                ++run;
                continue;
            }
            if (!entry.startsWith(QLatin1String("aboutToData"))
                && !entry.startsWith(QLatin1String("data ")))
                continue;
            // Two hand-overs may follow each other directly, as after exactly one portion, and
            // then no "0 errors" is put between them.
            if (run > 0)
                order << QStringLiteral("%1 errors").arg(run);
            order << entry;
            run = 0;
        }
        QStringList expected;
        for (int left = errors; left > 0; left -= portion) {
            expected << QStringLiteral("%1 errors").arg(qMin(left, portion));
            // Only a full portion brings its own hand-over. A shorter rest is covered by the one
            // that comes with the batch.
            if (left >= portion)
                expected << QStringLiteral("aboutToData");
        }
        // The batch after the errors is handed over, as after any error.
        expected << QStringLiteral("aboutToData") << QStringLiteral("data 1000");
        QCOMPARE(order, expected);
    }

    void runEndsOnceWhateverTheProducerSignals_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("expectedResult");
        QTest::addColumn<QString>("expectedError");

        // The script asks for ParseError, so 1 means that the producer's own result came through.
        // A throw replaces it with 6 and adds an error whose source is the file name without its
        // folder.
        QTest::newRow("finishes once") << int(Ending::FinishOnce) << 1 << QString();
        QTest::newRow("finishes twice") << int(Ending::FinishTwice) << 1 << QString();
        QTest::newRow("returns without finishing") << int(Ending::ReturnSilently) << 1 << QString();
        QTest::newRow("throws std::exception")
                << int(Ending::ThrowStd) << 6 << QStringLiteral("error 14 x.csv disk on fire");
        QTest::newRow("throws something else")
                << int(Ending::ThrowOther) << 6
                << QStringLiteral("error 14 x.csv Unknown Fatal Error");
    }

    // Every run ends with exactly one finish; a failing producer does not stop the queue.
    void runEndsOnceWhateverTheProducerSignals()
    {
        QFETCH(int, ending);
        QFETCH(int, expectedResult);
        QFETCH(QString, expectedError);

        TagProducerThread thread;
        SignalLog log(thread);
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        // The ending travels as an int because Ending is not registered as a test data type. The
        // producer queued behind this one shows that the queue goes on, and its success is why the
        // whole run is expected to end with 0.
        thread.enqueue(scripted("/data/in/x.csv", TagProducerResult::ParseError, Ending(ending)));
        thread.enqueue(scripted("next.csv"));
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        // A second finish would have arrived by now.
        receiveWhatTheProducerThreadSent(thread);

        QCOMPARE(log.matching("producerFinished"),
                 (QStringList{
                         QStringLiteral("producerFinished /data/in/x.csv %1").arg(expectedResult),
                         "producerFinished next.csv 0"}));
        QCOMPARE(log.matching("finished"), QStringList{"finished 0"});
        QCOMPARE(log.matching("error"),
                 expectedError.isEmpty() ? QStringList() : QStringList{expectedError});
        QVERIFY(!thread.isBusy());
    }

    // With nothing running there is nothing to wait for: the abort succeeds and leaves no
    // request behind for the next run.
    void abortWithNothingRunningReturnsAtOnce()
    {
        TagProducerThread thread;
        QVERIFY(thread.ensureInitialized());
        SignalLog log(thread);
        QVERIFY(thread.abort());
        // A request left standing would end the run started below, which has to finish with 0.
        QVERIFY(!thread.isAbortRequested());
        QVERIFY(!thread.isBusy());
        thread.enqueue(scripted("after.csv"));
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QCOMPARE(log.matching("producerFinished"), QStringList{"producerFinished after.csv 0"});
    }

    void abortDuringRunKeepsTheRestQueued()
    {
        TagProducerThread thread;
        SignalLog log(thread);
        thread.enqueue(scripted("long.csv", TagProducerResult::Success, Ending::WaitForAbort));
        thread.enqueue(scripted("second.csv"));
        thread.enqueue(scripted("third.csv"));
        QSignalSpy started(&thread, &TagProducerThread::queuedProducerStarted);
        thread.startIfIdle();
        // The producer has to be running first. An abort that comes earlier takes another path,
        // tested in abortBeforeRunFinishesAsAborted.
        QVERIFY(started.wait(5000));

        // While a producer runs, produce only refreshes the queue progress.
        QSignalSpy queueProgress(&thread, &TagProducerThread::queueProgress);
        QSignalSpy overallProgress(&thread, &TagProducerThread::produceProgress);
        const int entriesBefore = log.entries.size();
        QCOMPARE(thread.produce(), TagProducerResult::Success);
        QCOMPARE(queueProgress.size(), 1);
        QCOMPARE(queueProgress.at(0).at(0).toInt(), 0);
        // The running producer counts here but no longer in queueSize(): none done, one running
        // and two waiting make 0 of 3.
        QCOMPARE(queueProgress.at(0).at(1).toInt(), 3);
        QCOMPARE(overallProgress.size(), 1);
        QCOMPARE(log.entries.size(), entriesBefore);
        QCOMPARE(thread.queueSize(), 2);

        QVERIFY(thread.abort());
        QVERIFY(!thread.isAbortRequested());
        // Checked right after abort() with no turn of the event loop in this test, so abort() has
        // to see the end of the run delivered before it returns.
        QCOMPARE(log.matching("producerFinished"), QStringList{"producerFinished long.csv 5"});
        QCOMPARE(log.matching("finished"), QStringList{"finished 5"});
        QVERIFY(!thread.isBusy());
        QCOMPARE(thread.queueSize(), 2);

        // The next start runs the remaining producers in order.
        log.entries.clear();
        // Created after the abort, so the finish of the aborted run is not in it.
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QCOMPARE(log.matching("started"), QStringList{"started"});
        QCOMPARE(log.matching("producerFinished"),
                 (QStringList{"producerFinished second.csv 0", "producerFinished third.csv 0"}));
    }

    // An abort that arrives before the producer ran still ends its run through the normal path.
    void abortBeforeRunFinishesAsAborted()
    {
        TagProducerThread thread;
        QVERIFY(thread.ensureInitialized());
        SignalLog log(thread);
        thread.enqueue(scripted("first.csv"));
        thread.enqueue(scripted("later.csv"));

        // Keep the producer thread busy until the abort is requested, so that it comes before
        // the worker starts: the blocker waits in the held pause, which an abort request ends.
        thread.pause().hold();
        auto *blocker = new QObject;
        blocker->moveToThread(&thread);
        // Posted before produce() is called, so the producer thread reaches the blocker first and
        // the run has to wait behind it.
        QMetaObject::invokeMethod(
                blocker,
                [blocker, &thread] {
                    thread.waitWhilePaused();
                    blocker->deleteLater();
                },
                Qt::QueuedConnection);
        // The counter covers the whole test program, so only its change tells whether first.csv
        // was entered.
        const int runsBefore = ScriptedProducer::runCount;
        thread.produce();
        const bool aborted = thread.abort();
        // Released before the check: a failing QVERIFY leaves the function at once, and the thread
        // would then be destroyed with the pause still held.
        thread.pause().release();
        QVERIFY(aborted);

        // Turns the event loop until the entry is there, because the end of this run may arrive
        // only after abort() has returned.
        QTRY_COMPARE(log.matching("producerFinished"), QStringList{"producerFinished first.csv 5"});
        QCOMPARE(ScriptedProducer::runCount.load(), runsBefore);
        QCOMPARE(log.matching("finished"), QStringList{"finished 5"});
        QVERIFY(!thread.isBusy());
        QVERIFY(!thread.isProducing());
        // The aborted producer is used up although it never ran. Only later.csv is still waiting.
        QCOMPARE(thread.queueSize(), 1);

        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QCOMPARE(log.matching("producerFinished").last(),
                 QStringLiteral("producerFinished later.csv 0"));
    }

    void queuedProducerProgressScalesTheFraction_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qulonglong>("value");
        QTest::addColumn<qulonglong>("max");
        QTest::addColumn<bool>("expectValid");
        QTest::addColumn<qulonglong>("expectedValue");
        QTest::addColumn<qulonglong>("expectedScale");

        QTest::newRow("a quarter") << true << 1ull << 4ull << true << 250ull << 1000ull;
        // On a scale of 1000 this would be 25. The expected scale is ten times finer and gives
        // 250, which keeps three digits for a small fraction.
        QTest::newRow("one fortieth") << true << 1ull << 40ull << true << 250ull << 10000ull;
        QTest::newRow("all done") << true << 4ull << 4ull << true << 1000ull << 1000ull;
        QTest::newRow("nothing of nothing") << true << 0ull << 0ull << true << 0ull << 1000ull;
        QTest::newRow("value above max") << true << 5ull << 4ull << false << 0ull << 0ull;
        QTest::newRow("invalid") << false << 1ull << 4ull << false << 0ull << 0ull;
        // A tiny fraction asks for a scale beyond the 31-bit range; it is lowered.
        QTest::newRow("tiny fraction")
                << true << 1ull << 1000000000000ull << true << 0ull << 1000000000ull;
    }

    void queuedProducerProgressScalesTheFraction()
    {
        QFETCH(bool, valid);
        QFETCH(qulonglong, value);
        QFETCH(qulonglong, max);
        QFETCH(bool, expectValid);
        QFETCH(qulonglong, expectedValue);
        QFETCH(qulonglong, expectedScale);

        TagProducerThread thread;
        QSignalSpy progress(&thread, &TagProducerThread::queudProducerProgress);
        QSignalSpy overall(&thread, &TagProducerThread::produceProgress);
        // An equal pair is not signalled again, so the thread first gets a pair that no row uses.
        // Without it, a row that equals the starting state would signal nothing.
        thread.notifyProduceProgress(ProgressType(true, 0), ProgressType(true, 7));
        // Drops what the first report sent, so the counts below belong to the row alone.
        progress.clear();
        overall.clear();
        thread.notifyProduceProgress(ProgressType(valid, value),
                                     valid ? ProgressType::of(max) : ProgressType());
        QCOMPARE(progress.size(), 1);
        const auto v = progress.at(0).at(0).value<ProgressType>();
        const auto m = progress.at(0).at(1).value<ProgressType>();
        QCOMPARE(v.valid, expectValid);
        QCOMPARE(m.valid, expectValid);
        QCOMPARE(qulonglong(v.count), expectedValue);
        QCOMPARE(qulonglong(m.count), expectedScale);
        if (expectValid) {
            QCOMPARE(overall.size(), 1);
            // 2147483647 is the largest signed 32-bit number, so the overall progress fits an int
            // even for the tiny fraction.
            QVERIFY(overall.at(0).at(1).toULongLong() <= 2147483647ull);
            QVERIFY(overall.at(0).at(0).toULongLong() <= overall.at(0).at(1).toULongLong());
        }

        // The same pair again changes nothing.
        thread.notifyProduceProgress(ProgressType(valid, value),
                                     valid ? ProgressType::of(max) : ProgressType());
        QCOMPARE(progress.size(), 1);
    }

    void producerProgressAndProblemsReachTheGuiThread()
    {
        TagProducerThread thread;
        QSignalSpy progress(&thread, &TagProducerThread::queudProducerProgress);
        QSignalSpy problems(&thread, &TagProducerThread::queueProducerHasProblems);
        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        auto troubled = scripted("troubled.csv");
        // Set on this producer only. The second one reports no problems, so the change back to
        // false has to come from the thread.
        troubled->reportProblems = true;
        thread.enqueue(std::move(troubled));
        thread.enqueue(scripted("clean.csv"));
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));

        bool sawQuarter = false;
        // Searches through the reports, because the thread may send others before and after this
        // one.
        for (const QList<QVariant> &args : progress) {
            if (args.at(0).value<ProgressType>() == ProgressType::of(250)
                && args.at(1).value<ProgressType>() == ProgressType::of(1000))
                sawQuarter = true;
        }
        QVERIFY(sawQuarter);
        // Problems of the first producer are cleared when the next one starts.
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems.at(0).at(0).toBool(), true);
        QCOMPARE(problems.at(1).at(0).toBool(), false);
    }

    void errorInhibitionReachesTheRunningProducer()
    {
        TagProducerThread thread;
        QVERIFY(!thread.isErrorInhibited(TagErrorCode::InvalidData));
        thread.setInhibitErrorsForType(TagErrorCode::InvalidData, true);
        QVERIFY(thread.isErrorInhibited(TagErrorCode::InvalidData));
        QVERIFY(!thread.isErrorInhibited(TagErrorCode::MissingData));

        QSignalSpy finished(&thread, &TagProducerThread::produceFinished);
        // Other tests run producers that write this flag too, so it is cleared to make sure that
        // the answer comes from this run.
        ScriptedProducer::inhibitedDuringRun = false;
        thread.enqueue(scripted("p.csv"));
        thread.startIfIdle();
        QVERIFY(finished.wait(5000));
        QVERIFY(ScriptedProducer::inhibitedDuringRun);

        thread.setInhibitErrorsForType(TagErrorCode::InvalidData, false);
        QVERIFY(!thread.isErrorInhibited(TagErrorCode::InvalidData));
        // The general switch has to win over the setting for one type, which was just turned off
        // for InvalidData.
        thread.setInhibitErrors(true);
        QVERIFY(thread.isErrorInhibited(TagErrorCode::InvalidData));
        QVERIFY(thread.isErrorInhibited(TagErrorCode::MissingData));
    }

    void destructionWithQueuedProducersCleansUp()
    {
        // Counts the producers alive in the whole program, so the test compares with this value
        // and not with zero.
        const int before = TagProducer::instanceCount().load();
        {
            TagProducerThread thread;
            thread.enqueue(scripted("never.csv", TagProducerResult::Success, Ending::WaitForAbort));
            thread.enqueue(scripted("never2.csv"));
            thread.startIfIdle();
            // Waits until the first producer is taken up, so that the destructor meets one
            // producer in work and one in the queue. The first runs until it is asked to stop, so
            // the destructor has to end it.
            QTRY_VERIFY(thread.isProducing());
        }
        QCOMPARE(TagProducer::instanceCount().load(), before);
    }
};

// Runs the tests with a QCoreApplication, so they need no display but must not create a widget.
// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestProducerThread)
#include "tst_producerthread.moc"
