#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <vector>

class QColor;
class QPainter;

namespace Zv::Plot {

struct DenseLine;

// Holds the spans of the dense lines that a redraw paints one after the other into the same
// picture, and writes them together, split into bands of pixel columns across helper threads:
// each band is written by one thread, line after line in the order they were painted, so every
// pixel ends as it would have with the lines written one at a time. With thousands of plots the
// writes were a large part of a redraw, all on the GUI thread. The copies of a mark's picture
// that a chart stamps on its points (a selected plot's marks) are held in the same order, so
// that thousands of selected plots do not each have the spans written before their marks.
//
// Within a run of lines whose spans are pixel columns (no line of pixel rows between them),
// each pixel is written only by the line painted last over it, whose colour it ends with
// anyway: the lines are gone through from the last to the first, each pixel column keeping the
// rows already taken. With thousands of plots over the same pixels most spans are then passed
// over instead of written again. Where copies of marks lie between the lines (selected plots),
// the pieces each line keeps are written afterwards in the order painted, with the copies
// blended between them: a mark below a line's pixel is covered by it as before, one above it
// blends over it.
//
// Spans are held only while a batch is open (the surface opens one for each full redraw), and
// only where the painter allows writing them straight into its pixels (fillScreenSpans). What
// holds spans lets nothing else draw over them before they are written: anything drawn after a
// dense line first calls flush (the charts before drawing anything but spans, the surface
// before its axes layer), and close writes the rest. A held line must stay unchanged until it
// is written: a chart about to change one calls release first.
//
// Threading: GUI thread; flush writes on helper threads too, while the GUI thread waits.
class ScreenSpanBatch
{
public:
    // The batch of the GUI thread.
    static ScreenSpanBatch &instance();

    void open();
    // Writes what is held and takes no more spans until opened again.
    void close();
    bool isOpen() const { return m_open; }

    // Holds the line's spans to be written in the colour for the painter's picture; false (and
    // nothing held) when no batch is open or the painter does not allow writing them straight
    // into its pixels. What was held for another picture is written first.
    bool hold(QPainter &painter, const DenseLine &line, const QColor &color);
    // Holds copies of the picture (premultiplied) with their top left corners at the points
    // (whole pixels in the painter's coordinates), to be blended over the pixels below as the
    // painter draws an image at a whole pixel; false (nothing held) when no batch is open or the
    // painter does not allow it. What was held for another picture is written first.
    bool holdStamps(QPainter &painter, const QImage &picture, const QPoint *corners, int count);
    // Writes every span held, in the order held.
    void flush();
    // Writes what is held when the line is among it, before it changes.
    void release(const DenseLine &line);

    // Spans held now.
    std::size_t heldSpans() const { return m_heldSpans; }

private:
    // A line's spans, or (without a line) copies of a mark's picture.
    struct Held
    {
        const DenseLine *line;
        quint32 pixel;
        // The pixels it may write, in the picture's coordinates, and its shift into them.
        QRect bounds;
        QPoint shift;
        // The line's spans lie in pixel columns from left to right, so that a band finds its
        // own by a binary search.
        bool ascending = false;
        // The copies: the picture among m_stamps and the corners in m_corners (in the
        // picture's coordinates) from first to end.
        std::size_t stamp = 0;
        std::size_t firstCorner = 0;
        std::size_t endCorner = 0;
    };

    // Whether what the painter draws (in the colour, blended or not) may be held: its pixels
    // are then those of the picture held for, whose other picture's spans were written first.
    bool holdsFor(QPainter &painter, const QColor &color, bool blends, QRect &bounds,
                  QPoint &shift);
    // Pixel rows of one pixel column already taken by a later line of the run being written:
    // sorted, apart from each other by at least one row.
    struct Covered
    {
        int top;
        int bottom;
    };
    // A piece of a line's span that its line keeps: rows top .. bottom of pixel column x.
    struct Kept
    {
        std::size_t held;
        int x;
        int top;
        int bottom;
    };

    // Writes what is held that falls into the pixel columns left .. right, the band-th band.
    void writeBand(int band, int left, int right) const;
    // The spans of a line or the copies of a picture, over everything written before.
    void writeHeld(const Held &held, int left, int right) const;
    void writeStamps(const Held &held, int left, int right) const;
    // The lines of pixel columns and copies of marks m_held[begin .. end), each pixel of a line
    // written by the last line that reaches it (see the class comment).
    void writeColumnRunFromTheTop(int band, std::size_t begin, std::size_t end, int left,
                                  int right) const;
    // Whether the item may be in such a run: a line of pixel-column spans or copies of a mark.
    static bool inColumnRun(const Held &held);

    bool m_open = false;
    QImage *m_image = nullptr;
    std::vector<Held> m_held;
    std::vector<QImage> m_stamps;
    std::vector<QPoint> m_corners;
    // Per pixel column of the picture; each band uses only its own columns. Kept with their
    // capacity from one flush to the next.
    mutable std::vector<std::vector<Covered>> m_covered;
    // Per band, the pieces its lines keep when marks lie between them; kept with their capacity.
    mutable std::vector<std::vector<Kept>> m_kept;

    std::size_t m_heldSpans = 0;
    // Spans and stamped pixel rows held, which share the writes with helper threads.
    std::size_t m_heldWork = 0;
};

} // namespace Zv::Plot
