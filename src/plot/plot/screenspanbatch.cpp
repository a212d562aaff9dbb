#include "plot/plot/screenspanbatch.h"

#include "plot/plot/denselinepainter.h"
#include "plot/plot/screenpainting.h"
#include "plot/reader/keptworkerthreads.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <thread>
#include <utility>

namespace Zv::Plot {

namespace {

// Spans from which the writes are shared with helper threads: waking one costs about as much
// as writing a few thousand short spans.
constexpr std::size_t spansPerHelper = 8192;
// The narrowest band of pixel columns.
constexpr int narrowestBand = 32;

// A premultiplied pixel's channels times alpha / 255, rounded as the raster engine's blending
// rounds them, two channels at a time.
inline quint32 byteMul(quint32 x, quint32 alpha)
{
    quint32 t = (x & 0xff00ffu) * alpha;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * alpha;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

} // namespace

ScreenSpanBatch &ScreenSpanBatch::instance()
{
    static ScreenSpanBatch batch;
    return batch;
}

void ScreenSpanBatch::open()
{
    m_open = true;
}

void ScreenSpanBatch::close()
{
    flush();
    m_open = false;
}

bool ScreenSpanBatch::holdsFor(QPainter &painter, const QColor &color, bool blends, QRect &bounds,
                               QPoint &shift)
{
    if (!m_open)
        return false;
    ScreenPixels target;
    if (!screenPixelsOf(painter, color, target))
        return false;
    // Blended as the raster engine blends over premultiplied pixels (or opaque ones): painted
    // over, not copied.
    if (blends
        && (painter.compositionMode() != QPainter::CompositionMode_SourceOver
            || target.image->format() == QImage::Format_ARGB32))
        return false;
    if (target.image != m_image) {
        flush();
        m_image = target.image;
    }
    bounds = target.bounds;
    shift = target.shift;
    return true;
}

bool ScreenSpanBatch::hold(QPainter &painter, const DenseLine &line, const QColor &color)
{
    QRect bounds;
    QPoint shift;
    if (!holdsFor(painter, color, false, bounds, shift))
        return false;
    if (line.spans.empty() || bounds.isEmpty())
        return true;
    const bool ascending = std::is_sorted(
            line.spans.begin(), line.spans.end(),
            [](const DenseLine::Span &a, const DenseLine::Span &b) { return a.key < b.key; });
    m_held.push_back({&line, color.rgba(), bounds, shift, ascending});
    m_heldSpans += line.spans.size();
    m_heldWork += line.spans.size();
    return true;
}

bool ScreenSpanBatch::holdStamps(QPainter &painter, const QImage &picture, const QPoint *corners,
                                 int count)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    QRect bounds;
    QPoint shift;
    // Any opaque colour: the painter's pen plays no part.
    if (!holdsFor(painter, QColor(Qt::black), true, bounds, shift))
        return false;
    if (count == 0 || bounds.isEmpty() || picture.isNull())
        return true;
    // The marks of the selected plots share their picture.
    if (m_stamps.empty() || m_stamps.back().cacheKey() != picture.cacheKey())
        m_stamps.push_back(picture);
    Held held{nullptr, 0, bounds, shift};
    held.stamp = m_stamps.size() - 1;
    held.firstCorner = m_corners.size();
    for (int i = 0; i < count; ++i)
        m_corners.push_back(corners[i] + shift);
    held.endCorner = m_corners.size();
    m_held.push_back(held);
    m_heldWork += std::size_t(count) * std::size_t(picture.height());
    return true;
}

void ScreenSpanBatch::release(const DenseLine &line)
{
    // A chart's lines are the last held when it draws, followed at most by its own marks.
    const std::size_t held = m_held.size();
    if ((held > 0 && m_held[held - 1].line == &line)
        || (held > 1 && !m_held[held - 1].line && m_held[held - 2].line == &line))
        flush();
}

void ScreenSpanBatch::flush()
{
    if (m_held.empty()) {
        m_image = nullptr;
        return;
    }
    const int width = m_image->width();
    if (m_covered.size() < std::size_t(width))
        m_covered.resize(std::size_t(width));
    // Asked once: the library reads the system's list of processors at each call, and a redraw
    // of thousands of plots flushes a batch for each of them.
    static const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int threads
            = int(std::min<std::size_t>(std::size_t(cores), 1 + m_heldWork / spansPerHelper));
    // More bands than threads, so that a thread that comes late or is slowed down leaves its
    // share to the others.
    const int bands
            = threads == 1 ? 1 : std::clamp(2 * threads, 1, std::max(1, width / narrowestBand));
    if (m_kept.size() < std::size_t(bands))
        m_kept.resize(std::size_t(bands));
    if (bands == 1) {
        writeBand(0, 0, width - 1);
    } else {
        const int bandWidth = (width + bands - 1) / bands;
        KeptWorkerThreads::shared().forEachIndex(bands, threads - 1, [&](int band) {
            const int left = band * bandWidth;
            writeBand(band, left, std::min(width, left + bandWidth) - 1);
        });
    }
    m_held.clear();
    m_stamps.clear();
    m_corners.clear();
    m_heldSpans = 0;
    m_heldWork = 0;
    m_image = nullptr;
}

bool ScreenSpanBatch::inColumnRun(const Held &held)
{
    return !held.line || !held.line->verticalKey;
}

void ScreenSpanBatch::writeBand(int band, int left, int right) const
{
    std::size_t i = 0;
    while (i < m_held.size()) {
        std::size_t end = i;
        while (end < m_held.size() && inColumnRun(m_held[end]))
            ++end;
        if (end - i > 1) {
            writeColumnRunFromTheTop(band, i, end, left, right);
            i = end;
        } else {
            writeHeld(m_held[i], left, right);
            ++i;
        }
    }
}

namespace {

// Rows from .. to of pixel column x, in one colour.
inline void writeColumn(uchar *bits, qsizetype stride, int x, int from, int to, quint32 pixel)
{
    uchar *row = bits + from * stride + qsizetype(x) * 4;
    for (int y = from; y <= to; ++y, row += stride)
        *reinterpret_cast<quint32 *>(row) = pixel;
}

// The spans of a line whose keys fall into first .. last; all of them unless they ascend.
std::pair<const DenseLine::Span *, const DenseLine::Span *>
spansWithin(const std::vector<DenseLine::Span> &spans, bool ascending, int first, int last)
{
    const DenseLine::Span *begin = spans.data();
    const DenseLine::Span *end = begin + spans.size();
    if (!ascending)
        return {begin, end};
    begin = std::lower_bound(begin, end, first,
                             [](const DenseLine::Span &span, int key) { return span.key < key; });
    end = std::upper_bound(begin, end, last,
                           [](int key, const DenseLine::Span &span) { return key < span.key; });
    return {begin, end};
}

} // namespace

void ScreenSpanBatch::writeHeld(const Held &held, int left, int right) const
{
    const int first = std::max(left, held.bounds.left());
    const int last = std::min(right, held.bounds.right());
    if (first > last)
        return;
    if (!held.line) {
        writeStamps(held, first, last);
        return;
    }
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const int top = held.bounds.top();
    const int bottom = held.bounds.bottom();
    const int dx = held.shift.x();
    const int dy = held.shift.y();
    const quint32 pixel = held.pixel;
    if (!held.line->verticalKey) {
        // One pixel column per span.
        const auto [begin, end] = spansWithin(held.line->spans, held.ascending, first - dx,
                                              last - dx);
        for (const DenseLine::Span *span = begin; span != end; ++span) {
            const int x = span->key + dx;
            if (x < first || x > last)
                continue;
            writeColumn(bits, stride, x, std::max(top, span->low + dy),
                        std::min(bottom, span->high + dy), pixel);
        }
    } else {
        // One pixel row per span.
        for (const DenseLine::Span &span : held.line->spans) {
            const int y = span.key + dy;
            if (y < top || y > bottom)
                continue;
            const int x0 = std::max(first, span.low + dx);
            const int x1 = std::min(last, span.high + dx);
            if (x0 > x1)
                continue;
            std::fill_n(reinterpret_cast<quint32 *>(bits + y * stride) + x0, x1 - x0 + 1, pixel);
        }
    }
}

void ScreenSpanBatch::writeColumnRunFromTheTop(int band, std::size_t begin, std::size_t end,
                                               int left, int right) const
{
    for (int x = left; x <= right; ++x)
        m_covered[std::size_t(x)].clear();
    const bool marks = std::any_of(m_held.begin() + qsizetype(begin),
                                   m_held.begin() + qsizetype(end),
                                   [](const Held &held) { return !held.line; });
    std::vector<Kept> &kept = m_kept[std::size_t(band)];
    kept.clear();
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (std::size_t i = end; i-- > begin;) {
        const Held &held = m_held[i];
        if (!held.line)
            continue;
        const int first = std::max(left, held.bounds.left());
        const int last = std::min(right, held.bounds.right());
        if (first > last)
            continue;
        const int top = held.bounds.top();
        const int bottom = held.bounds.bottom();
        const int dx = held.shift.x();
        const int dy = held.shift.y();
        const quint32 pixel = held.pixel;
        const auto [spansBegin, spansEnd] = spansWithin(held.line->spans, held.ascending,
                                                        first - dx, last - dx);
        for (const DenseLine::Span *span = spansBegin; span != spansEnd; ++span) {
            const int x = span->key + dx;
            if (x < first || x > last)
                continue;
            const int y0 = std::max(top, span->low + dy);
            const int y1 = std::min(bottom, span->high + dy);
            if (y0 > y1)
                continue;
            std::vector<Covered> &covered = m_covered[std::size_t(x)];
            // Without marks in the run the piece is written at once: nothing that comes
            // later in the order painted lies over it.
            const auto write = [&](int from, int to) {
                if (marks)
                    kept.push_back({i, x, from, to});
                else
                    writeColumn(bits, stride, x, from, to, pixel);
            };
            // The first stretch that reaches row y0 or touches it from above.
            auto joined = std::lower_bound(
                    covered.begin(), covered.end(), y0,
                    [](const Covered &stretch, int y) { return stretch.bottom + 1 < y; });
            auto after = joined;
            int y = y0;
            Covered merged{y0, y1};
            for (; after != covered.end() && after->top <= y1 + 1; ++after) {
                if (y < after->top)
                    write(y, std::min(y1, after->top - 1));
                y = std::max(y, after->bottom + 1);
                merged.top = std::min(merged.top, after->top);
                merged.bottom = std::max(merged.bottom, after->bottom);
            }
            if (y <= y1)
                write(y, y1);
            if (joined == after) {
                covered.insert(joined, merged);
            } else {
                *joined = merged;
                covered.erase(joined + 1, after);
            }
        }
    }
    if (!marks)
        return;
    // In the order painted: the pieces were kept from the last line to the first.
    std::size_t next = kept.size();
    for (std::size_t i = begin; i < end; ++i) {
        const Held &held = m_held[i];
        if (!held.line) {
            writeHeld(held, left, right);
            continue;
        }
        for (; next > 0 && kept[next - 1].held == i; --next) {
            const Kept &piece = kept[next - 1];
            writeColumn(bits, stride, piece.x, piece.top, piece.bottom, held.pixel);
        }
    }
}

// Each copy as the raster engine draws an image at a whole pixel: a premultiplied pixel over
// another, the one below kept by the part of it the one above leaves.
void ScreenSpanBatch::writeStamps(const Held &held, int left, int right) const
{
    const QImage &picture = m_stamps[held.stamp];
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const QRect band(QPoint(left, held.bounds.top()), QPoint(right, held.bounds.bottom()));
    for (std::size_t i = held.firstCorner; i < held.endCorner; ++i) {
        const QPoint corner = m_corners[i];
        const QRect area = QRect(corner, picture.size()) & band;
        if (area.isEmpty())
            continue;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto *from
                    = reinterpret_cast<const quint32 *>(picture.constScanLine(y - corner.y()))
                    + (area.left() - corner.x());
            auto *to = reinterpret_cast<quint32 *>(bits + y * stride) + area.left();
            for (int x = 0; x < area.width(); ++x) {
                const quint32 above = from[x];
                if (above >= 0xff000000u)
                    to[x] = above;
                else if (above != 0)
                    to[x] = above + byteMul(to[x], 255 - (above >> 24));
            }
        }
    }
}

} // namespace Zv::Plot
