/*
 * Draws a circle around the point of one plottable marker and ties it to that marker's anchor. The
 * constructor makes the circle, but it hangs on nothing until attachTo stores the anchor, sets up
 * the circle and then lets the subclass set up its own items.
 */
#include "plot/markers/singleconnectedmarker.h"

#include "plot/markers/plottablemarker.h"
#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

namespace Zv::Plot {

SingleConnectedMarker::SingleConnectedMarker(ProjectSubModel *settings, PlotLayers &layers,
                                             PlottableMarker &marker,
                                             const UniqueMarkerID &markerId,
                                             std::optional<Types::ConnectedMarkerID> id)
    : ConnectedMarker(settings, layers, {&marker}, id)
    , m_markerId(markerId)
    , m_marker(&marker)
{
    m_circle = new QCPItemEllipse(&plot());
    addItem(m_circle);
    m_circle->setPen(QPen(Qt::black, 0, Qt::SolidLine));
    m_circle->setBrush(Qt::NoBrush);
    m_circle->setAntialiased(true);
}

bool SingleConnectedMarker::connectToMarkers(ConnectedMarkerManager &manager)
{
    // Without a valid position there is no point to draw the circle around, so the base class is
    // not asked to connect.
    if (attachedMarkers().empty() || !attachedMarkers().count(m_marker)
        || !m_marker->position().valid)
        return false;
    return ConnectedMarker::connectToMarkers(manager);
}

bool SingleConnectedMarker::attachTo(Marker &marker, QCPItemAnchor *anchor)
{
    Q_UNUSED(marker)
    m_anchor = anchor;
    // The anchor must be stored before this, as both steps read it; the second is skipped when the
    // first fails.
    return setupConnectionPoint() && setupAttachedItems();
}

bool SingleConnectedMarker::setupConnectionPoint()
{
    for (QCPItemPosition *corner : {m_circle->topLeft, m_circle->bottomRight})
        corner->setParentAnchor(m_anchor);
    // This comes after the parent anchors, which turn the corners' coordinates into pixel offsets.
    // A radius of 6 gives (-6, -6) and (6, 6), a circle 12 pixels wide centred on the anchor.
    setConnectionPointRadius(connectionPointRadius());
    QPen pen = m_circle->pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(Qt::black);
    m_circle->setPen(pen);
    return true;
}

void SingleConnectedMarker::setConnectionPointRadius(int radius)
{
    m_circle->topLeft->setCoords(-radius, -radius);
    m_circle->bottomRight->setCoords(radius, radius);
}

bool SingleConnectedMarker::hitTest(const MousePos &pos) const
{
    return itemHit(pos.x, pos.y, m_circle);
}

void SingleConnectedMarker::setItemsVisible(bool visible)
{
    m_circle->setVisible(visible);
}

void SingleConnectedMarker::applyFocusLook(bool focused)
{
    Q_UNUSED(focused)
    QPen pen = m_circle->pen();
    // The hover state decides, not the argument. Width 0 is Qt's cosmetic pen, still drawn one
    // pixel wide.
    pen.setWidth(isHovered() ? 2 : 0);
    m_circle->setPen(pen);
}

void SingleConnectedMarker::applySelectedLook(bool selected)
{
    Q_UNUSED(selected)
    QPen pen = m_circle->pen();
    pen.setColor(isSelfSelected() ? selectedColor() : normalColor());
    m_circle->setPen(pen);
}

} // namespace Zv::Plot

#include "moc_singleconnectedmarker.cpp"
