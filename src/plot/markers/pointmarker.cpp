#include "plot/markers/pointmarker.h"

#include "plot/axes/axis.h"
#include "plot/plot/fpsplot.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <cmath>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

PointMarker::PointMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &horizontalAxis,
                         Axis &verticalAxis)
    : PrimitiveMarker(settings, layers)
    , m_horizontalAxis(horizontalAxis)
    , m_verticalAxis(verticalAxis)
{
    int radius = 0;
    if (readSetting(Ids::MarkerRadius, radius) && radius > 0)
        m_radius = radius;
    m_keyAxis = horizontalAxis.impl();
    m_valueAxis = verticalAxis.impl();
    // The items are made when the marker is first shown, at the place they would have had.
    if (!keepItemPlace())
        makeItems();
}

void PointMarker::makeItems()
{
    FPSPlot &surface = plot();
    m_anchor = surface.addChartItemAt<QCPItemTracer>(itemPlace(), layer());
    m_anchor->setStyle(QCPItemTracer::tsNone);
    m_anchor->position->setAxes(m_keyAxis, m_valueAxis);
    m_anchor->position->setType(QCPItemPosition::ptPlotCoords);
    m_circle = surface.addChartItemAt<QCPItemEllipse>(itemPlace(), layer());
    dropItemPlace();
    m_circle->topLeft->setParentAnchor(m_anchor->position);
    m_circle->bottomRight->setParentAnchor(m_anchor->position);
    placeCorners();
    m_normalColor = m_circle->pen().color();
    m_selectedColor = m_circle->selectedPen().color();
    adoptItem(m_anchor);
    adoptItem(m_circle);
    m_anchor->position->setCoords(m_anchorCoords);
    if (m_selectedLookApplied)
        applySelectedLook(m_selectedLook);
    applyFocusLook(m_focusLook);
}

void PointMarker::setItemsVisible(bool visible)
{
    if (!m_anchor) {
        if (!visible)
            return;
        makeItems();
    }
    PrimitiveMarker::setItemsVisible(visible);
    // The tracer only holds the place the circle is drawn around and draws nothing itself:
    // hidden, the chart passes it over in each redraw instead of setting up its painter for it.
    m_anchor->setVisible(false);
}

QPointF PointMarker::anchorPixel() const
{
    if (m_anchor)
        return m_anchor->position->pixelPosition();
    // As the tracer's position in plot coordinates reads itself: each pixel coordinate from
    // the axis of that orientation, 0 without one.
    const auto pixel = [this](Qt::Orientation orientation) {
        if (m_keyAxis && m_keyAxis->orientation() == orientation)
            return m_keyAxis->coordToPixel(m_anchorCoords.x());
        if (m_valueAxis && m_valueAxis->orientation() == orientation)
            return m_valueAxis->coordToPixel(m_anchorCoords.y());
        return 0.0;
    };
    return QPointF(pixel(Qt::Horizontal), pixel(Qt::Vertical));
}

void PointMarker::placeCorners()
{
    if (!m_circle)
        return;
    m_circle->topLeft->setCoords(-m_radius, -m_radius);
    m_circle->bottomRight->setCoords(m_radius, m_radius);
}

QCPItemAnchor *PointMarker::connectionAnchor() const
{
    if (!m_circle)
        const_cast<PointMarker *>(this)->makeItems();
    return m_circle->center;
}

QCPItemPosition *PointMarker::positionAnchor() const
{
    if (!m_anchor)
        const_cast<PointMarker *>(this)->makeItems();
    return m_anchor->position;
}

bool PointMarker::hitTestAt(int x, int y) const
{
    return m_circle && itemHit(x, y, m_circle);
}

bool PointMarker::hitTest(const MousePos &pos) const
{
    return m_circle && itemHit(pos.x, pos.y, m_circle);
}

void PointMarker::applyFocusLook(bool focused)
{
    m_focusLook = focused;
    if (!m_circle)
        return;
    QPen pen = m_circle->pen();
    pen.setWidth(focused ? 2 : 0);
    m_circle->setPen(pen);
}

void PointMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
    // A marker on a gap in the data (an empty cell reads as NaN) has a key but no value: its
    // line stays, its circle has no place to be drawn.
    const Types::PointF &point = position();
    const bool placed = std::isfinite(point.x) && std::isfinite(point.y);
    if (placed)
        m_anchorCoords = QPointF(point.x, point.y);
    if (!m_circle)
        return;
    m_circle->setVisible(placed && isVisible());
    if (placed)
        m_anchor->position->setCoords(point.x, point.y);
}

void PointMarker::applySelectedLook(bool selected)
{
    m_selectedLook = selected;
    m_selectedLookApplied = true;
    if (!m_circle)
        return;
    const QColor c = selected ? m_selectedColor : m_normalColor;
    QPen pen = m_circle->pen();
    pen.setColor(c);
    m_circle->setPen(pen);
    if (selected) {
        QColor fill = c;
        fill.setAlpha(63);
        m_circle->setBrush(QBrush(fill, Qt::SolidPattern));
    } else
        m_circle->setBrush(Qt::NoBrush);
}

void PointMarker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    if (optionId != Ids::MarkerRadius)
        return;
    bool ok = false;
    const int radius = node.value().toInt(&ok);
    if (!ok || radius <= 0 || radius == m_radius)
        return;
    m_radius = radius;
    placeCorners();
    updateItems();
    emit radiusInPixelsChanged(radius);
}

} // namespace Zv::Plot

#include "moc_pointmarker.cpp"
