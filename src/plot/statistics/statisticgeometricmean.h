#pragma once

#include "plot/statistics/statisticpositivemean.h"

namespace Zv::Plot {

// The N-th root of the product of the N values.
class StatisticGeometricMean : public StatisticPositiveMean
{
public:
    // The symbol of the mean, in its registered name and on its value line.
    static const QString &symbol();

    StatisticGeometricMean(Plot *plot, QString name, quint32 features);
    std::unique_ptr<StatisticAlgorithm> clone() const override;
};

} // namespace Zv::Plot
