#include "base/app/widgets/mdiarrangement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Zv::Base::App::MdiArrangement {

namespace {

// A grid of the given number of columns: the least width of each column and height of each
// row. The last window of a short last row takes the rest of its row, so its least width counts
// for its own column only.
struct Grid
{
    int columns = 1;
    std::vector<int> widths;
    std::vector<int> heights;

    int width() const { return std::accumulate(widths.begin(), widths.end(), 0); }
    int height() const { return std::accumulate(heights.begin(), heights.end(), 0); }
};

Grid leastGrid(const std::vector<QSize> &leastSizes, int columns)
{
    const int count = int(leastSizes.size());
    Grid grid;
    grid.columns = columns;
    grid.widths.assign(std::size_t(columns), 0);
    grid.heights.assign(std::size_t((count + columns - 1) / columns), 0);
    for (int i = 0; i < count; ++i) {
        const QSize least = leastSizes[std::size_t(i)].expandedTo(QSize(0, 0));
        int &width = grid.widths[std::size_t(i % columns)];
        int &height = grid.heights[std::size_t(i / columns)];
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    return grid;
}

// The lengths of sections of the given least lengths that share `length`: as even as the least
// lengths allow, a section that needs more than an even share keeping its least length. When
// the least lengths take more than `length`, each keeps its least length.
std::vector<int> spread(const std::vector<int> &least, int length)
{
    std::vector<int> result = least;
    const int total = std::accumulate(least.begin(), least.end(), 0);
    if (least.empty() || total >= length)
        return result;
    std::vector<bool> kept(least.size(), false);
    int freeCount = int(least.size());
    int freeLength = length;
    for (bool changed = true; changed && freeCount > 0;) {
        changed = false;
        const int share = freeLength / freeCount;
        for (std::size_t i = 0; i < least.size(); ++i) {
            if (!kept[i] && least[i] > share) {
                kept[i] = true;
                --freeCount;
                freeLength -= least[i];
                changed = true;
            }
        }
    }
    if (freeCount == 0)
        return result;
    // Even shares; the pixels that do not divide go to the last free sections.
    const int share = freeLength / freeCount;
    int extra = freeLength - share * freeCount;
    for (std::size_t i = least.size(); i-- > 0;) {
        if (kept[i])
            continue;
        result[i] = share + (extra > 0 ? 1 : 0);
        extra = std::max(extra - 1, 0);
    }
    return result;
}

} // namespace

std::vector<QRect> tiled(const std::vector<QSize> &leastSizes, QSize room)
{
    const int count = int(leastSizes.size());
    if (count == 0)
        return {};
    const int square = std::max(int(std::ceil(std::sqrt(double(count)))), 1);
    const qint64 roomArea = qint64(std::max(room.width(), 0)) * std::max(room.height(), 0);
    Grid best;
    qint64 bestBeyond = -1;
    for (int columns = 1; columns <= count; ++columns) {
        Grid grid = leastGrid(leastSizes, columns);
        // The room the grid needs beyond the area's, which it scrolls.
        const qint64 beyond = qint64(std::max(grid.width(), room.width()))
                        * std::max(grid.height(), room.height())
                - roomArea;
        // Between two grids as close to a square one, a wide room takes more columns.
        const int distance = std::abs(columns - square);
        const int bestDistance = std::abs(best.columns - square);
        const bool better = bestBeyond < 0 || beyond < bestBeyond
                || (beyond == bestBeyond
                    && (distance < bestDistance
                        || (distance == bestDistance && room.width() >= room.height())));
        if (better) {
            best = std::move(grid);
            bestBeyond = beyond;
        }
    }
    const std::vector<int> widths = spread(best.widths, room.width());
    const std::vector<int> heights = spread(best.heights, room.height());
    std::vector<int> lefts(widths.size() + 1, 0);
    std::partial_sum(widths.begin(), widths.end(), lefts.begin() + 1);
    std::vector<QRect> rects;
    rects.reserve(std::size_t(count));
    int top = 0;
    for (int i = 0; i < count; ++i) {
        const int column = i % best.columns;
        const int row = i / best.columns;
        if (column == 0 && row > 0)
            top += heights[std::size_t(row - 1)];
        const int left = lefts[std::size_t(column)];
        const int right = i == count - 1 ? lefts.back() : lefts[std::size_t(column + 1)];
        rects.emplace_back(left, top, right - left, heights[std::size_t(row)]);
    }
    return rects;
}

std::vector<QRect> cascaded(const std::vector<QSize> &leastSizes, QSize room, QSize step)
{
    const int count = int(leastSizes.size());
    if (count == 0)
        return {};
    const int gaps = count - 1;
    const int stepX = gaps > 0 ? std::clamp(room.width() / 2 / gaps, 0, step.width()) : 0;
    const int stepY = gaps > 0 ? std::clamp(room.height() / 2 / gaps, 0, step.height()) : 0;
    const QSize size(room.width() - gaps * stepX, room.height() - gaps * stepY);
    std::vector<QRect> rects;
    rects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        rects.emplace_back(QPoint(i * stepX, i * stepY),
                           size.expandedTo(leastSizes[std::size_t(i)]));
    return rects;
}

QRect extent(const std::vector<QRect> &rects)
{
    QRect united;
    for (const QRect &rect : rects)
        united = united.united(rect);
    return united;
}

} // namespace Zv::Base::App::MdiArrangement
