#pragma once

#include "plot/statistics/standardizedmomentsums.h"
#include "plot/statistics/statisticiteratingalgorithm.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class StatisticStandardDeviation;

// The common walk of skewness and excess kurtosis: a first pass through an inner standard
// deviation (which follows the population-or-sample option) gives N, the mean and s; the second
// sums the weighted powers of z = (y - mean) / s.
class StatisticStandardizedMoment : public StatisticIteratingAlgorithm
{
public:
    ~StatisticStandardizedMoment() override;

    QString title() const override;
    Types::StatisticPopulationOrSampleType populationOrSampleType() const;

protected:
    StatisticStandardizedMoment(Plot *plot, Types::StatisticAlgorithmType type,
                                StandardizedMomentSums::Moment moment, QString name,
                                quint32 features);

    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

    // Writes the short name, tool tip and description for the inner setting.
    virtual void updateTexts() = 0;
    QString basedOnText() const;

private:
    StandardizedMomentSums::Moment m_moment;
    std::unique_ptr<StatisticStandardDeviation> m_deviation;
    std::optional<quint64> m_n;
    std::optional<double> m_mean;
    std::optional<double> m_s;
    StandardizedMomentSums m_sums;
    double m_result = 0.0;
};

} // namespace Zv::Plot
