/*
 * Works out splitter section sizes in whole numbers. The static functions are plain arithmetic:
 * fitToLength takes its lower bound from shrinkFloor and lets raisePlot collect it from the other
 * sections. The remaining methods share one kept ratio, which noteCollapse records, floorAfterShow
 * turns into a size and forget clears.
 */
#include "plot/dataview/plotshare.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Zv::Plot {

namespace {

long long sumOf(const QList<int> &sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0LL);
}

bool isSection(const QList<int> &sizes, int index)
{
    return index >= 0 && index < sizes.size();
}

} // namespace

// Sizes {300, 200, 500} with the plot at 1, floor 400 and minimums {100, 0, 200} leave 200 and 300
// to spare. The 200 needed is split 80 to 120, giving {220, 400, 380}.
QList<int> PlotShare::raisePlot(const QList<int> &sizes, int plotIndex, int floor,
                                const QList<int> &minimums)
{
    QList<int> result = sizes;
    if (!isSection(result, plotIndex) || result.at(plotIndex) >= floor)
        return result;
    // What each other shown section holds above its minimum.
    std::vector<long long> spare(std::size_t(result.size()), 0);
    long long totalSpare = 0;
    for (int i = 0; i < result.size(); ++i) {
        if (i == plotIndex || result.at(i) <= 0)
            continue;
        spare[std::size_t(i)] = std::max(0, result.at(i) - std::max(0, minimums.value(i)));
        totalSpare += spare[std::size_t(i)];
    }
    if (totalSpare <= 0)
        return result;
    const long long take = std::min<long long>(floor - result.at(plotIndex), totalSpare);
    long long given = 0;
    for (int i = 0; i < result.size(); ++i) {
        // Rounds down, so given never passes take: 2 taken from spares of 1, 1 and 1 gives shares
        // of 0, and the loop below collects both.
        const long long share = take * spare[std::size_t(i)] / totalSpare;
        result[i] -= int(share);
        spare[std::size_t(i)] -= share;
        given += share;
    }
    // What the rounding left is taken one by one from the sections that still have some.
    while (given < take) {
        for (int i = 0; i < result.size() && given < take; ++i) {
            if (spare[std::size_t(i)] > 0) {
                --result[i];
                --spare[std::size_t(i)];
                ++given;
            }
        }
    }
    result[plotIndex] += int(take);
    return result;
}

int PlotShare::shrinkFloor(const QList<int> &before, int plotIndex, int afterTotal)
{
    const long long total = sumOf(before);
    if (!isSection(before, plotIndex) || total <= 0 || afterTotal <= 0)
        return 0;
    // 600 of 1000 is capped at a half, so a new total of 500 keeps 250; 300 of 1000 keeps 150.
    const double share = std::min(double(before.at(plotIndex)) / double(total), 0.5);
    return int(std::lround(share * afterTotal));
}

QList<int> PlotShare::fitToLength(const QList<int> &arranged, int plotIndex, int length,
                                  const QList<int> &minimums)
{
    QList<int> result = arranged;
    if (!isSection(result, plotIndex) || length <= 0)
        return result;
    const long long others = sumOf(arranged) - arranged.at(plotIndex);
    // May go negative so that raisePlot also collects the overshoot: {300, 400, 300} in 500 starts
    // the plot at -100, its floor is 200, and with minimums of 100 the result is {150, 200, 150}.
    result[plotIndex] = int(std::clamp<long long>(length - others, -length, length));
    const int floor = std::max(shrinkFloor(arranged, plotIndex, length),
                               std::max(0, minimums.value(plotIndex)));
    result = raisePlot(result, plotIndex, floor, minimums);
    // Others that cannot give way enough leave the plot what there is; the splitter, longer
    // than its sections' minimums whenever its window is, never comes to this.
    result[plotIndex] = std::max(result.at(plotIndex), 0);
    return result;
}

void PlotShare::noteCollapse(int section, const QList<int> &sizes, int plotIndex)
{
    if (section == plotIndex || !isSection(sizes, plotIndex))
        return;
    // Later collapses keep the first share, as the sizes have already shifted by then.
    if (!isKeeping()) {
        const long long total = sumOf(sizes);
        if (total <= 0 || sizes.at(plotIndex) <= 0)
            return;
        m_share = double(sizes.at(plotIndex)) / double(total);
    }
    m_collapsed.insert(section);
}

int PlotShare::floorAfterShow(int section, int total)
{
    if (!isKeeping())
        return 0;
    // Computed before forget can reset the share to 0.
    const int floor = int(std::lround(m_share * std::max(total, 0)));
    m_collapsed.erase(section);
    if (m_collapsed.empty())
        forget();
    return floor;
}

void PlotShare::forget()
{
    m_share = 0.0;
    m_collapsed.clear();
}

} // namespace Zv::Plot
