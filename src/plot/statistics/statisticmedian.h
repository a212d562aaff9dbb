#pragma once

#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/statisticiteratingalgorithm.h"

#include <optional>

namespace Zv::Plot {

// The median of the values between the two markers: the middle value, or the mean of the two
// middle values for an even count. NaN values are left out. The walk is repeated while the
// median accumulator narrows its search (one to four passes), so no pass keeps more than a
// small part of the values.
class StatisticMedian : public StatisticIteratingAlgorithm
{
public:
    // The symbol of the median, in its registered name and on its value line.
    static const QString &symbol();

    StatisticMedian(Plot *plot, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    // The median of the last calculation; kept after it ended, until the next prepare.
    const std::optional<double> &median() const { return m_median; }

protected:
    bool prepare() override;
    void finish() override;
    std::optional<StatisticValue> calculate() override;

private:
    MedianAccumulator m_accumulator;
    std::optional<double> m_median;
};

} // namespace Zv::Plot
