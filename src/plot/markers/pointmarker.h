#pragma once

#include "plot/markers/primitivemarker.h"

#include <QColor>

class QCPItemEllipse;
class QCPItemTracer;

namespace Zv::Plot {

// A small circle around a data point; its radius follows the "marker-radius" setting. Always
// the child of a cross marker. GUI thread only.
class PointMarker : public PrimitiveMarker
{
    Q_OBJECT

public:
    static constexpr int defaultRadius = 6;

    PointMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &horizontalAxis,
                Axis &verticalAxis);

    int radius() const { return m_radius; }
    QCPItemTracer *anchor() const { return m_anchor; }
    QCPItemEllipse *circle() const { return m_circle; }

    QCPItemAnchor *connectionAnchor() const override;
    QCPItemPosition *positionAnchor() const override;
    bool hitTestAt(int x, int y) const override;

signals:
    void radiusInPixelsChanged(int radius);

public slots:
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                         Zv::Plot::ProjectNode &node) override;

protected:
    bool hitTest(const MousePos &pos) const override;
    void applyFocusLook(bool focused) override;
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    void applySelectedLook(bool selected) override;

private:
    void placeCorners();

    Axis &m_horizontalAxis;
    Axis &m_verticalAxis;
    int m_radius = defaultRadius;
    QCPItemTracer *m_anchor;
    QCPItemEllipse *m_circle;
    QColor m_selectedColor;
    QColor m_normalColor;
};

} // namespace Zv::Plot
