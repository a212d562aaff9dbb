#pragma once

#include "plot/markers/primitivemarker.h"

#include <QColor>
#include <QPointF>
#include <QPointer>

class QCPAxis;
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
    // The tracer at the data point and the circle; both null until the marker is first shown
    // or its anchors are asked for (the mouse marker of most plots never is).
    QCPItemTracer *anchor() const { return m_anchor; }
    QCPItemEllipse *circle() const { return m_circle; }
    // Where the tracer is (or would be) in pixels, without making it.
    QPointF anchorPixel() const;

    // Both make the items when they are not made yet.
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
    void setItemsVisible(bool visible) override;

private:
    // Makes the tracer and the circle at the kept place, in the looks applied so far.
    void makeItems();
    void placeCorners();

    Axis &m_horizontalAxis;
    Axis &m_verticalAxis;
    int m_radius = defaultRadius;
    // The tracer's axes, as given when the marker was made.
    QPointer<QCPAxis> m_keyAxis;
    QPointer<QCPAxis> m_valueAxis;
    QCPItemTracer *m_anchor = nullptr;
    QCPItemEllipse *m_circle = nullptr;
    // The tracer's coordinates, also while it is not made.
    QPointF m_anchorCoords;
    // The looks last applied, for items made later.
    bool m_focusLook = false;
    bool m_selectedLook = false;
    bool m_selectedLookApplied = false;
    QColor m_selectedColor;
    QColor m_normalColor;
};

} // namespace Zv::Plot
