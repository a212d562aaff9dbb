#pragma once

#include "plot/statistics/statisticpositivemean.h"

namespace Zv::Plot {

// N divided by the sum of the reciprocals of the N values.
class StatisticHarmonicMean : public StatisticPositiveMean
{
public:
    static const QString &symbol();

    StatisticHarmonicMean(Plot *plot, QString name, quint32 features);
    std::unique_ptr<StatisticAlgorithm> clone() const override;
};

} // namespace Zv::Plot
