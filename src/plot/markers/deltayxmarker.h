#pragma once

#include "plot/markers/doubleconnectedmarker.h"
#include "plot/types/settingenums.h"

#include <QColor>

class QCPItemLine;
class QCPItemText;

namespace Zv::Plot {

// A delta marker: the difference between two plottable markers as an arrow and text for
// Δx, an arrow and text for Δy and a dashed line with the rate Δy/Δx; its type chooses which
// are shown. Every value is written by the axis sources of the ends' plottables. GUI thread
// only.
class DeltaYXMarker : public DoubleConnectedMarker
{
public:
    DeltaYXMarker(ProjectSubModel *settings, PlotLayers &layers, PlottableMarker &first,
                  PlottableMarker &second, const UniqueMarkerID &firstId,
                  const UniqueMarkerID &secondId, Types::DeltaMarkerType type,
                  std::optional<Types::ConnectedMarkerID> id = std::nullopt);

    Types::DeltaMarkerType type() const { return m_type; }
    QCPItemLine *dyArrow() const { return m_dyArrow; }
    QCPItemLine *dxArrow() const { return m_dxArrow; }
    QCPItemLine *diagonal() const { return m_diagonal; }
    QCPItemText *dxText() const { return m_dxText; }
    QCPItemText *dyText() const { return m_dyText; }
    QCPItemText *rateText() const { return m_rateText; }

    const QColor &selectedColor() const override { return m_selectedTextColor; }
    const QColor &normalColor() const override { return m_normalTextColor; }

protected:
    bool hitTest(const MousePos &pos) const override;
    void setItemsVisible(bool visible) override;
    void applyFocusLook(bool focused) override;
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    void applySelectedLook(bool selected) override;
    bool setupTexts() override;

private:
    bool shows(Types::DeltaMarkerType part) const;
    bool diagonalShown(bool visible) const;

    Types::DeltaMarkerType m_type;
    QCPItemLine *m_dyArrow = nullptr;
    QCPItemLine *m_dxArrow = nullptr;
    QCPItemLine *m_diagonal = nullptr;
    QCPItemText *m_dxText = nullptr;
    QCPItemText *m_dyText = nullptr;
    QCPItemText *m_rateText = nullptr;
    QColor m_selectedTextColor;
    QColor m_normalTextColor;
};

} // namespace Zv::Plot
