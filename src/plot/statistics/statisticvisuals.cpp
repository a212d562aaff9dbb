/*
 * Turns the numbers of finished statistics into items drawn on a plottable. Each public function
 * returns at once without a plottable; otherwise it styles its lines and texts, and hands one item
 * to addStatisticItem() together with the algorithm it belongs to. Drawings of several parts are
 * collected in a compound first, so that they are added as a single item. Positions are given in
 * plot coordinates, while the small helpers at the top keep pen styles, widths and arrow ends
 * alike across the drawings.
 */
#include "plot/statistics/statisticvisuals.h"

#include "plot/plot/plottable.h"
#include "plot/plot/plottabledatacursor.h"
#include "plot/statistics/plottablecompoundstatisticitem.h"
#include "plot/statistics/plottablestatisticiteminfiniteline.h"
#include "plot/statistics/plottablestatisticitemlinetext.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticalgorithm.h"

#include <memory>

namespace Zv::Plot {

namespace {

// The three pen styles have the numeric values of Qt::PenStyle, because the style structures store
// plain integers.
constexpr qint32 solid = 1;
constexpr qint32 dashed = 2;
constexpr qint32 dotted = 3;
constexpr qint32 flatArrow = 1;
constexpr qint32 disc = 4;
// Qt alignment flags of the text boxes.
constexpr qint32 centredBelow = 36; // horizontally centred, top edge at the anchor
// The sum of Qt::AlignBottom (64) and Qt::AlignHCenter (4); the constant above is Qt::AlignTop
// (32) plus the same 4.
constexpr qint32 centredAbove = 68; // horizontally centred, bottom edge at the anchor

// Sets the pen alone; the ends of the line keep the defaults of the style structure.
StatisticLineStyle lineStyle(qint32 penStyle, qint32 width)
{
    StatisticLineStyle style;
    style.penStyle = penStyle;
    style.penWidth = width;
    return style;
}

// Shows no particular text by itself: callers choose the texts through textFlags and fill in the
// matching fields.
StatisticLineTextStyle textStyle(qint32 penStyle, qint32 width)
{
    StatisticLineTextStyle style;
    style.line = lineStyle(penStyle, width);
    return style;
}

// A solid arrow of width 2 with a disc at its start and a flat head at its end.
StatisticLineTextStyle arrowStyle()
{
    StatisticLineTextStyle style = textStyle(solid, 2);
    style.line.tail.style = disc;
    style.line.head.style = flatArrow;
    return style;
}

// The helper line of the rectangles around two points, with the same width as the arrows.
std::unique_ptr<PlottableStatisticItem> dottedLine(const QPointF &from, const QPointF &to)
{
    return std::make_unique<PlottableStatisticItemLine>(lineStyle(dotted, 2), from, to);
}

std::unique_ptr<PlottableStatisticItem> lineText(const StatisticLineTextStyle &style,
                                                 const QPointF &from, const QPointF &to)
{
    return std::make_unique<PlottableStatisticItemLineText>(style, from, to);
}

// Expects a marker that has a position on this plottable, since the cursor's valid flag is not
// looked at.
double markerKey(const Plottable &plottable, const UniqueMarkerID &marker)
{
    return markerPosition(plottable, marker.markerId).x;
}

} // namespace

// Draws a level line at v from the start marker's key to the stop marker's key. The same label is
// set as first and second text.
void addStatisticValueLine(Plottable *plottable, const StatisticAlgorithm &algorithm,
                           const UniqueMarkerID &start, const UniqueMarkerID &stop, double v,
                           const QString &label)
{
    if (!plottable)
        return;
    StatisticLineTextStyle style = textStyle(solid, 2);
    style.textFlags = StatisticLineTextStyle::showText1 | StatisticLineTextStyle::showText2;
    style.text1 = label;
    style.text2 = label;
    addStatisticItem(*plottable, algorithm,
                     lineText(style, QPointF(markerKey(*plottable, start), v),
                              QPointF(markerKey(*plottable, stop), v)));
}

// Draws pairs of dashed level lines around the centre, one pair for each whole multiple of the
// deviation. With centre 10, deviation 2, count 2 and symbol "s", the loop yields 12 ("1s"), 8
// ("-1s"), 14 ("2s") and 6 ("-2s"). A count of 0 draws no lines, but the empty compound is still
// added.
void addStatisticDeviationLines(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                const UniqueMarkerID &start, const UniqueMarkerID &stop,
                                double centre, double deviation, const QString &symbol,
                                int count)
{
    if (!plottable)
        return;
    const double from = markerKey(*plottable, start);
    const double to = markerKey(*plottable, stop);
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    for (int i = 1; i <= count; ++i) {
        for (const int sign : {1, -1}) {
            StatisticLineTextStyle style = textStyle(dashed, 2);
            style.textFlags = StatisticLineTextStyle::showText1 | StatisticLineTextStyle::showText2;
            // The minus sign is put in front by hand because i stays positive; the upper lines
            // carry no plus sign.
            style.text1 = (sign < 0 ? QStringLiteral("-") : QString()) + QString::number(i) + symbol;
            style.text2 = style.text1;
            const double y = centre + sign * i * deviation;
            compound->addChild(lineText(style, QPointF(from, y), QPointF(to, y)));
        }
    }
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

// Spans a rectangle between the two points and draws its side at a.x as the arrow. For a = (1, 2)
// and b = (4, 6) the other corners are c = (4, 2) and d = (1, 6), so the arrow runs from (1, 2) to
// (1, 6) and the remaining three sides are dotted.
void addStatisticDeltaYVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                     const PlottableDataCursor &a, const PlottableDataCursor &b,
                                     double dy, const QString &text)
{
    if (!plottable)
        return;
    const QPointF pa(a.x, a.y);
    const QPointF pb(b.x, b.y);
    const QPointF c(b.x, a.y);
    const QPointF d(a.x, b.y);
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    compound->addChild(dottedLine(pa, c));
    compound->addChild(dottedLine(d, pb));
    compound->addChild(lineText(textStyle(dotted, 2), c, pb));
    StatisticLineTextStyle arrow = arrowStyle();
    arrow.textFlags = StatisticLineTextStyle::showText2;
    arrow.text2 = QStringLiteral("Delta Y\n%1").arg(text);
    // The text is placed beyond the arrow in its own direction: below for a fall or no change,
    // above for a rise. The offset has the opposite sign to dy because screen coordinates grow
    // downwards. dy comes from the caller and has to agree with a and b.
    if (dy <= 0) {
        arrow.alignment2 = centredBelow;
        arrow.offset2 = QPointF(0, 11);
    } else {
        arrow.alignment2 = centredAbove;
        arrow.offset2 = QPointF(0, -11);
    }
    compound->addChild(lineText(arrow, pa, d));
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

// The same rectangle as for Delta Y, but with the arrow on the level side at a.y. For a = (1, 2)
// and b = (4, 6) it runs from (1, 2) to (4, 2). The text keeps the default alignment, since no
// direction is told apart here.
void addStatisticDeltaXVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                     const PlottableDataCursor &a, const PlottableDataCursor &b,
                                     const QString &text)
{
    if (!plottable)
        return;
    const QPointF pa(a.x, a.y);
    const QPointF pb(b.x, b.y);
    const QPointF c(b.x, a.y);
    const QPointF d(a.x, b.y);
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    compound->addChild(dottedLine(pa, d));
    compound->addChild(dottedLine(c, pb));
    compound->addChild(lineText(textStyle(dotted, 2), d, pb));
    StatisticLineTextStyle arrow = arrowStyle();
    arrow.textFlags = StatisticLineTextStyle::showText2;
    arrow.text2 = QStringLiteral("Delta X\n%1").arg(text);
    compound->addChild(lineText(arrow, pa, c));
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

// Dots all four sides of the rectangle and runs the arrow along its diagonal from a to b, since a
// rate depends on both differences. One function serves both kinds of rate; they differ in the
// label and in where the text is placed.
void addStatisticRateVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                   const PlottableDataCursor &a, const PlottableDataCursor &b,
                                   bool yRate, const QString &label, const QString &text)
{
    if (!plottable)
        return;
    const QPointF pa(a.x, a.y);
    const QPointF pb(b.x, b.y);
    const QPointF c(b.x, a.y);
    const QPointF d(a.x, b.y);
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    compound->addChild(dottedLine(pa, d));
    compound->addChild(dottedLine(c, pb));
    compound->addChild(dottedLine(pa, c));
    compound->addChild(dottedLine(d, pb));
    StatisticLineTextStyle arrow = arrowStyle();
    arrow.textFlags = StatisticLineTextStyle::showText2;
    arrow.text2 = QStringLiteral("%1\n%2").arg(label, text);
    // Compares the y values alone, so it also holds when b lies to the left of a; equal values
    // count as rising.
    const bool rising = b.y >= a.y;
    if (yRate) {
        // For a y rate the text continues the arrow's vertical direction, above a rising end and
        // below a falling one.
        arrow.alignment2 = rising ? centredAbove : centredBelow;
        arrow.offset2 = rising ? QPointF(0, -11) : QPointF(0, 11);
    } else {
        // For the other kind the text stands 11 to the right of its anchor, and hangs below it on
        // a rise or sits above it on a fall, which keeps it clear of an arrow coming from the
        // left.
        arrow.alignment2 = rising ? 33 : 65; // left and top, or left and bottom
        arrow.offset2 = QPointF(11, 0);
    }
    compound->addChild(lineText(arrow, pa, pb));
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

// Layers two items: a dotted line without ends through both points, which shows where the trend
// leads, and a solid arrow over the stretch between them. The points must differ for the infinite
// line to have a direction.
void addStatisticTrendVisualization(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                    double x0, double y0, double x1, double y1,
                                    const QString &valueText, const QString &rateText)
{
    if (!plottable)
        return;
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    compound->addChild(std::make_unique<PlottableStatisticItemInfiniteLine>(
            dotted, 2, QPointF(x0, y0), QPointF(x1, y1)));
    StatisticLineTextStyle style = textStyle(solid, 2);
    // Only the head is set, unlike in arrowStyle(), so the start carries no disc.
    style.line.head.style = flatArrow;
    style.textFlags = StatisticLineTextStyle::showText1 | StatisticLineTextStyle::showText2;
    style.text1 = QStringLiteral("Trend\n%1").arg(valueText);
    style.text2 = QStringLiteral("Trend\n%1").arg(rateText);
    compound->addChild(lineText(style, QPointF(x0, y0), QPointF(x1, y1)));
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

// Labels a single point with two texts, one above and one below it. Each is a line item whose two
// ends coincide, used only to anchor its text. Two items are needed because each has its own
// alignment and offset.
void addStatisticPositionLabels(Plottable *plottable, const StatisticAlgorithm &algorithm,
                                double x, double y, const QString &label,
                                const QString &secondText, bool maximum)
{
    if (!plottable)
        return;
    const QPointF at(x, y);
    auto compound = std::make_unique<PlottableCompoundStatisticItem>();
    StatisticLineTextStyle above = textStyle(solid, 2);
    above.textFlags = StatisticLineTextStyle::showText1;
    // "Max" or "Min" goes into the upper text only; the lower one is shown exactly as the caller
    // passes it. Filling both places in one arg() call keeps a percent sign in the label from
    // being taken for a place marker.
    above.text1 = QStringLiteral("%1 %2").arg(maximum ? QStringLiteral("Max") : QStringLiteral("Min"),
                                              label);
    above.alignment1 = centredAbove;
    // The offsets of -22 and 22 mirror each other, so both texts keep the same distance from the
    // point.
    above.offset1 = QPointF(0, -22);
    compound->addChild(lineText(above, at, at));
    StatisticLineTextStyle below = textStyle(solid, 2);
    below.textFlags = StatisticLineTextStyle::showText1;
    below.text1 = secondText;
    below.alignment1 = centredBelow;
    below.offset1 = QPointF(0, 22);
    compound->addChild(lineText(below, at, at));
    addStatisticItem(*plottable, algorithm, std::move(compound));
}

} // namespace Zv::Plot
