#pragma once

#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

class AxisSource;
class Plottable;

// A position on one plottable's data, walked from one key to another: it stands on a real sample
// (key source and index set) or on a position between two samples whose value the plottable
// interpolates. A walk visits the position at its start key, every real sample strictly between
// the start and the stop key, and ends exactly at the stop key with atEnd set; the step after
// that leaves the cursor invalid.
//
// A plain value, copied freely; it does not own the plottable, which must outlive every step.
// GUI thread only, like the plottable.
struct PlottableDataCursor
{
    const Plottable *plottable = nullptr;
    bool valid = false;
    // The key coordinate, in the plottable's horizontal units (time: seconds since the epoch).
    double x = 0.0;
    // The sample's value (NaN where it has none) or the interpolated value.
    double y = 0.0;
    // The position lies between two samples.
    bool interpolated = false;
    // The cursor stands on the stop position of a walk.
    bool atEnd = false;
    // The plottable's horizontal source while on a real sample, null while interpolated.
    const AxisSource *keySource = nullptr;
    // The sample index within the key source; 0 while interpolated.
    Types::TimestampIdxType index = 0;

    PlottableDataCursor() = default;
    // A cursor on plottable at key x, placed by seek.
    PlottableDataCursor(const Plottable *onPlottable, double atX);

    // Places the cursor at x on its plottable: on the sample at x, or interpolated between the
    // two samples around it; invalid when the plottable has no value there (outside the data, or
    // a plottable that cannot look keys up, such as a curve). x and atEnd stay as they are.
    void seek();
    // Moves to the next real sample before stopX, or onto stopX itself (atEnd set). Invalid
    // when the cursor was invalid or at its end, or when stopX does not lie above x.
    void stepForward(double stopX);
    // The mirror image of stepForward, towards lower keys; stopX must lie below x.
    void stepBackward(double stopX);
    // Walks the run of real samples that follow the current one and lie before stopX in one
    // go, at most capacity of them: their keys and values go to keys and values, and the
    // cursor stands on the last of them, as after that many stepForward calls. Returns how
    // many; 0 when the cursor is not on a real sample before stopX or no such sample follows
    // (stepForward then takes the next step). For loops over many samples: the values come
    // from the sources in blocks.
    quint32 takeSamples(double stopX, quint32 capacity, double *keys, double *values);
    // Makes the cursor invalid: valid, interpolated and atEnd false, y 0, no key source.
    void invalidate();

private:
    // Moves onto the sample at index of keySource when its key lies before stopX in the
    // walking direction, else onto stopX.
    void moveTo(double stopX, bool forward);
};

} // namespace Zv::Plot
