/*
 * Computes the median absolute deviation of the values between two markers in two phases.
 * calculate first steps an inner median over the range until it has a value, then walks the same
 * positions itself and feeds each distance from that median to an accumulator, repeating the walk
 * when the accumulator asks for it. Whether m_median is set decides the phase, so prepare has to
 * clear it before a new calculation.
 */
#include "plot/statistics/statisticmedianabsolutedeviation.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectsubmodel.h"
#include "plot/statistics/statisticmedian.h"
#include "plot/statistics/statisticoptions.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

StatisticMedianAbsoluteDeviation::StatisticMedianAbsoluteDeviation(Plot *plot, QString name,
                                                                   quint32 features)
    : StatisticIteratingAlgorithm(plot, Types::StatisticAlgorithmType::MedianAbsDev,
                                  std::move(name), features)
    , m_inner(std::make_unique<StatisticMedian>(plot, QStringLiteral("internal"), 0))
{
    if (ProjectSubModel *options = statisticOptions(plot)) {
        readIntOptionValue(*options, Types::NodeIds::StatisticNumDeviationLines, m_deviationLines);
        // The lambda goes through the virtual onOptionChanged, so an override receives the changes
        // too. With this object as context, the connection ends when it is destroyed.
        connect(options, &ProjectSubModel::nodeChanged, this,
                [this](Types::ProjectNodeID id, ProjectNode &node) { onOptionChanged(id, node); });
    }
    setShortName(QStringLiteral("Median Absolute Deviation (MAD)"));
    setToolTip(QStringLiteral(
            "Median Absolute Deviation (MAD)\nThe median absolute deviation is a measure of "
            "statistical dispersion.\nMoreover, the MAD is a robust statistic, being more resilient "
            "to outliers in a data set than the standard deviation.\nIn the standard deviation, the "
            "distances from the mean are squared, so large deviations are weighted more heavily,\n"
            "and thus outliers can heavily influence it.\nIn the MAD, the deviations of a small "
            "number of outliers are irrelevant."));
    setDescription(QStringLiteral(
            "The median absolute deviation is a measure of statistical dispersion: the median of "
            "the absolute deviations of the values from their median. It is more resilient to "
            "outliers than the standard deviation, where the distances from the mean are squared "
            "so that large deviations weigh heavily; in the MAD the deviations of a small number of "
            "outliers are irrelevant."));
}

StatisticMedianAbsoluteDeviation::~StatisticMedianAbsoluteDeviation() = default;

std::unique_ptr<StatisticAlgorithm> StatisticMedianAbsoluteDeviation::clone() const
{
    return std::make_unique<StatisticMedianAbsoluteDeviation>(plot(), name(), features());
}

void StatisticMedianAbsoluteDeviation::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // The id is tested first because readIntNodeValue writes straight into m_deviationLines; any
    // other option would overwrite the number of lines.
    if (id == Types::NodeIds::StatisticNumDeviationLines && readIntNodeValue(node, m_deviationLines))
        emit configurationChanged(*this);
}

bool StatisticMedianAbsoluteDeviation::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // Both phases need the same range, or the deviations would be taken from the median of other
    // values.
    if (!m_inner->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    m_median.reset();
    m_result.reset();
    m_deviations.clear();
    return true;
}

void StatisticMedianAbsoluteDeviation::finish()
{
    // Only the working data goes; median() and result() stay readable until the next prepare.
    m_deviations.clear();
}

std::optional<StatisticValue> StatisticMedianAbsoluteDeviation::calculate()
{
    if (!m_median) {
        if (const std::optional<StatisticValue> inner = m_inner->calculateStep()) {
            // Whatever kind of failure the inner median reports, it is passed on as an Error with
            // its reason.
            if (inner->kind != StatisticValue::Value || !m_inner->median())
                return StatisticValue::failed(StatisticValue::Error, inner->reason);
            m_median = m_inner->median();
        }
        // This object's own cursor has not moved during the first phase, so the deviations start
        // at the lower marker.
        return std::nullopt;
    }
    if (currentCursor().valid) {
        // For the values 1, 2 and 9 the median is 2 and the deviations are 1, 0 and 7, whose
        // median is 1; the outlier 9 has no weight of its own.
        m_deviations.insert(std::fabs(currentCursor().y - *m_median));
        stepCurrent();
        return std::nullopt;
    }
    if (m_deviations.finishPass() == MedianAccumulator::PassResult::NeedsAnotherPass) {
        // m_median stays set, so the next call goes on with deviations instead of stepping the
        // inner median again.
        currentCursor() = startCursor();
        return std::nullopt;
    }
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    if (m_deviations.count() == 0)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::allNaN());
    m_result = m_deviations.medianValue();
    if (visualizationsActive())
        addStatisticDeviationLines(plottable(), *this, rangeStart(), rangeStop(), *m_median,
                                   *m_result, QStringLiteral("MAD"), m_deviationLines);
    AxisValueTextOptions options;
    options.axisFormat = true;
    // A deviation has the unit of the values, so the value axis formats it.
    return StatisticValue(StatisticValue::Value, vertical->valueText(*m_result, options));
}

} // namespace Zv::Plot
