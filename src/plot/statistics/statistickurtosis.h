#pragma once

#include "plot/statistics/statisticstandardizedmoment.h"

namespace Zv::Plot {

// Excess kurtosis of the values between the two markers, of a population (mean of z^4 minus 3)
// or of a sample (with the usual bias corrections; needs more than 3 positions).
class StatisticKurtosis : public StatisticStandardizedMoment
{
public:
    StatisticKurtosis(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    void updateTexts() override;
};

} // namespace Zv::Plot
