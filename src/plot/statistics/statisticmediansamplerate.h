#pragma once

#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"

namespace Zv::Plot {

// The median of the sample intervals between the two markers ("range_error" without any).
// The walk is repeated while the median accumulator narrows its search.
class StatisticMedianSampleRate : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    StatisticMedianSampleRate(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    // The median of the last calculation in key units; kept until the next prepare.
    const Types::DoubleValue &median() const { return m_median; }

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;

private:
    MedianAccumulator m_accumulator;
    Types::DoubleValue m_median;
};

} // namespace Zv::Plot
