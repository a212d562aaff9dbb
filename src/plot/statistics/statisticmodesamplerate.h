#pragma once

#include "plot/statistics/modecounter.h"
#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"

namespace Zv::Plot {

// The most frequent sample interval between the two markers, binned by its text with six
// significant digits; "no_value" when no interval occurs twice.
class StatisticModeSampleRate : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    StatisticModeSampleRate(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    const Types::DoubleValue &mode() const { return m_mode; }

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;

private:
    ModeCounter m_counter;
    Types::DoubleValue m_mode;
};

} // namespace Zv::Plot
