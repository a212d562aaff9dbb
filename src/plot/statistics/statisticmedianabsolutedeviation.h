#pragma once

#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/statisticiteratingalgorithm.h"
#include "plot/types/projectnodeid.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class ProjectNode;
class StatisticMedian;

// The median of the absolute deviations of the values between the two markers from their
// median (MAD), drawn as deviation lines around the median. The first pass runs an inner
// median; the second walks the positions again and finds the median of |y - median| the same
// way. NaN values are left out of both. Follows "statistic-num-deviation-lines".
class StatisticMedianAbsoluteDeviation : public StatisticIteratingAlgorithm
{
public:
    StatisticMedianAbsoluteDeviation(Plot *plot, QString name, quint32 features);
    ~StatisticMedianAbsoluteDeviation() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    int deviationLines() const { return m_deviationLines; }
    // The median and the deviation of the last calculation; kept until the next prepare.
    const std::optional<double> &median() const { return m_median; }
    const std::optional<double> &result() const { return m_result; }

    virtual void onOptionChanged(Types::ProjectNodeID id, ProjectNode &node);

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;

private:
    std::unique_ptr<StatisticMedian> m_inner;
    MedianAccumulator m_deviations;
    std::optional<double> m_median;
    std::optional<double> m_result;
    int m_deviationLines = 2;
};

} // namespace Zv::Plot
