/*
 * Builds on StatisticStandardizedMoment, to which the constructor hands the skewness moment, and
 * adds what is particular to this algorithm: its texts and its copy. The texts carry the phrase
 * from basedOnText(), so updateTexts() has to run again whenever that phrase changes.
 */
#include "plot/statistics/statisticskewness.h"

namespace Zv::Plot {

StatisticSkewness::StatisticSkewness(Plot *plot, QString name, quint32 features)
    : StatisticStandardizedMoment(plot, Types::StatisticAlgorithmType::Skewness,
                                  StandardizedMomentSums::Moment::Skewness, std::move(name),
                                  features)
{
    // Called here because a virtual call made while the base class is being constructed would not
    // reach this override.
    updateTexts();
}

std::unique_ptr<StatisticAlgorithm> StatisticSkewness::clone() const
{
    // The copy passes through the constructor, so it builds its own texts.
    return std::make_unique<StatisticSkewness>(plot(), name(), features());
}

void StatisticSkewness::updateTexts()
{
    const QString based = basedOnText();
    setShortName(QStringLiteral("Skewness %1").arg(based));
    setToolTip(QStringLiteral("Skewness %1.\nSkewness measures the asymmetry of the distribution "
                              "of the values around their mean.\nInterpreting:\n"
                              "< -1 or > +1: highly skewed\n"
                              "between -1 and -0.5 or between +0.5 and +1: moderately skewed\n"
                              "between -0.5 and +0.5: approximately symmetric")
                       .arg(based));
    setDescription(QStringLiteral("Skewness measures the asymmetry of the values around their mean: "
                                  "positive when the tail on the right is longer, negative when the "
                                  "tail on the left is. This is the skewness %1 (see standard "
                                  "deviation).")
                           .arg(based));
}

} // namespace Zv::Plot
