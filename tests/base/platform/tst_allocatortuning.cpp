#include "base/platform/allocatortuning.h"
#include "common/processmemory.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

using Zv::Base::Platform::AllocatorTuning;

namespace {

// What a load does with its batches: a thread fills a run of blocks, another frees them.
void fillAndFreeOnAnotherThread(int blocks, std::size_t blockBytes)
{
    std::vector<char *> filled;
    for (int i = 0; i < blocks; ++i) {
        auto *block = static_cast<char *>(std::malloc(blockBytes));
        QVERIFY(block);
        std::memset(block, i + 1, blockBytes);
        filled.push_back(block);
    }
    std::thread consumer([&filled] {
        for (char *block : filled)
            std::free(block);
    });
    consumer.join();
}

// Blocks filled on a thread of their own that lives on while they are freed elsewhere, as the
// reader's batches are filled on the producer thread.
class BlockProducer
{
public:
    BlockProducer(int blocks, std::size_t blockBytes)
    {
        // Only the blocks come from the thread's own arena.
        m_blocks.reserve(size_t(blocks));
        std::promise<void> filled;
        std::future<void> ready = filled.get_future();
        m_thread = std::thread([this, blocks, blockBytes, &filled] {
            for (int i = 0; i < blocks; ++i) {
                auto *block = static_cast<char *>(std::malloc(blockBytes));
                if (!block)
                    break;
                std::memset(block, i + 1, blockBytes);
                m_blocks.push_back(block);
            }
            filled.set_value();
            m_finish.get_future().wait();
        });
        ready.wait();
    }
    ~BlockProducer()
    {
        m_finish.set_value();
        m_thread.join();
    }

    std::vector<char *> &blocks() { return m_blocks; }

private:
    std::vector<char *> m_blocks;
    std::promise<void> m_finish;
    std::thread m_thread;
};

} // namespace

class AllocatorTuningTest : public QObject
{
    Q_OBJECT

private slots:
    void freedBatchesAreReusedWithoutFaultingAgain();
    void memoryKeptDuringALoadIsReturnedAfterIt_data();
    void memoryKeptDuringALoadIsReturnedAfterIt();
};

void AllocatorTuningTest::freedBatchesAreReusedWithoutFaultingAgain()
{
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__GLIBC__)
    QSKIP("the allocator of this build is not glibc's");
#else
    QVERIFY(AllocatorTuning::applyForLargeLoads());
    // Batches of a load: 256 KiB each, 8 MiB of them in flight.
    constexpr int blocks = 32;
    constexpr std::size_t blockBytes = std::size_t(256) << 10;
    constexpr int rounds = 4;
    fillAndFreeOnAnotherThread(blocks, blockBytes);
    const long before = TestCommon::processMinorFaults();
    for (int round = 0; round < rounds; ++round)
        fillAndFreeOnAnotherThread(blocks, blockBytes);
    const long faults = TestCommon::processMinorFaults() - before;
    const long pagesWritten
            = long(rounds) * blocks * long(blockBytes) / long(sysconf(_SC_PAGESIZE));
    // With the allocator's defaults every round faults all its pages in again.
    QVERIFY2(faults < pagesWritten / 10,
             qPrintable(QStringLiteral("%1 faults for %2 pages written")
                                .arg(faults)
                                .arg(pagesWritten)));
#endif
}

void AllocatorTuningTest::memoryKeptDuringALoadIsReturnedAfterIt_data()
{
    QTest::addColumn<bool>("release");
    QTest::addColumn<int>("freedBeforeRelease");
    // Kept while loading: the batches stay mapped for the next ones.
    QTest::newRow("load goes on") << false << 128;
    // The consumer caught up before the load ended.
    QTest::newRow("all freed before the end") << true << 128;
    // Batches still waited when the load ended.
    QTest::newRow("half freed after the end") << true << 64;
    QTest::newRow("all freed after the end") << true << 0;
}

void AllocatorTuningTest::memoryKeptDuringALoadIsReturnedAfterIt()
{
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__GLIBC__)
    QSKIP("the allocator of this build is not glibc's");
#else
    QFETCH(bool, release);
    QFETCH(int, freedBeforeRelease);
    QVERIFY(AllocatorTuning::applyForLargeLoads());
    QVERIFY(AllocatorTuning::keepFreeMemory());
    // 32 MiB of batches, less than what is kept.
    constexpr int blocks = 128;
    constexpr std::size_t blockBytes = std::size_t(256) << 10;
    const long pagesWritten = blocks * long(blockBytes) / long(sysconf(_SC_PAGESIZE));
    const long before = TestCommon::residentPages();
    QVERIFY(before > 0);
    BlockProducer producer(blocks, blockBytes);
    std::vector<char *> &filled = producer.blocks();
    QCOMPARE(int(filled.size()), blocks);
    for (int i = 0; i < freedBeforeRelease; ++i)
        std::free(filled[size_t(i)]);
    if (release)
        QVERIFY(AllocatorTuning::releaseFreeMemory());
    for (int i = freedBeforeRelease; i < blocks; ++i)
        std::free(filled[size_t(i)]);
    // Once more when everything of the load is gone, as the storage does after it.
    if (release)
        QVERIFY(AllocatorTuning::releaseFreeMemory());
    const long left = TestCommon::residentPages() - before;
    const QByteArray detail
            = QStringLiteral("%1 of %2 pages left").arg(left).arg(pagesWritten).toLatin1();
    if (release)
        QVERIFY2(left < pagesWritten / 10, detail.constData());
    else
        QVERIFY2(left > pagesWritten / 2, detail.constData());
    AllocatorTuning::keepFreeMemory();
#endif
}

QTEST_GUILESS_MAIN(AllocatorTuningTest)
#include "tst_allocatortuning.moc"
