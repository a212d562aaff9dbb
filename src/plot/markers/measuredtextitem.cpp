#include "plot/markers/measuredtextitem.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/screenpainting.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace Zv::Plot {

namespace {

// The measures of all items' texts. Many items show the same text in the same font (the
// marker labels of every plot read "M0", "M1" and their values, with an arrow when the value lies
// off the range), and an item that changes its text (the arrow comes and goes as the range
// moves) would otherwise lay the new text out again, item by item. A measure is kept per font,
// resolution, flags and text, for as long as the fonts stay few and the texts within a bound;
// past either the store starts over. Fonts are told apart by QFont's own comparison, which
// weighs every attribute of the font (its description string leaves some out). The store is
// made once and never destroyed: the fonts in it must not outlive the application.
class SharedTextMeasures
{
public:
    QRect rect(const QFont &font, const QFontMetrics &metrics, int dpiX, int dpiY, int flags,
               const QString &text)
    {
        const Key key{fontIndex(font), dpiX, dpiY, flags, text};
        const auto found = m_rects.constFind(key);
        if (found != m_rects.constEnd())
            return *found;
        if (m_rects.size() >= maxTexts)
            m_rects.clear();
        const QRect rect = metrics.boundingRect(0, 0, 0, 0, flags, text);
        m_rects.insert(key, rect);
        return rect;
    }

private:
    static constexpr int maxFonts = 16;
    static constexpr int maxTexts = 4096;

    struct Key
    {
        int font;
        int dpiX;
        int dpiY;
        int flags;
        QString text;
        bool operator==(const Key &other) const
        {
            return font == other.font && dpiX == other.dpiX && dpiY == other.dpiY
                    && flags == other.flags && text == other.text;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(key.text, seed) ^ uint(key.font * 0x9E3779B1u) ^ uint(key.flags)
                ^ (uint(key.dpiX) << 8) ^ (uint(key.dpiY) << 20);
    }

    int fontIndex(const QFont &font)
    {
        // The font asked for last first: an item's measures come in runs of one font.
        if (m_last < int(m_fonts.size()) && m_fonts[std::size_t(m_last)] == font)
            return m_last;
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == font) {
                m_last = int(i);
                return m_last;
            }
        }
        if (int(m_fonts.size()) >= maxFonts) {
            m_fonts.clear();
            m_rects.clear();
        }
        m_fonts.push_back(font);
        m_last = int(m_fonts.size()) - 1;
        return m_last;
    }

    std::vector<QFont> m_fonts;
    int m_last = 0;
    QHash<Key, QRect> m_rects;
};

// The rectangle of the text in the flags as the metrics give it for drawing at (0, 0), from
// the store shared by all items. GUI thread only.
QRect sharedTextRect(const QFont &font, const QFontMetrics &metrics, int dpiX, int dpiY, int flags,
                     const QString &text)
{
    static SharedTextMeasures &measures = *new SharedTextMeasures;
    return measures.rect(font, metrics, dpiX, dpiY, flags, text);
}

// One look of a label as drawn on the screen: everything its pixels depend on, the place where
// the painter puts it within a pixel included.
struct LabelLook
{
    QString text;
    QFont font;
    QPen border;
    QColor fill;
    QColor textColor;
    int flags = 0;
    QRect box;
    QRect textRect;
    double fractionX = 0;
    double fractionY = 0;
    int dpiX = 0;
    int dpiY = 0;
    QPainter::RenderHints hints;

    bool operator==(const LabelLook &other) const
    {
        return text == other.text && fractionX == other.fractionX && fractionY == other.fractionY
                && box == other.box && textRect == other.textRect && flags == other.flags
                && dpiX == other.dpiX && dpiY == other.dpiY && hints == other.hints
                && fill == other.fill && textColor == other.textColor && border == other.border
                && font == other.font;
    }
};

uint qHash(const LabelLook &look, uint seed)
{
    return ::qHash(look.text, seed) ^ ::qHash(look.fractionX) ^ (::qHash(look.fractionY) << 1)
            ^ uint(look.box.width() << 16) ^ uint(look.box.height() << 24)
            ^ uint(look.textColor.rgba());
}

