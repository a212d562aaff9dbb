#pragma once

namespace Zv::Base::Platform {

// Settings of the C library's allocator for a program that loads large files. The programs use
// them where they are built without mimalloc (src/app/programallocator.h); with mimalloc serving
// the process they are never applied, and the load hooks below change nothing.
//
// A load hands hundreds of batches of a few hundred KiB each from the reader's thread to the
// GUI thread, which frees them. With the allocator's defaults every freed batch returns its
// pages to the system at once, and the next batch faults them in again, one page at a time.
// Kept memory up to trimKeepBytes is reused instead; blocks of mapThresholdBytes and more
// (the columns) still get mappings of their own.
//
// Each new heap of the allocator (one per thread that allocates, up to its limit) starts with
// topPadBytes of address space ready, and the main heap grows by as much: a load's threads
// then seldom change the memory map. Every change waits for the page faults under way in the
// whole process and holds them up in turn, so early in a load, while the columns are being
// mapped in, each one stalled all threads for milliseconds. The pad is address space only
// until it is written; a heap keeps it when trimmed, so releaseFreeMemory drops it too.
//
// The kept memory lies in the arena of the thread that allocated the batches, where only a
// free can hand it back. releaseFreeMemory, called once the producer is done, lets the frees
// that follow (the last batches) return it, and returns what is free already; keepFreeMemory
// starts keeping again for the next load.
//
// Threading: applyForLargeLoads once at the start of main(), before any other thread runs;
// the other two on the GUI thread.
class AllocatorTuning
{
public:
    static constexpr int mapThresholdBytes = 1 << 20;
    static constexpr int trimKeepBytes = 64 << 20;
    static constexpr int topPadBytes = 64 << 20;

    // True when the allocator took the settings (glibc); false where there is nothing to set.
    static bool applyForLargeLoads();
    // Keeps freed memory for reuse again (after releaseFreeMemory). Both change nothing and
    // return false unless applyForLargeLoads succeeded.
    static bool keepFreeMemory();
    // Returns free memory to the system from now on, and what is free already.
    static bool releaseFreeMemory();
};

// While it lives, the C library merges each small block with its free neighbours as it is
// freed. By default it keeps freed small blocks aside and merges all of them in one pass at a
// later large request; after a bulk destruction (a plot of thousands of curves: millions of
// blocks) that pass walks blocks long out of the cache and costs as much as the rest of the
// destruction, where merged at once their neighbours, made together with them, are mostly
// still in the cache. On its end the library's default comes back.
//
// Another allocator serving the process (mimalloc) has no such pass: there it changes nothing.
//
// Threading: process-wide while it lives; taken by the GUI thread around one bulk
// destruction, never nested. Other threads keep working, their small blocks merged at once
// meanwhile.
class SmallBlocksMergedAtOnce
{
public:
    SmallBlocksMergedAtOnce();
    ~SmallBlocksMergedAtOnce();
    SmallBlocksMergedAtOnce(const SmallBlocksMergedAtOnce &) = delete;
    SmallBlocksMergedAtOnce &operator=(const SmallBlocksMergedAtOnce &) = delete;
};

} // namespace Zv::Base::Platform
