#pragma once

#include "plot/statistics/statisticiteratingalgorithm.h"

namespace Zv::Plot {

// The number of positions visited between the two markers (steps: both marker positions
// included, the N of the other algorithms), or of those that are real samples.
class StatisticCount : public StatisticIteratingAlgorithm
{
    Q_OBJECT

public:
    enum Mode : qint32 { CountSteps = 0, CountSamples = 1 };

    StatisticCount(Plot *plot, qint32 mode, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    qint32 mode() const { return m_mode; }
    // The count of the last (or the running) calculation.
    quint64 count() const { return m_count; }

    bool hasDataSteps() const override { return true; }

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool takeDataStep() override;

private:
    void skipSamplesBeforeStop();

    qint32 m_mode;
    quint64 m_count = 0;
};

} // namespace Zv::Plot
