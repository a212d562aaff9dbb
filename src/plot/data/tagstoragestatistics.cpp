/*
 * Maintains throughput counters whose changed and valid flags tell a reader what is new and what
 * was ever set. Counts gather in the recent counters until computeRates turns them into rates and
 * empties them. A new load restarts the current counts, while totals and rates stay.
 */
#include "plot/data/tagstoragestatistics.h"

#include <algorithm>

namespace Zv::Plot {

void TagStorageStatistics::QueueCounter::set(qint32 n)
{
    // An equal value still counts as a change until the first set, so an initial 0 gets reported.
    if (n == current && currentValid)
        return;
    current = n;
    currentChanged = true;
    // Setting 3, 5, 2 leaves current at 2 and maximum at 5.
    if (n > maximum || !maximumValid) {
        maximum = n;
        maximumChanged = true;
        maximumValid = true;
    }
    currentValid = true;
}

void TagStorageStatistics::resetLoadCounters()
{
    tags.current.set(0);
    timestamps.current.set(0);
    dataPoints.current.set(0);
    processedDataPoints.current.set(0);
    operationTime.set(0);
    // Only the current length restarts; the maximum outlives the load.
    pendingBatches.set(0);
}

void TagStorageStatistics::resetRecentCounters()
{
    tags.recent.set(0);
    timestamps.recent.set(0);
    dataPoints.recent.set(0);
    processedDataPoints.recent.set(0);
}

void TagStorageStatistics::removeDataSetCounts(qint32 removedTags, qint32 removedTimestamps,
                                               qint64 removedValues)
{
    // Never below zero: counts of a load that began before the counters were valid may be
    // missing from the totals.
    tags.total.set(std::max<qint32>(0, tags.total.value - removedTags));
    timestamps.total.set(std::max<qint32>(0, timestamps.total.value - removedTimestamps));
    dataPoints.total.set(std::max<qint64>(0, dataPoints.total.value - removedValues));
}

void TagStorageStatistics::invalidateRates()
{
    // The old rate values remain stored; with valid lowered, the next updateRate flags a change
    // even for an equal rate.
    for (bool *flag : {&tags.perSecond.changed, &timestamps.perSecond.changed,
                       &dataPoints.perSecond.changed, &processedDataPoints.perSecond.changed})
        *flag = true;
    for (bool *flag : {&tags.perSecond.valid, &timestamps.perSecond.valid,
                       &dataPoints.perSecond.valid, &processedDataPoints.perSecond.valid})
        *flag = false;
}

void TagStorageStatistics::computeRates()
{
    if (!rateTimer.isValid()) {
        rateTimer.start();
        resetRecentCounters();
        return;
    }
    const qint64 elapsed = rateTimer.elapsed();
    // Leaving before the restart keeps the recent counts for the next computation and avoids
    // dividing by zero.
    if (elapsed <= 0)
        return;
    rateTimer.restart();
    // Rates must be taken before the recent counts are emptied: 50 tags in 250 ms give 200 per
    // second.
    tags.updateRate(elapsed);
    timestamps.updateRate(elapsed);
    processedDataPoints.updateRate(elapsed);
    dataPoints.updateRate(elapsed);
    resetRecentCounters();
}

bool TagStorageStatistics::hasChanged() const
{
    return operationTime.changed || totalOperationTime.changed || tags.hasChanged()
            || timestamps.hasChanged() || dataPoints.hasChanged()
            || processedDataPoints.hasChanged() || pendingBatches.hasChanged();
}

void TagStorageStatistics::clearChanged()
{
    // Only the changed flags fall; values and valid flags stay, so setting the same value again
    // reports nothing.
    operationTime.changed = false;
    totalOperationTime.changed = false;
    tags.clearChanged();
    timestamps.clearChanged();
    dataPoints.clearChanged();
    processedDataPoints.clearChanged();
    pendingBatches.currentChanged = false;
    pendingBatches.maximumChanged = false;
}

} // namespace Zv::Plot
