#include "plot/plot/graphchart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zv::Plot {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Lowest and highest of a run of values; values that are not a number take no part, as in the
// graph's own comparisons. An empty span is (+inf, -inf), which takes no part either.
template<typename T>
struct Span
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

    void add(const Span &other)
    {
        lowest = std::min(lowest, other.lowest);
        highest = std::max(highest, other.highest);
    }
};

using FloatSpan = Span<float>;
using DoubleSpan = Span<double>;

// The span of the values first .. last - 1, sixteen at a time in four registers of four: the
// comparisons of one value do not wait for those of the value before, and noisy data costs no
// mispredicted jumps. Each lane keeps its span when the value is not a number, as add does: the
// processor's minimum and maximum give their second operand then.
FloatSpan spanOfValues(const float *first, const float *last)
{
    FloatSpan span;
#if defined(__SSE2__)
    if (last - first >= 16) {
        __m128 lowest[4];
        __m128 highest[4];
        for (int i = 0; i < 4; ++i) {
            lowest[i] = _mm_set1_ps(span.lowest);
            highest[i] = _mm_set1_ps(span.highest);
        }
        for (; last - first >= 16; first += 16) {
            for (int i = 0; i < 4; ++i) {
                const __m128 values = _mm_loadu_ps(first + 4 * i);
                lowest[i] = _mm_min_ps(values, lowest[i]);
                highest[i] = _mm_max_ps(values, highest[i]);
            }
        }
        alignas(16) float lanes[4];
        for (int i = 0; i < 4; ++i) {
            _mm_store_ps(lanes, lowest[i]);
            for (const float lane : lanes)
                span.lowest = std::min(span.lowest, lane);
            _mm_store_ps(lanes, highest[i]);
            for (const float lane : lanes)
                span.highest = std::max(span.highest, lane);
        }
    }
#endif
    for (; first != last; ++first)
        span.add(*first);
    return span;
}

// The spans of a column of values in blocks, on two levels: fine blocks of 64 values and coarse
// blocks of 64 fine ones. It costs 8 bytes per fine block (an eighth of a byte per value), and
// the span of any run of values reads at most 126 values and 126 fine blocks besides the coarse
// blocks in between. It covers the complete blocks of the values it was given; values never
// change once stored, so it only ever grows.
class ValueSummary
{
public:
    static constexpr std::size_t fineBlock = 64;
    static constexpr std::size_t finePerCoarse = 64;

    std::size_t covered() const { return m_fine.size() * fineBlock; }
    // The span of the covered fine block `block`.
    const FloatSpan &fineSpan(std::size_t block) const { return m_fine[block]; }

    void clear()
    {
        m_fine.clear();
        m_coarse.clear();
    }

    // Covers the complete blocks of values[0 .. available - 1].
    void extend(const float *values, std::size_t available)
    {
        const std::size_t complete = available / fineBlock;
        if (complete < m_fine.size())
            clear();
        if (complete == m_fine.size())
            return;
        m_fine.reserve(complete);
        for (std::size_t block = m_fine.size(); block < complete; ++block) {
            const float *first = values + block * fineBlock;
            m_fine.push_back(spanOfValues(first, first + fineBlock));
            if ((block + 1) % finePerCoarse == 0) {
                FloatSpan span;
                for (std::size_t fine = block + 1 - finePerCoarse; fine <= block; ++fine)
                    span.add(m_fine[fine]);
                m_coarse.push_back(span);
            }
        }
    }

