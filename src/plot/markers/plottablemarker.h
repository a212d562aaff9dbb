/*
 * Joins a CrossMarker, which does the drawing and mouse work, to the MarkerOnPlottable interface
 * through which plottables and managers handle it without knowing the marker classes. Most
 * interface methods forward to the Marker base, while the protected overrides are the hooks by
 * which the base asks for texts, focus and drag decisions. Results travel outwards as signals that
 * carry the marker or its number.
 */
#pragma once

#include "plot/markers/crossmarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/plotids.h"

#include <QPointer>

namespace Zv::Plot {

class AxisSource;

// A marker the user placed on one plottable, numbered uniquely within it: "M<number>" on its
// x handle and the plottable's value on its y label. It is focused while the mouse is over it,
// can be dragged (the plottable moves it) and follows its plottable's visibility. Owned by its
// plottable, which drives it through MarkerOnPlottable. GUI thread only.
class PlottableMarker : public CrossMarker, public MarkerOnPlottable
{
    Q_OBJECT

public:
    // The plottable must have both axes.
    PlottableMarker(ProjectSubModel *settings, PlotLayers &layers, Types::MarkerID markerId,
                    Plottable &plottable);

    Types::MarkerID markerId() const override { return m_markerId; }
    Types::MarkerGroupType groupType() const override { return m_groupType; }
    // Stores the type and nothing more. The manager reads it when the marker is reported as added,
    // so it has to be set before that report.
    void setGroupType(Types::MarkerGroupType type) override { m_groupType = type; }
    bool isPlottableVisible() const { return m_plottableVisible; }

    // MarkerOnPlottable
    Marker &marker() override { return *this; }
    // Both bases declare these names. Without the Marker:: qualifier the call would find this
    // override again and never return.
    const Types::PointF &position() const override { return Marker::position(); }
    Types::MarkerPositionType positionType() const override { return Marker::positionType(); }
    void setPositionType(Types::MarkerPositionType type) override
    {
        Marker::setPositionType(type);
    }
    bool isSelected() const override { return Marker::isSelected(); }
    bool isValid() const override { return Marker::isValid(); }
    bool isFocused() const override { return Marker::isFocused(); }
    // Virtual calls made while the base is under construction do not reach this class's overrides,
    // so the child states are applied again by this separate call on the finished object.
    void initialise() override { reapplyChildStates(); }
    // Changes the coordinates alone; whoever moves a marker to another kind of place calls
    // setPositionType as well.
    void moveTo(const Types::PointF &p) override { setPos(p); }
    void select(bool selected) override { setSelected(selected); }
    void refresh() override { updateAll(); }
    bool hitTestMouse(const MousePos &pos) override { return updateMouseHit(pos); }
    void feedMouse(const MousePos &pos) override { processMouse(pos); }
    bool setAxisMarkerHandle(Types::AxisDirection direction, const MarkerHandlePosition &position,
                             MarkerHandlePositionCommands commands) override;
    // The manager calls this twice for each member of a line, first with ClearOverride and then
    // without commands.
    void refreshHorizontalHandle(MarkerHandlePositionCommands commands) override
    {
        refreshHandle(Types::AxisDirection::Horizontal, commands);
    }

    Plottable *plottable() const override;
    int defaultHandlePlace(int state, Types::AxisDirection direction) const override;
    int alternativeHandlePlace(int state, Types::AxisDirection direction) const override;
    bool verticalMarkerEnabled() const override;
    bool pointMarkerEnabled() const override;

signals:
    // These signals share names with signals of Marker but also say which marker is meant, so
    // connections have to name the class they want.
    void interactionChanged(Zv::Plot::Types::MarkerID markerID,
                            Zv::Plot::MarkerInteraction interaction);
    void selectedChanged(Zv::Plot::Types::MarkerID markerID, bool selected);
    // dragStart is the point where the button was pressed and pos the present mouse position. The
    // marker stays where it is until the receiver moves it.
    void dragRequest(Zv::Plot::PlottableMarker &marker, Zv::Plot::Types::Point dragStart,
                     Zv::Plot::MousePos pos);
    void posChanged(Zv::Plot::PlottableMarker &marker, Zv::Plot::Types::PointF position);
    void handlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                               Zv::Plot::MarkerHandlePosition position,
                               Zv::Plot::MarkerHandlePositionCommands changeCommands,
                               Zv::Plot::PlottableMarker &marker);

public slots:
    void onInteractionChanged(Zv::Plot::MarkerInteraction interaction);
    void onPosChanged(Zv::Plot::Types::PointF position);
    void onPlottableVisibilityChanged(Zv::Plot::Plottable &plottable, bool visible);
    void onHandlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                                 Zv::Plot::MarkerHandlePosition position,
                                 Zv::Plot::MarkerHandlePositionCommands changeCommands) override;
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID optionId,
                         Zv::Plot::ProjectNode &node) override;

protected:
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    // Does nothing with the selected state; applySelectedLook adds no look of its own for this
    // marker.
    void applySelectedLook(bool selected) override { Q_UNUSED(selected) }
    bool shouldBeFocused() const override;
    void onHitChanged(bool hit) override;
    void notifySelectedChanged(bool s) override;
    void notifyFocusedChanged(bool f) override;
    bool startDrag(const Types::Point &pressPoint) override;
    void dragTo(const Types::Point &pressPoint, const MousePos &pos) override;

private:
    // Point markers and the y label hide with a hidden plottable when the setting asks so.
    bool shownForPlottable() const;
    QString handleText() const;

    Types::MarkerID m_markerId;
    // A plain reference: the marker must not outlive its plottable.
    Plottable &m_plottable;
    // The visibility last reported, kept so that a repeated report changes nothing.
    bool m_plottableVisible;
    QPointer<AxisSource> m_horizontalSource;
    // Taken once at construction and null after the source is destroyed, hence the test before
    // each use.
    QPointer<AxisSource> m_verticalSource;
    // Line until setGroupType is called; it decides where a drag may start.
    Types::MarkerGroupType m_groupType = Types::MarkerGroupType::Line;
};

} // namespace Zv::Plot
