#pragma once

#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"
#include "plot/types/projectnodeid.h"

#include <memory>

namespace Zv::Plot {

class ProjectNode;
class StatisticMedianSampleRate;

// Counts the gaps between the two markers: sample intervals longer than (1 + t) or shorter than
// (1 - t) times the median interval, each marked with a text on the plot. Follows
// "sample-interval-gap-threshold" (t).
class StatisticSampleRateHoles : public StatisticSampleIntervalIteratingAlgorithm
{
    Q_OBJECT

public:
    StatisticSampleRateHoles(Plot *plot, QString name, quint32 features);
    ~StatisticSampleRateHoles() override;

    std::unique_ptr<StatisticAlgorithm> clone() const override;
    QString title() const override;

    double threshold() const { return m_threshold; }

public slots:
    virtual void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool isWalkFinished() const override;
    void addInterval(double interval, qint32 &status) override;
    void finishIntervals(qint32 &status) override;
    virtual void addVisualization(bool tooLong);

private:
    void setThreshold(double threshold);
    void updateTexts();

    std::unique_ptr<StatisticMedianSampleRate> m_inner;
    double m_threshold = 0.5;
    double m_upperFactor = 1.5;
    double m_lowerFactor = 0.5;
    Types::DoubleValue m_median;
    Types::DoubleValue m_upperLimit;
    Types::DoubleValue m_lowerLimit;
    quint64 m_gaps = 0;
    bool m_gapsValid = false;
    bool m_finished = false;
};

} // namespace Zv::Plot
