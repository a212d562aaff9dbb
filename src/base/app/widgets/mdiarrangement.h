#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace Zv::Base::App {

// Where Tile and Cascade put the sub-windows of an MDI area, given each window's least size and
// the room the area shows. Plain geometry, no widget: the area applies the rectangles.
namespace MdiArrangement {

// Tiles in a grid, the windows row by row in their order, the last of a short last row taking
// the rest of its row. Each column is at least as wide, and each row as high, as its windows'
// least sizes, so no tile covers another; the room left over is shared so that the tiles are
// as even as their least sizes allow. Of the grids that fit the room, the one closest to a
// square one (as many columns as the square root of the count, rounded up) is taken, in a wide
// room the one of more columns of two as close; when none fits, the one that needs the least
// room beyond it, which the area then scrolls.
std::vector<QRect> tiled(const std::vector<QSize> &leastSizes, QSize room);

// Cascades from the top left, each window `step` further right and down than the one before
// (less when the steps would take more than half of the room). The windows are as large as the
// room less the last window's offset, so that the last one ends at the room's bottom right
// corner, and never smaller than their least sizes.
std::vector<QRect> cascaded(const std::vector<QSize> &leastSizes, QSize room, QSize step);

// The bounding rectangle of the arranged windows.
QRect extent(const std::vector<QRect> &rects);

} // namespace MdiArrangement

} // namespace Zv::Base::App
