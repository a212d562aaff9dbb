#pragma once

#include "plot/axes/doublevalue.h"
#include "plot/statistics/statisticalgorithm.h"

#include <memory>

namespace Zv::Plot {

class StatisticCount;
class StatisticDeltaYX;

// The average sample interval between the two markers: the key difference of the first and last
// real samples, converted (whole milliseconds on a time axis), divided by the number of real
// samples minus one. "range_error" with fewer than two samples.
class StatisticAverageSampleRate : public StatisticAlgorithm
{
    Q_OBJECT

public:
    StatisticAverageSampleRate(Plot *plot, QString name, quint32 features);
    ~StatisticAverageSampleRate() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    std::unique_ptr<StatisticCount> m_count;
    std::unique_ptr<StatisticDeltaYX> m_delta;
    quint64 m_samples = 0;
    bool m_samplesKnown = false;
    // False when no real sample lies between the markers to measure from.
    bool m_deltaPrepared = false;
    Types::DoubleValue m_difference;
    Types::DoubleValue m_interval;
};

} // namespace Zv::Plot
