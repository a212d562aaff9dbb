/*
 * Averages the absolute deviations from the mean in two passes over the same positions. The inner
 * average is stepped until it delivers the mean and the count; after that, blocks of positions
 * from the base class are summed up. Which pass is running follows from m_n and m_mean: while
 * either is empty, the mean is still being worked out. An empty return from calculate() means that
 * more calls are needed.
 */
#include "plot/statistics/statisticaverageabsolutedeviation.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectsubmodel.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticoptions.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

StatisticAverageAbsoluteDeviation::StatisticAverageAbsoluteDeviation(Plot *plot, QString name,
                                                                     quint32 features)
    : StatisticIteratingAlgorithm(plot, Types::StatisticAlgorithmType::AvgAbsDev, std::move(name),
                                  features)
    , m_average(std::make_unique<StatisticAverage>(plot, QStringLiteral("internal"), 0))
{
    // Without an options model the default of two deviation lines stays and no change is followed.
    if (ProjectSubModel *options = statisticOptions(plot)) {
        readIntOptionValue(*options, Types::NodeIds::StatisticNumDeviationLines, m_deviationLines);
        connect(options, &ProjectSubModel::nodeChanged, this,
                [this](Types::ProjectNodeID id, ProjectNode &node) { onOptionChanged(id, node); });
    }
    setShortName(QStringLiteral("Average Absolute Deviation"));
    setToolTip(QStringLiteral("Average Absolute Deviation (AAD)\nThe average absolute deviation of a "
                              "data set is the average of the absolute deviations\nfrom a central "
                              "point, here the mean.\nIt is a summary statistic of statistical "
                              "dispersion or variability."));
    setDescription(QStringLiteral("The average absolute deviation is the average of the absolute "
                                  "deviations of the values from a central point, here their mean. It "
                                  "summarises how widely the values are dispersed."));
}

StatisticAverageAbsoluteDeviation::~StatisticAverageAbsoluteDeviation() = default;

std::unique_ptr<StatisticAlgorithm> StatisticAverageAbsoluteDeviation::clone() const
{
    // The line count is not handed over; the copy's constructor reads it from the options again.
    return std::make_unique<StatisticAverageAbsoluteDeviation>(plot(), name(), features());
}

void StatisticAverageAbsoluteDeviation::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id == Types::NodeIds::StatisticNumDeviationLines && readIntNodeValue(node, m_deviationLines))
        emit configurationChanged(*this);
}

bool StatisticAverageAbsoluteDeviation::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // The inner average keeps a range of its own, so it needs the same plottable and markers
    // before calculate() first steps it.
    if (!m_average->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    // Emptying both sends the next calculate() back to the first pass; otherwise a repeated run
    // would measure against the previous mean.
    m_n.reset();
    m_mean.reset();
    m_sum = 0.0;
    m_result = 0.0;
    return true;
}

std::optional<StatisticValue> StatisticAverageAbsoluteDeviation::calculate()
{
    if (!m_n || !m_mean) {
        if (const std::optional<StatisticValue> mean = m_average->calculateStep()) {
            if (mean->kind != StatisticValue::Value || !m_average->count())
                return StatisticValue::failed(StatisticValue::Error, mean->reason);
            m_n = m_average->count();
            m_mean = m_average->meanOfY();
        }
        // Also returned by the step that completes the mean, so the deviation pass starts with the
        // next call.
        return std::nullopt;
    }
    const Positions block = takePositions();
    if (block.count > 0) {
        const double mean = *m_mean;
        const double n = double(*m_n);
        double sum = m_sum;
        // Each term is divided by N at once, so the finished sum is already the result. Values 2,
        // 4 and 9 have the mean 5 and give 3/3 + 1/3 + 4/3, about 2.67. A NaN value makes the sum
        // NaN.
        for (quint32 i = 0; i < block.count; ++i)
            sum += std::fabs(block.values[i] - mean) / n;
        m_sum = sum;
        return std::nullopt;
    }
    // Reached only when a block comes back empty, which marks the end of the walk.
    m_result = m_sum;
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    if (visualizationsActive())
        addStatisticDeviationLines(plottable(), *this, rangeStart(), rangeStop(), *m_mean, m_result,
                                   QStringLiteral("AAD"), m_deviationLines);
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(m_result, options));
}

} // namespace Zv::Plot
