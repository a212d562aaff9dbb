#pragma once

#include "plot/plot/graphpoints.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

class QCPAxis;
class QCPGraphData;
template<typename T>
class QVector;

namespace Zv::Plot {

// The sampling of a graph chart's line and scatters: QCustomPlot's own adaptive sampling of a
// graph, with the points read in place and the values of dense pixel columns read from a
// summary of blocks instead of value by value. GUI thread only, like the chart.

// Lowest and highest of a run of values; values that are not a number take no part, as in the
// graph's own comparisons. An empty span is (+inf, -inf), which takes no part either.
template<typename T>
struct ValueSpan
{
    T lowest = std::numeric_limits<T>::infinity();
    T highest = -std::numeric_limits<T>::infinity();

    void add(T value)
    {
        if (value < lowest)
            lowest = value;
        if (value > highest)
            highest = value;
    }

    void add(const ValueSpan &other)
    {
        lowest = std::min(lowest, other.lowest);
        highest = std::max(highest, other.highest);
    }
};

using FloatSpan = ValueSpan<float>;
using DoubleSpan = ValueSpan<double>;

// The span of the values first .. last - 1.
FloatSpan spanOfValues(const float *first, const float *last);

// The spans of a column of values in blocks, on levels of sixteen: spans of 16 values, of 16 of
// those (256 values), and of 16 of those again (4096 values), and so on. It costs half a byte
// per value, and the span of any run of values reads at most 30 values and 30 spans of each
// level besides the spans of the top level in between. It covers the complete blocks of the
// values it was given; values never change once stored, so it only ever grows.
class ValueSummary
{
public:
    static constexpr std::size_t fanOut = 16;
    static constexpr std::size_t levels = 4;
    // Values per block of the lowest level.
    static constexpr std::size_t fineBlock = fanOut;

    std::size_t covered() const { return m_levels[0].size() * fanOut; }
    // Values per block of a level: 16, 256, 4096, ...
    static constexpr std::size_t blockSize(std::size_t level)
    {
        return level == 0 ? fanOut : fanOut * blockSize(level - 1);
    }
    // The span of block `block` of a level; the block must be covered (blockSize(level) values
    // from block * blockSize(level) on, below covered()).
    const FloatSpan &levelSpan(std::size_t level, std::size_t block) const
    {
        return m_levels[level][block];
    }

    void clear()
    {
        for (std::vector<FloatSpan> &level : m_levels)
            level.clear();
    }

    // Covers the complete blocks of values[0 .. available - 1].
    void extend(const float *values, std::size_t available)
    {
        const std::size_t complete = available / fanOut;
        if (complete < m_levels[0].size())
            clear();
        if (complete == m_levels[0].size())
            return;
        std::vector<FloatSpan> &fine = m_levels[0];
        fine.reserve(complete);
        for (std::size_t block = fine.size(); block < complete; ++block) {
            const float *first = values + block * fanOut;
            fine.push_back(spanOfValues(first, first + fanOut));
        }
        for (std::size_t level = 1; level < levels; ++level) {
            const std::vector<FloatSpan> &below = m_levels[level - 1];
            std::vector<FloatSpan> &spans = m_levels[level];
            for (std::size_t block = spans.size(); (block + 1) * fanOut <= below.size(); ++block) {
                FloatSpan span;
                for (std::size_t i = block * fanOut; i < (block + 1) * fanOut; ++i)
                    span.add(below[i]);
                spans.push_back(span);
            }
        }
    }

    // The span of values[first .. last - 1]; values outside the covered blocks are read.
    FloatSpan span(const float *values, std::size_t first, std::size_t last) const
    {
        FloatSpan result;
        const std::size_t end = std::max(first, std::min(last, covered()));
        // Whole blocks of the lowest level: [a, b) in blocks.
        std::size_t a = (first + fanOut - 1) / fanOut;
        std::size_t b = end / fanOut;
        if (a >= b) {
            addValues(result, values, first, last);
            return result;
        }
        addValues(result, values, first, a * fanOut);
        addValues(result, values, b * fanOut, last);
        for (std::size_t level = 0;; ++level) {
            const std::vector<FloatSpan> &spans = m_levels[level];
            const std::size_t up = (a + fanOut - 1) / fanOut;
            const std::size_t down = b / fanOut;
            if (level + 1 == levels || up >= down) {
                addSpans(result, spans, a, b);
                return result;
            }
            addSpans(result, spans, a, up * fanOut);
            addSpans(result, spans, down * fanOut, b);
            a = up;
            b = down;
        }
    }

private:
    static void addValues(FloatSpan &result, const float *values, std::size_t first,
                          std::size_t last)
    {
        for (std::size_t i = first; i < last; ++i)
            result.add(values[i]);
    }
    static void addSpans(FloatSpan &result, const std::vector<FloatSpan> &spans, std::size_t first,
                         std::size_t last)
    {
        for (std::size_t i = first; i < last; ++i)
            result.add(spans[i]);
    }

    std::vector<FloatSpan> m_levels[levels];
};

// The points of a graph over a dataset's time stamps and one tag's samples, with the summary of
// the samples: what the line reduction reads for a large graph.
struct SummarisedPoints
{
    const quint64 *timestamps;
    const float *values;
    std::size_t valuesStored;
    const ValueSummary *summary;

    double key(int index) const
    {
        return CoordinateColumn::timestampCoordinate(timestamps[index]);
    }
    double value(int index) const
    {
        return std::size_t(index) < valuesStored ? double(values[index]) : std::numeric_limits<double>::quiet_NaN();
    }
    // Values past the stored ones are not numbers and take no part.
    DoubleSpan span(int first, int last) const
    {
        const std::size_t end = std::min(std::size_t(last), valuesStored);
        if (std::size_t(first) >= end)
            return {};
        const FloatSpan span = summary->span(values, std::size_t(first), end);
        return {double(span.lowest), double(span.highest)};
    }
};

// Any other points: each value is read.
struct PlainPoints
{
    const GraphPoints &points;

    double key(int index) const { return points.key(index); }
    double value(int index) const { return points.value(index); }
    DoubleSpan span(int first, int last) const
    {
        DoubleSpan span;
        for (int i = first; i < last; ++i)
            span.add(points.value(i));
        return span;
    }
};

// The graph's adaptive sampling of the line for points begin .. end - 1 (at least two points per
// pixel on average), with the points of one pixel column found by a search on the keys and their
// value span read from the points' summary. Every point the graph's own walk appends is appended
// here too, in the same order and with the same coordinates.
void sampleLine(const QCPAxis &keyAxis, const SummarisedPoints &points, int begin, int end,
                QVector<QCPGraphData> &lineData);
void sampleLine(const QCPAxis &keyAxis, const PlainPoints &points, int begin, int end,
                QVector<QCPGraphData> &lineData);

// The graph's choice of scatter points for points begin .. end - 1: every (skip + 1)-th point,
// and where many share a pixel column, enough of them to keep a point about every four pixels
// of the column's value span (with its lowest and highest), inside the value range.
void sampleScatters(const QCPAxis &keyAxis, const QCPAxis &valueAxis, const GraphPoints &points,
                    int begin, int end, int scatterSkip, bool adaptive,
                    QVector<QCPGraphData> &scatterData);

} // namespace Zv::Plot
