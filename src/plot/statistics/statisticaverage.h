#pragma once

#include "plot/statistics/statisticiteratingalgorithm.h"

#include <optional>

namespace Zv::Plot {

class StatisticCount;

// The arithmetic mean of the values at every position between the markers (both marker
// positions included). A first pass counts the positions with an inner step counter; the
// second accumulates y / N in walk order. NaN values are not skipped: one makes the mean NaN.
// In mode MeanOfXAndY the mean of x is accumulated alongside (for the covariance).
class StatisticAverage : public StatisticIteratingAlgorithm
{
    Q_OBJECT

public:
    enum Mode : qint32 { MeanOfY = 0, MeanOfXAndY = 1 };

    // The symbol of the mean, in its registered name and on its value line.
    static const QString &meanSymbol();

    StatisticAverage(Plot *plot, QString name, quint32 features, qint32 mode = MeanOfY);
    ~StatisticAverage() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    qint32 mode() const { return m_mode; }
    // The number of positions; known once the first pass is done.
    const std::optional<quint64> &count() const { return m_n; }
    double meanOfY() const { return m_meanY; }
    const std::optional<double> &meanOfX() const { return m_meanX; }

    bool hasDataSteps() const override { return true; }

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool takeDataStep() override;

private:
    std::optional<quint64> m_n;
    double m_meanY = 0.0;
    qint32 m_mode;
    std::optional<double> m_meanX;
    std::unique_ptr<StatisticCount> m_counter;
};

} // namespace Zv::Plot
