/*
 * Answers look-ups by key or index on points whose keys never fall; the nearest-key look-up builds
 * on the first of two binary searches.
 */
#include "plot/plot/graphpoints.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

int GraphPoints::findBegin(double sortKey, bool expanded) const
{
    if (count <= 0)
        return std::max(count, 0);
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Keys before low are below sortKey, those from high on are not: for keys 1, 3, 3, 5 and
        // sortKey 3 this ends at 1, findEnd at 3.
        if (key(middle) < sortKey)
            low = middle + 1;
        else
            high = middle;
    }
    if (expanded && low > 0)
        --low;
    return low;
}

int GraphPoints::findEnd(double sortKey, bool expanded) const
{
    if (count <= 0)
        return std::max(count, 0);
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortKey < key(middle))
            high = middle;
        else
            low = middle + 1;
    }
    if (expanded && low < count)
        ++low;
    return low;
}

Types::PointF GraphPoints::nearest(double sortKey) const
{
    // Expanded, this is the last point below sortKey if any, so only it and its successor can be
    // nearest.
    int index = findBegin(sortKey, true);
    if (index >= count)
        return {};
    const int next = index + 1;
    if (next < count && std::abs(sortKey - key(index)) > std::abs(sortKey - key(next)))
        index = next;
    return Types::PointF(key(index), value(index), true);
}

Types::PointF GraphPoints::at(int index, bool indexValid) const
{
    if (!indexValid || count <= 0)
        return {};
    // The clamp needs count above zero, which the return above ensures.
    const int i = std::clamp(index, 0, count - 1);
    return Types::PointF(key(i), value(i), true);
}

} // namespace Zv::Plot
