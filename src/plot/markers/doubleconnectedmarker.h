/*
 * Declares the shared base of connected markers that hang on two plottable markers. A concrete
 * marker derives from it, supplies at least setupTexts(), and can replace the other setup steps,
 * the hit test and the looks one by one. The base keeps the ends, their order and the chart items.
 * The public getters pass the stored pointers on unchecked, so they return null for whatever has
 * not been set yet.
 */
#pragma once

#include "plot/markers/connectedmarker.h"
#include "plot/types/uniquemarkerid.h"

// Forward declarations are enough for the pointers below; code that calls into one of these items
// has to include qcustomplot.h itself.
class QCPItemBracket;
class QCPItemEllipse;
class QCPItemPosition;
class QCPItemRect;

namespace Zv::Plot {

// A connected marker between two plottable markers: a circle on each and a rectangle between
// them that shows (translucent) while the marker itself is hovered or selected. When it
// connects, the end further left becomes the first (of two at the same x, the lower one), and
// the rectangle's corners are named as they appear on the screen, whichever end lies higher.
// GUI thread only.
class DoubleConnectedMarker : public ConnectedMarker
{
    Q_OBJECT

public:
    // Refers to the member itself, so a caller that may outlive this marker has to copy the ID.
    const UniqueMarkerID &firstMarkerId() const { return m_firstId; }
    const UniqueMarkerID &secondMarkerId() const { return m_secondId; }
    PlottableMarker *firstMarker() const { return m_first; }
    PlottableMarker *secondMarker() const { return m_second; }
    bool secondRightOfFirst() const { return m_secondRightOfFirst; }
    bool secondAboveFirst() const { return m_secondAboveFirst; }
    QCPItemRect *deltaArea() const { return m_area; }
    QCPItemEllipse *firstConnectionPoint() const { return m_firstCircle; }
    QCPItemEllipse *secondConnectionPoint() const { return m_secondCircle; }
    QCPItemAnchor *upperLeft() const { return m_upperLeft; }
    QCPItemAnchor *lowerLeft() const { return m_lowerLeft; }
    QCPItemAnchor *upperRight() const { return m_upperRight; }
    QCPItemAnchor *lowerRight() const { return m_lowerRight; }
    QCPItemAnchor *leftEdgeMiddle() const { return m_leftEdgeMiddle; }
    QCPItemAnchor *rightEdgeMiddle() const { return m_rightEdgeMiddle; }
    QCPItemAnchor *upperEdgeMiddle() const { return m_upperEdgeMiddle; }
    QCPItemAnchor *lowerEdgeMiddle() const { return m_lowerEdgeMiddle; }
    QCPItemAnchor *bracketCenter() const { return m_bracketCenter; }
    QCPItemPosition *firstAttachment() const { return m_firstAttachment; }
    QCPItemPosition *secondAttachment() const { return m_secondAttachment; }

    bool isConnected() const override;
    bool attachTo(Marker &marker, QCPItemAnchor *anchor) override;
    bool connectToMarkers(ConnectedMarkerManager &manager) override;
    void setConnectionPointRadius(int radius) override;

protected:
    // Protected, as only a subclass that implements setupTexts() can be created. `id` is optional,
    // so a marker can be made without one.
    DoubleConnectedMarker(ProjectSubModel *settings, PlotLayers &layers, PlottableMarker &first,
                          PlottableMarker &second, const UniqueMarkerID &firstId,
                          const UniqueMarkerID &secondId,
                          std::optional<Types::ConnectedMarkerID> id);

    bool hitTest(const MousePos &pos) const override;
    void setItemsVisible(bool visible) override;
    void applyFocusLook(bool focused) override;
    void applySelectedLook(bool selected) override;

    virtual bool attachRectCorner(Marker &marker, QCPItemAnchor *anchor, int cornerCode);
    virtual bool setupConnectionPoints();
    virtual bool setupBracket();
    virtual bool setupEdgeAnchors();
    virtual bool setupTexts() = 0;
    virtual bool isHighlighted() const;

private:
    UniqueMarkerID m_firstId;
    UniqueMarkerID m_secondId;
    PlottableMarker *m_first;
    PlottableMarker *m_second;
    // Marker::bindConnectedMarker() calls attachTo() for one marker at a time, so the ends attach
    // separately and one can be attached while the other is not.
    bool m_firstAttached = false;
    bool m_secondAttached = false;
    bool m_secondRightOfFirst = true;
    bool m_secondAboveFirst = false;
    QCPItemRect *m_area = nullptr;
    QCPItemEllipse *m_firstCircle = nullptr;
    QCPItemEllipse *m_secondCircle = nullptr;
    QCPItemBracket *m_bracket = nullptr;
    // Unlike a plain anchor, a QCPItemPosition can be moved or hung on another anchor.
    QCPItemPosition *m_firstAttachment = nullptr;
    QCPItemPosition *m_secondAttachment = nullptr;
    // In QCustomPlot an anchor belongs to its item and is deleted with it, so these pointers must
    // not be used once the item they came from is removed.
    QCPItemAnchor *m_upperLeft = nullptr;
    QCPItemAnchor *m_lowerLeft = nullptr;
    QCPItemAnchor *m_upperRight = nullptr;
    QCPItemAnchor *m_lowerRight = nullptr;
    QCPItemAnchor *m_bracketCenter = nullptr;
    QCPItemAnchor *m_leftEdgeMiddle = nullptr;
    QCPItemAnchor *m_rightEdgeMiddle = nullptr;
    QCPItemAnchor *m_upperEdgeMiddle = nullptr;
    QCPItemAnchor *m_lowerEdgeMiddle = nullptr;
};

} // namespace Zv::Plot
