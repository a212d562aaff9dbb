/*
 * Specializes the standardized moment for excess kurtosis by choosing the moment and wording the
 * texts, while the base class does the calculation.
 */
#include "plot/statistics/statistickurtosis.h"

namespace Zv::Plot {

StatisticKurtosis::StatisticKurtosis(Plot *plot, QString name, quint32 features)
    : StatisticStandardizedMoment(plot, Types::StatisticAlgorithmType::Kurtosis,
                                  StandardizedMomentSums::Moment::Kurtosis, std::move(name),
                                  features)
{
    // A virtual call made while the base class is being constructed would not reach this override,
    // so the texts are set here.
    updateTexts();
}

std::unique_ptr<StatisticAlgorithm> StatisticKurtosis::clone() const
{
    return std::make_unique<StatisticKurtosis>(plot(), name(), features());
}

void StatisticKurtosis::updateTexts()
{
    const QString based = basedOnText();
    setShortName(QStringLiteral("Excess Kurtosis %1").arg(based));
    // The signs refer to the value after 3 has been subtracted: for a population, a mean z^4 of
    // 4.2 shows as 1.2 and means heavier tails.
    setToolTip(QStringLiteral("Excess Kurtosis %1.\nKurtosis measures how heavy the tails of a "
                              "distribution are compared with a normal distribution.\nInterpreting:\n"
                              "~0: mesokurtic (tails like a normal distribution)\n"
                              "< 0: platykurtic (thinner tails)\n"
                              "> 0: leptokurtic (heavier tails)")
                       .arg(based));
    setDescription(QStringLiteral("Kurtosis measures how heavy the tails of the values' distribution "
                                  "are; the excess kurtosis subtracts 3, the kurtosis of a normal "
                                  "distribution. This is the excess kurtosis %1 (see standard "
                                  "deviation).")
                           .arg(based));
}

} // namespace Zv::Plot
