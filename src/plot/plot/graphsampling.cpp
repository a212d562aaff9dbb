#include "plot/plot/graphsampling.h"

#include <qcustomplot.h>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zv::Plot {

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
        // The lanes only ever hold numbers (or their starting infinities): folded in any order.
        const auto fold = [](__m128 v, auto combine) {
            v = combine(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
            v = combine(v, _mm_movehl_ps(v, v));
            return _mm_cvtss_f32(v);
        };
        const auto minimum = [](__m128 a, __m128 b) { return _mm_min_ps(a, b); };
        const auto maximum = [](__m128 a, __m128 b) { return _mm_max_ps(a, b); };
        span.lowest = fold(minimum(minimum(lowest[0], lowest[1]), minimum(lowest[2], lowest[3])),
                           minimum);
        span.highest = fold(
                maximum(maximum(highest[0], highest[1]), maximum(highest[2], highest[3])),
                maximum);
    }
#endif
    for (; first != last; ++first)
        span.add(*first);
    return span;
}

namespace {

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

template<typename Points>
void reduceLine(const QCPAxis &keyAxis, const Points &points, int begin, int end,
                QVector<QCPGraphData> &lineData)
{
    const int orientation = keyAxis.pixelOrientation();
    const int roundUp = orientation == -1 ? 1 : 0;
    const bool logarithmic = keyAxis.scaleType() == QCPAxis::stLogarithmic;
    const auto columnStart = [&](double key) {
        return keyAxis.pixelToCoord(std::trunc(keyAxis.coordToPixel(key) + roundUp));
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

} // namespace

void sampleLine(const QCPAxis &keyAxis, const SummarisedPoints &points, int begin, int end,
                QVector<QCPGraphData> &lineData)
{
    reduceLine(keyAxis, points, begin, end, lineData);
}

void sampleLine(const QCPAxis &keyAxis, const PlainPoints &points, int begin, int end,
                QVector<QCPGraphData> &lineData)
{
    reduceLine(keyAxis, points, begin, end, lineData);
}

// The graph's choice of scatter points for points begin .. end - 1: every (skip + 1)-th point,
// and where many share a pixel column, enough of them to keep a point about every four pixels
// of the column's value span (with its lowest and highest), inside the value range.
void sampleScatters(const QCPAxis &keyAxis, const QCPAxis &valueAxis, const GraphPoints &points,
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
    double intervalStartKey = keyAxis.pixelToCoord(
            std::trunc(keyAxis.coordToPixel(points.key(begin)) + reversedRound));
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
            intervalStartKey
                    = keyAxis.pixelToCoord(std::trunc(keyAxis.coordToPixel(key) + reversedRound));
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

} // namespace Zv::Plot
