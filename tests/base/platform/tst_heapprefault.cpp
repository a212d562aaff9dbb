#include "base/platform/allocatortuning.h"
#include "base/platform/heapprefault.h"
#include "common/processmemory.h"

#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

using Zv::Base::Platform::AllocatorTuning;
using Zv::Base::Platform::HeapPrefault;
using TestCommon::heapEnd;
using TestCommon::threadMinorFaults;

namespace {

// Blocks of the main heap, below the size that gets a mapping of its own: more of them than the
// heap gains at a time, so that it grows while they are made.
constexpr int heapBlocks = 80;
constexpr std::size_t heapBlockBytes = std::size_t(960) << 10;

struct FreeBlock
{
    void operator()(char *block) const { std::free(block); }
};
using Block = std::unique_ptr<char, FreeBlock>;

void makeBlocks(std::vector<Block> &blocks)
{
    for (int i = 0; i < heapBlocks; ++i)
        blocks.emplace_back(static_cast<char *>(std::malloc(heapBlockBytes)));
}

// The minor faults of this thread while it writes every page of the blocks, each block with its
// own byte.
long faultsWriting(const std::vector<Block> &blocks)
{
    const long before = threadMinorFaults();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i].get(), int(i + 1), heapBlockBytes);
    return threadMinorFaults() - before;
}

bool keepTheirBytes(const std::vector<Block> &blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const char *block = blocks[i].get();
        for (std::size_t at = 0; at < heapBlockBytes; ++at)
            if (block[at] != char(i + 1))
                return false;
    }
    return true;
}

} // namespace

class HeapPrefaultTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesTheHeapGainsAreFaultedInBeforeTheyAreWritten();
    void freeMemoryIsReleasedOnlyAfterThePrefault();
};

void HeapPrefaultTest::pagesTheHeapGainsAreFaultedInBeforeTheyAreWritten()
{
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__GLIBC__)
    QSKIP("the allocator of this build is not glibc's");
#else
    QVERIFY(AllocatorTuning::applyForLargeLoads());
    const long pagesWritten = heapBlocks * long(heapBlockBytes) / long(sysconf(_SC_PAGESIZE));
    // Kept to the end, so that the blocks made later lie in fresh pages of the heap.
    std::vector<Block> alone;
    makeBlocks(alone);
    const long faultsAlone = faultsWriting(alone);
    // A kernel that gives the heap large pages faults once per large page: nothing to take away.
    if (faultsAlone <= pagesWritten / 2)
        QSKIP("the heap's pages fault in large units here");
    QVERIFY(keepTheirBytes(alone));

    std::vector<Block> prefaulted;
    {
        HeapPrefault prefault;
        const std::uintptr_t before = heapEnd();
        makeBlocks(prefaulted);
        QVERIFY(heapEnd() > before);
        QTRY_VERIFY_WITH_TIMEOUT(prefault.faultedInUpTo() >= heapEnd() || !prefault.isWorking(),
                                 20000);
        if (!prefault.isWorking())
            QSKIP("the kernel does not populate pages on request");
        const long faults = faultsWriting(prefaulted);
        QVERIFY2(
                faults < pagesWritten / 10,
                qPrintable(QStringLiteral("%1 faults for %2 pages").arg(faults).arg(pagesWritten)));
        // Blocks written while the thread runs keep what was written.
        std::vector<Block> more;
        makeBlocks(more);
        (void)faultsWriting(more);
        QVERIFY(keepTheirBytes(more));
    }
    QVERIFY(keepTheirBytes(prefaulted));
    QVERIFY(keepTheirBytes(alone));
#endif
}

void HeapPrefaultTest::freeMemoryIsReleasedOnlyAfterThePrefault()
{
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__GLIBC__)
    QSKIP("the allocator of this build is not glibc's");
#else
    QVERIFY(AllocatorTuning::applyForLargeLoads());
    QVERIFY(AllocatorTuning::keepFreeMemory());
    // The thread reads the pages it faults in: the heap must not give them back under it, as a
    // release after a load or a free past the kept size would.
    std::uintptr_t grown = 0;
    {
        HeapPrefault prefault;
        for (int round = 0; round < 3; ++round) {
            std::vector<Block> blocks;
            makeBlocks(blocks);
            grown = std::max(grown, heapEnd());
            QTRY_VERIFY_WITH_TIMEOUT(
                    prefault.faultedInUpTo() >= heapEnd() || !prefault.isWorking(), 20000);
            blocks.clear();
            QVERIFY(AllocatorTuning::releaseFreeMemory());
            QCOMPARE(heapEnd(), grown);
            QVERIFY(AllocatorTuning::keepFreeMemory());
        }
        QVERIFY(AllocatorTuning::releaseFreeMemory());
    }
    // The release asked for last came when the thread had ended.
    QVERIFY2(heapEnd() + heapBlocks / 2 * heapBlockBytes < grown,
             qPrintable(QStringLiteral("%1 MiB given back").arg((grown - heapEnd()) >> 20)));
    QVERIFY(AllocatorTuning::keepFreeMemory());
#endif
}

QTEST_GUILESS_MAIN(HeapPrefaultTest)
#include "tst_heapprefault.moc"
