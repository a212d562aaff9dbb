#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QVector>

#include <vector>

class QCPPainter;
class QCPScatterStyle;
class QPointF;

namespace Zv::Plot {

// Draws a chart's scatter marks on the screen as copies of one picture of the mark, drawn once,
// instead of stroking the mark's lines at every point. A selected plot marks its selected samples
// with plus signs of a two-pixel pen, and with thousands of plots selected, stroking them took
// most of a redraw. A copy lands on whole pixels, at most half a pixel from its point, which
// cannot be seen; exports keep the stroked marks.
//
// Threading: GUI thread only (the pictures are kept for the next draw).
class ScatterStamp
{
public:
    // Whether the painter and the style allow copies: a raster device drawn on screen (not an
    // export), no scaling, and a shape drawn with pen and brush (not a pixmap or a path).
    static bool suits(const QCPPainter &painter, const QCPScatterStyle &style);

    // Draws the style's mark at each point that is a number; defaultPen is the chart's pen, which
    // a style without a pen of its own draws with. Where the open ScreenSpanBatch takes them,
    // the copies are held there, after the spans held below them.
    void draw(QCPPainter &painter, const QVector<QPointF> &points, const QCPScatterStyle &style,
              const QPen &defaultPen, bool antialiased);

private:
    struct Picture
    {
        int shape = 0;
        double size = 0.0;
        QPen pen;
        QBrush brush;
        bool antialiased = false;
        QImage image;
    };

    const Picture &pictureOf(const QCPScatterStyle &style, const QPen &defaultPen,
                             bool antialiased);

    // The pictures of the marks drawn lately, the latest first: a few marks serve many plots
    // (every selected plot has the same).
    std::vector<Picture> m_pictures;
    // The copies' top left corners of the draw under way.
    std::vector<QPoint> m_corners;
};

} // namespace Zv::Plot
