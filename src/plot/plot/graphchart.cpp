#include "plot/plot/graphchart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Zv::Plot {

namespace {

// Points per summarised block: the summary costs 16 bytes per block, and a lookup reads at most
// two partial blocks point by point.
constexpr int blockSize = 256;

// Lowest and highest value of a run of points; values that are not a number take no part, as in
// the graph's own comparisons. An empty span is (+inf, -inf), which takes no part either.
struct ValueSpan
{
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    void add(double value)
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

    void addPoints(const QCPGraphData *first, const QCPGraphData *last)
    {
        // Four spans side by side, without branches: the comparisons of one value do not wait
        // for those of the value before, and noisy data costs no mispredicted jumps. std::min and
        // std::max keep the span when the value is not a number, as add does.
        ValueSpan spans[4];
        for (; last - first >= 4; first += 4) {
            for (int i = 0; i < 4; ++i) {
                spans[i].lowest = std::min(spans[i].lowest, first[i].value);
                spans[i].highest = std::max(spans[i].highest, first[i].value);
            }
        }
        for (; first != last; ++first)
            add(first->value);
        for (const ValueSpan &span : spans)
            add(span);
    }
};

// The first point from `from` on whose key is not below limit, or `to`. Neighbouring pixel columns
// hold about as many points as each other: the search starts where the guess puts the column's
// end and widens its steps from there in the direction the keys say, so for evenly spaced samples
// it touches a few points near the guess instead of halving the rest of the data (a cache miss at
// nearly every step).
const QCPGraphData *columnEnd(const QCPGraphData *from, const QCPGraphData *to, double limit,
                              std::ptrdiff_t guess)
{
    const auto below = [limit](const QCPGraphData &point) { return point.key < limit; };
    if (from == to)
        return to;
    const QCPGraphData *probe = from + std::clamp<std::ptrdiff_t>(guess, 0, (to - from) - 1);
    std::ptrdiff_t step = 1;
    if (below(*probe)) {
        // The end lies after the probe.
        const QCPGraphData *low = probe + 1;
        while (to - low > step && below(low[step - 1])) {
            low += step;
            step *= 2;
        }
        return std::partition_point(low, std::min(low + step, to), below);
    }
    // The end is the probe or lies before it.
    const QCPGraphData *high = probe;
    while (high - from > step && !below(high[-step])) {
        high -= step;
        step *= 2;
    }
    return std::partition_point(std::max(from, high - step), high, below);
}

class GraphChart final : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;

    void resetSummary()
    {
        m_blocks.clear();
        m_summarisedKeysOrdered = true;
    }

