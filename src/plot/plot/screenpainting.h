#pragma once

#include <QPoint>
#include <QRect>

class QCPPainter;
class QColor;
class QImage;
class QPainter;

namespace Zv::Plot {

// Whether the painter draws the screen's pixels of a chart: a raster device, no export (vector
// output or a picture saved at any scale) and no scaling. Drawing that may trade exactness for
// speed where the eye cannot tell does so only then.
bool paintsScreenPixels(const QCPPainter &painter);

// Whether fillScreenSpans writes into the pixels behind a raster pixmap (the chart's paint
// buffers). They are reached through a header of Qt's private API; a build without it leaves
// pixmaps to the painter.
bool writesPixmapPixels();

// Fills the rectangles (whole pixels, in the painter's coordinates) with an opaque colour by
// writing the pixels straight into the image the painter draws into, inside its clip: the same
// pixels the painter fills for them without antialiasing. The raster engine fills a rectangle row
// by row, one call per row, which for the one-pixel-wide spans of a dense line costs many times
// the writes themselves. False, drawing nothing, where the painter does not allow it: a device
// that is no image (or raster pixmap, see writesPixmapPixels) of 32 bits per pixel, a
// transformation other than a translation by whole pixels, a clip that is not one rectangle, a
// composition other than painting over, some opacity, or a colour that is not opaque.
bool fillScreenSpans(QPainter &painter, const QRect *spans, int count, const QColor &color);

// Where fillScreenSpans writes for a painter: the picture, the pixels the painter may draw there
// (its clip within the picture) and the shift from the painter's coordinates to the picture's.
struct ScreenPixels
{
    QImage *image = nullptr;
    QRect bounds;
    QPoint shift;
};

// The pixels fillScreenSpans writes the colour into for the painter; false where it does not
// allow it.
bool screenPixelsOf(QPainter &painter, const QColor &color, ScreenPixels &out);

} // namespace Zv::Plot
