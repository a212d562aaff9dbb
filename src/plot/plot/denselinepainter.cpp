#include "plot/plot/denselinepainter.h"

#include "plot/plot/screenpainting.h"
#include "plot/plot/screenspanbatch.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Zv::Plot {

namespace {

// A piece of the line is filled as spans when it reaches at most this far along the key axis
// (in pixels)...
constexpr double steepKeyReach = 1.0;
// ...and at least this far along the value axis. A flatter piece keeps its antialiasing, where
// it shows.
constexpr double steepValueReach = 2.0;

bool isFinitePoint(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

bool DenseLinePainter::suits(const QCPPainter &painter, const QPen &pen)
{
    return suitsPen(pen) && paintsScreenPixels(painter);
}

bool DenseLinePainter::suitsPen(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
            && pen.color().alpha() == 255 && pen.widthF() <= 1.0;
}

bool DenseLinePainter::fits(const QRect &clip)
{
    // A steep piece reaches at most a pixel along the key axis: its columns lie within a few
    // pixels of the clip.
    const auto fitsSpan = [](int low, int high) {
        return low - 4 >= std::numeric_limits<qint16>::min()
                && high + 4 <= std::numeric_limits<qint16>::max();
    };
    return fitsSpan(clip.left(), clip.right()) && fitsSpan(clip.top(), clip.bottom());
}

void DenseLinePainter::draw(QCPPainter &painter, const QVector<QPointF> &lines, bool verticalKey,
                            const QRect &clip)
{
    build(lines, verticalKey, clip, m_line);
    paint(painter, m_line);
}

void DenseLinePainter::build(const QVector<QPointF> &lines, bool verticalKey, const QRect &clip,
                             DenseLine &out)
{
    out.clear();
    out.verticalKey = verticalKey;
    m_out = &out;
    m_verticalKey = verticalKey;
    m_clip = clip;
    m_columnOpen = false;
    const auto keyOf = [verticalKey](const QPointF &point) {
        return verticalKey ? point.y() : point.x();
    };
    const auto valueOf = [verticalKey](const QPointF &point) {
        return verticalKey ? point.x() : point.y();
    };
    // The pieces that keep their antialiasing are drawn in runs of neighbouring segments, from
    // point runStart to the point given.
    int runStart = -1;
    const auto addRun = [&](int last) {
        if (runStart >= 0 && last > runStart) {
            out.runPoints.insert(out.runPoints.end(), lines.constData() + runStart,
                                 lines.constData() + last + 1);
            out.runSizes.push_back(last - runStart + 1);
        }
        runStart = -1;
    };
    const int count = lines.size();
    // Whether the piece from point i to the next is steep by its reach alone.
    const auto reachesSteeply = [&](int i) {
        if (i + 1 >= count)
            return false;
        const QPointF &a = lines.at(i);
        const QPointF &b = lines.at(i + 1);
        return isFinitePoint(a) && isFinitePoint(b)
                && std::abs(keyOf(b) - keyOf(a)) <= steepKeyReach
                && std::abs(valueOf(b) - valueOf(a)) >= steepValueReach;
    };
    bool previousSteep = false;
    // Pieces i - 1 and i, steep by their reach.
    bool previousSteepByReach = false;
    bool steepByReach = reachesSteeply(0);
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF &a = lines.at(i);
        const QPointF &b = lines.at(i + 1);
        const bool nextSteepByReach = reachesSteeply(i + 1);
        const bool betweenSteepPieces = previousSteepByReach && nextSteepByReach;
        const bool pieceSteepByReach = std::exchange(steepByReach, nextSteepByReach);
        previousSteepByReach = pieceSteepByReach;
        if (!isFinitePoint(a) || !isFinitePoint(b)) {
            addRun(i);
            closeColumn();
            previousSteep = false;
            continue;
        }
        const double keyReach = std::abs(keyOf(b) - keyOf(a));
        const double valueReach = std::abs(valueOf(b) - valueOf(a));
        // A piece shorter than a pixel either way goes with the one before it, and a short
        // piece between two steep ones with them: it only joins the one before to the next,
        // within the pixels they fill.
        const bool tiny = keyReach < 1.0 && valueReach < 1.0;
        const bool joins = (tiny && previousSteep) || betweenSteepPieces;
        const bool steep = pieceSteepByReach || (keyReach <= steepKeyReach && joins);
        if (steep) {
            addRun(i);
            addSteepSegment(keyOf(a), valueOf(a), keyOf(b), valueOf(b));
        } else if (runStart < 0) {
            runStart = i;
        }
        previousSteep = steep;
    }
    addRun(count - 1);
    closeColumn();
    m_out = nullptr;
}

void DenseLinePainter::paint(QCPPainter &painter, const DenseLine &line, bool mayHold)
{
    ScreenSpanBatch &batch = ScreenSpanBatch::instance();
    // The spans held so far lie under what is drawn now.
    if (!line.runSizes.empty())
        batch.flush();
    const QPointF *run = line.runPoints.data();
    for (const int size : line.runSizes) {
        painter.drawPolyline(run, size);
        run += size;
    }
    if (line.spans.empty())
        return;
    // Without antialiasing of either kind the raster engine fills each span as a rectangle of
    // whole pixels; with it, as a path. The painter's half-pixel shift for antialiasing goes
    // with it, so that a span covers the pixels the antialiased line's centre passes.
    const bool antialiasing = painter.antialiasing();
    painter.setAntialiasing(false);
    if (mayHold && batch.hold(painter, line, painter.pen().color())) {
        painter.setAntialiasing(antialiasing);
        return;
    }
    batch.flush();
    m_rects.clear();
    m_rects.reserve(line.spans.size());
    for (const DenseLine::Span &span : line.spans) {
        const int size = span.high - span.low + 1;
        if (line.verticalKey)
            m_rects.emplace_back(span.low, span.key, size, 1);
        else
            m_rects.emplace_back(span.key, span.low, 1, size);
    }
    // Written straight into the pixels where the painter allows it: the raster engine fills a
    // span one row at a time.
    if (fillScreenSpans(painter, m_rects.data(), int(m_rects.size()), painter.pen().color())) {
        painter.setAntialiasing(antialiasing);
        return;
    }
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHints(hints, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.drawRects(m_rects.data(), int(m_rects.size()));
    painter.setRenderHints(hints, true);
    painter.setAntialiasing(antialiasing);
    painter.setBrush(brush);
    painter.setPen(pen);
}

void DenseLinePainter::addSteepSegment(double key0, double value0, double key1, double value1)
{
    if (key1 < key0) {
        std::swap(key0, key1);
        std::swap(value0, value1);
    }
    const int keyLow = m_verticalKey ? m_clip.top() : m_clip.left();
    const int keyHigh = m_verticalKey ? m_clip.bottom() : m_clip.right();
    if (key1 < keyLow - 1 || key0 > keyHigh + 1)
        return;
    const int first = int(std::floor(key0));
    const int last = int(std::floor(key1));
    if (first == last || key1 == key0) {
        extendColumn(first, std::min(value0, value1), std::max(value0, value1));
        return;
    }
    // The part of the segment over each pixel column it crosses (two or three of them).
    const double slope = (value1 - value0) / (key1 - key0);
    for (int column = first; column <= last; ++column) {
        const double from = std::max(key0, double(column));
        const double to = std::min(key1, double(column + 1));
        const double a = value0 + (from - key0) * slope;
        const double b = value0 + (to - key0) * slope;
        extendColumn(column, std::min(a, b), std::max(a, b));
    }
}

void DenseLinePainter::extendColumn(int column, double low, double high)
{
    if (m_columnOpen && column == m_column) {
        m_low = std::min(m_low, low);
        m_high = std::max(m_high, high);
        return;
    }
    // Neighbouring segments share their end point: what one column collects is one run of
    // pixels.
    closeColumn();
    m_columnOpen = true;
    m_column = column;
    m_low = low;
    m_high = high;
}

void DenseLinePainter::closeColumn()
{
    if (!std::exchange(m_columnOpen, false))
        return;
    const int valueLow = m_verticalKey ? m_clip.left() : m_clip.top();
    const int valueHigh = m_verticalKey ? m_clip.right() : m_clip.bottom();
    if (m_high < valueLow || m_low >= valueHigh + 1)
        return;
    // The pixel that holds a position: pixel p covers p .. p + 1.
    const int low = std::max(valueLow, int(std::floor(std::max(m_low, double(valueLow)))));
    const int high = std::min(valueHigh, int(std::floor(std::min(m_high, double(valueHigh)))));
    m_out->spans.push_back({qint16(m_column), qint16(low), qint16(high)});
}

} // namespace Zv::Plot
