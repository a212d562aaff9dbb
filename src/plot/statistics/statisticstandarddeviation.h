#pragma once

#include "plot/statistics/deviationsums.h"
#include "plot/statistics/statisticiteratingalgorithm.h"
#include "plot/types/projectnodeid.h"

#include <memory>
#include <optional>

namespace Zv::Plot {

class ProjectNode;
class StatisticAverage;

// Standard deviation, variance, coefficient of variation or covariance of the values between
// the two markers, of a population or of a sample. A first pass through an inner average gives
// N and the mean(s); the second sums the squared deviations (and, for the covariance, the
// squared key deviations and the cross products), each term divided by D = N for a population
// or N - 1 for a sample. NaN values are not skipped.
//
// Follows the options "statistic-pop-or-sample" and "statistic-num-deviation-lines".
class StatisticStandardDeviation : public StatisticIteratingAlgorithm
{
    Q_OBJECT

public:
    enum Mode : qint32 {
        StandardDeviation = 0,
        Variance = 1,
        CoefficientOfVariation = 2,
        Covariance = 3
    };

    StatisticStandardDeviation(Plot *plot, qint32 mode, QString name, quint32 features);
    ~StatisticStandardDeviation() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    QString title() const override;

    qint32 mode() const { return m_mode; }
    Types::StatisticPopulationOrSampleType populationOrSampleType() const { return m_populationOrSample; }
    int deviationLines() const { return m_deviationLines; }

    // Results of the last calculation.
    const std::optional<quint64> &count() const { return m_n; }
    const std::optional<double> &meanOfY() const { return m_meanY; }
    const std::optional<double> &meanOfX() const { return m_meanX; }
    // The standard deviation (modes 0 and 2), variance or covariance.
    double result() const { return m_result; }
    // Covariance mode only: sum of squared key deviations / D and of cross products / D.
    const std::optional<double> &sumOfSquaresX() const { return m_sumOfSquaresX; }
    const std::optional<double> &sumOfCrossProducts() const { return m_sumOfCrossProducts; }

signals:
    void populationOrSampleTypeChanged(Zv::Plot::Types::StatisticPopulationOrSampleType type);

public slots:
    void setPopulationOrSampleType(Zv::Plot::Types::StatisticPopulationOrSampleType type);
    virtual void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

public:
    bool hasDataSteps() const override { return true; }

protected:
    std::unique_ptr<StatisticAlgorithm> cloneWithSettings() const override;
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool takeDataStep() override;

private:
    void updateTexts();

    qint32 m_mode;
    Types::StatisticPopulationOrSampleType m_populationOrSample =
            Types::StatisticPopulationOrSampleType::Population;
    std::unique_ptr<StatisticAverage> m_average;
    std::optional<quint64> m_n;
    std::optional<double> m_meanY;
    std::optional<double> m_meanX;
    DeviationSums m_sums;
    std::optional<double> m_sumOfSquaresX;
    std::optional<double> m_sumOfCrossProducts;
    double m_result = 0.0;
    int m_deviationLines = 2;
};

} // namespace Zv::Plot
