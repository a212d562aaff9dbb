#pragma once

#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"

#include <memory>

namespace Zv::Plot {

class StatisticMedianSampleRate;

// The median absolute deviation of the sample intervals from their median: an inner median
// algorithm walks first, then this one walks the intervals again with their deviations. The
// median, the deviation and the largest deviation are kept (key units) for the interval
// stability.
class StatisticMedianAbsoluteDeviationSampleRate : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    StatisticMedianAbsoluteDeviationSampleRate(Plot *plot, QString name, quint32 features);
    ~StatisticMedianAbsoluteDeviationSampleRate() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    const Types::DoubleValue &median() const { return m_median; }
    const Types::DoubleValue &medianAbsoluteDeviation() const { return m_deviation; }
    const Types::DoubleValue &largestDeviation() const { return m_largestDeviation; }

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;

private:
    MedianAccumulator m_accumulator;
    std::unique_ptr<StatisticMedianSampleRate> m_inner;
    Types::DoubleValue m_median;
    Types::DoubleValue m_deviation;
    Types::DoubleValue m_largestDeviation;
};

} // namespace Zv::Plot
