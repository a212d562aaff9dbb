#pragma once

#include "plot/statistics/statisticstandardizedmoment.h"

namespace Zv::Plot {

// Skewness of the values between the two markers, of a population (mean of z^3) or of a sample
// (adjusted; needs more than 2 positions).
class StatisticSkewness : public StatisticStandardizedMoment
{
public:
    StatisticSkewness(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    void updateTexts() override;
};

} // namespace Zv::Plot
