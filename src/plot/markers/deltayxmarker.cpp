/*
 * Draws the difference between two plottable markers as two arrows, a dashed diagonal and three
 * texts, of which the delta type selects a part. The constructor creates the items, setupTexts
 * hangs them on the rectangle of the base class once both ends are attached, and layoutItems then
 * computes the differences and writes the texts. Positions follow from parent anchors, so a moved
 * end carries the items along without new coordinates being set here. Visibility, focus and
 * selection looks extend those of the base class.
 */
#include "plot/markers/deltayxmarker.h"

#include "plot/axes/axissource.h"
#include "plot/markers/measuredtextitem.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plottable.h"
#include "plot/types/nearlyequal.h"

#include <qcustomplot.h>

namespace Zv::Plot {

namespace {

using Type = Types::DeltaMarkerType;

// 0: the difference is valid, 1: the two sources are of different kinds, 2: invalid.
enum Status { Valid = 0, Incompatible = 1, Invalid = 2 };

const QChar delta(0x0394);

// The head is set on the line's end, so whoever anchors the arrow decides its direction by what
// start and end are attached to.
QCPItemLine *makeArrow(FPSPlot &plot, Qt::PenStyle style, bool antialiased)
{
    auto *arrow = new QCPItemLine(&plot);
    arrow->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 10));
    arrow->setPen(QPen(QBrush(Qt::black), 2, style));
    arrow->setAntialiased(antialiased);
    return arrow;
}

// The difference of two coordinates of two sources, in the first source's coordinates.
Status difference(const AxisSource &first, double a, const AxisSource &second, double b,
                  double &out)
{
    // The subtraction is done on raw values, because the two sources may scale their coordinates
    // differently; the result is then converted by the first source. Raw values 2 and 5 give
    // first.toCoordinate(3), so the sign is second minus first. An unreadable value is reported
    // before a mismatch of kinds, and out is written only when the result is Valid.
    const Types::DoubleValue rawA = first.toRawValue(a);
    const Types::DoubleValue rawB = second.toRawValue(b);
    if (!rawA.valid || !rawB.valid)
        return Invalid;
    if (first.sourceType() != second.sourceType())
        return Incompatible;
    const Types::DoubleValue d = first.toCoordinate(rawB.value - rawA.value);
    if (!d.valid)
        return Invalid;
    out = d.value;
    return Valid;
}

// A Valid status without a source also ends as "invalid"; layoutItems uses that as a placeholder
// for the rate, which it then replaces.
QString statusText(Status status, const AxisSource *source, double value)
{
    if (status == Valid && source) {
        AxisValueTextOptions options;
        // A difference is a span and not a point on the axis, so it is formatted as a duration.
        options.asDuration = true;
        return source->valueText(value, options);
    }
    return status == Incompatible ? QStringLiteral("incompatible") : QStringLiteral("invalid");
}

void placeText(QCPItemText *text, QCPItemAnchor *anchor, Qt::Alignment alignment, double dx,
               double dy)
{
    // The order matters: setting a parent anchor resets the coordinates to zero, so the offset has
    // to follow. From then on it counts in pixels from the anchor, with y growing downwards.
    text->position->setParentAnchor(anchor);
    text->position->setCoords(dx, dy);
    text->setPositionAlignment(alignment);
}

} // namespace

DeltaYXMarker::DeltaYXMarker(ProjectSubModel *settings, PlotLayers &layers,
                             PlottableMarker &first, PlottableMarker &second,
                             const UniqueMarkerID &firstId, const UniqueMarkerID &secondId,
                             Types::DeltaMarkerType type,
                             std::optional<Types::ConnectedMarkerID> id)
    : DoubleConnectedMarker(settings, layers, first, second, firstId, secondId, id)
    , m_type(type)
{
    m_dyArrow = makeArrow(plot(), Qt::SolidLine, false);
    addItem(m_dyArrow);
    m_dxArrow = makeArrow(plot(), Qt::SolidLine, false);
    addItem(m_dxArrow);
    m_diagonal = makeArrow(plot(), Qt::DashLine, true);
    addItem(m_diagonal);
    for (QCPItemText **text : {&m_dxText, &m_dyText, &m_rateText}) {
        *text = newMeasuredTextItem(&plot());
        addItem(*text);
        (*text)->setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine));
        (*text)->setSelectedPen(m_dyArrow->selectedPen());
        (*text)->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        (*text)->setPadding(QMargins(4, 2, 4, 2));
        (*text)->setAntialiased(false);
    }
    // Read back from a text styled above: the selected colour is the one the arrow came with, the
    // normal one is black. The base class gets both through selectedColor() and normalColor().
    m_selectedTextColor = m_dxText->selectedPen().color();
    m_normalTextColor = m_dxText->pen().color();
}

