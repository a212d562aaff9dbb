/*
 * Spans a rectangle between two plottable markers, with a circle at each end and an undrawn
 * bracket that supplies the midpoint. connectToMarkers orders the ends on screen before the base
 * class connects them; attachTo then ties each end to a rectangle corner and, once both are tied,
 * sets up circles, edges, bracket and finally the texts of the derived class. The corner and edge
 * pointers name places as seen on screen, which can differ from the names of the rectangle's own
 * anchors. The look methods draw the rectangle only while the marker is hovered or itself
 * selected.
 */
#include "plot/markers/doubleconnectedmarker.h"

#include "plot/markers/plottablemarker.h"
#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

#include <utility>

namespace Zv::Plot {

namespace {

// Out of 255, so about 12 percent opaque: the plot stays readable through the filled rectangle.
constexpr int areaAlpha = 31;

QCPItemEllipse *makeCircle(FPSPlot &plot)
{
    auto *circle = new QCPItemEllipse(&plot);
    circle->setPen(QPen(Qt::black, 0, Qt::SolidLine));
    circle->setBrush(Qt::NoBrush);
    circle->setAntialiased(true);
    return circle;
}

void placeCircle(QCPItemEllipse *circle, int radius)
{
    // The coordinates are offsets from the parent anchor, so the circle is centred on it: radius 4
    // spans (-4, -4) to (4, 4).
    circle->topLeft->setCoords(-radius, -radius);
    circle->bottomRight->setCoords(radius, radius);
}

} // namespace

DoubleConnectedMarker::DoubleConnectedMarker(ProjectSubModel *settings, PlotLayers &layers,
                                             PlottableMarker &first, PlottableMarker &second,
                                             const UniqueMarkerID &firstId,
                                             const UniqueMarkerID &secondId,
                                             std::optional<Types::ConnectedMarkerID> id)
    : ConnectedMarker(settings, layers, {&first, &second}, id)
    , m_firstId(firstId)
    , m_secondId(secondId)
    , m_first(&first)
    , m_second(&second)
{
    m_area = new QCPItemRect(&plot());
    addItem(m_area);
    m_area->setPen(Qt::NoPen);
    m_area->setBrush(Qt::NoBrush);
    m_area->setAntialiased(false);
    m_firstCircle = makeCircle(plot());
    addItem(m_firstCircle);
    m_secondCircle = makeCircle(plot());
    addItem(m_secondCircle);
    // Never drawn, as it has no pen; it exists for its centre anchor. With length 0 that anchor
    // lies exactly midway between the ends.
    m_bracket = new QCPItemBracket(&plot());
    addItem(m_bracket);
    m_bracket->setStyle(QCPItemBracket::bsSquare);
    m_bracket->setLength(0);
    m_bracket->setPen(Qt::NoPen);
    m_bracket->setAntialiased(false);
}

bool DoubleConnectedMarker::isConnected() const
{
    return ConnectedMarker::isConnected() && m_firstAttached && m_secondAttached;
}

bool DoubleConnectedMarker::connectToMarkers(ConnectedMarkerManager &manager)
{
    // Without two valid positions there is nothing to order or to span, so the connection is
    // refused before the base class is involved.
    if (!m_first || !m_second || !m_first->position().valid || !m_second->position().valid)
        return false;
    const QCPItemPosition *a = m_first->positionAnchor();
    const QCPItemPosition *b = m_second->positionAnchor();
    if (a && b) {
        QPointF p1 = a->pixelPosition();
        QPointF p2 = b->pixelPosition();
        // Makes the left end the first; at equal x the lower one, as pixel y grows downwards. Ends
        // at (100, 40) and (100, 90) are swapped, so the first is at y 90 and the second counts as
        // above. Only the marker pointers are swapped: m_firstId and m_secondId keep the order
        // given to the constructor.
        if (p2.x() < p1.x() || (p2.x() == p1.x() && p2.y() > p1.y())) {
            std::swap(m_first, m_second);
            std::swap(p1, p2);
        }
        m_secondRightOfFirst = p2.x() >= p1.x();
        m_secondAboveFirst = p1.y() >= p2.y();
    }
    return ConnectedMarker::connectToMarkers(manager);
}

bool DoubleConnectedMarker::attachTo(Marker &marker, QCPItemAnchor *anchor)
{
    const bool isFirst = &marker == m_first;
    if (!isFirst && &marker != m_second)
        return false;
    const QCPItemPosition *a = m_first->positionAnchor();
    const QCPItemPosition *b = m_second->positionAnchor();
    if (!a || !b)
        return false;
    const QPointF p1 = a->pixelPosition();
    const QPointF p2 = b->pixelPosition();
    // Bit 0 says that this marker is the right end, bit 1 that it is the lower one. With the first
    // at (10, 50) and the second at (80, 20) the first gets 2 and the second 1. The strict
    // comparisons for one end and the inclusive ones for the other keep the two codes opposite
    // even when the positions are equal, where they are 0 and 3.
    const int code = isFirst ? int(p2.x() < p1.x()) | (int(p2.y() < p1.y()) << 1)
                             : int(p2.x() >= p1.x()) | (int(p2.y() >= p1.y()) << 1);
    if (!attachRectCorner(marker, anchor, code))
        return false;
    (isFirst ? m_firstAttached : m_secondAttached) = true;
    // The first call only ties its corner; the setup below needs the attachments of both ends.
    if (!m_firstAttached || !m_secondAttached)
        return true;
    setupConnectionPoints();
    // Must precede setupTexts, whose overrides may hang items on these edge anchors.
    setupEdgeAnchors();
    setupBracket();
    return setupTexts();
}

bool DoubleConnectedMarker::attachRectCorner(Marker &marker, QCPItemAnchor *anchor,
                                             int cornerCode)
{
    Q_UNUSED(marker)
    switch (cornerCode) {
    // The left end always drives topLeft and the right end bottomRight, the two movable positions
    // of the rectangle. If the left end is the lower one, the rectangle is upside down and its
    // topLeft appears at the lower left, so the upper and lower pointers are exchanged in cases 1
    // and 2.
    case 0:
        m_area->topLeft->setParentAnchor(anchor);
        m_upperLeft = m_area->topLeft;
        m_lowerLeft = m_area->bottomLeft;
        m_firstAttachment = m_area->topLeft;
        return true;
    case 1:
        m_area->bottomRight->setParentAnchor(anchor);
        m_upperRight = m_area->bottomRight;
        m_lowerRight = m_area->topRight;
        m_secondAttachment = m_area->bottomRight;
        return true;
    case 2:
        m_area->topLeft->setParentAnchor(anchor);
        m_upperLeft = m_area->bottomLeft;
        m_lowerLeft = m_area->topLeft;
        m_firstAttachment = m_area->topLeft;
        return true;
    case 3:
        m_area->bottomRight->setParentAnchor(anchor);
        m_upperRight = m_area->topRight;
        m_lowerRight = m_area->bottomRight;
        m_secondAttachment = m_area->bottomRight;
        return true;
    default:
        return false;
    }
}

bool DoubleConnectedMarker::setupConnectionPoints()
{
    for (QCPItemPosition *corner : {m_firstCircle->topLeft, m_firstCircle->bottomRight})
        corner->setParentAnchor(m_firstAttachment);
    for (QCPItemPosition *corner : {m_secondCircle->topLeft, m_secondCircle->bottomRight})
        corner->setParentAnchor(m_secondAttachment);
    // Has to come after the anchors are set, since that resets the corner coordinates to zero and
    // would leave circles without size.
    setConnectionPointRadius(connectionPointRadius());
    for (QCPItemEllipse *circle : {m_firstCircle, m_secondCircle}) {
        QPen pen = circle->pen();
        pen.setStyle(Qt::SolidLine);
        pen.setColor(Qt::black);
        circle->setPen(pen);
    }
    return true;
}

bool DoubleConnectedMarker::setupBracket()
{
    m_bracket->left->setParentAnchor(m_firstAttachment);
    m_bracket->right->setParentAnchor(m_secondAttachment);
    m_bracketCenter = m_bracket->center;
    return true;
}

bool DoubleConnectedMarker::setupEdgeAnchors()
{
    m_leftEdgeMiddle = m_area->left;
    m_rightEdgeMiddle = m_area->right;
    // True when the right end is the lower one, so the rectangle is upright. Otherwise its bottom
    // edge is the upper one on screen.
    if (m_upperRight == m_area->topRight) {
        m_upperEdgeMiddle = m_area->top;
        m_lowerEdgeMiddle = m_area->bottom;
    } else {
        m_upperEdgeMiddle = m_area->bottom;
        m_lowerEdgeMiddle = m_area->top;
    }
    return true;
}

void DoubleConnectedMarker::setConnectionPointRadius(int radius)
{
    placeCircle(m_firstCircle, radius);
    placeCircle(m_secondCircle, radius);
}

bool DoubleConnectedMarker::hitTest(const MousePos &pos) const
{
    return itemHit(pos.x, pos.y, m_firstCircle) || itemHit(pos.x, pos.y, m_secondCircle);
}

void DoubleConnectedMarker::setItemsVisible(bool visible)
{
    for (QCPAbstractItem *item : std::initializer_list<QCPAbstractItem *>{
                 m_area, m_firstCircle, m_secondCircle, m_bracket})
        item->setVisible(visible);
}

bool DoubleConnectedMarker::isHighlighted() const
{
    return isHovered() || isSelfSelected();
}

void DoubleConnectedMarker::applyFocusLook(bool focused)
{
    // The parameter is not used: the look follows the current hover and selection state, so a
    // selected marker keeps its rectangle when the focus leaves.
    Q_UNUSED(focused)
    const bool highlighted = isHighlighted();
    const int width = isHovered() ? 2 : 0;
    QPen pen = m_area->pen();
    pen.setStyle(highlighted ? Qt::SolidLine : Qt::NoPen);
    pen.setWidth(width);
    m_area->setPen(pen);
    QBrush brush = m_area->brush();
    QColor color = brush.color();
    // Set again each time because the initial brush colour is opaque.
    color.setAlpha(areaAlpha);
    brush.setColor(color);
    brush.setStyle(highlighted ? Qt::SolidPattern : Qt::NoBrush);
    m_area->setBrush(brush);
    for (QCPItemEllipse *circle : {m_firstCircle, m_secondCircle}) {
        QPen circlePen = circle->pen();
        circlePen.setWidth(width);
        circle->setPen(circlePen);
    }
}

void DoubleConnectedMarker::applySelectedLook(bool selected)
{
    Q_UNUSED(selected)
    const bool highlighted = isHighlighted();
    // Asks for the marker's own selection instead of using the parameter; the colours come from
    // the derived class.
    const QColor &color = isSelfSelected() ? selectedColor() : normalColor();
    QPen pen = m_area->pen();
    pen.setStyle(highlighted ? Qt::SolidLine : Qt::NoPen);
    pen.setColor(color);
    m_area->setPen(pen);
    QColor fill = color;
    fill.setAlpha(areaAlpha);
    // The colour is stored even with NoBrush, as applyFocusLook takes it from the brush when it
    // turns the fill on.
    m_area->setBrush(highlighted ? QBrush(fill, Qt::SolidPattern) : QBrush(fill, Qt::NoBrush));
    for (QCPItemEllipse *circle : {m_firstCircle, m_secondCircle}) {
        QPen circlePen = circle->pen();
        circlePen.setColor(color);
        circle->setPen(circlePen);
    }
}

} // namespace Zv::Plot

#include "moc_doubleconnectedmarker.cpp"
