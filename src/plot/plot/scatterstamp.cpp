#include "plot/plot/scatterstamp.h"

#include "plot/plot/screenpainting.h"
#include "plot/plot/screenspanbatch.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// Pictures kept; more kinds of mark than this on one screen are drawn anew now and then.
constexpr std::size_t keptPictures = 32;

// Points farther out than this (in pixels) are off any screen.
constexpr double farthestStamp = 1.0e7;

} // namespace

bool ScatterStamp::suits(const QCPPainter &painter, const QCPScatterStyle &style)
{
    const QCPScatterStyle::ScatterShape shape = style.shape();
    return shape != QCPScatterStyle::ssNone && shape != QCPScatterStyle::ssPixmap
            && shape != QCPScatterStyle::ssCustom && paintsScreenPixels(painter);
}

const ScatterStamp::Picture &ScatterStamp::pictureOf(const QCPScatterStyle &style,
                                                     const QPen &defaultPen, bool antialiased)
{
    const QPen pen = style.isPenDefined() ? style.pen() : defaultPen;
    const auto same = [&](const Picture &picture) {
        return picture.shape == int(style.shape()) && picture.size == style.size()
                && picture.antialiased == antialiased && picture.pen == pen
                && picture.brush == style.brush();
    };
    const auto found = std::find_if(m_pictures.begin(), m_pictures.end(), same);
    if (found != m_pictures.end()) {
        std::rotate(m_pictures.begin(), found, found + 1);
        return m_pictures.front();
    }
    Picture picture;
    picture.shape = int(style.shape());
    picture.size = style.size();
    picture.pen = pen;
    picture.brush = style.brush();
    picture.antialiased = antialiased;
    // Room for the mark, its pen and the antialiasing around it, centred on a pixel corner.
    const int half = int(std::ceil(style.size() / 2.0 + std::max(1.0, pen.widthF()) + 2.0));
    picture.image = QImage(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    {
        QCPPainter painter(&picture.image);
        painter.setAntialiasing(antialiased);
        style.applyTo(&painter, defaultPen);
        style.drawShape(&painter, half, half);
    }
    if (m_pictures.size() >= keptPictures)
        m_pictures.pop_back();
    m_pictures.insert(m_pictures.begin(), std::move(picture));
    return m_pictures.front();
}

void ScatterStamp::draw(QCPPainter &painter, const QVector<QPointF> &points,
                        const QCPScatterStyle &style, const QPen &defaultPen, bool antialiased)
{
    const QImage &image = pictureOf(style, defaultPen, antialiased).image;
    // The picture holds the painter's half-pixel shift for antialiasing already: it is copied
    // to whole pixels without it.
    const bool shifted = painter.antialiasing();
    painter.setAntialiasing(false);
    const double half = image.width() / 2.0;
    m_corners.clear();
    for (const QPointF &point : points) {
        if (!(std::abs(point.x()) < farthestStamp && std::abs(point.y()) < farthestStamp))
            continue;
        m_corners.emplace_back(int(std::lround(point.x() - half)),
                               int(std::lround(point.y() - half)));
    }
    // Held with the spans of the lines below, written together; or drawn now, over them.
    ScreenSpanBatch &batch = ScreenSpanBatch::instance();
    if (!batch.holdStamps(painter, image, m_corners.data(), int(m_corners.size()))) {
        batch.flush();
        for (const QPoint &corner : m_corners)
            painter.drawImage(corner, image);
    }
    painter.setAntialiasing(shifted);
}

} // namespace Zv::Plot
