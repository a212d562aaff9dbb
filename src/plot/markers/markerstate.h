#pragma once

#include "plot/types/markerinteraction.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/markerselection.h"
#include "plot/types/plotids.h"
#include "plot/types/uniquemarkerid.h"

#include <QMetaType>


namespace Zv::Plot {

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

Q_DECLARE_METATYPE(Zv::Plot::Types::MarkerPositionType)
