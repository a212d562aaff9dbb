#include "plot/markers/measuredtextitem.h"

#include "plot/markers/labelpictures.h"
#include "plot/markers/sharedtextmeasures.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/screenpainting.h"
#include "plot/plot/wholepixel.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace Zv::Plot {

namespace {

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
    // the text, the font, the alignment or the resolution changes. `metrics` makes the metrics,
    // which costs as much as the rest of a hit test, only when the text is measured anew.
    template<typename MakeMetrics>
    QRect textRect(Measure &measure, const QFont &font, int dpiX, int dpiY,
                   const MakeMetrics &metrics) const
    {
        if (!measure.taken || measure.dpiX != dpiX || measure.dpiY != dpiY
            || measure.alignment != mTextAlignment || measure.text != mText
            || measure.font != font) {
            measure.rect = sharedTextRect(font, metrics(), dpiX, dpiY,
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
    // The text's rectangle in the font's own metrics (hit tests and anchors).
    QRect plainTextRect(const QFont &font) const
    {
        return textRect(m_plain, font, 0, 0, [&font] { return QFontMetrics(font); });
    }
    // The box around the text: the text's rectangle widened by the padding and moved so that
    // the position alignment puts it at `position`; none where that has no whole pixel (a
    // position far off the view, or one that is not a number).
    std::optional<QRect> boxAt(const QPointF &position, const QRect &text) const;
    // The box laid out at (0, 0), where a text of any size the metrics give has its place.
    QRect boxAtOrigin(const QRect &text) const
    {
        return boxAt(QPointF(0, 0), text).value_or(QRect());
    }

    mutable Measure m_drawn;
    mutable Measure m_plain;
};

std::optional<QRect> MeasuredTextItem::boxAt(const QPointF &position, const QRect &text) const
{
    QRect box
            = text.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(), mPadding.bottom());
    const std::optional<QPoint> topLeft
            = roundedPixel(getTextDrawPoint(position, box, mPositionAlignment));
    if (!topLeft)
        return std::nullopt;
    box.moveTopLeft(*topLeft);
    return box;
}

double MeasuredTextItem::selectTest(const QPointF &pos, bool onlySelectable,
                                    QVariant *details) const
{
    if (!qFuzzyIsNull(mRotation))
        return QCPItemText::selectTest(pos, onlySelectable, details);
    if (onlySelectable && !mSelectable)
        return -1;
    // The chart's item measures in the unselected font here. A text with no place on the
    // screen is never hit.
    const std::optional<QRect> box = boxAt(position->pixelPosition(), plainTextRect(mFont));
    return box ? rectDistance(*box, pos, true) : -1;
}

QPointF MeasuredTextItem::anchorPixelPosition(int anchorId) const
{
    if (!qFuzzyIsNull(mRotation))
        return QCPItemText::anchorPixelPosition(anchorId);
    const QPointF at = position->pixelPosition();
    // Placed at (0, 0) and moved by the position, as the chart's item does.
    const QRectF box = QRectF(boxAtOrigin(plainTextRect(mainFont()))).translated(at);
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
    QRect text = textRect(m_drawn, font, device->logicalDpiX(), device->logicalDpiY(),
                          [painter] { return painter->fontMetrics(); });
    // Laid out at (0, 0); the painter's transformation moves it to the position.
    const QRect box = boxAtOrigin(text);
    text.moveTopLeft(box.topLeft() + QPoint(mPadding.left(), mPadding.top()));
    const QPen pen = mainPen();
    const int clipPad = int(std::ceil(pen.widthF()));
    const QPointF at = position->pixelPosition();
    // A text with no place on the screen is not drawn.
    if (!roundedPixel(at))
        return;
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
        if (drawLabelPicture(*painter, at, look, textPen))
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
