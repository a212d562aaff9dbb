#pragma once

#include "plot/markers/singleconnectedmarker.h"

#include <QColor>
#include <QPointF>

class QCPItemLine;
class QCPItemPosition;

namespace Zv::Plot {

// A single connected marker with a dotted line from its circle to a label point that the user
// can move: the label point lies lineStartPos pixels from the plottable marker and moves with it.
// GUI thread only.
class SingleLineConnectedMarker : public SingleConnectedMarker
{
    Q_OBJECT

public:
    SingleLineConnectedMarker(ProjectSubModel *settings, PlotLayers &layers,
                              PlottableMarker &marker, const UniqueMarkerID &markerId,
                              std::optional<Types::ConnectedMarkerID> id = std::nullopt);

    static constexpr QPointF defaultLineStartPos{50, -50};

    const QPointF &lineStartPos() const { return m_lineStartPos; }
    // Moves the label point (pixels from the plottable marker); a fuzzily equal offset does
    // nothing.
    void setLineStartPos(const QPointF &pos);
    QCPItemLine *line() const { return m_line; }
    // The point the label hangs on; null until attached.
    QCPItemPosition *labelAnchor() const { return m_labelAnchor; }

    const QColor &selectedColor() const override { return m_selectedLineColor; }
    const QColor &normalColor() const override { return m_normalLineColor; }

signals:
    void lineStartPosChanged(const Zv::Plot::SingleLineConnectedMarker &connectedMarker,
                             QPointF pos);

protected:
    bool hitTest(const MousePos &pos) const override;
    void setItemsVisible(bool visible) override;
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    void dragItems(const std::set<QCPAbstractItem *> &draggedItems,
                   const Types::Point &pressPoint, const MousePos &pos) override;
    bool setupAttachedItems() override;

private:
    QCPItemLine *m_line = nullptr;
    QCPItemPosition *m_labelAnchor = nullptr;
    QColor m_selectedLineColor;
    QColor m_normalLineColor;
    QPointF m_lineStartPos;
};

} // namespace Zv::Plot
