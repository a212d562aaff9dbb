#include "base/platform/allocatortuning.h"

// Defines __GLIBC__ where the C library is glibc.
#include <cstdlib>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Zv::Base::Platform {

namespace {
// Whether the program asked for the settings; the load hooks change nothing otherwise.
std::atomic<bool> applied{false};
} // namespace

bool AllocatorTuning::applyForLargeLoads()
{
#if defined(__GLIBC__)
    const bool mapped = mallopt(M_MMAP_THRESHOLD, mapThresholdBytes) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, trimKeepBytes) == 1;
    const bool padded = mallopt(M_TOP_PAD, topPadBytes) == 1;
    applied = mapped && trimmed && padded;
    return applied;
#else
    return false;
#endif
}

bool AllocatorTuning::keepFreeMemory()
{
#if defined(__GLIBC__)
    return applied && mallopt(M_TRIM_THRESHOLD, trimKeepBytes) == 1
            && mallopt(M_TOP_PAD, topPadBytes) == 1;
#else
    return false;
#endif
}

bool AllocatorTuning::releaseFreeMemory()
{
#if defined(__GLIBC__)
    if (!applied)
        return false;
    // The allocator's own defaults. A heap keeps its pad when it is trimmed, so the pad goes
    // first.
    constexpr int defaultTrimBytes = 128 << 10;
    constexpr int defaultTopPadBytes = 128 << 10;
    const bool set = mallopt(M_TRIM_THRESHOLD, defaultTrimBytes) == 1
            && mallopt(M_TOP_PAD, defaultTopPadBytes) == 1;
    malloc_trim(0);
    return set;
#else
    return false;
#endif
}

SmallBlocksMergedAtOnce::SmallBlocksMergedAtOnce()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

SmallBlocksMergedAtOnce::~SmallBlocksMergedAtOnce()
{
#if defined(__GLIBC__)
    // The library's default: 64 * sizeof(size_t) / 4 bytes.
    mallopt(M_MXFAST, int(16 * sizeof(std::size_t)));
#endif
}

} // namespace Zv::Base::Platform
