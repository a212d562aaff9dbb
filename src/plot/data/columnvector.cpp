#include "plot/data/columnvector.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Zv::Plot::ColumnMemory {

namespace {

constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

std::size_t pageBytes()
{
#if defined(__linux__)
    static const std::size_t bytes = std::size_t(sysconf(_SC_PAGESIZE));
    return bytes;
#else
    return 4096;
#endif
}

} // namespace

void *allocate(std::size_t bytes, void *&block)
{
    if (bytes < hugePageBytes) {
        block = ::operator new(bytes > 0 ? bytes : 1);
        return block;
    }
    // One huge page of slack lets the column start on a huge-page boundary; the slack is
    // address space only, never touched.
    block = ::operator new(bytes + hugePageBytes);
    const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (raw + hugePageBytes - 1) & ~std::uintptr_t(hugePageBytes - 1);
    void *begin = reinterpret_cast<void *>(aligned);
    adviseHugePages(begin, bytes);
    return begin;
}

void adviseHugePages(void *begin, std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t start = (first + hugePageBytes - 1) & ~std::uintptr_t(hugePageBytes - 1);
    const std::uintptr_t stop = (first + bytes) & ~std::uintptr_t(hugePageBytes - 1);
    if (stop > start)
        madvise(reinterpret_cast<void *>(start), stop - start, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void releasePages(void *begin, std::size_t bytes) noexcept
{
#if defined(__linux__)
    const std::uintptr_t page = pageBytes();
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t start = (first + page - 1) & ~(page - 1);
    const std::uintptr_t stop = (first + bytes) & ~(page - 1);
    if (stop > start)
        madvise(reinterpret_cast<void *>(start), stop - start, MADV_DONTNEED);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace Zv::Plot::ColumnMemory
