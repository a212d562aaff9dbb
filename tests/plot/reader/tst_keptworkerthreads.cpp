// Threads kept between jobs: a job runs at once on an idle kept thread, a new one is started
// only while fewer than the limit exist (and never for a job that asks for an idle one), an idle
// thread ends after its idle time, and the chunk workers of one read after another run on the
// same threads.

#include "plot/reader/csvchunkpool.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/keptworkerthreads.h"

#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace Zv::Plot;
using namespace std::chrono_literals;

namespace {

qint64 kernelThreadId()
{
    return qint64(::gettid());
}

// The kernel id a thread started now gets. Ids are handed out in rising order, so a thread
// started after this one has a larger id, a thread that existed before it a smaller one.
qint64 freshThreadId()
{
    qint64 id = 0;
    std::thread([&id] { id = kernelThreadId(); }).join();
    return id;
}

} // namespace

class TestKeptWorkerThreads : public QObject
{
    Q_OBJECT

private slots:
    void runsTheNextJobOnTheIdleThread()
    {
        KeptWorkerThreads threads(4, 10s);
        std::atomic<qint64> first{0}, second{0};
        QSemaphore done;
        QVERIFY(threads.tryStart([&] {
            first = kernelThreadId();
            done.release();
        }));
        QVERIFY(done.tryAcquire(1, 5000));
        QTRY_COMPARE(threads.idleCount(), 1);
        QVERIFY(threads.tryStart([&] {
            second = kernelThreadId();
            done.release();
        }));
        QVERIFY(done.tryAcquire(1, 5000));
        QCOMPARE(second.load(), first.load());
        QCOMPARE(threads.threadCount(), 1);
    }

    void refusesAJobWhileEveryThreadIsBusy()
    {
        KeptWorkerThreads threads(2, 10s);
        QSemaphore started, release;
        const auto blocking = [&] {
            started.release();
            release.acquire();
        };
        QVERIFY(threads.tryStart(blocking));
        QVERIFY(threads.tryStart(blocking));
        QVERIFY(started.tryAcquire(2, 5000));
        QCOMPARE(threads.threadCount(), 2);
        std::atomic<bool> ran{false};
        QVERIFY(!threads.tryStart([&] { ran = true; }));

        // Free again, a thread takes the next job.
        release.release(2);
        QTRY_COMPARE(threads.idleCount(), 2);
        QVERIFY(threads.tryStart([&] { ran = true; }));
        QTRY_VERIFY(ran.load());
        QCOMPARE(threads.threadCount(), 2);
    }

    void aJobForAnIdleThreadStartsNone()
    {
        KeptWorkerThreads threads(4, 10s);
        std::atomic<int> ran{0};
        QVERIFY(!threads.tryStartIdle([&] { ++ran; }));
        QCOMPARE(threads.threadCount(), 0);

        QSemaphore started, release;
        QVERIFY(threads.tryStart([&] {
            started.release();
            release.acquire();
        }));
        QVERIFY(started.tryAcquire(1, 5000));
        QVERIFY(!threads.tryStartIdle([&] { ++ran; }));
        QCOMPARE(threads.threadCount(), 1);

        // Once the thread is free again, it takes the job.
        release.release();
        QTRY_COMPARE(threads.idleCount(), 1);
        QVERIFY(threads.tryStartIdle([&] { ++ran; }));
        QTRY_COMPARE(ran.load(), 1);
        QCOMPARE(threads.threadCount(), 1);
    }

    void endsAThreadAfterItsIdleTime()
    {
        KeptWorkerThreads threads(2, 20ms);
        std::atomic<bool> ran{false};
        QVERIFY(threads.tryStart([&] { ran = true; }));
        QTRY_VERIFY(ran.load());
        QTRY_COMPARE(threads.threadCount(), 0);
        QCOMPARE(threads.idleCount(), 0);
    }

    void destructorWaitsForTheRunningJob()
    {
        std::atomic<bool> finished{false};
        QSemaphore started;
        {
            KeptWorkerThreads threads(1, 10s);
            QVERIFY(threads.tryStart([&] {
                started.release();
                std::this_thread::sleep_for(50ms);
                finished = true;
            }));
            QVERIFY(started.tryAcquire(1, 5000));
        }
        QVERIFY(finished.load());
    }

    void chunkWorkersOfTheNextReadStartNoThread()
    {
        // Two workers of a first pool, then two of the next one, each made to run a task at
        // the same time (so on two threads).
        const auto workerIds = [] {
            CSVReaderSettings settings;
            CSVChunkPool pool(settings, 2, 1);
            std::vector<qint64> ids(2, 0);
            QSemaphore started, release;
            for (size_t i = 0; i < ids.size(); ++i) {
                pool.post([&, i] {
                    ids[i] = kernelThreadId();
                    started.release();
                    release.acquire();
                });
            }
            const bool both = started.tryAcquire(2, 5000);
            release.release(2);
            return both ? ids : std::vector<qint64>();
        };
        QCOMPARE(workerIds().size(), size_t(2));
        // A worker has left its pool just before its thread is idle again.
        QTRY_VERIFY(KeptWorkerThreads::shared().idleCount() >= 2);
        const qint64 fresh = freshThreadId();
        const std::vector<qint64> next = workerIds();
        QCOMPARE(next.size(), size_t(2));
        for (const qint64 id : next)
            QVERIFY2(id < fresh, "a worker of the next read ran on a thread started for it");
    }
};

QTEST_GUILESS_MAIN(TestKeptWorkerThreads)
#include "tst_keptworkerthreads.moc"
