/*
 * Provides the algorithm that calculates nothing, so a statistic can stay in place while being
 * switched off.
 */
#include "plot/statistics/statisticnone.h"

namespace Zv::Plot {

StatisticNone::StatisticNone(Plot *plot, QString name, quint32 features)
    : StatisticAlgorithm(plot, Types::StatisticAlgorithmType::None, std::move(name), features)
{
    setShortName(QStringLiteral("No Algorithm"));
    setToolTip(QStringLiteral("No Algorithm\nDoes nothing."));
    setDescription(QStringLiteral("This an algorithm that does not calculate anything. It is a "
                                  "convenenient way to quickly disable a statistic without "
                                  "removing it completely."));
}

std::unique_ptr<StatisticAlgorithm> StatisticNone::clone() const
{
    return std::make_unique<StatisticNone>(plot(), name(), features());
}

std::optional<StatisticValue> StatisticNone::calculate()
{
    // Returns a finished value at once; an empty optional would instead mean, as in the other
    // algorithms, that the calculation is still under way.
    return StatisticValue(StatisticValue::NoValue);
}

} // namespace Zv::Plot

#include "moc_statisticnone.cpp"