// Pictures of labels that look alike, drawn once and copied to the screen where another label of
// the same look is drawn: the labels of the markers of many plots read the same few texts in one
// font, a box around each, and with plots that share their samples' times they lie at the same
// places within a pixel. Laying out a text to draw it costs many times copying its pixels.
//
// A picture is drawn by the same calls as the label, into an image of the screen's format, at
// the label's place within a pixel, and copied at a shift by whole pixels: the same pixels. It is
// used only where that holds: an opaque box without antialiasing, under a painter that draws the
// screen's pixels by a translation by whole pixels into a 32-bit image with premultiplied alpha
// (the chart's paint buffers), and only when each of its pixels is either left alone or covered
// fully (a text that reaches out of its box blends with what lies there). A look is drawn as a
// picture when it is seen a second time: a label alone in its look costs no picture. Past a
// bound of looks the store starts over. Made once and never destroyed (its fonts must not
// outlive the application). GUI thread only.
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
    const double wholeX = std::floor(x);
    const double wholeY = std::floor(y);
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
    if (area.isEmpty())
        return true;
    const int width = area.width();
    for (int row = area.top(); row <= area.bottom(); ++row) {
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
    const int pad = margin + int(std::ceil(look.border.widthF()));
    const QRect covered = look.box.adjusted(-pad, -pad, pad + 1, pad + 1);
    picture.origin = covered.topLeft();
    picture.image = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
    picture.image.setDotsPerMeterX(qRound(look.dpiX / 0.0254));
    picture.image.setDotsPerMeterY(qRound(look.dpiY / 0.0254));
    if (picture.image.isNull() || picture.image.logicalDpiX() != look.dpiX
        || picture.image.logicalDpiY() != look.dpiY)
        return;
    picture.image.fill(Qt::transparent);
    {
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

LabelPictures &labelPictures()
{
    static LabelPictures &pictures = *new LabelPictures;
    return pictures;
}

class MeasuredTextItem : public QCPItemText
{
public:
    using QCPItemText::QCPItemText;

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;

protected:
    void draw(QCPPainter *painter) override;
    QPointF anchorPixelPosition(int anchorId) const override;

private:
    // One measure of the text: in which font, at which resolution of the paint device (none for
    // the font's own metrics) and in which alignment it was taken.
    struct Measure
    {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        int dpiX = -1;
        int dpiY = -1;
        QRect rect;
        bool taken = false;
    };

    // The text's rectangle as the metrics give it for drawing at (0, 0), kept in `measure` until
    // the text, the font, the alignment or the resolution changes.
    QRect textRect(Measure &measure, const QFont &font, const QFontMetrics &metrics, int dpiX,
                   int dpiY) const;
    // The text's rectangle in the font's own metrics (hit tests and anchors).
    QRect plainTextRect(const QFont &font) const
    {
        return textRect(m_plain, font, QFontMetrics(font), 0, 0);
    }
    // The box around the text: the text's rectangle widened by the padding and moved so that
    // the position alignment puts it at `position`.
    QRect boxAt(const QPointF &position, const QRect &text) const;

    mutable Measure m_drawn;
    mutable Measure m_plain;
};

QRect MeasuredTextItem::textRect(Measure &measure, const QFont &font, const QFontMetrics &metrics,
                                 int dpiX, int dpiY) const
{
    if (!measure.taken || measure.dpiX != dpiX || measure.dpiY != dpiY
        || measure.alignment != mTextAlignment || measure.text != mText || measure.font != font) {
        measure.rect = sharedTextRect(font, metrics, dpiX, dpiY,
                                      int(Qt::TextDontClip | mTextAlignment), mText);
        measure.text = mText;
        measure.font = font;
        measure.alignment = mTextAlignment;
        measure.dpiX = dpiX;
        measure.dpiY = dpiY;
        measure.taken = true;
    }
    return measure.rect;
}

QRect MeasuredTextItem::boxAt(const QPointF &position, const QRect &text) const
{
    QRect box
            = text.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(), mPadding.bottom());
    box.moveTopLeft(getTextDrawPoint(position, box, mPositionAlignment).toPoint());
    return box;
}

double MeasuredTextItem::selectTest(const QPointF &pos, bool onlySelectable,
                                    QVariant *details) const
{
    if (!qFuzzyIsNull(mRotation))
        return QCPItemText::selectTest(pos, onlySelectable, details);
    if (onlySelectable && !mSelectable)
        return -1;
    // The chart's item measures in the unselected font here.
    const QRect box = boxAt(position->pixelPosition(), plainTextRect(mFont));
    return rectDistance(box, pos, true);
}

QPointF MeasuredTextItem::anchorPixelPosition(int anchorId) const
{
    if (!qFuzzyIsNull(mRotation))
        return QCPItemText::anchorPixelPosition(anchorId);
    const QPointF at = position->pixelPosition();
    // Placed at (0, 0) and moved by the position, as the chart's item does.
    const QRectF box = QRectF(boxAt(QPointF(0, 0), plainTextRect(mainFont()))).translated(at);
    switch (anchorId) {
    case aiTopLeft:
        return box.topLeft();
    case aiTop:
        return QPointF(box.center().x(), box.top());
    case aiTopRight:
        return box.topRight();
    case aiRight:
        return QPointF(box.right(), box.center().y());
    case aiBottomRight:
        return box.bottomRight();
    case aiBottom:
        return QPointF(box.center().x(), box.bottom());
    case aiBottomLeft:
        return box.bottomLeft();
    case aiLeft:
        return QPointF(box.left(), box.center().y());
    default:
        return QCPItemText::anchorPixelPosition(anchorId);
    }
}

void MeasuredTextItem::draw(QCPPainter *painter)
{
    QPaintDevice *device = painter->device();
    if (!qFuzzyIsNull(mRotation) || !device || !paintsScreenPixels(*painter)) {
        QCPItemText::draw(painter);
        return;
    }
    const QFont font = mainFont();
    painter->setFont(font);
    QRect text = textRect(m_drawn, font, painter->fontMetrics(), device->logicalDpiX(),
                          device->logicalDpiY());
    // Laid out at (0, 0); the painter's transformation moves it to the position.
    const QRect box = boxAt(QPointF(0, 0), text);
    text.moveTopLeft(box.topLeft() + QPoint(mPadding.left(), mPadding.top()));
    const QPen pen = mainPen();
    const int clipPad = int(std::ceil(pen.widthF()));
    const QPointF at = position->pixelPosition();
    QTransform moved = painter->transform();
    moved.translate(at.x(), at.y());
    if (!moved.mapRect(box.adjusted(-clipPad, -clipPad, clipPad, clipPad))
                 .intersects(painter->transform().mapRect(clipRect())))
        return;
    const QBrush brush = mainBrush();
    const QPen textPen(mainColor());
    if (brush.style() == Qt::SolidPattern) {
        LabelLook look;
        look.text = mText;
        look.font = font;
        look.border = pen;
        look.fill = brush.color();
        look.textColor = textPen.color();
        look.flags = int(Qt::TextDontClip | mTextAlignment);
        look.box = box;
        look.textRect = text;
        look.dpiX = device->logicalDpiX();
        look.dpiY = device->logicalDpiY();
        if (labelPictures().draw(*painter, at, look, textPen))
            return;
    }
    painter->setTransform(moved);
    if ((brush.style() != Qt::NoBrush && brush.color().alpha() != 0)
        || (pen.style() != Qt::NoPen && pen.color().alpha() != 0)) {
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawRect(box);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(textPen);
    painter->drawText(text, Qt::TextDontClip | mTextAlignment, mText);
}

} // namespace

QCPItemText *newMeasuredTextItem(QCustomPlot *plot)
{
    return new MeasuredTextItem(plot);
}

QCPItemText *addMeasuredTextItemAt(FPSPlot &surface, QCPLayerable *place, QCPLayer *layer)
{
    return surface.addChartItemAt<MeasuredTextItem>(place, layer);
}

QCPItemText *addMeasuredTextItemAfter(FPSPlot &surface, QCPAbstractItem &previous)
{
    return surface.addChartItemAfter<MeasuredTextItem>(previous);
}

} // namespace Zv::Plot
