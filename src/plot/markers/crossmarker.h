#pragma once

#include "plot/markers/compoundmarker.h"
#include "plot/types/markerhandleposition.h"

#include <QString>

#include <utility>

namespace Zv::Plot {

class AxisMarker;
class PointMarker;

// The marker on a plottable's data: a point marker at the data point, an axis marker on the
// horizontal axis (vertical line with the x handle) and one on the vertical axis (horizontal
// line with the y value label), all owned. Decides which children are enabled and where the
// two handles go, keeping them off its own data point. GUI thread only.
class CrossMarker : public CompoundMarker
{
    Q_OBJECT

public:
    CrossMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &horizontalAxis,
                Axis &verticalAxis, const AxisMarkerConfig &horizontalConfig,
                const AxisMarkerConfig &verticalConfig);

    AxisMarker *horizontalMarker() const { return m_horizontalMarker; }
    AxisMarker *verticalMarker() const { return m_verticalMarker; }
    PointMarker *pointMarker() const { return m_pointMarker; }
    int collisionX() const { return m_collisionX; }
    int collisionY() const { return m_collisionY; }

    QCPItemAnchor *connectionAnchor() const override;
    QCPItemPosition *positionAnchor() const override;
    Axis *axis(Types::AxisDirection direction) const override;
    void reapplyChildStates() override;

    virtual bool horizontalMarkerHitAt(int x, int y) const;
    virtual bool verticalMarkerHitAt(int x, int y) const;
    virtual bool pointMarkerHitAt(int x, int y) const;
    virtual int defaultHandlePlace(int state, Types::AxisDirection direction) const;
    virtual int alternativeHandlePlace(int state, Types::AxisDirection direction) const;
    // (place, alternative) the handle would take for the state.
    virtual std::pair<int, int> chooseHandle(int state, Types::AxisDirection direction) const;
    virtual void applyHandleSettings(Types::AxisDirection direction);
    virtual bool horizontalMarkerEnabled() const;
    virtual bool verticalMarkerEnabled() const;
    virtual bool pointMarkerEnabled() const;

    // Places the handle of the direction again for the current display state at the marker's
    // point, with the given commands (ClearOverride drops a place the user chose).
    void refreshHandle(Types::AxisDirection direction, MarkerHandlePositionCommands flags);

    // Re-derives the enabled flag of the children and updates the validity of those changed.
    void enableChildren();
    void enableHorizontalMarker();
    void enableVerticalMarker();
    void enablePointMarker();

signals:
    void handlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                               Zv::Plot::MarkerHandlePosition position,
                               Zv::Plot::MarkerHandlePositionCommands changeCommands);

public slots:
    void setHText(const QString &text);
    void setVText(const QString &text);
    virtual void onHandlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                                         Zv::Plot::MarkerHandlePosition position,
                                         Zv::Plot::MarkerHandlePositionCommands changeCommands);
    void onItemsSelfUpdated();
    // A change of an axis marker or of the point marker (the sender) places that direction's
    // handle. The children's own signals do the same with the sender bound (constructor).
    virtual void onVAxisMarkerUpdated();
    virtual void onHAxisMarkerUpdated();
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                         Zv::Plot::ProjectNode &node) override;

protected:
    void notifySelectedChanged(bool s) override;
    void notifyFocusedChanged(bool f) override;
    void notifyItemsUpdated() override;
    bool shouldBeSelectable() const override { return true; }
    // Places the handle of the direction for the display state, when it is placed automatically.
    void placeHandle(Types::AxisDirection direction, int state);
    void reenableHandles();

private:
    static void enableChild(Marker *child, bool enabled);
    int pointRadius() const;

    AxisMarkerConfig m_horizontalConfig;
    AxisMarkerConfig m_verticalConfig;
    Axis &m_horizontalAxis;
    Axis &m_verticalAxis;
    PointMarker *m_pointMarker = nullptr;
    AxisMarker *m_verticalMarker = nullptr;
    AxisMarker *m_horizontalMarker = nullptr;
    int m_collisionX = 0;
    int m_collisionY = 0;
};

} // namespace Zv::Plot
