/*
 * Decides whether a painter's pixels can be written directly, and does so for opaque rectangles.
 * screenPixelsOf checks the painter's state and finds its image, clip and shift; fillScreenSpans
 * then writes through them. A refusal comes before any pixel is touched, so the caller can still
 * draw the same thing with the painter.
 */
#include "plot/plot/screenpainting.h"

#include <qcustomplot.h>

#include <QPaintEngine>
#ifdef CURVALO_HAVE_QPLATFORMPIXMAP
#include <qpa/qplatformpixmap.h>
#endif

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// The image a painter's device keeps its pixels in: the device itself, or the image behind a
// raster pixmap (the chart's paint buffers); null for any other device.
QImage *pixelsOf(QPaintDevice *device)
{
    if (!device)
        return nullptr;
    if (device->devType() == QInternal::Image)
        return static_cast<QImage *>(device);
    if (device->devType() != QInternal::Pixmap)
        return nullptr;
#ifdef CURVALO_HAVE_QPLATFORMPIXMAP
    // The handle is null for a null pixmap, and only the raster class is asked for its buffer.
    QPlatformPixmap *pixmap = static_cast<QPixmap *>(device)->handle();
    return pixmap && pixmap->classId() == QPlatformPixmap::RasterClass ? pixmap->buffer() : nullptr;
#else
    return nullptr;
#endif
}

bool holdsOpaqueArgb32(const QImage &image)
{
    // Being 32 bits wide is not enough: RGBA8888, for example, orders its channels differently, so
    // the same word would show another colour there.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

bool writesPixmapPixels()
{
#ifdef CURVALO_HAVE_QPLATFORMPIXMAP
    return true;
#else
    return false;
#endif
}

bool paintsScreenPixels(const QCPPainter &painter)
{
    const QCPPainter::PainterModes modes = painter.modes();
    if (modes.testFlag(QCPPainter::pmVectorized) || modes.testFlag(QCPPainter::pmNoCaching)
        || modes.testFlag(QCPPainter::pmNonCosmetic))
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    // Transformation types are ordered by complexity, so this admits none or a translation,
    // including a fractional one, which screenPixelsOf refuses.
    return engine && engine->type() == QPaintEngine::Raster
            && painter.deviceTransform().type() <= QTransform::TxTranslate;
}

bool screenPixelsOf(QPainter &painter, const QColor &color, ScreenPixels &out)
{
    if (!painter.isActive() || color.alpha() != 255 || painter.opacity() != 1.0)
        return false;
    // With full alpha and opacity both modes simply replace the pixel, which is what a plain write
    // does.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    // A system clip is separate from the painter's own clip, the only one taken into account
    // below.
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->systemClip().isEmpty())
        return false;
    const QTransform &transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx())
        || transform.dy() != std::round(transform.dy()))
        return false;
    QImage *image = pixelsOf(painter.device());
    // An image shared with a copy would be copied by the first write to it, away from the
    // painter.
    if (!image || !holdsOpaqueArgb32(*image) || !image->isDetached())
        return false;
    const QPoint shift(int(transform.dx()), int(transform.dy()));
    QRect bounds = image->rect();
    if (painter.hasClipping()) {
        // The clip region is in the painter's coordinates and the bounds in the image's, hence the
        // shift. An empty clip has no rectangle and is refused too.
        const QRegion clip = painter.clipRegion().translated(shift);
        if (clip.rectCount() != 1)
            return false;
        bounds &= clip.boundingRect();
    }
    // Filled in only on success; after a refusal out is unchanged.
    out.image = image;
    out.bounds = bounds;
    out.shift = shift;
    return true;
}

bool fillScreenSpans(QPainter &painter, const QRect *spans, int count, const QColor &color)
{
    ScreenPixels target;
    if (!screenPixelsOf(painter, color, target))
        return false;
    // An opaque colour is the same word in each of the three formats.
    const quint32 pixel = color.rgba();
    uchar *const bits = target.image->bits();
    const qsizetype stride = target.image->bytesPerLine();
    for (int i = 0; i < count; ++i) {
        // With a shift of (10, 5), a span at (3, 2), 1 wide and 4 high, covers column 13, rows 7
        // to 10. Clipping to the bounds also keeps the writes inside the image.
        const QRect span = spans[i].translated(target.shift) & target.bounds;
        if (span.isEmpty())
            continue;
        // Rows are stride bytes apart, which may exceed width times 4, so the row pointer advances
        // by bytes and not by pixels.
        uchar *row = bits + span.top() * stride + qsizetype(span.left()) * 4;
        const int width = span.width();
        // QRect's bottom is the last row inside it, so the loop includes it.
        for (int y = span.top(); y <= span.bottom(); ++y, row += stride) {
            // One-pixel-wide spans take a single store per row instead of a fill.
            if (width == 1)
                *reinterpret_cast<quint32 *>(row) = pixel;
            else
                std::fill_n(reinterpret_cast<quint32 *>(row), width, pixel);
        }
    }
    return true;
}

} // namespace Zv::Plot
