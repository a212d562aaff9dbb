/*
 * Checks that work handed to a DelayedCallManager runs later from the event loop, in order of due
 * time, and is dropped when the manager is destroyed. Each test creates a Worker that owns a
 * manager, schedules the worker's own methods on it and then spins the event loop until no call is
 * pending. The results are read from the worker's records, from the instance count of DelayedCall
 * and from the log lines held in memory. The log is shared by all tests of the process, so most
 * checks on it compare against a count taken beforehand.
 */
#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "base/util/log.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

using Zv::Base::Util::appLog;
using Zv::Base::Util::DelayedCall;
using Zv::Base::Util::DelayedCallManager;
using Zv::Base::Util::Instance;

namespace {

const QByteArray manyCallsText = "ERROR (NON FATAL): Many pending delayed calls.";

// Counts the lines in memory that end with the text. The end is compared because a log line starts
// with its time and thread id. No log file is opened in these tests, so the lines stay pending and
// can be read here.
int countLogLines(const QByteArray &text)
{
    int count = 0;
    const QList<QByteArray> lines = appLog().pendingLines();
    for (const QByteArray &line : lines)
        count += line.endsWith(text) ? 1 : 0;
    return count;
}

// Owner of deferred work, as the classes that defer work are.
class Worker : public QObject
{
public:
    QStringList calls;
    // Members are destroyed in reverse order, so the manager goes, and its pending calls with it,
    // while the list that those calls would write to still exists.
    DelayedCallManager manager;

    void record(const QString &what) { calls.append(what); }
    void recordPair(const QString &what, int number)
    {
        calls.append(what + QString::number(number));
    }
    void recordConst() const { constCalls++; }
    // Schedules from inside a running call and notes how many calls are held at that moment: the
    // running one and the new one, hence "pending=2" in the test.
    void scheduleFollowUp()
    {
        calls.append(QStringLiteral("first"));
        manager.schedule(0, this, &Worker::record, QStringLiteral("follow-up"));
        calls.append(QStringLiteral("pending=%1").arg(manager.pendingCallCount()));
    }
    // The exception text is expected at the end of the logged error line.
    void fail() { throw std::runtime_error("broken work"); }

    // Mutable, so that the const method can leave a trace that it ran.
    mutable int constCalls = 0;
};

} // namespace

class DelayedCallsTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOnLaterTurnInScheduleOrderWithCopiedArguments();
    void callScheduledFromRunningCallRunsLater();
    void destroyedManagerCancelsPendingCalls();
    void manyPendingCallsAreLoggedFromTheHundredFirst();
    void failingWorkIsLoggedAndCallIsDeleted();
};

void DelayedCallsTest::runsOnLaterTurnInScheduleOrderWithCopiedArguments()
{
    Worker worker;
    QString text = QStringLiteral("a");
    worker.manager.schedule(0, &worker, &Worker::record, text);
    // Changed after scheduling: the call must still deliver "a", which shows that the argument was
    // copied by schedule().
    text = QStringLiteral("changed");
    worker.manager.schedule(0, &worker, &Worker::recordPair, QStringLiteral("b"), 2);
    worker.manager.schedule(0, &worker, &Worker::recordConst);
    // Scheduled before "c" but due 20 ms later, so it must come last: schedule order decides only
    // between calls with the same delay.
    worker.manager.schedule(20, &worker, &Worker::record, QStringLiteral("late"));
    worker.manager.schedule(0, &worker, &Worker::record, QStringLiteral("c"));
    // Even a delay of 0 runs nothing inside schedule(); the event loop has to turn first.
    QVERIFY(worker.calls.isEmpty());
    QCOMPARE(worker.manager.pendingCallCount(), 5);

    QTRY_COMPARE(worker.manager.pendingCallCount(), 0);
    QCOMPARE(worker.calls,
             (QStringList{QStringLiteral("a"), QStringLiteral("b2"), QStringLiteral("c"),
                          QStringLiteral("late")}));
    QCOMPARE(worker.constCalls, 1);
    // Calls that have run are deleted, not just taken off the pending count.
    QCOMPARE(Zv::Base::Util::InstanceOf<DelayedCall>::instanceCount().load(), 0);
}

