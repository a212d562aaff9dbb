#pragma once

#include <QRect>
#include <QVector>

#include <vector>

class QCPPainter;
class QPen;
class QPointF;

namespace Zv::Plot {

// Draws a graph's line of many samples per pixel column for a pen one pixel wide. Where the line
// rises or falls steeply within about one pixel column, as it does over a column of many
// samples, the pixels it passes in each column are filled as one span without antialiasing;
// every other piece is drawn as an antialiased polyline, as before. Antialiasing a steep piece
// only softens its sides by a fraction of a pixel, which cannot be seen among dense samples,
// while the polyline covers each of its pixels two or three times with blended strokes: with
// thousands of plots, most of a redraw went into that. The pen must be opaque, so that a pixel
// drawn by both a span and a polyline looks as if drawn once. Where the painter allows it
// (fillScreenSpans), the spans are written straight into the pixels of the image it draws into.
//
// Threading: GUI thread only (one instance keeps its buffers between draws).
class DenseLinePainter
{
public:
    // Whether the painter and the pen allow the spans: a raster device drawn on screen (not an
    // export, which keeps the polyline), no scaling, and a solid opaque pen of at most one pixel.
    static bool suits(const QCPPainter &painter, const QPen &pen);

    // Draws the line through `lines` (pixels, ascending along the key axis) with the painter's
    // pen, inside clip; points that are not finite break the line, as in the graph's drawing.
    void draw(QCPPainter &painter, const QVector<QPointF> &lines, bool verticalKey,
              const QRect &clip);

    // The spans the last draw filled (each one pixel wide along the key axis).
    const std::vector<QRect> &spans() const { return m_spans; }

private:
    void addSteepSegment(double key0, double value0, double key1, double value1);
    void extendColumn(int column, double low, double high);
    void closeColumn();

    std::vector<QRect> m_spans;
    bool m_verticalKey = false;
    QRect m_clip;
    // The column being collected; none while m_columnOpen is false.
    bool m_columnOpen = false;
    int m_column = 0;
    double m_low = 0.0;
    double m_high = 0.0;
};

} // namespace Zv::Plot
