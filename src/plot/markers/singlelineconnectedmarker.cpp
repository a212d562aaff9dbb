/*
 * Adds a dotted line between the attached marker's point and a movable label point. Both ends hang
 * on the same anchor, the start shifted by m_lineStartPos, so the line follows the marker without
 * being laid out again. A drag becomes a new offset for setLineStartPos, which moves the line,
 * emits the change and updates the items.
 */
#include "plot/markers/singlelineconnectedmarker.h"

#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

#include <cmath>

namespace Zv::Plot {

SingleLineConnectedMarker::SingleLineConnectedMarker(ProjectSubModel *settings,
                                                     PlotLayers &layers, PlottableMarker &marker,
                                                     const UniqueMarkerID &markerId,
                                                     std::optional<Types::ConnectedMarkerID> id)
    : SingleConnectedMarker(settings, layers, marker, markerId, id)
{
    m_line = new QCPItemLine(&plot());
    addItem(m_line);
    m_line->setHead(QCPLineEnding(QCPLineEnding::esNone, 8, 10, false));
    m_line->setPen(QPen(QBrush(Qt::black), 2, Qt::DotLine));
    m_line->setAntialiased(true);
    m_selectedLineColor = m_line->selectedPen().color();
    m_normalLineColor = m_line->pen().color();
    // Only stored here: the line has no parent anchor yet, so setupAttachedItems applies the
    // offset later.
    m_lineStartPos = defaultLineStartPos;
}

void SingleLineConnectedMarker::setLineStartPos(const QPointF &pos)
{
    if (pos == m_lineStartPos)
        return;
    m_lineStartPos = pos;
    m_line->start->setCoords(pos);
    emit lineStartPosChanged(*this, pos);
    updateItems();
}

bool SingleLineConnectedMarker::hitTest(const MousePos &pos) const
{
    return SingleConnectedMarker::hitTest(pos) || itemHit(pos.x, pos.y, m_line);
}

void SingleLineConnectedMarker::setItemsVisible(bool visible)
{
    SingleConnectedMarker::setItemsVisible(visible);
    m_line->setVisible(visible);
}

void SingleLineConnectedMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
}

void SingleLineConnectedMarker::dragItems(const std::set<QCPAbstractItem *> &draggedItems,
                                          const Types::Point &pressPoint, const MousePos &pos)
{
    Q_UNUSED(draggedItems)
    Q_UNUSED(pressPoint)
    const QPointF start = m_line->start->pixelPosition();
    const QPointF coords = m_line->start->coords();
    // The mouse's distance from the label point is cut to whole pixels and added to the offset.
    // With offset (50, -50), the point at pixel (200.4, 100) and the mouse at (210, 95), 9.6
    // becomes 9 and the new offset is (59, -55).
    setLineStartPos(QPointF(coords.x() + std::trunc(pos.x - start.x()),
                            coords.y() + std::trunc(pos.y - start.y())));
}

bool SingleLineConnectedMarker::setupAttachedItems()
{
    m_line->end->setParentAnchor(attachedAnchor());
    m_line->start->setParentAnchor(attachedAnchor());
    // Set after the parent anchor, so that the offset counts in pixels from the marker.
    m_line->start->setCoords(m_lineStartPos);
    m_labelAnchor = m_line->start;
    return true;
}

} // namespace Zv::Plot

#include "moc_singlelineconnectedmarker.cpp"
