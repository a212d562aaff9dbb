#pragma once

#include "plot/statistics/modecounter.h"
#include "plot/statistics/statisticiteratingalgorithm.h"

namespace Zv::Plot {

// The most frequent value between the two markers, counted by the text the vertical axis shows
// it as: values printed alike count as one, and of several equally frequent values the first
// to reach that count wins. NaN values are left out; "error" when no value occurs twice.
class StatisticMode : public StatisticIteratingAlgorithm
{
public:
    static const QString &symbol();

    StatisticMode(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;

private:
    ModeCounter m_counter;
};

} // namespace Zv::Plot
