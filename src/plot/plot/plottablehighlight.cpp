/*
 * Computes the next set of highlight states in place on the caller's set and keeps nothing itself;
 * the returned flag tells the caller whether there is something to apply.
 */
#include "plot/plot/plottablehighlight.h"

namespace Zv::Plot {

bool applyHighlightState(PlottableHighlightStates &states, const PlottableHighlightStates &last,
                         Types::PlottableHighlightState state, bool on, bool toggle)
{
    if (state == Types::PlottableHighlightState::None) {
        if (states.empty()) {
            if (!toggle)
                return false;
            states = last;
            return true;
        }
        // "None on" clears; "None off" clears only as a toggle and otherwise keeps the set, but
        // the caller still applies it.
        if (on || toggle)
            states.clear();
        return true;
    }

    const bool present = states.count(state) != 0;
    // The state is already as requested. With toggle the request is turned round: asking for on
    // when the state is present erases it.
    if (on == present) {
        if (!toggle)
            return false;
        if (present)
            states.erase(state);
        else
            states.insert(state);
        return true;
    }
    if (on)
        states.insert(state);
    else
        states.erase(state);
    return true;
}

bool toggleHighlightStates(PlottableHighlightStates &states, const PlottableHighlightStates &last)
{
    // When states and last are both empty, the target equals the current set and the answer is
    // false.
    const PlottableHighlightStates target = states.empty() ? last : PlottableHighlightStates();
    if (target == states)
        return false;
    states = target;
    return true;
}

} // namespace Zv::Plot
