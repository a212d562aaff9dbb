/*
 * Walks the samples of one plottable by key, in either direction. The constructor and seek ask the
 * plottable for the value at a key, while a step picks the neighbouring index and leaves moveTo to
 * choose between that sample and the stop position. takeSamples does the work of many forward
 * steps with block reads and leaves the cursor in the same state. A failed lookup or a step that
 * cannot be made ends in invalidate.
 */
#include "plot/plot/plottabledatacursor.h"

#include "plot/axes/axissampleref.h"
#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablekeyedvalue.h"

#include <algorithm>

namespace Zv::Plot {

PlottableDataCursor::PlottableDataCursor(const Plottable *onPlottable, double atX)
    : plottable(onPlottable)
    , x(atX)
{
    seek();
}

void PlottableDataCursor::invalidate()
{
    valid = false;
    interpolated = false;
    atEnd = false;
    y = 0.0;
    keySource = nullptr;
    index = 0;
}

void PlottableDataCursor::seek()
{
    PlottableKeyedValue found;
    if (!plottable || !plottable->lookupKey(x, found)) {
        invalidate();
        return;
    }
    y = found.value;
    interpolated = found.interpolated;
    valid = true;
    if (interpolated) {
        keySource = nullptr;
        index = 0;
    } else {
        keySource = plottable->horizontalSource();
        index = found.index;
    }
}

void PlottableDataCursor::stepForward(double stopX)
{
    // Written as a negated comparison so that a NaN in either key also ends the walk.
    if (!valid || atEnd || !(stopX > x)) {
        invalidate();
        return;
    }
    if (interpolated) {
        const AxisSource *horizontal = plottable ? plottable->horizontalSource() : nullptr;
        const AxisSampleRef next = horizontal ? horizontal->findAfter(x) : AxisSampleRef();
        keySource = next.source;
        index = next.index;
        interpolated = false;
    } else {
        // May now equal the sample count; moveTo checks the index before it reads.
        ++index;
    }
    moveTo(stopX, true);
}

void PlottableDataCursor::stepBackward(double stopX)
{
    if (!valid || atEnd || !(x > stopX)) {
        invalidate();
        return;
    }
    if (interpolated) {
        const AxisSource *horizontal = plottable ? plottable->horizontalSource() : nullptr;
        const AxisSampleRef previous = horizontal ? horizontal->findBefore(x) : AxisSampleRef();
        keySource = previous.source;
        index = previous.index;
        interpolated = false;
    } else if (index == 0) {
        // No sample lies before the first one.
        keySource = nullptr;
    } else {
        --index;
    }
    moveTo(stopX, false);
}

quint32 PlottableDataCursor::takeSamples(double stopX, quint32 capacity, double *keys,
                                         double *values)
{
    if (!valid || atEnd || interpolated || !keySource || !plottable || !(stopX > x))
        return 0;
    const AxisSource *vertical = plottable->verticalSource();
    const Types::TimestampIdxType count = keySource->sampleCount();
    // The index test comes first, so the unsigned subtraction cannot wrap.
    if (!vertical || index >= count || count - index - 1 == 0)
        return 0;
    const Types::TimestampIdxType first = index + 1;
    const quint32 available = std::min<quint32>(capacity, count - first);
    keySource->coordinatesAt(first, available, keys);
    // The keys themselves decide, as in stepForward.
    quint32 taken = 0;
    // With index 4, following keys 5, 6, 7, 8 and stopX 7, two samples are taken and index becomes
    // 6. The sample at 7 is left to stepForward, which sets atEnd there.
    while (taken < available && keys[taken] < stopX)
        ++taken;
    if (taken == 0)
        return 0;
    vertical->coordinatesAt(first, taken, values);
    index = first + taken - 1;
    x = keys[taken - 1];
    y = values[taken - 1];
    return taken;
}

void PlottableDataCursor::moveTo(double stopX, bool forward)
{
    if (!keySource || index >= keySource->sampleCount()) {
        invalidate();
        return;
    }
    const double k = keySource->coordinateAt(index);
    // Strict, so a sample exactly at the stop key is reached through seek below and the walk ends
    // on it once.
    if (forward ? k < stopX : k > stopX) {
        const AxisSource *vertical = plottable->verticalSource();
        if (!vertical) {
            invalidate();
            return;
        }
        x = k;
        y = vertical->coordinateAt(index);
        return;
    }
    // The stop position: exactly at stopX, on a sample when one lies there.
    if (x != stopX) {
        x = stopX;
        atEnd = false;
        seek();
    }
    // seek found no value at the stop key: the cursor stays invalid and atEnd false.
    if (!valid)
        return;
    atEnd = true;
}

} // namespace Zv::Plot