    void lineData(int begin, int end, QVector<QCPGraphData> &out) const
    {
        const QCPGraphDataContainer::const_iterator first = data()->constBegin();
        getOptimizedLineData(&out, first + begin, first + end);
    }

protected:
    void getOptimizedLineData(QVector<QCPGraphData> *lineData,
                              const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;

private:
    // Brings the summary up to every complete block of points; false when the points cannot be
    // summarised (keys out of order or not a number), and the graph's own reduction must run.
    bool updateSummary(const QCPGraphData *points, int count) const;
    ValueSpan valueSpan(const QCPGraphData *points, int first, int last) const;

    mutable std::vector<ValueSpan> m_blocks;
    mutable bool m_summarisedKeysOrdered = true;
};

bool keysOrdered(const QCPGraphData *first, const QCPGraphData *last)
{
    // Written so that a key that is not a number counts as out of order.
    for (const QCPGraphData *point = first; point + 1 < last; ++point) {
        if (!(point->key <= (point + 1)->key))
            return false;
    }
    return first == last || !std::isnan(first->key);
}

bool GraphChart::updateSummary(const QCPGraphData *points, int count) const
{
    const std::size_t complete = std::size_t(count / blockSize);
    if (complete < m_blocks.size()) {
        // The points were replaced by fewer.
        m_blocks.clear();
        m_summarisedKeysOrdered = true;
    }
    for (std::size_t block = m_blocks.size(); block < complete; ++block) {
        const QCPGraphData *first = points + block * blockSize;
        // The first key of a block must also follow the last key of the block before.
        const QCPGraphData *checkFrom = block == 0 ? first : first - 1;
        if (!keysOrdered(checkFrom, first + blockSize))
            m_summarisedKeysOrdered = false;
        ValueSpan span;
        span.addPoints(first, first + blockSize);
        m_blocks.push_back(span);
    }
    if (!m_summarisedKeysOrdered)
        return false;
    // The points behind the last complete block are not summarised; their keys are checked here.
    const int tail = int(complete) * blockSize;
    return keysOrdered(tail == 0 ? points : points + tail - 1, points + count);
}

ValueSpan GraphChart::valueSpan(const QCPGraphData *points, int first, int last) const
{
    ValueSpan span;
    const int firstBlock = (first + blockSize - 1) / blockSize;
    const int lastBlock = last / blockSize;
    if (firstBlock >= lastBlock) {
        span.addPoints(points + first, points + last);
        return span;
    }
    span.addPoints(points + first, points + firstBlock * blockSize);
    for (int block = firstBlock; block < lastBlock; ++block)
        span.add(m_blocks[std::size_t(block)]);
    span.addPoints(points + lastBlock * blockSize, points + last);
    return span;
}

// The graph's reduction, with the points of one pixel column found by a binary search on the keys
// and their value span read from the summary. Every point the graph's own walk appends is
// appended here too, in the same order and with the same coordinates.
void GraphChart::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                      const QCPGraphDataContainer::const_iterator &begin,
                                      const QCPGraphDataContainer::const_iterator &end) const
{
    QCPAxis *keyAxis = mKeyAxis.data();
    if (!lineData || !keyAxis || !mValueAxis || begin == end || !adaptiveSampling()) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    const int count = int(end - begin);
    const double keyPixelSpan
            = std::abs(keyAxis->coordToPixel(begin->key) - keyAxis->coordToPixel((end - 1)->key));
    // Fewer than two points per pixel on average are drawn one by one.
    if (!(2 * keyPixelSpan + 2 < double(std::numeric_limits<int>::max()))
        || count < int(2 * keyPixelSpan + 2)) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    const QCPGraphData *points = &*data()->constBegin();
    if (!updateSummary(points, data()->size())) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }

    const int orientation = keyAxis->pixelOrientation();
    const int roundUp = orientation == -1 ? 1 : 0;
    const bool logarithmic = keyAxis->scaleType() == QCPAxis::stLogarithmic;
    const auto columnStart = [&](double key) {
        return keyAxis->pixelToCoord(int(keyAxis->coordToPixel(key) + roundUp));
    };
    const auto columnWidth = [&](double start) {
        return std::abs(start - keyAxis->pixelToCoord(keyAxis->coordToPixel(start) + orientation));
    };

    const int stop = int(end - data()->constBegin());
    int first = int(begin - data()->constBegin());
    double start = columnStart(points[first].key);
    double width = columnWidth(start);
    double previousEnd = start;
    // Where the next column's end is looked for first, counted from its second point.
    std::ptrdiff_t guess = 0;
    for (;;) {
        const double limit = start + width;
        const int last =
                int(columnEnd(points + first + 1, points + stop, limit, guess) - points);
        guess = last - first - 1;
        if (last - first >= 2) {
            if (previousEnd < start - width)
                lineData->append(QCPGraphData(start + width * 0.2, points[first].value));
            // A first value that is not a number hides the whole column, as in the graph's walk.
            ValueSpan span;
            if (std::isnan(points[first].value)) {
                span.lowest = span.highest = points[first].value;
            } else {
                span = valueSpan(points, first, last);
            }
            lineData->append(QCPGraphData(start + width * 0.25, span.lowest));
            lineData->append(QCPGraphData(start + width * 0.75, span.highest));
            if (last < stop && points[last].key > start + width * 2)
                lineData->append(QCPGraphData(start + width * 0.8, points[last - 1].value));
        } else {
            lineData->append(points[first]);
        }
        if (last == stop)
            break;
        previousEnd = points[last - 1].key;
        first = last;
        start = columnStart(points[first].key);
        if (logarithmic)
            width = columnWidth(start);
    }
}

} // namespace

QCPGraph *createGraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis)
{
    return new GraphChart(keyAxis, valueAxis);
}

void resetGraphChartSummary(QCPGraph &graph)
{
    if (auto *chart = dynamic_cast<GraphChart *>(&graph))
        chart->resetSummary();
}

void graphChartLineData(const QCPGraph &graph, int begin, int end, QVector<QCPGraphData> &lineData)
{
    if (const auto *chart = dynamic_cast<const GraphChart *>(&graph))
        chart->lineData(begin, end, lineData);
}

} // namespace Zv::Plot
