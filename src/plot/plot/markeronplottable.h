#pragma once

#include "plot/axes/pointf.h"
#include "plot/plot/mousepos.h"
#include "plot/types/axisdirection.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/plotids.h"

namespace Zv::Plot {

class Marker;

// A user marker as the plottable that owns it drives it: the plottable places, selects,
// refreshes and hit-tests its markers through this face, while the marker classes live in the
// marker layer above the plot. The marker layer's PlottableParts creates the markers and wires
// their signals to the plottable's marker slots. GUI thread only.
class MarkerOnPlottable
{
public:
    virtual ~MarkerOnPlottable() = default;

    // The number, unique within the plottable.
    virtual Types::MarkerID markerId() const = 0;
    // The marker object itself, for receivers above the plot.
    virtual Marker &marker() = 0;
    virtual const Types::PointF &position() const = 0;
    virtual Types::MarkerPositionType positionType() const = 0;
    // Stores the type; the marker reports a changed type with posTypeChanged.
    virtual void setPositionType(Types::MarkerPositionType type) = 0;
    virtual Types::MarkerGroupType groupType() const = 0;
    virtual void setGroupType(Types::MarkerGroupType type) = 0;
    virtual bool isSelected() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isFocused() const = 0;

    // Loads the handle places from the settings once the marker is wired.
    virtual void initialise() = 0;
    // Moves the marker and its parts (recursive update).
    virtual void moveTo(const Types::PointF &position) = 0;
    // Selects or deselects with the default options.
    virtual void select(bool selected) = 0;
    // Places the marker again, after an axis range changed.
    virtual void refresh() = 0;
    // The hover test; true when the mouse is over the marker.
    virtual bool hitTestMouse(const MousePos &pos) = 0;
    // Feeds a mouse position to the click and drag handling.
    virtual void feedMouse(const MousePos &pos) = 0;
    // The handle (value label) of the marker's axis marker of the direction takes the place
    // with the commands; false when the marker has no such axis marker or the place did not
    // change.
    virtual bool setAxisMarkerHandle(Types::AxisDirection direction,
                                     const MarkerHandlePosition &position,
                                     MarkerHandlePositionCommands commands) = 0;
    // Places the handle of the horizontal axis marker again for the marker's display state at
    // its point, with the commands; nothing while the marker has no point on the plot.
    virtual void refreshHorizontalHandle(MarkerHandlePositionCommands commands) = 0;
};

// The marker that follows the mouse on a plottable, as the plottable drives it. GUI thread only.
class MouseMarkerOnPlottable
{
public:
    virtual ~MouseMarkerOnPlottable() = default;

    virtual const Types::PointF &position() const = 0;
    virtual Types::MarkerPositionType positionType() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isEnabled() const = 0;
    // The plottable disables its mouse marker while one of its markers is hit or dragged; the
    // validity follows at once.
    virtual void enable(bool enabled) = 0;
    // Leaves the marker off the plot while a picture of the plot is taken, without changing
    // its position or validity; false shows it again as its state says.
    virtual void setHiddenFromPictures(bool hidden) = 0;
    // Loads the handle places from the settings once the marker is wired.
    virtual void initialise() = 0;
};

} // namespace Zv::Plot
