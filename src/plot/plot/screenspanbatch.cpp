#include "plot/plot/screenspanbatch.h"

#include "plot/plot/denselinepainter.h"
#include "plot/plot/screenpainting.h"
#include "plot/reader/keptworkerthreads.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <thread>

namespace Zv::Plot {

namespace {

// Spans from which the writes are shared with helper threads: waking one costs about as much
// as writing a few thousand short spans.
constexpr std::size_t spansPerHelper = 8192;
// The narrowest band of pixel columns.
constexpr int narrowestBand = 32;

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

bool ScreenSpanBatch::hold(QPainter &painter, const DenseLine &line, const QColor &color)
{
    if (!m_open)
        return false;
    ScreenPixels target;
    if (!screenPixelsOf(painter, color, target))
        return false;
    if (target.image != m_image) {
        flush();
        m_image = target.image;
    }
    if (line.spans.empty() || target.bounds.isEmpty())
        return true;
    m_held.push_back({&line, color.rgba(), target.bounds, target.shift});
    m_heldSpans += line.spans.size();
    return true;
}

void ScreenSpanBatch::release(const DenseLine &line)
{
    // A chart's lines are the last held when it draws.
    if (!m_held.empty() && m_held.back().line == &line)
        flush();
}

void ScreenSpanBatch::flush()
{
    if (m_held.empty()) {
        m_image = nullptr;
        return;
    }
    const int width = m_image->width();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int threads
            = int(std::min<std::size_t>(std::size_t(cores), 1 + m_heldSpans / spansPerHelper));
    // More bands than threads, so that a thread that comes late or is slowed down leaves its
    // share to the others.
    const int bands
            = threads == 1 ? 1 : std::clamp(2 * threads, 1, std::max(1, width / narrowestBand));
    if (bands == 1) {
        writeBand(0, width - 1);
    } else {
        const int bandWidth = (width + bands - 1) / bands;
        KeptWorkerThreads::shared().forEachIndex(bands, threads - 1, [&](int band) {
            const int left = band * bandWidth;
            writeBand(left, std::min(width, left + bandWidth) - 1);
        });
    }
    m_held.clear();
    m_heldSpans = 0;
    m_image = nullptr;
}

void ScreenSpanBatch::writeBand(int left, int right) const
{
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (const Held &held : m_held) {
        const int top = held.bounds.top();
        const int bottom = held.bounds.bottom();
        const int first = std::max(left, held.bounds.left());
        const int last = std::min(right, held.bounds.right());
        if (first > last)
            continue;
        const int dx = held.shift.x();
        const int dy = held.shift.y();
        const quint32 pixel = held.pixel;
        if (!held.line->verticalKey) {
            // One pixel column per span.
            for (const DenseLine::Span &span : held.line->spans) {
                const int x = span.key + dx;
                if (x < first || x > last)
                    continue;
                const int y0 = std::max(top, span.low + dy);
                const int y1 = std::min(bottom, span.high + dy);
                uchar *row = bits + y0 * stride + qsizetype(x) * 4;
                for (int y = y0; y <= y1; ++y, row += stride)
                    *reinterpret_cast<quint32 *>(row) = pixel;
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
                std::fill_n(reinterpret_cast<quint32 *>(bits + y * stride) + x0, x1 - x0 + 1,
                            pixel);
            }
        }
    }
}

} // namespace Zv::Plot
