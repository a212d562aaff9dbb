#pragma once

#include "plot/markers/connectedmarker.h"
#include "plot/types/uniquemarkerid.h"

class QCPItemEllipse;

namespace Zv::Plot {

// A connected marker on one plottable marker, drawn as a circle around that marker's point.
// GUI thread only.
class SingleConnectedMarker : public ConnectedMarker
{
    Q_OBJECT

public:
    const UniqueMarkerID &markerId() const { return m_markerId; }
    PlottableMarker *plottableMarker() const { return m_marker; }
    QCPItemEllipse *connectionPoint() const { return m_circle; }
    // The anchor of the plottable marker it hangs on; null until attached.
    QCPItemAnchor *attachedAnchor() const { return m_anchor; }

    bool attachTo(Marker &marker, QCPItemAnchor *anchor) override;
    bool connectToMarkers(ConnectedMarkerManager &manager) override;
    void setConnectionPointRadius(int radius) override;

protected:
    SingleConnectedMarker(ProjectSubModel *settings, PlotLayers &layers, PlottableMarker &marker,
                          const UniqueMarkerID &markerId,
                          std::optional<Types::ConnectedMarkerID> id);

    bool hitTest(const MousePos &pos) const override;
    void setItemsVisible(bool visible) override;
    void applyFocusLook(bool focused) override;
    void applySelectedLook(bool selected) override;

    virtual bool setupConnectionPoint();
    virtual bool setupAttachedItems() = 0;

private:
    UniqueMarkerID m_markerId;
    PlottableMarker *m_marker;
    QCPItemEllipse *m_circle = nullptr;
    QCPItemAnchor *m_anchor = nullptr;
};

} // namespace Zv::Plot
