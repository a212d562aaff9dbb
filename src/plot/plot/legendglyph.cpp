/*
 * Paints a pen's line with a scatter shape at its centre, in shown pixels that the painter's scale
 * enlarges, and can wrap the picture as PNG data in an HTML image tag.
 */
#include "plot/plot/legendglyph.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QByteArray>
#include <QPen>

namespace Zv::Plot {

QImage legendGlyphImage(const QPen &pen, int scatterShape, qreal scale)
{
    const QSizeF shown(legendGlyphSize);
    // At scale 4 the 32 by 14 size gives an image of 128 by 56 pixels.
    QImage image((shown * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QCPPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Drawn as on screen and then scaled: a hairline is one pixel of the shown size.
    QPen line = pen;
    if (line.widthF() <= 0)
        line.setWidthF(1);
    // A cosmetic pen ignores the painter's scale, so at scale 4 the line would come out a quarter
    // as wide as it should.
    line.setCosmetic(false);
    const double middle = shown.height() / 2;
    if (line.style() != Qt::NoPen) {
        painter.setPen(line);
        painter.drawLine(QLineF(0, middle, shown.width(), middle));
    }
    // The data points keep a solid pen, as in the plot.
    QPen points = line;
    // A pen of style NoPen draws no line above, yet its points still appear because the style is
    // made solid here.
    points.setStyle(Qt::SolidLine);
    const QCPScatterStyle style(QCPScatterStyle::ScatterShape(scatterShape), points, Qt::NoBrush,
                                6);
    if (!style.isNone()) {
        style.applyTo(&painter, points);
        style.drawShape(&painter, QPointF(shown.width() / 2, middle));
    }
    painter.end();
    return image;
}

QString legendGlyphHtml(const QPen &pen, int scatterShape)
{
    const QImage image = legendGlyphImage(pen, scatterShape, 4);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" />")
            .arg(QString::fromLatin1(png.toBase64()), QString::number(legendGlyphSize.width()),
                 QString::number(legendGlyphSize.height()));
}

} // namespace Zv::Plot
