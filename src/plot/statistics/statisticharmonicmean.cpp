/*
 * Sets up the shared positive mean for the harmonic case and inherits the calculation; speeds of
 * 40 and 60, for example, give 2 / (1/40 + 1/60) = 48.
 */
#include "plot/statistics/statisticharmonicmean.h"

namespace Zv::Plot {

const QString &StatisticHarmonicMean::symbol()
{
    static const QString text = QStringLiteral("HM");
    return text;
}

// The mean kind and the algorithm type are passed separately and must agree, since one selects the
// sum and the other the registered type.
StatisticHarmonicMean::StatisticHarmonicMean(Plot *plot, QString name, quint32 features)
    : StatisticPositiveMean(plot, Types::StatisticAlgorithmType::HarmMean,
                            PositiveMeanSum::Mean::Harmonic, symbol(), std::move(name), features)
{
    setShortName(QStringLiteral("Harmonic Mean"));
    setToolTip(QStringLiteral("Harmonic Mean\nThe harmonic mean can be used to calculate an average "
                              "speed.\nNote: only values > 0 are allowed."));
    setDescription(QStringLiteral("The harmonic mean is N divided by the sum of the reciprocals of the "
                                  "N values. It can be used to calculate an average speed. Only values "
                                  "> 0 are allowed."));
}

std::unique_ptr<StatisticAlgorithm> StatisticHarmonicMean::clone() const
{
    return std::make_unique<StatisticHarmonicMean>(plot(), name(), features());
}

} // namespace Zv::Plot
