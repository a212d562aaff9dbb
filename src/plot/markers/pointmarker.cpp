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
    FPSPlot &surface = plot();
    m_anchor = surface.addChartItem<QCPItemTracer>(layer());
    m_anchor->setStyle(QCPItemTracer::tsNone);
    m_anchor->position->setAxes(horizontalAxis.impl(), verticalAxis.impl());
    m_anchor->position->setType(QCPItemPosition::ptPlotCoords);
    m_circle = surface.addChartItem<QCPItemEllipse>(layer());
    m_circle->topLeft->setParentAnchor(m_anchor->position);
    m_circle->bottomRight->setParentAnchor(m_anchor->position);
    placeCorners();
    m_normalColor = m_circle->pen().color();
    m_selectedColor = m_circle->selectedPen().color();
    adoptItem(m_anchor);
    adoptItem(m_circle);
}

void PointMarker::placeCorners()
{
    m_circle->topLeft->setCoords(-m_radius, -m_radius);
    m_circle->bottomRight->setCoords(m_radius, m_radius);
}

QCPItemAnchor *PointMarker::connectionAnchor() const
{
    return m_circle->center;
}

QCPItemPosition *PointMarker::positionAnchor() const
{
    return m_anchor->position;
}

bool PointMarker::hitTestAt(int x, int y) const
{
    return itemHit(x, y, m_circle);
}

bool PointMarker::hitTest(const MousePos &pos) const
{
    return itemHit(pos.x, pos.y, m_circle);
}

void PointMarker::applyFocusLook(bool focused)
{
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
    m_circle->setVisible(placed && isVisible());
    if (placed)
        m_anchor->position->setCoords(point.x, point.y);
}

void PointMarker::applySelectedLook(bool selected)
{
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
