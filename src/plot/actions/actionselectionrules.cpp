/*
 * Answers questions about an axis selection, which groups axes by direction: how many there are,
 * whether a direction has one, and what one direction holds. The yes-or-no answers go through the
 * per-direction count, so a missing group and an empty group give the same result. The selection
 * passed in is not changed.
 */
#include "plot/actions/actionselectionrules.h"

#include <QCoreApplication>

namespace Zv::Plot::SelectionRules {

std::size_t axisCount(const AxisSelection &axes, Types::AxisDirection direction)
{
    const auto found = axes.find(direction);
    return found == axes.end() ? 0 : found->second.size();
}

std::size_t axisCount(const AxisSelection &axes)
{
    std::size_t count = 0;
    for (const auto &direction : axes)
        count += direction.second.size();
    return count;
}

bool hasAxes(const AxisSelection &axes, Types::AxisDirection direction)
{
    return axisCount(axes, direction) > 0;
}

bool anyAxes(const AxisSelection &axes)
{
    return hasAxes(axes, Types::AxisDirection::Horizontal)
            || hasAxes(axes, Types::AxisDirection::Vertical);
}

bool axesInBothDirections(const AxisSelection &axes)
{
    return hasAxes(axes, Types::AxisDirection::Horizontal)
            && hasAxes(axes, Types::AxisDirection::Vertical);
}

AxisSelection axesOfDirection(const AxisSelection &axes, Types::AxisDirection direction)
{
    AxisSelection part;
    const auto found = axes.find(direction);
    // An empty group is left out, so the result never has an entry without axes.
    if (found != axes.end() && !found->second.empty())
        part[direction] = found->second;
    return part;
}

QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace Zv::Plot::SelectionRules
