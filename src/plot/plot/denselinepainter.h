#pragma once

#include <QPointF>
#include <QRect>
#include <QVector>
#include <QtGlobal>

#include <cstddef>
#include <vector>

class QCPPainter;
class QPen;

namespace Zv::Plot {

// A dense line ready to be painted: the pieces that keep their antialiasing, as runs of points,
// and the spans of whole pixels, one per pixel column, that the steep pieces fill. It holds only
// pixels, no colour: a chart keeps the one it painted last and paints it again with another pen
// (a selection) without sampling its line anew. About 6 bytes per pixel column of spans and 16
// per point of the antialiased runs.
struct DenseLine
{
    // A span one pixel wide along the key axis, from pixel low to pixel high along the value
    // axis, both included.
    struct Span
    {
        qint16 key;
        qint16 low;
        qint16 high;
    };

    std::vector<QPointF> runPoints;
    // The runs' numbers of points, one after the other in runPoints.
    std::vector<int> runSizes;
    std::vector<Span> spans;
    bool verticalKey = false;

    void clear()
    {
        runPoints.clear();
        runSizes.clear();
        spans.clear();
    }
    // The bytes the vectors hold.
    std::size_t bytes() const
    {
        return runPoints.capacity() * sizeof(QPointF) + runSizes.capacity() * sizeof(int)
                + spans.capacity() * sizeof(Span);
    }
};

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
// Threading: one instance per thread (it keeps its buffers between draws); painting on the GUI
// thread only. Building touches nothing but the instance and the DenseLine built.
class DenseLinePainter
{
public:
    // Whether the painter and the pen allow the spans: a raster device drawn on screen (not an
    // export, which keeps the polyline), no scaling, and a solid opaque pen of at most one pixel.
    static bool suits(const QCPPainter &painter, const QPen &pen);
    // The pen's part of suits: solid, opaque and at most one pixel wide.
    static bool suitsPen(const QPen &pen);
    // Whether a clip rectangle's pixels fit the spans of a DenseLine.
    static bool fits(const QRect &clip);

    // Draws the line through `lines` (pixels, ascending along the key axis) with the painter's
    // pen, inside clip (which fits); points that are not finite break the line, as in the
    // graph's drawing.
    void draw(QCPPainter &painter, const QVector<QPointF> &lines, bool verticalKey,
              const QRect &clip);

    // What draw paints for the line, without painting it.
    void build(const QVector<QPointF> &lines, bool verticalKey, const QRect &clip, DenseLine &out);
    // Paints a built line with the painter's pen: its runs first, then its spans, as draw does.
    // With mayHold, where the open ScreenSpanBatch takes them, the spans are held there to be
    // written with those of the lines painted next; the line must then stay unchanged until
    // they are written.
    void paint(QCPPainter &painter, const DenseLine &line, bool mayHold = false);

private:
    void addSteepSegment(double key0, double value0, double key1, double value1);
    void extendColumn(int column, double low, double high);
    void closeColumn();

    DenseLine m_line;
    // The line being built.
    DenseLine *m_out = nullptr;
    // The spans of the line being painted, as the painter takes them.
    std::vector<QRect> m_rects;
    bool m_verticalKey = false;
    QRect m_clip;
    // The column being collected; none while m_columnOpen is false.
    bool m_columnOpen = false;
    int m_column = 0;
    double m_low = 0.0;
    double m_high = 0.0;
};

} // namespace Zv::Plot
