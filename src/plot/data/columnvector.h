#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace Zv::Plot {

namespace ColumnMemory {
// Allocates bytes for a column; large blocks start on a huge-page boundary. block receives
// what to hand to operator delete.
void *allocate(std::size_t bytes, void *&block);
// Tells the system that [begin, begin + bytes) will be filled soon (huge pages).
void adviseHugePages(void *begin, std::size_t bytes) noexcept;
// Stops mapping in the pages of a block ahead of its use (before it is freed or trimmed).
void forget(void *block) noexcept;
// Gives the whole pages inside [begin, begin + bytes) back to the system; they read as zero
// afterwards.
void releasePages(void *begin, std::size_t bytes) noexcept;
// Copies whole cache lines from source to destination, a line boundary, past the caches: the
// lines are not read first, as an ordinary store would. False, having copied nothing, where
// the processor has no such stores, the destination is not on a line boundary or bytes are no
// whole lines. Other threads see the lines after the writer's next streamFence().
bool streamLines(void *destination, const void *source, std::size_t bytes) noexcept;
void streamFence() noexcept;

// Holds the mapping-in of large blocks ahead of their use while it lives, from the end of the
// step under way. Allocating a large block changes the memory map, which waits for such a
// step, and every page fault of the process waits in turn: columns allocated one after
// another under a pause neither wait nor hold anybody up.
class PrefaultPause
{
public:
    PrefaultPause();
    ~PrefaultPause();
    PrefaultPause(const PrefaultPause &) = delete;
    PrefaultPause &operator=(const PrefaultPause &) = delete;
};
} // namespace ColumnMemory

// A growable array of plain values for the columns of a dataset.
//
// Large columns are placed on huge-page boundaries and marked for transparent huge pages where
// the kernel offers them, so that filling a column of millions of values costs a few hundred
// page faults instead of hundreds of thousands; background threads map their pages in ahead
// of the writer, so the thread that fills a column does not wait for the system to clear them
// (also those of columns of a few hundred KiB, where they lie).
// shrinkToFit() of a column of at least inPlaceTrimBytes hands the unused whole pages back to
// the system in place, without copying the values; smaller columns are copied into an exact
// block.
//
// Memory comes from the global operator new, like every other allocation of the program.
// Not thread-safe; a column belongs to its dataset.
template<typename T>
class ColumnVector
{
    static_assert(std::is_trivially_copyable<T>::value, "columns hold plain values");

public:
    // Blocks of at least this many bytes are aligned to and advised for huge pages.
    static constexpr std::size_t largeBlockBytes = std::size_t(2) << 20;
    // Blocks of at least this many bytes are trimmed in place. A copy into an exact block costs
    // a fresh block's page faults and the copy of every value (a file of 100,000 rows: 0.4 MB
    // for each column, each of a project's loads) to give back what a trim in place gives back
    // too: all but the last page of the unused room.
    static constexpr std::size_t inPlaceTrimBytes = std::size_t(64) << 10;

    ColumnVector() = default;
    ColumnVector(const ColumnVector &) = delete;
    ColumnVector &operator=(const ColumnVector &) = delete;
    ColumnVector(ColumnVector &&other) noexcept { swap(other); }
    ColumnVector &operator=(ColumnVector &&other) noexcept
    {
        ColumnVector moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~ColumnVector() { release(); }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    const T &front() const { return m_data[0]; }
    const T &back() const { return m_data[m_size - 1]; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }

    // Makes room for at least count values; throws std::bad_alloc and keeps the column when
    // the memory is not to be had.
    void reserve(std::size_t count)
    {
        if (count <= m_capacity)
            return;
        ColumnVector larger;
        larger.allocate(count);
        if (m_size > 0)
            std::memcpy(larger.m_data, m_data, m_size * sizeof(T));
        larger.m_size = m_size;
        swap(larger);
    }

    void push_back(const T &value)
    {
        if (m_size == m_capacity)
            reserve(std::max<std::size_t>(16, m_capacity * 2));
        m_data[m_size++] = value;
    }

    // Appends count values into room reserved before; whole cache lines go past the caches
    // (ColumnMemory::streamLines).
    void appendLines(const T *values, std::size_t count)
    {
        T *destination = m_data + m_size;
        if (!ColumnMemory::streamLines(destination, values, count * sizeof(T)))
            std::memcpy(destination, values, count * sizeof(T));
        m_size += count;
    }

    // Takes the values written into the reserved room through data() up to count (at most the
    // capacity) as the column's: for writers that fill parts of the room side by side.
    void setWrittenSize(std::size_t count) { m_size = count; }

    // Grows (filling with value) or shortens the column to count values.
    void resize(std::size_t count, const T &value)
    {
        reserve(count);
        for (std::size_t i = m_size; i < count; ++i)
            m_data[i] = value;
        m_size = count;
    }

    // Lets the capacity follow the size. Blocks of at least inPlaceTrimBytes give their unused
    // whole pages back in place; smaller ones are copied into an exact block, or stay as they
    // are when that block cannot be had.
    void shrinkToFit()
    {
        if (m_capacity == m_size)
            return;
        if (m_blockBytes >= inPlaceTrimBytes) {
            ColumnMemory::forget(m_block);
            releasePagesAfter(m_size * sizeof(T));
            m_capacity = m_size;
            return;
        }
        try {
            ColumnVector exact;
            if (m_size > 0) {
                exact.allocate(m_size);
                std::memcpy(exact.m_data, m_data, m_size * sizeof(T));
                exact.m_size = m_size;
            }
            swap(exact);
        } catch (const std::bad_alloc &) { }
    }

    void swap(ColumnVector &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_block, other.m_block);
        std::swap(m_blockBytes, other.m_blockBytes);
    }

private:
    void allocate(std::size_t count);
    void release() noexcept
    {
        ColumnMemory::forget(m_block);
        ::operator delete(m_block);
        m_block = nullptr;
        m_data = nullptr;
        m_size = m_capacity = m_blockBytes = 0;
    }
    // Returns the whole pages of the block from byte offset on to the system.
    void releasePagesAfter(std::size_t offset) noexcept;

    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    void *m_block = nullptr;
    std::size_t m_blockBytes = 0;
};


template<typename T>
void ColumnVector<T>::allocate(std::size_t count)
{
    if (count > std::size_t(-1) / sizeof(T) / 2)
        throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(T);
    void *block = nullptr;
    m_data = static_cast<T *>(ColumnMemory::allocate(bytes, block));
    m_block = block;
    m_blockBytes = bytes;
    m_capacity = count;
    m_size = 0;
}

template<typename T>
void ColumnVector<T>::releasePagesAfter(std::size_t offset) noexcept
{
    if (offset < m_blockBytes)
        ColumnMemory::releasePages(reinterpret_cast<char *>(m_data) + offset,
                                   m_blockBytes - offset);
    m_blockBytes = offset;
}

} // namespace Zv::Plot
