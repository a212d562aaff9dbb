/*
 * Builds the two kinds of marker a plottable carries and wires them to it before handing them
 * over. Both factories first check that the plottable has its layers and axes, then construct the
 * marker from its settings and layers, connect the signals, and return sole ownership to the
 * caller. Nothing is kept here: afterwards marker and plottable talk only through the connections.
 */
#include "plot/markers/plottablemarkerparts.h"

#include "plot/markers/mousemarker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/schema/config.h"

namespace Zv::Plot {

// Null when the plottable's context has no configuration; the marker constructors are then passed
// that null.
ProjectSubModel *PlottableMarkerParts::settingsOf(const Plottable &plottable)
{
    Config *config = plottable.context().configuration;
    return config ? &config->options() : nullptr;
}

// Must hold before either factory dereferences layers(); a plottable lacking even one axis gets no
// marker, so callers have to handle a null result.
bool PlottableMarkerParts::canCarryMarkers(const Plottable &plottable)
{
    return plottable.layers() && plottable.horizontalAxis() && plottable.verticalAxis();
}

std::unique_ptr<MarkerOnPlottable> PlottableMarkerParts::createMarker(Plottable &plottable,
                                                                      Types::MarkerID id)
{
    if (!canCarryMarkers(plottable))
        return nullptr;
    auto marker = std::make_unique<PlottableMarker>(settingsOf(plottable), *plottable.layers(), id,
                                                    plottable);
    // Plain pointer for the connections only; ownership stays with the unique_ptr until it is
    // returned.
    PlottableMarker *m = marker.get();
    QObject::connect(m, &PlottableMarker::interactionChanged, &plottable,
                     &Plottable::onMarkerInteractionChanged);
    QObject::connect(m, &PlottableMarker::selectedChanged, &plottable,
                     &Plottable::onMarkerSelectedChanged);
    // The plottable takes the marker by the face it drives it through.
    Plottable *owner = &plottable;
    // The owner is also the connection's context object, so Qt drops the lambda when the plottable
    // is destroyed and the captured pointer is not used after that.
    QObject::connect(m, &PlottableMarker::posChanged, owner,
                     [owner](PlottableMarker &sender, Types::PointF position) {
                         owner->onMarkerPosChanged(sender, position);
                     });
    QObject::connect(m, &PlottableMarker::dragRequest, owner,
                     [owner](PlottableMarker &sender, Types::Point point, MousePos mouse) {
                         owner->onMarkerDrag(sender, point, mouse);
                     });
    QObject::connect(m, &Marker::posTypeChanged, owner, &Plottable::onMarkerPosTypeChanged);
    QObject::connect(m, &PlottableMarker::handlePositionChanged, owner,
                     [owner](Types::AxisDirection direction, MarkerHandlePosition position,
                             MarkerHandlePositionCommands commands, PlottableMarker &sender) {
                         owner->onMarkerHandlePositionChanged(direction, position, commands,
                                                              sender);
                     });
    return marker;
}

std::unique_ptr<MouseMarkerOnPlottable> PlottableMarkerParts::createMouseMarker(Plottable &plottable)
{
    if (!canCarryMarkers(plottable))
        return nullptr;
    auto marker = std::make_unique<MouseMarker>(settingsOf(plottable), *plottable.layers(),
                                                plottable);
    MouseMarker *m = marker.get();
    QObject::connect(m, &MouseMarker::handlePositionChanged, &plottable,
                     &Plottable::onMouseMarkerHandlePositionChanged);
    // Runs the other way from the rest: the plottable sends and the marker receives, so mouse
    // updates stop once the marker is destroyed.
    QObject::connect(&plottable, &Plottable::mouseInfoChanged, m, &MouseMarker::setMouseInfo);
    QObject::connect(m, &Marker::validityChanged, &plottable,
                     &Plottable::onMouseMarkerValidityChanged);
    // posChanged is overloaded, so the version carrying just the point must be picked explicitly.
    QObject::connect(m, qOverload<Types::PointF>(&Marker::posChanged), &plottable,
                     &Plottable::onMouseMarkerPosChanged);
    return marker;
}

} // namespace Zv::Plot
