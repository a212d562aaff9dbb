#include "base/platform/allocatortuning.h"

// Defines __GLIBC__ where the C library is glibc.
#include <cstdlib>

#include <atomic>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Zv::Base::Platform {

namespace {
// Whether the program asked for the settings; the load hooks change nothing otherwise.
std::atomic<bool> applied{false};

#if defined(__GLIBC__)
// The allocator's own defaults.
constexpr int defaultTrimBytes = 128 << 10;
constexpr int defaultTopPadBytes = 128 << 10;

// The trim threshold the tuning asks for; in force while no HeapShrinkHold lives.
int wantedTrimBytes = defaultTrimBytes;
int shrinkHolds = 0;
// A release asked for during a hold, done when it ends.
bool trimWaiting = false;

bool setTrimThreshold(int bytes)
{
    wantedTrimBytes = bytes;
    // A threshold of -1 turns trimming off.
    return mallopt(M_TRIM_THRESHOLD, shrinkHolds > 0 ? -1 : bytes) == 1;
}
#endif
} // namespace

bool AllocatorTuning::applyForLargeLoads()
{
#if defined(__GLIBC__)
    const bool mapped = mallopt(M_MMAP_THRESHOLD, mapThresholdBytes) == 1;
    const bool trimmed = setTrimThreshold(trimKeepBytes);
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
    return applied && setTrimThreshold(trimKeepBytes) && mallopt(M_TOP_PAD, topPadBytes) == 1;
#else
    return false;
#endif
}

bool AllocatorTuning::releaseFreeMemory()
{
#if defined(__GLIBC__)
    if (!applied)
        return false;
    // A heap keeps its pad when it is trimmed, so the pad goes first.
    const bool set = setTrimThreshold(defaultTrimBytes)
            && mallopt(M_TOP_PAD, defaultTopPadBytes) == 1;
    if (shrinkHolds > 0)
        trimWaiting = true;
    else
        malloc_trim(0);
    return set;
#else
    return false;
#endif
}

HeapShrinkHold::HeapShrinkHold()
{
#if defined(__GLIBC__)
    if (shrinkHolds++ == 0)
        mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

HeapShrinkHold::~HeapShrinkHold()
{
#if defined(__GLIBC__)
    if (--shrinkHolds > 0)
        return;
    mallopt(M_TRIM_THRESHOLD, wantedTrimBytes);
    if (std::exchange(trimWaiting, false))
        malloc_trim(0);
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
