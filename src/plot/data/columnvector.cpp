#include "plot/data/columnvector.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Zv::Plot::ColumnMemory {

namespace {

constexpr std::size_t hugePageBytes = std::size_t(2) << 20;
// Smaller blocks from this size on are mapped in ahead too, where they lie: the columns of a
// file of some 100,000 rows, reserved when its tags are declared, are mapped in while the reader
// parses the first samples instead of under the writers of the samples.
constexpr std::size_t prefaultBytes = std::size_t(256) << 10;

std::size_t pageBytes()
{
#if defined(__linux__)
    static const std::size_t bytes = std::size_t(sysconf(_SC_PAGESIZE));
    return bytes;
#else
    return 4096;
#endif
}

// Writes to every page of [begin, begin + bytes) without changing what it holds: a writer of
// the column may store a value there at the same time, and an atomic exchange of a value for
// itself (a write, also where the comparison fails) keeps whichever came last.
void touchPages(char *begin, std::size_t bytes) noexcept
{
    const std::size_t page = pageBytes();
    for (std::size_t at = 0; at < bytes; at += page) {
        unsigned char *const byte = reinterpret_cast<unsigned char *>(begin + at);
        unsigned char expected = 0;
        __atomic_compare_exchange_n(byte, &expected, expected, false, __ATOMIC_RELAXED,
                                    __ATOMIC_RELAXED);
    }
}

// Maps in the pages of large blocks on threads of their own, a huge page of each block in turn,
// so that columns filled side by side are all ahead of their writer. Clearing the pages is most
// of that work, and a single thread lags behind the writers of a large load; a few threads
// share it, each on a huge page of its own.
//
// A page is mapped in by a write to it (touchPages). Asking the system to map a range in
// (MADV_POPULATE_WRITE) holds the lock of the whole memory map while it clears the pages, and a
// thread that changes the map meanwhile (a new thread's stack, the allocator's first heap of a
// thread) waits for it, and every page fault of the process waits behind that one: early in a
// load each reader thread lost tens of milliseconds so. A page fault locks its own mapping
// only.
//
// Threading: every public operation may be called from any thread; the mapping threads only
// touch the ranges under the mutex.
class Prefaulter
{
public:
    ~Prefaulter()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    void add(void *block, char *begin, std::size_t bytes)
    {
#if defined(__linux__)
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_unsupported || m_stop)
            return;
        m_ranges.push_back({block, begin, begin + bytes});
        if (m_threads.size() < threadLimit()) {
            try {
                m_threads.emplace_back([this] { run(); });
            } catch (...) {
                if (m_threads.empty()) {
                    m_ranges.clear();
                    m_unsupported = true;
                    return;
                }
            }
        }
        m_changed.notify_all();
#else
        (void)block;
        (void)begin;
        (void)bytes;
#endif
    }

    void pause()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_pauses;
        m_changed.wait(lock, [this] { return m_busyBlocks.empty(); });
    }

    void resume()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_pauses;
        }
        m_changed.notify_all();
    }

    void forget(void *block)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (std::size_t i = m_ranges.size(); i-- > 0;) {
            if (m_ranges[i].block == block)
                m_ranges.erase(m_ranges.begin() + std::ptrdiff_t(i));
        }
        m_changed.wait(lock, [&] {
            return std::find(m_busyBlocks.cbegin(), m_busyBlocks.cend(), block)
                    == m_busyBlocks.cend();
        });
    }

private:
    struct Range
    {
        void *block;
        char *next;
        char *end;
    };

    // Half the cores, at most four: the writers keep the others.
    static std::size_t threadLimit()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<std::size_t>(cores / 2, 1, 4);
    }

    void run()
    {
#if defined(__linux__)
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock,
                           [this] { return m_stop || (!m_ranges.empty() && m_pauses == 0); });
            if (m_stop)
                return;
            m_turn = m_turn % m_ranges.size();
            Range &range = m_ranges[m_turn];
            char *const begin = range.next;
            const std::size_t bytes
                    = std::min<std::size_t>(hugePageBytes, std::size_t(range.end - begin));
            void *const block = range.block;
            m_busyBlocks.push_back(block);
            range.next += bytes;
            if (range.next >= range.end)
                m_ranges.erase(m_ranges.begin() + std::ptrdiff_t(m_turn));
            else
                ++m_turn;
            lock.unlock();
            touchPages(begin, bytes);
            lock.lock();
            m_busyBlocks.erase(std::find(m_busyBlocks.begin(), m_busyBlocks.end(), block));
            m_changed.notify_all();
        }
#endif
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Range> m_ranges;
    std::size_t m_turn = 0;
    // The block of each huge page being mapped in (a block may appear more than once).
    std::vector<void *> m_busyBlocks;
    int m_pauses = 0;
    bool m_stop = false;
    bool m_unsupported = false;
    std::vector<std::thread> m_threads;
};

Prefaulter &prefaulter()
{
    static Prefaulter instance;
    return instance;
}

} // namespace

void forget(void *block) noexcept
{
    if (!block)
        return;
    try {
        prefaulter().forget(block);
    } catch (...) { }
}

PrefaultPause::PrefaultPause()
{
    prefaulter().pause();
}

PrefaultPause::~PrefaultPause()
{
    prefaulter().resume();
}

void *allocate(std::size_t bytes, void *&block)
{
    if (bytes < hugePageBytes) {
        block = ::operator new(bytes > 0 ? bytes : 1);
        if (bytes >= prefaultBytes)
            prefaulter().add(block, static_cast<char *>(block), bytes);
        return block;
    }
    // One huge page of slack lets the column start on a huge-page boundary; the slack is
    // address space only, never touched.
    block = ::operator new(bytes + hugePageBytes);
    const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (raw + hugePageBytes - 1) & ~std::uintptr_t(hugePageBytes - 1);
    void *begin = reinterpret_cast<void *>(aligned);
    adviseHugePages(begin, bytes);
    prefaulter().add(block, static_cast<char *>(begin), bytes);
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

bool streamLines(void *destination, const void *source, std::size_t bytes) noexcept
{
#if defined(__SSE2__)
    constexpr std::size_t lineBytes = 64;
    if (bytes % lineBytes != 0 || reinterpret_cast<std::uintptr_t>(destination) % lineBytes != 0)
        return false;
    auto *to = static_cast<__m128i *>(destination);
    const auto *from = static_cast<const __m128i *>(source);
    for (std::size_t i = 0; i < bytes / sizeof(__m128i); ++i)
        _mm_stream_si128(to + i, _mm_loadu_si128(from + i));
    return true;
#else
    (void)destination;
    (void)source;
    (void)bytes;
    return false;
#endif
}

void streamFence() noexcept
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace Zv::Plot::ColumnMemory
