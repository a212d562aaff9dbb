/*
 * Draws repeated labels by copying pixels from a stored picture. drawLabelPicture() passes its
 * call to one shared store, whose draw() completes the look with the label's place within a pixel
 * and uses it as the key. An unknown look is only noted; when it comes again, paint() renders it
 * and checks its pixels, and draw() copies them while the entry lasts. Whenever draw() returns
 * false, the caller has to draw the label itself.
 */
#include "plot/markers/labelpictures.h"

#include "plot/plot/screenpainting.h"

#include <qcustomplot.h>

#include <QHash>
#include <QImage>

#include <cmath>

namespace Zv::Plot {

// Leaves out the font, border, fill, flags and more, which operator== compares afterwards: looks
// that differ only there share a hash, but equal looks must get the same one.
uint qHash(const LabelLook &look, uint seed)
{
    return ::qHash(look.text, seed) ^ ::qHash(look.fractionX) ^ (::qHash(look.fractionY) << 1)
            ^ uint(look.box.width() << 16) ^ uint(look.box.height() << 24)
            ^ uint(look.textColor.rgba());
}

namespace {

class LabelPictures
{
public:
    // Copies the label's picture into the painter's pixels; false, drawing nothing, where the
    // label is to be drawn as the chart's text item draws it.
    bool draw(QPainter &painter, const QPointF &at, LabelLook &look, const QPen &textPen);

private:
    static constexpr int maxLooks = 1024;
    // Room around the box for the text that reaches out of it: such a picture is not used.
    static constexpr int margin = 4;

    struct Picture
    {
        QImage image;
        // The picture's pixel (0, 0) in the label's own coordinates, whole pixels.
        QPoint origin;
        // Says that paint() has been tried, not that it worked: drawn without usable marks a look
        // that is left to the text item.
        bool drawn = false;
        bool usable = false;
    };

    static void paint(Picture &picture, const LabelLook &look, const QPen &textPen);

    QHash<LabelLook, Picture> m_pictures;
};

bool LabelPictures::draw(QPainter &painter, const QPointF &at, LabelLook &look, const QPen &textPen)
{
    if (look.fill.alpha() != 255 || painter.testRenderHint(QPainter::Antialiasing)
        || (look.border.style() != Qt::NoPen && look.border.color().alpha() != 255)
        || textPen.color().alpha() != 255)
        return false;
    ScreenPixels target;
    if (!screenPixelsOf(painter, look.fill, target)
        || target.image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Where the label's (0, 0) lies in the image: whole pixels and a fraction.
    const double x = at.x() + target.shift.x();
    const double y = at.y() + target.shift.y();
    // floor() rather than a cast keeps the fraction in [0, 1) left of zero too: 12.25 splits into
    // 12 and 0.25, -0.75 into -1 and 0.25.
    const double wholeX = std::floor(x);
    const double wholeY = std::floor(y);
    // The bound keeps the int conversions below in range; a NaN or infinite coordinate ends here
    // as well.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(wholeX) > 1e6 || std::abs(wholeY) > 1e6)
        return false;
    look.fractionX = x - wholeX;
    look.fractionY = y - wholeY;
    look.hints = painter.renderHints();

    auto found = m_pictures.find(look);
    if (found == m_pictures.end()) {
        if (m_pictures.size() >= maxLooks)
            m_pictures.clear();
        m_pictures.insert(look, Picture());
        return false;
    }
    Picture &picture = *found;
    if (!picture.drawn)
        paint(picture, look, textPen);
    if (!picture.usable)
        return false;

    // The picture's pixels in the image, within the painter's clip.
    const QPoint shift(int(wholeX) + picture.origin.x(), int(wholeY) + picture.origin.y());
    const QRect area = QRect(shift, picture.image.size()) & target.bounds;
    // Wholly outside the clip there is nothing to copy, and true keeps the caller from drawing the
    // label after all.
    if (area.isEmpty())
        return true;
    const int width = area.width();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        // Steps over the part cut off by the clip: with shift.x() at -3 and area.left() at 0,
        // copying starts at picture column 3.
        const auto *from
                = reinterpret_cast<const quint32 *>(picture.image.constScanLine(row - shift.y()))
                + (area.left() - shift.x());
        auto *to = reinterpret_cast<quint32 *>(target.image->scanLine(row)) + area.left();
        for (int i = 0; i < width; ++i) {
            // Opaque or untouched: painting over copies the one and leaves the other.
            if (from[i] >= 0xff000000u)
                to[i] = from[i];
        }
    }
    return true;
}

void LabelPictures::paint(Picture &picture, const LabelLook &look, const QPen &textPen)
{
    picture.drawn = true;
    // A border 1 wide gives a pad of 5, so a 40 x 12 box gets a picture of 51 x 23; the extra
    // column and row leave room for the shift by a fraction of a pixel.
    const int pad = margin + int(std::ceil(look.border.widthF()));
    const QRect covered = look.box.adjusted(-pad, -pad, pad + 1, pad + 1);
    picture.origin = covered.topLeft();
    picture.image = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
    picture.image.setDotsPerMeterX(qRound(look.dpiX / 0.0254));
    picture.image.setDotsPerMeterY(qRound(look.dpiY / 0.0254));
    // Dots per metre are whole numbers, so the resolution is read back: 96 dpi becomes 3780 and
    // reads as 96 again. With another value the text could come out in a different size.
    if (picture.image.isNull() || picture.image.logicalDpiX() != look.dpiX
        || picture.image.logicalDpiY() != look.dpiY)
        return;
    picture.image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read below.
        QCPPainter painter(&picture.image);
        painter.setRenderHints(look.hints, true);
        painter.setRenderHints(~look.hints, false);
        painter.translate(look.fractionX - covered.left(), look.fractionY - covered.top());
        painter.setFont(look.font);
        painter.setPen(look.border);
        painter.setBrush(QBrush(look.fill));
        painter.drawRect(look.box);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(textPen);
        painter.drawText(look.textRect, look.flags, look.text);
    }
    const int width = picture.image.width();
    for (int row = 0; row < picture.image.height(); ++row) {
        const auto *line = reinterpret_cast<const quint32 *>(picture.image.constScanLine(row));
        for (int i = 0; i < width; ++i) {
            const quint32 alpha = line[i] >> 24;
            if (alpha != 0 && alpha != 255)
                return;
        }
    }
    picture.usable = true;
}

} // namespace

bool drawLabelPicture(QPainter &painter, const QPointF &at, LabelLook &look, const QPen &textPen)
{
    static LabelPictures &pictures = *new LabelPictures;
    return pictures.draw(painter, at, look, textPen);
}

} // namespace Zv::Plot
