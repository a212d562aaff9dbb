#pragma once

#include <QPoint>
#include <QPointF>

#include <optional>

namespace Zv::Plot {

// Positions in pixels as whole pixels. The axes give a data point's pixel as a double: not a
// number for a value that is not one (a time column plotted as values) or on an axis without
// extent, and far beyond any int for a point off a view zoomed far in. Such a double is never
// converted to an int: it has no whole pixel.

// Farther than this from the origin a position has no whole pixel: it is off every screen, and
// the sums and differences of a few whole pixels still fit an int.
constexpr double wholePixelReach = double(1 << 28);

// The whole pixel a position lies in, truncated towards zero as an int conversion truncates.
std::optional<int> truncatedPixel(double coordinate);
std::optional<QPoint> truncatedPixel(const QPointF &position);
// The nearest whole pixel, as QPointF::toPoint() rounds.
std::optional<QPoint> roundedPixel(const QPointF &position);

} // namespace Zv::Plot
