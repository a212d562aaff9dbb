#pragma once

#include "plot/statistics/statisticalgorithm.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class StatisticStandardDeviation;

// The least-squares line through the values between the two markers: its value at the start
// marker and its slope as a rate, "value ➜ rate". An inner covariance walks the data; the trend
// fits the line from its covariance, key variance and means, then evaluates the line at the two
// marker keys in the order the user set them. The inner algorithm follows the population-or-
// sample option, which changes the texts but not the line.
//
// GUI thread only, like every algorithm.
class StatisticTrend : public StatisticAlgorithm
{
    Q_OBJECT

public:
    StatisticTrend(Plot *plot, QString name, quint32 features);
    ~StatisticTrend() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    QString title() const override;

    // The fitted line of the last calculation; empty until the fit is made.
    const std::optional<double> &slope() const { return m_slope; }
    const std::optional<double> &intercept() const { return m_intercept; }

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    void updateTexts();
    void onInternalConfigurationChanged();
    void forgetResults();

    std::unique_ptr<StatisticStandardDeviation> m_covariance;
    std::optional<double> m_covarianceXY;
    std::optional<double> m_varianceX;
    std::optional<double> m_meanY;
    std::optional<double> m_meanX;
    std::optional<double> m_slope;
    std::optional<double> m_intercept;
};

} // namespace Zv::Plot
