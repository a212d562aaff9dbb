#pragma once

namespace Zv::Base::Platform {

// Settings of the C library's allocator for a program that loads large files.
//
// A load hands hundreds of batches of a few hundred KiB each from the reader's thread to the
// GUI thread, which frees them. With the allocator's defaults every freed batch returns its
// pages to the system at once, and the next batch faults them in again, one page at a time.
// Kept memory up to trimKeepBytes is reused instead; blocks of mapThresholdBytes and more
// (the columns) still get mappings of their own.
//
// Threading: call once at the start of main(), before any other thread runs.
class AllocatorTuning
{
public:
    static constexpr int mapThresholdBytes = 1 << 20;
    static constexpr int trimKeepBytes = 64 << 20;

    // True when the allocator took the settings (glibc); false where there is nothing to set.
    static bool applyForLargeLoads();
};

} // namespace Zv::Base::Platform
