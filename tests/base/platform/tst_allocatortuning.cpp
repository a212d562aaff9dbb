#include "base/platform/allocatortuning.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define CURVALO_TEST_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CURVALO_TEST_OWN_ALLOCATOR 1
#endif

using Zv::Base::Platform::AllocatorTuning;

namespace {

long minorFaults()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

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

} // namespace

class AllocatorTuningTest : public QObject
{
    Q_OBJECT

private slots:
    void freedBatchesAreReusedWithoutFaultingAgain();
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
    const long before = minorFaults();
    for (int round = 0; round < rounds; ++round)
        fillAndFreeOnAnotherThread(blocks, blockBytes);
    const long faults = minorFaults() - before;
    const long pagesWritten
            = long(rounds) * blocks * long(blockBytes) / long(sysconf(_SC_PAGESIZE));
    // With the allocator's defaults every round faults all its pages in again.
    QVERIFY2(faults < pagesWritten / 10,
             qPrintable(QStringLiteral("%1 faults for %2 pages written")
                                .arg(faults)
                                .arg(pagesWritten)));
#endif
}

QTEST_GUILESS_MAIN(AllocatorTuningTest)
#include "tst_allocatortuning.moc"
