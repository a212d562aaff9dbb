#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

class QPointF;

namespace Zv::Plot {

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
//
// Copies the label's picture into the painter's pixels and fills in the look's place within a
// pixel and render hints; false, drawing nothing, where the label is to be drawn as the chart's
// text item draws it.
bool drawLabelPicture(QPainter &painter, const QPointF &at, LabelLook &look, const QPen &textPen);

} // namespace Zv::Plot
