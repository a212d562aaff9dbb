#pragma once

#include "plot/markers/crossmarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/mouseinfo.h"

#include <QPointer>

namespace Zv::Plot {

class AxisSource;

// The marker that follows the mouse on one plottable: it shows the x and y values at the
// mouse on the nearest sample, on the curve, or anywhere, and is shown only on the plottables
// the keyboard modifiers select (Shift, Ctrl, Alt; see setMouseInfo). Owned by its plottable,
// one per plottable, which drives it through MouseMarkerOnPlottable. GUI thread only.
class MouseMarker : public CrossMarker, public MouseMarkerOnPlottable
{
    Q_OBJECT

public:
    // The plottable must have both axes.
    MouseMarker(ProjectSubModel *settings, PlotLayers &layers, Plottable &plottable);

    const MouseInfo &mouseInfo() const { return m_mouseInfo; }
    bool isInterpolated() const { return m_interpolated; }
    bool isAnywhere() const { return m_anywhere; }
    bool isClosestOnly() const { return m_closestOnly; }
    bool isNearSampleOnly() const { return m_nearSampleOnly; }
    bool isNearCurveOnly() const { return m_nearCurveOnly; }
    bool isSelectedOnly() const { return m_selectedOnly; }

    // MouseMarkerOnPlottable
    const Types::PointF &position() const override { return Marker::position(); }
    Types::MarkerPositionType positionType() const override { return Marker::positionType(); }
    bool isValid() const override { return Marker::isValid(); }
    bool isEnabled() const override { return Marker::isEnabled(); }
    void enable(bool enabled) override;
    void setHiddenFromPictures(bool hidden) override;
    void initialise() override { reapplyChildStates(); }

    int defaultHandlePlace(int state, Types::AxisDirection direction) const override;
    int alternativeHandlePlace(int state, Types::AxisDirection direction) const override;

signals:
    void handlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                               Zv::Plot::MarkerHandlePosition position,
                               Zv::Plot::MarkerHandlePositionCommands changeCommands,
                               Zv::Plot::MouseMarker &marker);

public slots:
    void setMouseInfo(Zv::Plot::MouseInfo mouseInfo);
    void onHandlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                                 Zv::Plot::MarkerHandlePosition position,
                                 Zv::Plot::MarkerHandlePositionCommands changeCommands) override;
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                         Zv::Plot::ProjectNode &node) override;

protected:
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    void applySelectedLook(bool selected) override { Q_UNUSED(selected) }
    bool canBeValid() const override;
    bool canBeVisible() const override;
    bool shouldBeFocused() const override;

private:
    int placeFromSetting(Types::ProjectNodeID id, Types::AxisDirection direction,
                         int fallback) const;

    Plottable &m_plottable;
    QPointer<AxisSource> m_horizontalSource;
    QPointer<AxisSource> m_verticalSource;
    MouseInfo m_mouseInfo;
    bool m_interpolated = false;
    bool m_anywhere = false;
    bool m_closestOnly = false;
    bool m_nearSampleOnly = false;
    bool m_nearCurveOnly = false;
    bool m_selectedOnly = false;
    bool m_hiddenFromPictures = false;
};

} // namespace Zv::Plot
