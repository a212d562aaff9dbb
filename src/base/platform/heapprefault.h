#pragma once

#include "base/platform/allocatortuning.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Zv::Base::Platform {

// While it lives, a thread of its own faults in the pages of the C library's main heap before
// the allocations that use them write to them first: the top AllocatorTuning::topPadBytes of the
// heap when it starts, and every range the heap gains later (it grows by as much at a time).
//
// Work that makes many small objects on the GUI thread (applying a project: data views, plots,
// markers, their widgets and project elements) writes to tens of megabytes of fresh heap, and
// each first write to a page stops that thread for a page fault, which on a virtual machine
// costs as much as the object itself. Faulted in here, the pages are there when the allocator
// hands them out. The contents are not touched (the kernel's populate advice), so the ranges
// may be in use meanwhile. The thread also reads each page once, so the heap is held from
// shrinking while it lives (HeapShrinkHold): a page given back under that read would stop the
// program, and a release of free memory asked for meanwhile waits for its end.
//
// Where the kernel cannot populate pages (before Linux 5.14) or the C library is not glibc, the
// thread stops at once and nothing changes.
//
// Threading: made and destroyed on one thread; the heap may grow on any thread meanwhile.
class HeapPrefault
{
public:
    // How often the thread looks for a grown heap.
    static constexpr int pollIntervalMs = 1;
    // The pages faulted in by one request: a request delays changes of the memory map (a heap
    // that grows) until it ends.
    static constexpr std::size_t chunkBytes = std::size_t(2) << 20;

    HeapPrefault();
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault &) = delete;
    HeapPrefault &operator=(const HeapPrefault &) = delete;

    // The end of the heap up to which the pages were faulted in, 0 before the first range or
    // when the kernel refused; for tests.
    std::uintptr_t faultedInUpTo() const;
    // False when the kernel refused to populate pages: the thread has stopped.
    bool isWorking() const;

private:
    // top: the heap's end when the prefault was made.
    void run(std::uintptr_t top);
    bool stopRequested() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_working = true;
    std::uintptr_t m_done = 0;
    // Ends after the thread.
    HeapShrinkHold m_shrinkHold;
    std::thread m_thread;
};

} // namespace Zv::Base::Platform
