#pragma once

#include "plot/statistics/positivemeansum.h"
#include "plot/statistics/statisticiteratingalgorithm.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class StatisticCount;

// The common walk of the geometric and the harmonic mean: a first pass through an inner step
// counter gives N; the second adds every value, and a value that is not above 0 (zero, negative
// or NaN, interpolated marker positions included) ends the calculation with "data_error".
class StatisticPositiveMean : public StatisticIteratingAlgorithm
{
public:
    ~StatisticPositiveMean() override;

protected:
    StatisticPositiveMean(Plot *plot, Types::StatisticAlgorithmType type,
                          PositiveMeanSum::Mean mean, QString label, QString name,
                          quint32 features);

    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    PositiveMeanSum::Mean m_mean;
    QString m_label;
    std::unique_ptr<StatisticCount> m_counter;
    std::optional<quint64> m_n;
    PositiveMeanSum m_sum;
};

} // namespace Zv::Plot
