#include "base/platform/heapprefault.h"

// Defines __GLIBC__ where the C library is glibc.
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__) && defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define CURVALO_HEAP_PREFAULT 1
#endif

namespace Zv::Base::Platform {

namespace {

#if defined(CURVALO_HEAP_PREFAULT)
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// The start of the main heap as the process's memory map names it; 0 when there is none.
std::uintptr_t heapStart()
{
    FILE *maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return 0;
    char line[512];
    std::uintptr_t start = 0;
    while (std::fgets(line, sizeof line, maps)) {
        if (std::strstr(line, "[heap]")) {
            unsigned long long from = 0;
            if (std::sscanf(line, "%llx-", &from) == 1)
                start = std::uintptr_t(from);
            break;
        }
    }
    std::fclose(maps);
    return start;
}

// The heap's end now. The C library keeps it in a variable of its own that only the thread that
// grows the heap writes, a word at a time.
std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// False when the kernel refused: it does not know the advice.
bool populate(std::uintptr_t from, std::uintptr_t to)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    from &= ~(page - 1);
    if (madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE) != 0)
        return false;
    // The kernel's tables have the pages now; a virtual machine's own tables get each page at
    // its first access from the program, which stops the accessing thread as a fault would: a
    // read here takes that stop. The byte read may be written by another thread meanwhile; an
    // atomic read of it neither tears nor disturbs the write. The heap does not shrink
    // meanwhile, so the page is there.
    for (std::uintptr_t at = from; at < to; at += page)
        (void)__atomic_load_n(reinterpret_cast<const char *>(at), __ATOMIC_RELAXED);
    return true;
}
#endif

} // namespace

HeapPrefault::HeapPrefault()
{
#if defined(CURVALO_HEAP_PREFAULT)
    // The heap's top as the caller leaves it: what it allocates while the thread starts lies
    // above it and is faulted in with the rest.
    m_thread = std::thread(&HeapPrefault::run, this, heapEnd());
#else
    m_working = false;
#endif
}

HeapPrefault::~HeapPrefault()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::uintptr_t HeapPrefault::faultedInUpTo() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

bool HeapPrefault::isWorking() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_working;
}

bool HeapPrefault::stopRequested() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void HeapPrefault::run(std::uintptr_t top)
{
#if defined(CURVALO_HEAP_PREFAULT)
    // The free pages the heap holds at its top first: what it hands out next. Free ranges further
    // down (given back after earlier loads) are left as they are.
    const std::uintptr_t start = heapStart();
    const auto pad = std::uintptr_t(AllocatorTuning::topPadBytes);
    std::uintptr_t done = start == 0 ? 0 : std::max(start, top > pad ? top - pad : 0);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        const std::uintptr_t end = heapEnd();
        if (done != 0 && end > done) {
            lock.unlock();
            // A chunk at a time, from the low end: the allocator hands out the low pages first.
            bool populated = true;
            while (done < end && !stopRequested()) {
                const std::uintptr_t to = std::min(end, done + chunkBytes);
                populated = populate(done, to);
                if (!populated)
                    break;
                done = to;
            }
            lock.lock();
            if (!populated) {
                m_working = false;
                break;
            }
            m_done = done;
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(pollIntervalMs));
    }
#else
    (void)top;
#endif
}

} // namespace Zv::Base::Platform
