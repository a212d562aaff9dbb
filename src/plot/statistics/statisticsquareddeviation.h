#pragma once

#include "plot/statistics/deviationsums.h"
#include "plot/statistics/statisticiteratingalgorithm.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class StatisticAverage;

// The sum of the squared deviations of the values between the two markers from their mean
// (SS), not divided by anything. NaN values are not skipped.
class StatisticSquaredDeviation : public StatisticIteratingAlgorithm
{
public:
    StatisticSquaredDeviation(Plot *plot, QString name, quint32 features);
    ~StatisticSquaredDeviation() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    std::unique_ptr<StatisticAverage> m_average;
    std::optional<quint64> m_n;
    std::optional<double> m_mean;
    DeviationSums m_sums;
    double m_result = 0.0;
};

} // namespace Zv::Plot
