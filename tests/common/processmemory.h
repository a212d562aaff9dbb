#pragma once

// Defined where the build replaces the C library's allocator (address or memory sanitizer):
// tests of how memory is kept, returned or mapped in have nothing to measure there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define CURVALO_TEST_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CURVALO_TEST_OWN_ALLOCATOR 1
#endif

namespace TestCommon {

// Pages of this process resident in memory now, from /proc/self/statm; -1 where that is not
// to be read.
long residentPages();
// The same in bytes.
long residentBytes();

// Minor page faults of the whole process so far.
long processMinorFaults();

} // namespace TestCommon