void DelayedCallsTest::callScheduledFromRunningCallRunsLater()
{
    Worker worker;
    worker.manager.schedule(0, &worker, &Worker::scheduleFollowUp);
    QTRY_COMPARE(worker.manager.pendingCallCount(), 0);
    // The new call was held while the first one was still running, and ran after it.
    QCOMPARE(worker.calls,
             (QStringList{QStringLiteral("first"), QStringLiteral("pending=2"),
                          QStringLiteral("follow-up")}));
}

void DelayedCallsTest::destroyedManagerCancelsPendingCalls()
{
    // Compared at the end to show that cancelling writes nothing to the log.
    const int linesBefore = appLog().pendingLines().size();
    auto worker = std::make_unique<Worker>();
    worker->manager.schedule(0, worker.get(), &Worker::record, QStringLiteral("never"));
    worker->manager.schedule(1, worker.get(), &Worker::record, QStringLiteral("never"));
    // Destroys the worker and its manager with two calls pending. Both call objects must be gone
    // right away, without a turn of the event loop.
    worker.reset();
    QCOMPARE(Zv::Base::Util::InstanceOf<DelayedCall>::instanceCount().load(), 0);
    // Nothing fires afterwards (a run would touch the destroyed worker): a timer due after both
    // calls has run.
    QTimer later;
    later.setSingleShot(true);
    QSignalSpy laterFired(&later, &QTimer::timeout);
    later.start(5);
    QVERIFY(laterFired.wait());
    QCOMPARE(appLog().pendingLines().size(), linesBefore);
}

void DelayedCallsTest::manyPendingCallsAreLoggedFromTheHundredFirst()
{
    Worker worker;
    // Taken first, because earlier tests may have left the same text in the shared log.
    const int logged = countLogLines(manyCallsText);
    // Fills the manager exactly to the threshold of 100, which must not be logged yet.
    for (int i = 0; i < DelayedCallManager::manyPendingCallsThreshold; ++i)
        worker.manager.schedule(0, &worker, &Worker::record, QStringLiteral("x"));
    QCOMPARE(countLogLines(manyCallsText), logged);

    worker.manager.schedule(0, &worker, &Worker::record, QStringLiteral("x"));
    QCOMPARE(countLogLines(manyCallsText), logged + 1);
    // Logged, not refused.
    QCOMPARE(worker.manager.pendingCallCount(), 101);
    // Every call above the threshold logs again: the 101st gave one line and the 102nd gives the
    // second.
    worker.manager.schedule(0, &worker, &Worker::record, QStringLiteral("x"));
    QCOMPARE(countLogLines(manyCallsText), logged + 2);

    // The threshold is per manager.
    Worker other;
    other.manager.schedule(0, &other, &Worker::record, QStringLiteral("y"));
    QCOMPARE(countLogLines(manyCallsText), logged + 2);

    QTRY_VERIFY(worker.manager.pendingCallCount() == 0 && other.manager.pendingCallCount() == 0);
    QCOMPARE(worker.calls.size(), 102);
}

void DelayedCallsTest::failingWorkIsLoggedAndCallIsDeleted()
{
    Worker worker;
    worker.manager.schedule(0, &worker, &Worker::fail);
    // Due after the failing call, so it shows that an exception does not stop the calls behind it.
    worker.manager.schedule(0, &worker, &Worker::record, QStringLiteral("after"));
    QTRY_COMPARE(worker.manager.pendingCallCount(), 0);
    QCOMPARE(worker.calls, QStringList{QStringLiteral("after")});
    QVERIFY(countLogLines("ERROR: Delayed call failed: broken work") == 1);
}

QTEST_GUILESS_MAIN(DelayedCallsTest)
#include "tst_delayedcalls.moc"
