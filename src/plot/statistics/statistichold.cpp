/*
 * Collects columns while at least one hold exists and resumes each once when the last hold ends,
 * so holds can nest.
 */
#include "plot/statistics/statistichold.h"

#include "plot/statistics/statistic.h"

#include <set>

namespace Zv::Plot {

namespace {

int activeStatisticHolds = 0;

std::set<Statistic *> &columnsHeld()
{
    static std::set<Statistic *> columns;
    return columns;
}

} // namespace

StatisticHold::StatisticHold()
{
    ++activeStatisticHolds;
}

StatisticHold::~StatisticHold()
{
    if (--activeStatisticHolds > 0)
        return;
    std::set<Statistic *> noted;
    // Emptied before resuming, so a column noted meanwhile cannot disturb the loop.
    noted.swap(columnsHeld());
    for (Statistic *column : noted)
        column->resumeHeld();
}

bool StatisticHold::isActive()
{
    return activeStatisticHolds > 0;
}

bool StatisticHold::note(Statistic &column)
{
    if (activeStatisticHolds <= 0)
        return false;
    columnsHeld().insert(&column);
    return true;
}

void StatisticHold::forget(Statistic &column)
{
    // The set keeps plain pointers, so a column must be forgotten before it is destroyed.
    columnsHeld().erase(&column);
}

int StatisticHold::notedCount()
{
    return int(columnsHeld().size());
}

} // namespace Zv::Plot