bool DeltaYXMarker::shows(Type part) const
{
    return m_type == part || m_type == Type::Full;
}

// With DyDxOnly no arrows are drawn, so the diagonal shows unless the ends coincide. With the
// other types it needs a difference in both directions, as it would otherwise lie along an edge of
// the flat rectangle. Ends at (1, 5) and (3, 5) show it for DyDxOnly but not for Full.
bool DeltaYXMarker::diagonalShown(bool visible) const
{
    if (!visible)
        return false;
    const Types::PointF &a = firstMarker()->position();
    const Types::PointF &b = secondMarker()->position();
    const bool xDiffers = !isNearlyEqual(a.x, b.x);
    const bool yDiffers = !isNearlyEqual(a.y, b.y);
    return m_type == Type::DyDxOnly ? (xDiffers || yDiffers) : (xDiffers && yDiffers);
}

bool DeltaYXMarker::hitTest(const MousePos &pos) const
{
    // The arrows and the diagonal are left out, so the mouse hits the marker only at its
    // connection points and texts.
    for (QCPAbstractItem *item : std::initializer_list<QCPAbstractItem *>{
                 firstConnectionPoint(), secondConnectionPoint(), m_rateText, m_dxText, m_dyText})
        if (itemHit(pos.x, pos.y, item))
            return true;
    return false;
}

void DeltaYXMarker::setItemsVisible(bool visible)
{
    DoubleConnectedMarker::setItemsVisible(visible);
    const bool dy = visible && shows(Type::DyOnly);
    const bool dx = visible && shows(Type::DxOnly);
    m_dyArrow->setVisible(dy);
    m_dyText->setVisible(dy);
    m_dxArrow->setVisible(dx);
    m_dxText->setVisible(dx);
    m_rateText->setVisible(visible && shows(Type::DyDxOnly));
    // Depends on the positions as well as on the type, which is why layoutItems decides it again.
    m_diagonal->setVisible(diagonalShown(visible));
}

void DeltaYXMarker::applyFocusLook(bool focused)
{
    DoubleConnectedMarker::applyFocusLook(focused);
    for (QCPItemText *text : {m_dxText, m_dyText, m_rateText}) {
        // Changes the width in a copy of the current pen, so the colour set by applySelectedLook
        // survives; that method leaves the width alone in turn.
        QPen pen = text->pen();
        pen.setWidth(focused ? 2 : 0);
        text->setPen(pen);
    }
}

void DeltaYXMarker::applySelectedLook(bool selected)
{
    DoubleConnectedMarker::applySelectedLook(selected);
    const QColor &color = selected ? m_selectedTextColor : m_normalTextColor;
    for (QCPItemText *text : {m_dxText, m_dyText, m_rateText}) {
        QPen pen = text->pen();
        pen.setColor(color);
        text->setPen(pen);
        text->setColor(color);
        QFont font = text->font();
        font.setBold(selected);
        text->setFont(font);
    }
}

void DeltaYXMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
    m_diagonal->setVisible(diagonalShown(isVisible()));

    Status dxStatus = Invalid;
    Status dyStatus = Invalid;
    double dx = 0.0;
    double dy = 0.0;
    const PlottableMarker *first = firstMarker();
    const PlottableMarker *second = secondMarker();
    const Plottable *firstPlottable = attachedPlottable(first);
    const Plottable *secondPlottable = attachedPlottable(second);
    const AxisSource *firstH = firstPlottable ? firstPlottable->horizontalSource() : nullptr;
    const AxisSource *firstV = firstPlottable ? firstPlottable->verticalSource() : nullptr;
    const AxisSource *secondH = secondPlottable ? secondPlottable->horizontalSource() : nullptr;
    const AxisSource *secondV = secondPlottable ? secondPlottable->verticalSource() : nullptr;
    // Both statuses stay Invalid and both differences 0 unless the two positions are valid and all
    // four sources exist.
    if (first->position().valid && second->position().valid && firstH && firstV && secondH
        && secondV) {
        dxStatus = difference(*firstH, first->position().x, *secondH, second->position().x, dx);
        dyStatus = difference(*firstV, first->position().y, *secondV, second->position().y, dy);
    }
    // The rate needs both differences. If either is Incompatible that wins over Invalid: an
    // invalid x with an incompatible y reads "incompatible".
    const Status rateStatus = dxStatus == Valid && dyStatus == Valid ? Valid
            : dxStatus == Incompatible || dyStatus == Incompatible   ? Incompatible
                                                                     : Invalid;

    // The trailing triangle points right for a difference of zero or more and left for a negative
    // one. A failed difference leaves dx at 0 and so points right too.
    m_dxText->setText(QStringLiteral("%1x %2%3")
                              .arg(delta)
                              .arg(statusText(dxStatus, firstH, dx))
                              .arg(dx >= 0 ? QChar(0x25BA) : QChar(0x25C4)));
    m_dyText->setText(QStringLiteral("%1y %2%3")
                              .arg(delta)
                              .arg(statusText(dyStatus, firstV, dy))
                              .arg(dy >= 0 ? QChar(0x25B2) : QChar(0x25BC)));

    QString rate = statusText(rateStatus, nullptr, 0.0);
    if (rateStatus == Valid) {
        RateResult result;
        // The differences are passed as a step from the origin, 0 to dy over 0 to dx. The sources
        // can be dereferenced here because a Valid rate implies that the check above found them
        // all.
        switch (firstV->calculateRate(*firstH, 0.0, dy, 0.0, dx, result)) {
        case 0:
            rate = result.text;
            break;
        case 2:
            rate = QStringLiteral("range_error");
            break;
        default:
            rate = QStringLiteral("invalid");
            break;
        }
    }
    m_rateText->setText(QStringLiteral("%1y/%1x %2").arg(delta).arg(rate));
}

bool DeltaYXMarker::setupTexts()
{
    QCPItemRect *area = deltaArea();
    // The corner at the second end's x and the first end's y.
    QCPItemAnchor *corner = area->topRight;
    // The arrows form a path from the first end along x to the corner, then along y to the second
    // end, so their heads show the direction of the difference.
    m_dyArrow->start->setParentAnchor(corner);
    m_dyArrow->end->setParentAnchor(secondAttachment());
    m_dxArrow->start->setParentAnchor(firstAttachment());
    m_dxArrow->end->setParentAnchor(corner);
    m_diagonal->start->setParentAnchor(firstAttachment());
    m_diagonal->end->setParentAnchor(secondAttachment());

    const bool right = secondRightOfFirst();
    const bool above = secondAboveFirst();
    // Sits beside the vertical edge at the second end's x, 6 pixels outside the rectangle.
    placeText(m_dyText, rightEdgeMiddle(),
              Qt::AlignVCenter | (right ? Qt::AlignLeft : Qt::AlignRight), right ? 6 : -6, 0);
    // Picks the horizontal edge at the first end's height, where the x arrow runs: the upper edge
    // if the first end is the upper one, otherwise the lower. The text goes on the outer side, so
    // below the edge when the second end is above.
    QCPItemAnchor *firstEdge = upperLeft() == area->topLeft ? upperEdgeMiddle() : lowerEdgeMiddle();
    placeText(m_dxText, firstEdge, Qt::AlignHCenter | (above ? Qt::AlignTop : Qt::AlignBottom), 0,
              above ? 6 : -6);
    // Placed past the second end vertically but reaching back towards the first. With the second
    // end to the right and above, the text's bottom right corner lies 9 pixels left of and 9 above
    // that end.
    placeText(m_rateText, secondAttachment(),
              (right ? Qt::AlignRight : Qt::AlignLeft) | (above ? Qt::AlignBottom : Qt::AlignTop),
              right ? -9 : 9, above ? -9 : 9);
    return true;
}

} // namespace Zv::Plot
