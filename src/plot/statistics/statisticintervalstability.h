#pragma once

#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"
#include "plot/types/projectnodeid.h"

#include <memory>

namespace Zv::Plot {

class ProjectNode;
class StatisticMedianAbsoluteDeviationSampleRate;

// Counts the sample intervals between the two markers that deviate from the median interval by
// more than N times the median absolute deviation (or (N - 1) ms while that is below 1 ms), and
// marks each strongly deviating interval with a circle, larger for larger deviations. Follows
// "sample-interval-stability-sensitivity" (N) and "statistic-deviation-circle-max-size".
class StatisticIntervalStability : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    StatisticIntervalStability(Plot *plot, QString name, quint32 features);
    ~StatisticIntervalStability() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    QString title() const override;

    quint32 sensitivity() const { return m_sensitivity; }
    int largestCircleSize() const { return m_largestCircle; }

public slots:
    virtual void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;
    virtual void addVisualization(quint32 level);

private:
    void updateTexts();

    std::unique_ptr<StatisticMedianAbsoluteDeviationSampleRate> m_inner;
    Types::DoubleValue m_median;
    Types::DoubleValue m_deviation;
    Types::DoubleValue m_largestDeviation;
    // The measures of the comparison, in milliseconds on time keys (where they are exact) and
    // in key units otherwise; resolution is 1 ms in those units.
    Types::DoubleValue m_threshold;
    double m_measuredMedian = 0.0;
    double m_measuredDeviation = 0.0;
    double m_measuredLargest = 0.0;
    double m_resolution = 0.001;
    bool m_timeKeys = false;
    quint64 m_unstable = 0;
    bool m_levelsComputed = false;
    quint32 m_largestLevel = 0;
    quint32 m_thresholdLevel = 0;
    bool m_finished = false;
    quint32 m_sensitivity = 2;
    int m_largestCircle = 40;
};

} // namespace Zv::Plot
