#pragma once

namespace Zv::Plot {

class Statistic;

// Holds the calculations of every statistic column while it lives; holds may nest. A cell asked
// to recalculate meanwhile shows "pending" at once, as always, but waits without a countdown or
// a calculation; a column that had cells counting down or waiting for their turn when the hold
// began puts them aside as well. When the last hold ends, every held cell of every column is
// calculated once, without a further quiet time. Meant for long batches of changes, such as
// restoring a project, where each new marker would otherwise start the cells of its plot over.
//
// GUI thread only.
class StatisticHold
{
public:
    StatisticHold();
    ~StatisticHold();
    StatisticHold(const StatisticHold &) = delete;
    StatisticHold &operator=(const StatisticHold &) = delete;

    static bool isActive();
    // Notes a column with held cells when a hold is active; false (nothing noted) otherwise.
    static bool note(Statistic &column);
    // Forgets a column that goes away.
    static void forget(Statistic &column);
    static int notedCount();
};

} // namespace Zv::Plot
