/*
 * Computes the sum of squared deviations from the mean in two passes over the marked range, one
 * step per call. An inner averaging algorithm first yields the count and mean, which start the
 * running sums; the range's blocks of positions then feed those sums until an empty block ends the
 * pass. prepare must succeed before the first calculate, because it gives the inner average the
 * same range and clears the count and mean that tell the passes apart.
 */
#include "plot/statistics/statisticsquareddeviation.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot {

StatisticSquaredDeviation::StatisticSquaredDeviation(Plot *plot, QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, Types::StatisticAlgorithmType::SquaredDev, std::move(name),
                                  features)
    , m_average(std::make_unique<StatisticAverage>(plot, QStringLiteral("internal"), 0))
{
    setShortName(QStringLiteral("Squared Deviation"));
    setToolTip(QStringLiteral("Squared Deviation (SS)\nThe sum of squares of deviations of data "
                              "points from their sample mean."));
    setDescription(QStringLiteral("The sum of squares of deviations of data points from their sample mean."));
}

StatisticSquaredDeviation::~StatisticSquaredDeviation() = default;

std::unique_ptr<StatisticAlgorithm> StatisticSquaredDeviation::clone() const
{
    return std::make_unique<StatisticSquaredDeviation>(plot(), name(), features());
}

bool StatisticSquaredDeviation::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    if (!m_average->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    m_n.reset();
    m_mean.reset();
    m_result = 0.0;
    return true;
}

std::optional<StatisticValue> StatisticSquaredDeviation::calculate()
{
    // Until both count and mean are set, each call advances the mean by one step; a failed mean
    // passes its reason on.
    if (!m_n || !m_mean) {
        if (const std::optional<StatisticValue> mean = m_average->calculateStep()) {
            if (mean->kind != StatisticValue::Value || !m_average->count())
                return StatisticValue::failed(StatisticValue::Error, mean->reason);
            m_n = m_average->count();
            m_mean = m_average->meanOfY();
            // Divisor 1.0 leaves the sum undivided: values 1, 2, 3 have mean 2 and give 1 + 0 + 1
            // = 2.
            m_sums.start(*m_n, 1.0, *m_mean);
        }
        return std::nullopt;
    }
    const Positions block = takePositions();
    if (block.count > 0) {
        m_sums.add(block.values, block.count);
        return std::nullopt;
    }
    m_result = m_sums.sumOfSquaresY();
    // Looked up only now, as the text needs the vertical axis; without a plottable or axis the
    // result is an error.
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(m_result, options));
}

} // namespace Zv::Plot
