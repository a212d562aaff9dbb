#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// The data store's throughput record: counts of the current load and of what is loaded, their
// rates per second, load times and the batches waiting to be consumed. Every counter knows whether it
// changed since the last report and whether it was ever set.
class TagStorageStatistics
{
public:
    template<typename T>
    struct Counter
    {
        T value = 0;
        bool changed = false;
        bool valid = false;

        // Sets the value; flags it changed and valid unless it already held v validly.
        void set(T v)
        {
            if (v != value || !valid) {
                value = v;
                changed = true;
                valid = true;
            }
        }
        void add(T d) { set(value + d); }
    };

    template<typename T>
    struct CounterGroup
    {
        Counter<T> current; // this load
        Counter<T> recent; // since the last rate computation
        Counter<T> perSecond; // rate computed from recent
        Counter<T> total; // all loads

        // Adds to current, recent and total.
        void add(T d)
        {
            current.add(d);
            recent.add(d);
            total.add(d);
        }
        // perSecond := recent × 1000 / elapsedMs, truncated toward zero.
        void updateRate(qint64 elapsedMs)
        {
            perSecond.set(T(double(recent.value) * (1000.0 / double(elapsedMs))));
        }
        bool hasChanged() const
        {
            return current.changed || recent.changed || perSecond.changed || total.changed;
        }
        void clearChanged()
        {
            current.changed = recent.changed = perSecond.changed = total.changed = false;
        }
    };

    struct QueueCounter
    {
        qint32 current = 0;
        qint32 maximum = 0;
        bool currentChanged = false;
        bool maximumChanged = false;
        bool currentValid = false;
        bool maximumValid = false;

        // Sets the current length; the maximum follows every new high.
        void set(qint32 n);
        bool hasChanged() const { return currentChanged || maximumChanged; }
    };

    QElapsedTimer rateTimer;
    Counter<qint32> operationTime; // seconds spent on the current load
    Counter<qint32> totalOperationTime; // seconds since the processing run began
    // The totals of tags, timestamps and data points count what the loaded datasets hold: a
    // removed dataset takes its counts with it.
    CounterGroup<qint32> tags;
    CounterGroup<qint32> timestamps;
    CounterGroup<qint64> dataPoints;
    CounterGroup<qint64> processedDataPoints;
    QueueCounter pendingBatches;

    // Sets current of the four groups and operationTime to 0 and the queue counter to 0.
    void resetLoadCounters();
    // Sets recent of the four groups to 0.
    void resetRecentCounters();
    // Takes a removed dataset's tags, timestamps and stored values out of the totals, so that
    // they count what is loaded.
    void removeDataSetCounts(qint32 removedTags, qint32 removedTimestamps, qint64 removedValues);
    // Marks the four rates as unknown (changed and not valid) until the next computation.
    void invalidateRates();
    // Turns the counts since the previous computation into rates; the first call only starts
    // the rate timer. A computation 0 ms after the previous one keeps the previous rates.
    void computeRates();
    bool hasChanged() const;
    void clearChanged();
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::TagStorageStatistics)
