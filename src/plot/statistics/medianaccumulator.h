#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Zv::Plot {

// Finds the median of the values of a walk by selection over repeated passes instead of
// keeping and sorting them all: the first pass counts the values into 65536 buckets by the top
// 16 bits of an order-preserving form of each double, every further pass does the same with
// the next 16 bits of the bucket that holds the middle, and once that bucket is small its
// values are collected and the middle is picked out of them. A bucket that holds one distinct
// value ends the search at once (regular sample intervals, repeated readings). A median of
// millions of values thus needs one to four passes and a megabyte, however many values there
// are; fresh memory is costly and a full sort is slower still.
//
// A caller feeds every value of the walk with insert(), calls finishPass() at the end of the
// walk and, while that answers NeedsAnotherPass, walks the same values again. For an even count
// the median is the mean of the two middle values. NaN values are left out: they have no place
// in an order.
// Threading: a plain value, used by one thread at a time.
class MedianAccumulator
{
public:
    enum class PassResult { NeedsAnotherPass, Done };

    MedianAccumulator();
    ~MedianAccumulator();
    MedianAccumulator(MedianAccumulator &&) noexcept;
    MedianAccumulator &operator=(MedianAccumulator &&) noexcept;

    void insert(double value);

    // Ends the current pass. Done when the median is known or when the walk gave no value.
    PassResult finishPass();

    // The number of values (NaN left out) of the first pass.
    quint64 count() const { return m_count; }
    int passes() const { return m_passes; }
    bool isDone() const { return m_done; }

    // The median; valid once finishPass() answered Done with a count above 0.
    double medianValue() const { return m_median; }

    // Forgets the values and the search and frees the memory.
    void clear();

private:
    void insertKey(quint64 key);
    void startHistogramPass();

    struct Bucket
    {
        quint64 firstKey;
        quint32 count;
        // Whether the bucket holds more than one distinct key.
        quint32 mixed;
    };
    void countKey(std::size_t digit, quint64 key)
    {
        Bucket &bucket = m_buckets[digit];
        if (bucket.count++ == 0)
            bucket.firstKey = key;
        else
            bucket.mixed |= quint32(bucket.firstKey != key);
    }
    void finishWith(double lower, double upper, bool odd);

    // The buckets of the current histogram pass (allocated on first use).
    std::unique_ptr<Bucket[]> m_buckets;
    std::vector<quint64> m_collected;
    quint64 m_count = 0;
    // The values still searched share their top m_prefixBits bits of key, which are m_prefix.
    quint64 m_prefix = 0;
    int m_prefixBits = 0;
    // Values below the searched range, and the smallest key above it seen in this pass.
    quint64 m_below = 0;
    quint64 m_smallestAbove = 0;
    bool m_collecting = false;
    int m_passes = 0;
    bool m_done = false;
    double m_median = 0.0;
};

} // namespace Zv::Plot
