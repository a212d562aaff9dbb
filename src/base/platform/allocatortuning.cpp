#include "base/platform/allocatortuning.h"

// Defines __GLIBC__ where the C library is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Zv::Base::Platform {

bool AllocatorTuning::applyForLargeLoads()
{
#if defined(__GLIBC__)
    const bool mapped = mallopt(M_MMAP_THRESHOLD, mapThresholdBytes) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, trimKeepBytes) == 1;
    return mapped && trimmed;
#else
    return false;
#endif
}

} // namespace Zv::Base::Platform
