#pragma once

#include "plot/types/axisdirection.h"

class QWidget;

namespace Zv::Plot {

// What the interaction manager reads of the plot widget and of the plot's marker manager: the
// widget that shows the cursor, which axis directions are selected, and whether a plottable or
// connected marker is under the mouse or being dragged. The plot widget implements it and
// outlives its interaction manager. GUI thread only.
class InteractionHost
{
public:
    virtual ~InteractionHost() = default;

    // The widget whose cursor shows the interaction state.
    virtual QWidget *cursorWidget() const = 0;
    // Whether the plot has at least one selected axis of the direction.
    virtual bool hasSelectedAxes(Types::AxisDirection direction) const = 0;
    // Whether any plottable marker or connected marker is under the mouse.
    virtual bool isMarkerUnderMouse() const = 0;
    // Whether any plottable marker or connected marker is being dragged.
    virtual bool isMarkerDragged() const = 0;
};

} // namespace Zv::Plot
