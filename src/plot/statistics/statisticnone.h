#pragma once

#include "plot/statistics/statisticalgorithm.h"

namespace Zv::Plot {

// The algorithm that calculates nothing: a quick way to switch a statistic off without
// removing it. Answers "no_value" for every plottable that carries both markers.
class StatisticNone : public StatisticAlgorithm
{
    Q_OBJECT

public:
    StatisticNone(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    std::optional<StatisticValue> calculate() override;
};

} // namespace Zv::Plot
