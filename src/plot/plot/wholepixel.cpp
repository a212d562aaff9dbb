/*
 * Turns pixel positions held as doubles into ints, or into nullopt when a coordinate is NaN or
 * beyond wholePixelReach, since converting a double that does not fit an int is undefined
 * behaviour.
 */
#include "plot/plot/wholepixel.h"

#include <cmath>

namespace Zv::Plot {

namespace {

bool withinReach(double coordinate)
{
    // False for NaN as well.
    return std::abs(coordinate) <= wholePixelReach;
}

bool withinReach(const QPointF &position)
{
    return withinReach(position.x()) && withinReach(position.y());
}

} // namespace

std::optional<int> truncatedPixel(double coordinate)
{
    if (!withinReach(coordinate))
        return std::nullopt;
    return int(coordinate);
}

std::optional<QPoint> truncatedPixel(const QPointF &position)
{
    if (!withinReach(position))
        return std::nullopt;
    return QPoint(int(position.x()), int(position.y()));
}

std::optional<QPoint> roundedPixel(const QPointF &position)
{
    if (!withinReach(position))
        return std::nullopt;
    // Rounding moves a coordinate by less than one, so it still fits: 2.6 becomes 3 where
    // truncatedPixel() gives 2.
    return position.toPoint();
}

} // namespace Zv::Plot
