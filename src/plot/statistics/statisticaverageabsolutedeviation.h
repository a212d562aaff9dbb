#pragma once

#include "plot/statistics/statisticiteratingalgorithm.h"
#include "plot/types/projectnodeid.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class ProjectNode;
class StatisticAverage;

// The mean of the absolute deviations of the values between the two markers from their mean
// (AAD), drawn as deviation lines around the mean. Follows "statistic-num-deviation-lines".
class StatisticAverageAbsoluteDeviation : public StatisticIteratingAlgorithm
{
public:
    StatisticAverageAbsoluteDeviation(Plot *plot, QString name, quint32 features);
    ~StatisticAverageAbsoluteDeviation() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    int deviationLines() const { return m_deviationLines; }

    virtual void onOptionChanged(Types::ProjectNodeID id, ProjectNode &node);

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    std::unique_ptr<StatisticAverage> m_average;
    std::optional<quint64> m_n;
    std::optional<double> m_mean;
    double m_sum = 0.0;
    double m_result = 0.0;
    int m_deviationLines = 2;
};

} // namespace Zv::Plot
