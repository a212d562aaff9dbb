#include "plot/statistics/medianaccumulator.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zv::Plot {

namespace {

constexpr int DigitBits = 16;
constexpr std::size_t BucketCount = std::size_t(1) << DigitBits;
// A bucket this small is collected on the next pass instead of being split further.
constexpr quint64 CollectLimit = 1u << 14;
constexpr quint64 NoKey = std::numeric_limits<quint64>::max();

// Keys in the order of their doubles: negative numbers have all bits flipped, positive ones
// the sign bit set. -0 sorts just below 0; both are equal as values.
quint64 keyOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 63) ? ~bits : (bits | (quint64(1) << 63));
}

double valueOf(quint64 key)
{
    const quint64 bits = (key >> 63) ? (key & ~(quint64(1) << 63)) : ~key;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

MedianAccumulator::MedianAccumulator() = default;
MedianAccumulator::~MedianAccumulator() = default;
MedianAccumulator::MedianAccumulator(MedianAccumulator &&) noexcept = default;
MedianAccumulator &MedianAccumulator::operator=(MedianAccumulator &&) noexcept = default;

void MedianAccumulator::insert(double value)
{
    if (value != value || m_done)
        return;
    insertKey(keyOf(value));
}

void MedianAccumulator::insertKey(quint64 key)
{
    if (m_passes == 0) {
        ++m_count;
        if (!m_buckets)
            startHistogramPass();
        countKey(std::size_t(key >> (64 - DigitBits)), key);
        return;
    }

    const quint64 top = m_prefixBits == 64 ? key : key >> (64 - m_prefixBits);
    if (top != m_prefix) {
        if (top > m_prefix)
            m_smallestAbove = std::min(m_smallestAbove, key);
        return;
    }
    if (m_collecting) {
        // A full prefix leaves nothing to tell apart: only the values above matter.
        if (m_prefixBits < 64)
            m_collected.push_back(key);
        return;
    }
    countKey(std::size_t((key >> (64 - m_prefixBits - DigitBits)) & (BucketCount - 1)), key);
}

void MedianAccumulator::startHistogramPass()
{
    if (!m_buckets)
        m_buckets.reset(new Bucket[BucketCount]);
    std::fill(m_buckets.get(), m_buckets.get() + BucketCount, Bucket{0, 0, 0});
}

MedianAccumulator::PassResult MedianAccumulator::finishPass()
{
    if (m_done)
        return PassResult::Done;
    ++m_passes;
    if (m_count == 0) {
        m_done = true;
        return PassResult::Done;
    }

    const quint64 lowerRank = (m_count - 1) / 2;
    const quint64 upperRank = m_count % 2 ? lowerRank : lowerRank + 1;

    if (m_collecting) {
        quint64 lowerKey = m_prefix;
        quint64 upperKey = m_smallestAbove;
        if (m_prefixBits < 64) {
            const auto lower = m_collected.begin() + std::ptrdiff_t(lowerRank - m_below);
            std::nth_element(m_collected.begin(), lower, m_collected.end());
            lowerKey = *lower;
            if (lower + 1 != m_collected.end())
                upperKey = *std::min_element(lower + 1, m_collected.end());
        }
        // Either the upper middle value lies in the collected part, or it is the smallest value
        // above it; with an odd count both middles are the same.
        const double lowerValue = valueOf(lowerKey);
        finishWith(lowerValue, upperKey == NoKey ? lowerValue : valueOf(upperKey),
                   upperRank == lowerRank);
        return PassResult::Done;
    }

    // Find the bucket that holds the lower middle value.
    quint64 below = m_below;
    std::size_t digit = 0;
    for (; digit < BucketCount; ++digit) {
        if (below + m_buckets[digit].count > lowerRank)
            break;
        below += m_buckets[digit].count;
    }
    const Bucket &bucket = m_buckets[digit];
    const quint64 inBucket = bucket.count;
    const bool upperInBucket = upperRank < below + inBucket;
    if (!bucket.mixed) {
        // One distinct value: it is the lower middle, and the upper one is either the same or
        // the smallest value of the next bucket, known when that bucket holds one value too.
        if (upperInBucket) {
            const double value = valueOf(bucket.firstKey);
            finishWith(value, value, true);
            return PassResult::Done;
        }
        for (std::size_t next = digit + 1; next < BucketCount; ++next) {
            if (m_buckets[next].count == 0)
                continue;
            if (!m_buckets[next].mixed) {
                finishWith(valueOf(bucket.firstKey), valueOf(m_buckets[next].firstKey), false);
                return PassResult::Done;
            }
            break;
        }
        // One more pass finds the smallest value above this one.
        m_prefix = bucket.firstKey;
        m_prefixBits = 64;
        m_below = below;
        m_smallestAbove = NoKey;
        m_collecting = true;
        return PassResult::NeedsAnotherPass;
    }
    m_prefix = m_prefixBits == 0 ? quint64(digit) : (m_prefix << DigitBits) | digit;
    m_prefixBits += DigitBits;
    m_below = below;
    m_smallestAbove = NoKey;

    if (m_prefixBits == 64 || inBucket <= CollectLimit) {
        m_collecting = true;
        m_collected.reserve(std::size_t(m_prefixBits == 64 ? 0 : inBucket));
    } else {
        startHistogramPass();
    }
    return PassResult::NeedsAnotherPass;
}

void MedianAccumulator::finishWith(double lower, double upper, bool odd)
{
    m_median = odd ? lower : (lower + upper) * 0.5;
    m_done = true;
    m_collected = std::vector<quint64>();
    m_buckets.reset();
}

void MedianAccumulator::clear()
{
    *this = MedianAccumulator();
}

} // namespace Zv::Plot
