#pragma once

// The allocator both programs start with, and the benchmarks that stand in for them.
//
// Built with mimalloc (CURVALO_WITH_MIMALLOC, the default: CURVALO_MIMALLOC in the top
// CMakeLists.txt), a program links it before every other library, so that its malloc and
// operator new serve the whole process, Qt's allocations included. It asks the system for
// transparent huge pages (2 MiB) for the segments it takes from then on. A launch that plots
// thousands of tags, or a project's apply, makes hundreds of thousands of small objects at once
// (markers, their chart items and project nodes); the C library's heap gave them fresh memory
// that the first write faulted in 4 KiB at a time, and on a virtual machine those faults took
// as long as the rest of the work. The huge pages fault in 512 times less often; a program that
// uses a few hundred MiB keeps about as much resident as before.
//
// Without mimalloc (the sanitizer and fuzz builds, whose own allocator must see every
// allocation), the C library's allocator runs with AllocatorTuning's settings for large loads.
//
// Call once, first thing in main(), before any other thread runs.

#include "base/platform/allocatortuning.h"

#if defined(CURVALO_WITH_MIMALLOC)
#include <mimalloc.h>
#endif

namespace Zv {

inline void setUpProgramAllocator()
{
#if defined(CURVALO_WITH_MIMALLOC)
    mi_option_enable(mi_option_large_os_pages);
#else
    Base::Platform::AllocatorTuning::applyForLargeLoads();
#endif
}

} // namespace Zv
