#pragma once

#include "plot/statistics/statisticiteratingalgorithm.h"
#include "plot/axes/doublevalue.h"

#include <optional>

namespace Zv::Plot {

class AxisSource;

// The base of the algorithms over the sample intervals between the two markers: the key
// differences of consecutive positions of the walk (lower marker, every sample strictly
// between, upper marker), so n positions give n - 1 intervals. On a time axis the intervals are
// taken between whole-millisecond timestamps. stepInterval hands each interval to addInterval
// (one step hands on a block of consecutive samples' intervals, read from the sources in one
// go) and calls finishIntervals once the walk passed the upper marker; either may end the
// calculation by setting the status to a result kind (1, busy, means continue). A class that
// needs another pass over the same intervals calls restartWalk from finishIntervals.
class StatisticSampleIntervalIteratingAlgorithm : public StatisticIteratingAlgorithm
{
    Q_OBJECT

protected:
    StatisticSampleIntervalIteratingAlgorithm(Plot *plot, Types::StatisticAlgorithmType type,
                                              QString name, quint32 features);

    bool prepare() override;

    virtual bool isWalkFinished() const = 0;
    virtual std::optional<StatisticValue> stepInterval();
    virtual void addInterval(double interval, qint32 &status) = 0;
    virtual void finishIntervals(qint32 &status) = 0;

    const PlottableDataCursor &previousCursor() const { return m_previous; }
    // Starts the walk over from the lower marker.
    void restartWalk();

    const AxisSource *horizontalSource() const;
    // Whether the keys are times, whose intervals are whole milliseconds.
    bool hasTimeKeys() const;
    // The interval (key units) converted through the horizontal source: whole milliseconds on a
    // time axis, unchanged on a data axis.
    Types::DoubleValue convertInterval(double interval) const;
    // "%1%2": the converted value with six significant digits and the source's unit.
    QString intervalText(double convertedValue) const;

private:
    PlottableDataCursor m_previous;
    // The keys, then the values, of the block of samples one step reads; made on first use.
    std::unique_ptr<double[]> m_block;
};

} // namespace Zv::Plot
