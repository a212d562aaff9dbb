/*
 * Sets up the shared positive mean for the geometric case and inherits the calculation; the values
 * 2 and 8, for example, have the geometric mean 4, the square root of 16.
 */
#include "plot/statistics/statisticgeometricmean.h"

namespace Zv::Plot {

const QString &StatisticGeometricMean::symbol()
{
    // Built on first use and kept, so the returned reference stays valid. Being static, it can be
    // called while the base class is still being constructed.
    static const QString text = QStringLiteral("GM");
    return text;
}

StatisticGeometricMean::StatisticGeometricMean(Plot *plot, QString name, quint32 features)
    : StatisticPositiveMean(plot, Types::StatisticAlgorithmType::GeomMean,
                            PositiveMeanSum::Mean::Geometric, symbol(), std::move(name), features)
{
    setShortName(QStringLiteral("Geometric Mean"));
    setToolTip(QStringLiteral("Geometric Mean\nThe geometric mean is commonly used to provide a "
                              "measure of average rate of growth.\nNote: only values > 0 are allowed."));
    setDescription(QStringLiteral("The geometric mean is the N-th root of the product of the N values. "
                                  "It is commonly used to provide a measure of average rate of growth. "
                                  "Only values > 0 are allowed."));
}

std::unique_ptr<StatisticAlgorithm> StatisticGeometricMean::clone() const
{
    return std::make_unique<StatisticGeometricMean>(plot(), name(), features());
}

} // namespace Zv::Plot
