#pragma once

#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"

namespace Zv::Plot {

// The smallest or largest sample interval between the two markers, or the key of the earlier
// sample of that interval. Of equal extremes the first stays. Draws the interval with an arrow
// label on the plot.
class StatisticMinMaxSampleRate : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    enum Extreme : qint32 { Minimum = 0, Maximum = 1 };
    enum Report : qint32 { Interval = 0, Position = 1 };

    StatisticMinMaxSampleRate(Plot *plot, qint32 extreme, qint32 report, QString name,
                              quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;

private:
    void addVisualization(const QString &intervalText, const QString &positionText);

    qint32 m_extreme;
    qint32 m_report;
    bool m_finished = false;
    Types::DoubleValue m_best;
    PlottableDataCursor m_earlier;
    PlottableDataCursor m_later;
};

} // namespace Zv::Plot