    // The span of values[first .. last - 1]; values outside the covered blocks are read.
    FloatSpan span(const float *values, std::size_t first, std::size_t last) const
    {
        FloatSpan result;
        std::size_t next = first;
        const std::size_t firstBlock = (first + fineBlock - 1) / fineBlock;
        const std::size_t endBlock = std::min(last, covered()) / fineBlock;
        if (firstBlock < endBlock) {
            result.add(spanOfValues(values + first, values + firstBlock * fineBlock));
            std::size_t block = firstBlock;
            for (; block < endBlock && block % finePerCoarse != 0; ++block)
                result.add(m_fine[block]);
            for (; block + finePerCoarse <= endBlock; block += finePerCoarse)
                result.add(m_coarse[block / finePerCoarse]);
            for (; block < endBlock; ++block)
                result.add(m_fine[block]);
            next = endBlock * fineBlock;
        }
        result.add(spanOfValues(values + next, values + last));
        return result;
    }

private:
    std::vector<FloatSpan> m_fine;
    std::vector<FloatSpan> m_coarse;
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
        return std::size_t(index) < valuesStored ? double(values[index]) : notANumber;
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

// The first point from `from` on whose key is not below limit, or `to`. Neighbouring pixel columns
// hold about as many points as each other: the search starts where the guess puts the column's
// end and widens its steps from there in the direction the keys say, so for evenly spaced samples
// it touches a few points near the guess instead of halving the rest of the data (a cache miss at
// nearly every step).
template<typename Points>
int columnEnd(const Points &points, int from, int to, double limit, int guess)
{
    const auto below = [&](int index) { return points.key(index) < limit; };
    const auto partitionPoint = [&](int low, int high) {
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (below(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    if (from == to)
        return to;
    const int probe = from + std::clamp(guess, 0, (to - from) - 1);
    int step = 1;
    if (below(probe)) {
        // The end lies after the probe.
        int low = probe + 1;
        while (to - low > step && below(low + step - 1)) {
            low += step;
            step *= 2;
        }
        return partitionPoint(low, std::min(low + step, to));
    }
    // The end is the probe or lies before it.
    int high = probe;
    while (high - from > step && !below(high - step)) {
        high -= step;
        step *= 2;
    }
    return partitionPoint(std::max(from, high - step), high);
}

// The graph's adaptive sampling of the line for points begin .. end - 1 (at least two points per
// pixel on average), with the points of one pixel column found by a search on the keys and their
// value span read from the points' summary. Every point the graph's own walk appends is appended
// here too, in the same order and with the same coordinates.
template<typename Points>
void reduceLine(const QCPAxis &keyAxis, const Points &points, int begin, int end,
                QVector<QCPGraphData> &lineData)
{
    const int orientation = keyAxis.pixelOrientation();
    const int roundUp = orientation == -1 ? 1 : 0;
    const bool logarithmic = keyAxis.scaleType() == QCPAxis::stLogarithmic;
    const auto columnStart = [&](double key) {
        return keyAxis.pixelToCoord(int(keyAxis.coordToPixel(key) + roundUp));
    };
    const auto columnWidth = [&](double start) {
        return std::abs(start - keyAxis.pixelToCoord(keyAxis.coordToPixel(start) + orientation));
    };

    int first = begin;
    double start = columnStart(points.key(first));
    double width = columnWidth(start);
    double previousEnd = start;
    // Where the next column's end is looked for first, counted from its second point.
    int guess = 0;
    for (;;) {
        const double limit = start + width;
        const int last = columnEnd(points, first + 1, end, limit, guess);
        guess = last - first - 1;
        if (last - first >= 2) {
            const double firstValue = points.value(first);
            if (previousEnd < start - width)
                lineData.append(QCPGraphData(start + width * 0.2, firstValue));
            // A first value that is not a number hides the whole column, as in the graph's walk.
            DoubleSpan span;
            if (std::isnan(firstValue))
                span.lowest = span.highest = firstValue;
            else
                span = points.span(first, last);
            lineData.append(QCPGraphData(start + width * 0.25, span.lowest));
            lineData.append(QCPGraphData(start + width * 0.75, span.highest));
            if (last < end && points.key(last) > start + width * 2)
                lineData.append(QCPGraphData(start + width * 0.8, points.value(last - 1)));
        } else {
            lineData.append(QCPGraphData(points.key(first), points.value(first)));
        }
        if (last == end)
            break;
        previousEnd = points.key(last - 1);
        first = last;
        start = columnStart(points.key(first));
        if (logarithmic)
            width = columnWidth(start);
    }
}

// Points a step further on: one, or a scatter skip's worth, never past end.
int stepForward(int index, int modulo, int end)
{
    return end - index > modulo ? index + modulo : end;
}

// The graph's choice of scatter points for points begin .. end - 1: every (skip + 1)-th point,
// and where many share a pixel column, enough of them to keep a point about every four pixels
// of the column's value span (with its lowest and highest), inside the value range.
void reduceScatters(const QCPAxis &keyAxis, const QCPAxis &valueAxis, const GraphPoints &points,
                    int begin, int end, int scatterSkip, bool adaptive,
                    QVector<QCPGraphData> &scatterData)
{
    const int modulo = scatterSkip + 1;
    const bool skipping = scatterSkip > 0;
    const auto pointAt = [&](int index) {
        return QCPGraphData(points.key(index), points.value(index));
    };
    while (skipping && begin != end && begin % modulo != 0)
        ++begin;
    if (begin == end)
        return;
    const int dataCount = end - begin;
    int maxCount = std::numeric_limits<int>::max();
    if (adaptive) {
        // In whole pixels, as the graph counts them; a span that does not fit never samples.
        const double keyPixelSpan = qAbs(keyAxis.coordToPixel(points.key(begin))
                                         - keyAxis.coordToPixel(points.key(end - 1)));
        if (keyPixelSpan < 1.0e9)
            maxCount = 2 * int(keyPixelSpan) + 2;
    }
    if (!adaptive || dataCount < maxCount) {
        scatterData.reserve(dataCount);
        for (int it = begin; it != end; it = stepForward(it, skipping ? modulo : 1, end))
            scatterData.append(pointAt(it));
        return;
    }

    const double valueMaxRange = valueAxis.range().upper;
    const double valueMinRange = valueAxis.range().lower;
    const auto inRange = [&](double value) {
        return value > valueMinRange && value < valueMaxRange;
    };
    // One point in about four value pixels; a quotient that does not fit (a column of one value
    // pixel) takes every point, as the graph's conversion does.
    const auto spacing = [&](int intervalCount, double lowest, double highest) {
        const double pixels = qAbs(valueAxis.coordToPixel(lowest) - valueAxis.coordToPixel(highest));
        const double quotient = intervalCount / (pixels / 4.0);
        return quotient < double(std::numeric_limits<int>::max()) ? qMax(1, qRound(quotient)) : 1;
    };
    const int step = skipping ? modulo : 1;
    int it = begin;
    double minValue = points.value(it);
    double maxValue = minValue;
    int minValueIt = it;
    int maxValueIt = it;
    int intervalStart = it;
    const int reversedFactor = keyAxis.pixelOrientation();
    const int reversedRound = reversedFactor == -1 ? 1 : 0;
    double intervalStartKey
            = keyAxis.pixelToCoord(int(keyAxis.coordToPixel(points.key(begin)) + reversedRound));
    const auto epsilonAt = [&](double key) {
        return qAbs(key - keyAxis.pixelToCoord(keyAxis.coordToPixel(key) + 1.0 * reversedFactor));
    };
    double keyEpsilon = epsilonAt(intervalStartKey);
    const bool keyEpsilonVariable = keyAxis.scaleType() == QCPAxis::stLogarithmic;
    int intervalCount = 1;
    it = stepForward(it, step, end);
    while (it != end) {
        const double key = points.key(it);
        const double value = points.value(it);
        if (key < intervalStartKey + keyEpsilon) {
            if (value < minValue && inRange(value)) {
                minValue = value;
                minValueIt = it;
            } else if (value > maxValue && inRange(value)) {
                maxValue = value;
                maxValueIt = it;
            }
            ++intervalCount;
        } else {
            if (intervalCount >= 2) {
                const int dataModulo = spacing(intervalCount, minValue, maxValue);
                int c = 0;
                for (int interval = intervalStart; interval != it; interval += step, ++c) {
                    if ((c % dataModulo == 0 || interval == minValueIt || interval == maxValueIt)
                        && inRange(points.value(interval)))
                        scatterData.append(pointAt(interval));
                }
            } else if (inRange(points.value(intervalStart))) {
                scatterData.append(pointAt(intervalStart));
            }
            minValue = value;
            maxValue = value;
            intervalStart = it;
            intervalStartKey = keyAxis.pixelToCoord(int(keyAxis.coordToPixel(key) + reversedRound));
            if (keyEpsilonVariable)
                keyEpsilon = epsilonAt(intervalStartKey);
            intervalCount = 1;
        }
        it = stepForward(it, step, end);
    }
    // The last interval.
    if (intervalCount >= 2) {
        const int dataModulo = spacing(intervalCount, minValue, maxValue);
        int c = 0;
        for (int interval = intervalStart; interval != it; interval = stepForward(interval, step, it), ++c) {
            if ((c % dataModulo == 0 || interval == minValueIt || interval == maxValueIt)
                && inRange(points.value(interval)))
                scatterData.append(pointAt(interval));
        }
    } else if (inRange(points.value(intervalStart))) {
        scatterData.append(pointAt(intervalStart));
    }
}

// Whether a value lies in a sign domain, for the ranges.
bool liesInSignDomain(double value, QCP::SignDomain domain)
{
    switch (domain) {
    case QCP::sdNegative:
        return value < 0;
    case QCP::sdPositive:
        return value > 0;
    case QCP::sdBoth:
        break;
    }
    return true;
}

class GraphChart final : public QCPGraph
{
public:
    GraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource source)
        : QCPGraph(keyAxis, valueAxis)
        , m_source(std::move(source))
    { }

    GraphPoints points() const
    {
        GraphPoints points = m_source ? m_source() : GraphPoints();
        points.count = std::max(points.count, 0);
        return points;
    }

    void lineData(int begin, int end, QVector<QCPGraphData> &out) const
    {
        const GraphPoints current = points();
        optimizedLineData(current, std::clamp(begin, 0, current.count),
                          std::clamp(end, 0, current.count), out);
    }

    // The point interface, read from the source.
    int dataCount() const override { return points().count; }
    double dataMainKey(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.key(index) : 0.0;
    }
    double dataSortKey(int index) const override { return dataMainKey(index); }
    double dataMainValue(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.value(index) : 0.0;
    }
    QCPRange dataValueRange(int index) const override
    {
        const double value = dataMainValue(index);
        return QCPRange(value, value);
    }
    QPointF dataPixelPosition(int index) const override
    {
        const GraphPoints current = points();
        if (index < 0 || index >= current.count)
            return {};
        return coordsToPixels(current.key(index), current.value(index));
    }
    int findBegin(double sortKey, bool expandedRange = true) const override
    {
        return points().findBegin(sortKey, expandedRange);
    }
    int findEnd(double sortKey, bool expandedRange = true) const override
    {
        return points().findEnd(sortKey, expandedRange);
    }
    QCPDataSelection selectTestRect(const QRectF &rect, bool onlySelectable) const override;
    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    // The visible points of a data range, as the graph bounds them: from one before the key
    // axis range to one after it, inside the range.
    void visibleBounds(const GraphPoints &points, const QCPDataRange &restriction, int &begin,
                       int &end) const;
    void optimizedLineData(const GraphPoints &points, int begin, int end,
                           QVector<QCPGraphData> &lineData) const;
    void linesOf(const GraphPoints &points, const QCPDataRange &range,
                 QVector<QPointF> &lines) const;
    void scattersOf(const GraphPoints &points, const QCPDataRange &range,
                    QVector<QPointF> &scatters) const;
    double pointDistance(const GraphPoints &points, const QPointF &pixel, int &closest) const;
    void closestPoint(const GraphPoints &points, const QPointF &pixel, int begin, int end,
                      double &minDistanceSquared, int &closest) const;
    // The summary brought up to the stored values; null when the points are not a dataset's
    // time stamps and samples.
    const ValueSummary *summaryOf(const GraphPoints &points) const;

    GraphPointsSource m_source;
    mutable ValueSummary m_summary;
};

const ValueSummary *GraphChart::summaryOf(const GraphPoints &points) const
{
    const float *values = points.values.samples();
    if (!points.keys.timestamps() || !values)
        return nullptr;
    // The column may have moved since (the dataset grew or was compacted): it holds the same
    // values, which the summary describes by their indices.
    m_summary.extend(values, std::min(std::size_t(points.count), points.values.stored()));
    return &m_summary;
}

void GraphChart::optimizedLineData(const GraphPoints &points, int begin, int end,
                                   QVector<QCPGraphData> &lineData) const
{
    QCPAxis *keyAxis = mKeyAxis.data();
    if (!keyAxis || !mValueAxis || begin >= end)
        return;
    const int dataCount = end - begin;
    int maxCount = std::numeric_limits<int>::max();
    if (mAdaptiveSampling) {
        const double keyPixelSpan = qAbs(keyAxis->coordToPixel(points.key(begin))
                                         - keyAxis->coordToPixel(points.key(end - 1)));
        if (2 * keyPixelSpan + 2 < double(std::numeric_limits<int>::max()))
            maxCount = int(2 * keyPixelSpan + 2);
    }
    if (!mAdaptiveSampling || dataCount < maxCount) {
        // Fewer than two points per pixel on average are drawn one by one.
        lineData.reserve(lineData.size() + dataCount);
        for (int i = begin; i < end; ++i)
            lineData.append(QCPGraphData(points.key(i), points.value(i)));
        return;
    }
    if (const ValueSummary *summary = summaryOf(points)) {
        const SummarisedPoints summarised{points.keys.timestamps(), points.values.samples(),
                                          points.values.stored(), summary};
        reduceLine(*keyAxis, summarised, begin, end, lineData);
    } else {
        reduceLine(*keyAxis, PlainPoints{points}, begin, end, lineData);
    }
}

void GraphChart::visibleBounds(const GraphPoints &points, const QCPDataRange &restriction,
                               int &begin, int &end) const
{
    if (restriction.isEmpty() || !mKeyAxis) {
        begin = end = points.count;
        return;
    }
    const QCPRange range = mKeyAxis->range();
    QCPDataRange bounds(points.findBegin(range.lower, true), points.findEnd(range.upper, true));
    bounds = bounds.bounded(restriction.bounded(QCPDataRange(0, points.count)));
    begin = bounds.begin();
    end = bounds.end();
}

void GraphChart::linesOf(const GraphPoints &points, const QCPDataRange &range,
                         QVector<QPointF> &lines) const
{
    int begin = 0;
    int end = 0;
    visibleBounds(points, range, begin, end);
    if (begin == end) {
        lines.clear();
        return;
    }
    QVector<QCPGraphData> lineData;
    if (mLineStyle != lsNone)
        optimizedLineData(points, begin, end, lineData);
    // Key pixels ascending, as the graph's line functions expect.
    if (mKeyAxis->rangeReversed() != (mKeyAxis->orientation() == Qt::Vertical))
        std::reverse(lineData.begin(), lineData.end());
    switch (mLineStyle) {
    case lsNone:
        lines.clear();
        break;
    case lsLine:
        lines = dataToLines(lineData);
        break;
    case lsStepLeft:
        lines = dataToStepLeftLines(lineData);
        break;
    case lsStepRight:
        lines = dataToStepRightLines(lineData);
        break;
    case lsStepCenter:
        lines = dataToStepCenterLines(lineData);
        break;
    case lsImpulse:
        lines = dataToImpulseLines(lineData);
        break;
    }
}

void GraphChart::scattersOf(const GraphPoints &points, const QCPDataRange &range,
                            QVector<QPointF> &scatters) const
{
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis) {
        scatters.clear();
        return;
    }
    int begin = 0;
    int end = 0;
    visibleBounds(points, range, begin, end);
    if (begin == end) {
        scatters.clear();
        return;
    }
    QVector<QCPGraphData> data;
    reduceScatters(*keyAxis, *valueAxis, points, begin, end, mScatterSkip, mAdaptiveSampling,
                   data);
    if (keyAxis->rangeReversed() != (keyAxis->orientation() == Qt::Vertical))
        std::reverse(data.begin(), data.end());
    // As the graph does: the vector is resized, and a point whose value is not a number keeps
    // what its place held.
    scatters.resize(data.size());
    const bool verticalKey = keyAxis->orientation() == Qt::Vertical;
    for (int i = 0; i < data.size(); ++i) {
        if (qIsNaN(data.at(i).value))
            continue;
        const double keyPixel = keyAxis->coordToPixel(data.at(i).key);
        const double valuePixel = valueAxis->coordToPixel(data.at(i).value);
        scatters[i] = verticalKey ? QPointF(valuePixel, keyPixel) : QPointF(keyPixel, valuePixel);
    }
}

// The graph's drawing, segment by segment of unselected and selected points, with the points
// read from the source.
void GraphChart::draw(QCPPainter *painter)
{
    if (!mKeyAxis || !mValueAxis)
        return;
    const GraphPoints current = points();
    if (mKeyAxis.data()->range().size() <= 0 || current.count == 0)
        return;
    if (mLineStyle == lsNone && mScatterStyle.isNone())
        return;

    QVector<QPointF> lines;
    QVector<QPointF> scatters;
    QList<QCPDataRange> selectedSegments;
    QList<QCPDataRange> unselectedSegments;
    getDataSegments(selectedSegments, unselectedSegments);
    QList<QCPDataRange> allSegments = unselectedSegments;
    allSegments << selectedSegments;
    for (int i = 0; i < allSegments.size(); ++i) {
        const bool selectedSegment = i >= unselectedSegments.size();
        // Unselected segments reach to the bordering selected point.
        const QCPDataRange lineRange
                = selectedSegment ? allSegments.at(i) : allSegments.at(i).adjusted(-1, 1);
        linesOf(current, lineRange, lines);

        if (selectedSegment && mSelectionDecorator)
            mSelectionDecorator->applyBrush(painter);
        else
            painter->setBrush(mBrush);
        painter->setPen(Qt::NoPen);
        drawFill(painter, &lines);

        if (mLineStyle != lsNone) {
            if (selectedSegment && mSelectionDecorator)
                mSelectionDecorator->applyPen(painter);
            else
                painter->setPen(mPen);
            painter->setBrush(Qt::NoBrush);
            if (mLineStyle == lsImpulse)
                drawImpulsePlot(painter, lines);
            else
                drawLinePlot(painter, lines);
        }

        QCPScatterStyle scatterStyle = mScatterStyle;
        if (selectedSegment && mSelectionDecorator)
            scatterStyle = mSelectionDecorator->getFinalScatterStyle(mScatterStyle);
        if (!scatterStyle.isNone()) {
            scattersOf(current, allSegments.at(i), scatters);
            drawScatterPlot(painter, scatters, scatterStyle);
        }
    }
    if (mSelectionDecorator)
        mSelectionDecorator->drawDecoration(painter, selection());
}

double GraphChart::pointDistance(const GraphPoints &points, const QPointF &pixel,
                                 int &closest) const
{
    closest = points.count;
    if (points.count == 0)
        return -1.0;
    if (mLineStyle == lsNone && mScatterStyle.isNone())
        return -1.0;

    double minDistanceSquared = std::numeric_limits<double>::max();
    // The keys within the selection tolerance around the pixel.
    const double tolerance = mParentPlot->selectionTolerance();
    double keyLow = 0.0;
    double keyHigh = 0.0;
    double unused = 0.0;
    pixelsToCoords(pixel - QPointF(tolerance, tolerance), keyLow, unused);
    pixelsToCoords(pixel + QPointF(tolerance, tolerance), keyHigh, unused);
    if (keyLow > keyHigh)
        std::swap(keyLow, keyHigh);
    const int begin = points.findBegin(keyLow, true);
    const int end = points.findEnd(keyHigh, true);
    closestPoint(points, pixel, begin, end, minDistanceSquared, closest);
    // The line may pass nearer than any point.
    if (mLineStyle != lsNone) {
        QVector<QPointF> lineData;
        linesOf(points, QCPDataRange(0, points.count), lineData);
        const QCPVector2D p(pixel);
        const int step = mLineStyle == lsImpulse ? 2 : 1;
        for (int i = 0; i < lineData.size() - 1; i += step) {
            const double distanceSquared
                    = p.distanceSquaredToLine(lineData.at(i), lineData.at(i + 1));
            if (distanceSquared < minDistanceSquared)
                minDistanceSquared = distanceSquared;
        }
    }
    return qSqrt(minDistanceSquared);
}

// The point of begin .. end - 1 nearest the pixel, the first of equally near ones, as a walk over
// every point finds it. Dense points are walked by blocks of the summary: a block whose pixel
// rectangle (its first and last key, its lowest and highest value) lies farther than a distance
// already reached cannot hold the nearest point and is passed over. The bound to beat starts
// with the points around the pixel's own key, so that few blocks are walked point by point.
void GraphChart::closestPoint(const GraphPoints &points, const QPointF &pixel, int begin, int end,
                              double &minDistanceSquared, int &closest) const
{
    const auto distanceAt = [&](int i) {
        return QCPVector2D(coordsToPixels(points.key(i), points.value(i)) - pixel).lengthSquared();
    };
    const ValueSummary *summary = end - begin > 4 * int(ValueSummary::fineBlock)
            ? summaryOf(points)
            : nullptr;
    if (!summary) {
        for (int i = begin; i < end; ++i) {
            const double distanceSquared = distanceAt(i);
            if (distanceSquared < minDistanceSquared) {
                minDistanceSquared = distanceSquared;
                closest = i;
            }
        }
        return;
    }
    constexpr int block = int(ValueSummary::fineBlock);
    // A distance reached by some point: the block around the pixel's key.
    double keyAtPixel = 0.0;
    double unused = 0.0;
    pixelsToCoords(pixel, keyAtPixel, unused);
    const int middle = std::clamp(points.findBegin(keyAtPixel, false), begin, end - 1);
    double bound = std::numeric_limits<double>::max();
    for (int i = std::max(begin, middle - block / 2); i < std::min(end, middle + block / 2); ++i)
        bound = std::min(bound, distanceAt(i));
    // Rounding may put a point's pixel a little outside its block's rectangle; a block is passed
    // over only when it lies clearly farther.
    const auto clearlyFarther = [&](double lowest) {
        return lowest * (1.0 - 1e-9) - 1e-6 > std::min(bound, minDistanceSquared);
    };
    const auto gap = [](double p, double a, double b) {
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        return p < low ? low - p : p > high ? p - high : 0.0;
    };
    const int covered = int(std::min(summary->covered(), std::size_t(points.count)));
    int i = begin;
    while (i < end) {
        if (i % block == 0 && i + block <= end && i + block <= covered) {
            const FloatSpan &span = summary->fineSpan(std::size_t(i / block));
            // A block of values that are not numbers holds no nearest point.
            if (!(span.lowest <= span.highest)) {
                i += block;
                continue;
            }
            const QPointF corner1 = coordsToPixels(points.key(i), double(span.lowest));
            const QPointF corner2 = coordsToPixels(points.key(i + block - 1), double(span.highest));
            const double dx = gap(pixel.x(), corner1.x(), corner2.x());
            const double dy = gap(pixel.y(), corner1.y(), corner2.y());
            if (clearlyFarther(dx * dx + dy * dy)) {
                i += block;
                continue;
            }
        }
        const double distanceSquared = distanceAt(i);
        if (distanceSquared < minDistanceSquared) {
            minDistanceSquared = distanceSquared;
            closest = i;
        }
        ++i;
    }
}

double GraphChart::selectTest(const QPointF &pos, bool onlySelectable, QVariant *details) const
{
    const GraphPoints current = points();
    if ((onlySelectable && mSelectable == QCP::stNone) || current.count == 0)
        return -1;
    if (!mKeyAxis || !mValueAxis)
        return -1;
    if (!mKeyAxis.data()->axisRect()->rect().contains(pos.toPoint())
        && !mParentPlot->interactions().testFlag(QCP::iSelectPlottablesBeyondAxisRect))
        return -1;
    int closest = current.count;
    const double result = pointDistance(current, pos, closest);
    if (details)
        details->setValue(QCPDataSelection(QCPDataRange(closest, closest + 1)));
    return result;
}

QCPDataSelection GraphChart::selectTestRect(const QRectF &rect, bool onlySelectable) const
{
    QCPDataSelection result;
    const GraphPoints current = points();
    if ((onlySelectable && mSelectable == QCP::stNone) || current.count == 0)
        return result;
    if (!mKeyAxis || !mValueAxis)
        return result;
    double key1 = 0.0;
    double value1 = 0.0;
    double key2 = 0.0;
    double value2 = 0.0;
    pixelsToCoords(rect.topLeft(), key1, value1);
    pixelsToCoords(rect.bottomRight(), key2, value2);
    const QCPRange keyRange(key1, key2);
    const QCPRange valueRange(value1, value2);
    const int begin = current.findBegin(keyRange.lower, false);
    const int end = current.findEnd(keyRange.upper, false);
    if (begin == end)
        return result;
    int segmentBegin = -1;
    for (int i = begin; i < end; ++i) {
        const bool inside = valueRange.contains(current.value(i)) && keyRange.contains(current.key(i));
        if (segmentBegin == -1 && inside) {
            segmentBegin = i;
        } else if (segmentBegin != -1 && !inside) {
            result.addDataRange(QCPDataRange(segmentBegin, i), false);
            segmentBegin = -1;
        }
    }
    if (segmentBegin != -1)
        result.addDataRange(QCPDataRange(segmentBegin, end), false);
    result.simplify();
    return result;
}

QCPRange GraphChart::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    const GraphPoints current = points();
    QCPRange range;
    bool haveLower = false;
    bool haveUpper = false;
    if (inSignDomain == QCP::sdBoth) {
        // The keys are sorted: the first and the last point with a value.
        for (int i = 0; i < current.count && !haveLower; ++i) {
            if (!qIsNaN(current.value(i))) {
                range.lower = current.key(i);
                haveLower = true;
            }
        }
        for (int i = current.count - 1; i >= 0 && !haveUpper; --i) {
            if (!qIsNaN(current.value(i))) {
                range.upper = current.key(i);
                haveUpper = true;
            }
        }
    } else {
        for (int i = 0; i < current.count; ++i) {
            if (qIsNaN(current.value(i)))
                continue;
            const double key = current.key(i);
            if (!liesInSignDomain(key, inSignDomain))
                continue;
            if (key < range.lower || !haveLower) {
                range.lower = key;
                haveLower = true;
            }
            if (key > range.upper || !haveUpper) {
                range.upper = key;
                haveUpper = true;
            }
        }
    }
    foundRange = haveLower && haveUpper;
    return range;
}

QCPRange GraphChart::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange &inKeyRange) const
{
    const GraphPoints current = points();
    QCPRange range;
    bool haveLower = false;
    bool haveUpper = false;
    const bool restrictKeys = inKeyRange != QCPRange();
    int begin = 0;
    int end = current.count;
    if (restrictKeys) {
        begin = current.findBegin(inKeyRange.lower, false);
        end = current.findEnd(inKeyRange.upper, false);
    }
    for (int i = begin; i < end; ++i) {
        const double key = current.key(i);
        if (restrictKeys && (key < inKeyRange.lower || key > inKeyRange.upper))
            continue;
        const double value = current.value(i);
        if (qIsNaN(value) || !liesInSignDomain(value, inSignDomain))
            continue;
        if (value < range.lower || !haveLower) {
            range.lower = value;
            haveLower = true;
        }
        if (value > range.upper || !haveUpper) {
            range.upper = value;
            haveUpper = true;
        }
    }
    foundRange = haveLower && haveUpper;
    return range;
}

} // namespace

QCPGraph *createGraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource points)
{
    return new GraphChart(keyAxis, valueAxis, std::move(points));
}

void graphChartLineData(const QCPGraph &graph, int begin, int end, QVector<QCPGraphData> &lineData)
{
    if (const auto *chart = dynamic_cast<const GraphChart *>(&graph))
        chart->lineData(begin, end, lineData);
}

} // namespace Zv::Plot
