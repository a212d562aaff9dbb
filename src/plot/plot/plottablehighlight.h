#pragma once

#include "plot/types/settingenums.h"

#include <QMetaType>

#include <set>

namespace Zv::Plot {

using PlottableHighlightStates = std::set<Types::PlottableHighlightState>;

// Switches one highlight state of a plottable's set `states` on or off. None stands for the
// whole set: switching it on clears the set, and with `toggle` an empty set gets `last` (the last
// non-empty set) back. Without `toggle` a request that is already in force answers false and
// changes nothing; with `toggle` it flips the state instead. True when the caller must apply the
// (possibly unchanged) set: refresh the look, store `last` and report the change.
bool applyHighlightState(PlottableHighlightStates &states, const PlottableHighlightStates &last,
                         Types::PlottableHighlightState state, bool on, bool toggle);

// Switches all highlights off, or back to `last` when none is on; false when that changes
// nothing.
bool toggleHighlightStates(PlottableHighlightStates &states, const PlottableHighlightStates &last);

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::PlottableHighlightStates)
