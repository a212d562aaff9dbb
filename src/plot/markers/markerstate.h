#pragma once

#include "plot/types/markerpositiontype.h"
#include "plot/types/markerselection.h"
#include "plot/types/plotids.h"
#include "plot/types/uniquemarkerid.h"

#include <QMetaType>

#include <set>

namespace Zv::Plot {

// What the mouse does with a marker: three optional flags, each unset until first written.
// An unset flag reads false.
struct MarkerInteraction
{
    bool hit = false;
    bool hasHit = false;
    bool dragging = false;
    bool hasDragging = false;
    bool removed = false;
    bool hasRemoved = false;

    void setHit(bool v) { hit = v, hasHit = true; }
    void setDragging(bool v) { dragging = v, hasDragging = true; }
    void setRemoved(bool v) { removed = v, hasRemoved = true; }
    bool isHit() const { return hasHit && hit; }
    bool isDragging() const { return hasDragging && dragging; }
    bool isRemoved() const { return hasRemoved && removed; }
};

// How a state change travels: to the children too (recursive), how deep below the addressed
// marker the call runs (only depth 0 asks for a redraw), and whether a position equal to the
// current one is applied again.
struct MarkerUpdateContext
{
    bool recursive = true;
    int depth = 0;
    bool force = false;

    MarkerUpdateContext nonRecursive() const { return {false, depth, force}; }
    MarkerUpdateContext child() const { return {recursive, depth + 1, force}; }
};

// The redraw a chain of state changes needs, shared by every marker the chain reaches.
struct MarkerRedrawRequest
{
    bool layer = false;
    bool full = false;
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MarkerInteraction)
Q_DECLARE_METATYPE(Zv::Plot::Types::MarkerPositionType)
