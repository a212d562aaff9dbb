/*
 * Counts the sample intervals between two markers that lie too far from their median, in two
 * phases driven by repeated calls of calculate. While no threshold is set, each call advances an
 * inner algorithm that finds the median, the median absolute deviation and the largest deviation.
 * These give the threshold, and from then on the walk hands its intervals to addInterval, which
 * counts them and adds circles until finishIntervals marks the end. prepare has to run before a
 * new calculation, because clearing the threshold is what selects the first phase again.
 */
#include "plot/statistics/statisticintervalstability.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/statistics/intervalstabilitylevels.h"
#include "plot/statistics/plottablestatisticitemsampleintervalcircle.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/statisticmedianabsolutedeviationsamplerate.h"
#include "plot/statistics/statisticoptions.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

StatisticIntervalStability::StatisticIntervalStability(Plot *plot, QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(plot, Types::StatisticAlgorithmType::SampleRateStability,
                                                std::move(name), features)
    , m_inner(std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(
              plot, QStringLiteral("internal"), 0))
{
    // Without an options node the member defaults stay in force: sensitivity 2 and largest circle
    // 40.
    if (ProjectSubModel *options = statisticOptions(plot)) {
        int value = 0;
        if (readIntOptionValue(*options, Types::NodeIds::StatisticDeviationCircleMaxSize, value))
            m_largestCircle = value;
        // A negative stored value becomes 0, which calculate answers with an error.
        // onOptionChanged differs: it ignores a negative value and keeps the current sensitivity.
        if (readIntOptionValue(*options, Types::NodeIds::SampleIntervalStabilitySensitivity, value))
            m_sensitivity = quint32(std::max(0, value));
        connect(options, &ProjectSubModel::nodeChanged, this,
                &StatisticIntervalStability::onOptionChanged);
    }
    updateTexts();
}

StatisticIntervalStability::~StatisticIntervalStability() = default;

std::unique_ptr<StatisticAlgorithm> StatisticIntervalStability::clone() const
{
    // Sensitivity and circle size are not handed over; the new object reads them from the options
    // in its constructor.
    return std::make_unique<StatisticIntervalStability>(plot(), name(), features());
}

QString StatisticIntervalStability::title() const
{
    return QStringLiteral("%1 (%2)").arg(name()).arg(m_sensitivity);
}

void StatisticIntervalStability::updateTexts()
{
    const QString n = QString::number(m_sensitivity);
    // The subtraction is signed, so a sensitivity of 0 gives -1 instead of wrapping round to
    // 4294967295. For 3 the texts read "3 times" and "2ms".
    const QString below = QString::number(qint64(m_sensitivity) - 1);
    setShortName(QStringLiteral("Sample Interval Stability (%1)").arg(n));
    setToolTip(QStringLiteral(
            "Sample Interval Stability\nThis gives an indication of the stability of the sample "
            "interval.\nThis counts the number of sample intervals that deviate from the median "
            "sample interval\nby more than %1 times the absolute median deviation (MAD) or %2ms if "
            "the MAD is < 1ms.\nLower values indicate a more stable sample rate. 0 is perfect "
            "stability.\nThis algorithm can add visualizations to the plot.\nNote: This algorithm "
            "can be configured in settings.")
                       .arg(n, below));
    setDescription(QStringLiteral(
            "Sample Interval Stability\nThis gives an indication of the stability of the sample "
            "interval. This counts the number of sample intervals that deviate from the median "
            "sample interval by more than %1 times the absolute median deviation (MAD) or %2ms if "
            "the MAD is < 1ms. Lower values indicate a more stable sample rate. 0 is perfect "
            "stability. This algorithm can add visualizations to the plot. Note: This algorithm "
            "can be configured in settings.")
                           .arg(n, below));
}

void StatisticIntervalStability::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    int value = 0;
    if (id == Types::NodeIds::SampleIntervalStabilitySensitivity) {
        if (!readIntNodeValue(node, value) || value < 0 || quint32(value) == m_sensitivity)
            return;
        m_sensitivity = quint32(value);
        // The texts contain the sensitivity, so they are rebuilt before the signals go out and a
        // receiver that reads them gets the new number.
        updateTexts();
        emit configurationChanged(*this);
        emit globalConfigurationChanged();
    } else if (id == Types::NodeIds::StatisticDeviationCircleMaxSize) {
        if (readIntNodeValue(node, value)) {
            // The circle size appears in no text, so one signal is enough here. It is also sent
            // when the value is the same as before.
            m_largestCircle = value;
            emit configurationChanged(*this);
        }
    }
}

bool StatisticIntervalStability::prepare()
{
    if (!StatisticSampleIntervalIteratingAlgorithm::prepare())
        return false;
    // The inner algorithm gets the same plottable and markers, so its median and deviation
    // describe the very intervals counted here.
    if (!m_inner->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    m_median = Types::DoubleValue();
    m_deviation = Types::DoubleValue();
    m_largestDeviation = Types::DoubleValue();
    // An invalid threshold tells calculate that the inner algorithm still has to run. A leftover
    // one would compare the new range with the old median.
    m_threshold = Types::DoubleValue();
    m_unstable = 0;
    m_levelsComputed = false;
    m_largestLevel = 0;
    m_thresholdLevel = 0;
    m_finished = false;
    return true;
}

bool StatisticIntervalStability::isWalkFinished() const
{
    return m_finished;
}

// Judges one interval against the threshold set by calculate. With a median of 10 ms and a
// threshold of 6 ms, intervals of 4 and 16 ms are not counted, while 17 ms is.
void StatisticIntervalStability::addInterval(double interval, qint32 &)
{
    using Levels = IntervalStabilityLevels;
    // The interval has to be in the unit of m_measuredMedian: on time keys 0.02 s becomes 20 ms,
    // on other keys it stays as it is.
    const double measured = m_timeKeys ? millisecondsOnGrid(interval) : interval;
    const double deviation = std::fabs(measured - m_measuredMedian);
    const double unit = Levels::levelUnit(m_measuredDeviation, m_resolution);
    // Both levels depend on values that are fixed for the whole walk, so the first interval
    // computes them for all that follow.
    if (!m_levelsComputed) {
        m_largestLevel = Levels::level(m_measuredLargest, unit);
        m_thresholdLevel = Levels::level(m_threshold.value, unit);
        m_levelsComputed = true;
    }
    // The negated comparison also sends a NaN deviation away, besides one exactly equal to the
    // threshold.
    if (!(deviation > m_threshold.value))
        return;
    ++m_unstable;
    const quint32 level = Levels::level(deviation, unit);
    // Levels are coarser than the comparison above: a deviation just over the threshold can share
    // its level and is then counted without getting a circle.
    if (level > m_thresholdLevel)
        addVisualization(level);
}

// The median is known before the walk begins, so one pass is enough and the status is left alone.
// The next calculate returns the count.
void StatisticIntervalStability::finishIntervals(qint32 &)
{
    m_finished = true;
}

void StatisticIntervalStability::addVisualization(quint32 level)
{
    Plottable *on = plottable();
    // Leaving here drops only the circle; addInterval has already counted the interval.
    if (!on || !visualizationsActive() || !m_median.valid)
        return;
    const std::optional<int> size = IntervalStabilityLevels::circleSize(
            m_largestCircle, level, m_thresholdLevel, m_largestLevel);
    if (!size)
        return;
    StatisticIntervalData data;
    data.kind = 0;
    // The item receives the median and deviation in key units, not the millisecond measures used
    // for the comparison.
    data.first = m_median;
    data.second = m_deviation;
    data.extra = *size;
    auto item = std::make_unique<PlottableStatisticItemSampleIntervalCircle>(
            data, previousCursor(), currentCursor());
    item->setClickable(false);
    addStatisticItem(*on, *this, std::move(item));
}

std::optional<StatisticValue> StatisticIntervalStability::calculate()
{
    // An empty answer means that more steps are needed; a value or a failure ends the calculation.
    if (!m_threshold.valid) {
        const std::optional<StatisticValue> inner = m_inner->calculateStep();
        if (!inner)
            return std::nullopt;
        if (inner->kind != StatisticValue::Value)
            return inner;
        m_median = m_inner->median();
        m_deviation = m_inner->medianAbsoluteDeviation();
        m_largestDeviation = m_inner->largestDeviation();
        // This is checked after the inner algorithm has ended, so a failure of that one is
        // reported first.
        if (m_sensitivity == 0)
            return StatisticValue::failed(StatisticValue::Error,
                                          StatisticReasons::zeroSensitivity());
        if (!m_median.valid || !m_deviation.valid)
            return StatisticValue::failed(StatisticValue::Error,
                                          StatisticReasons::noIntervalBetween());
        // On time keys every interval is a whole number of milliseconds: the median lies on
        // the half and the deviation on the quarter millisecond, so that in milliseconds the
        // threshold and each comparison with it are exact.
        m_timeKeys = hasTimeKeys();
        if (m_timeKeys) {
            // The second argument is the grid's steps per millisecond. A largest deviation is a
            // whole interval minus a median on the half, such as 13 - 10.5 = 2.5, so the half grid
            // fits it too.
            m_measuredMedian = millisecondsOnGrid(m_median.value, 2);
            m_measuredDeviation = millisecondsOnGrid(m_deviation.value, 4);
            m_measuredLargest = millisecondsOnGrid(m_largestDeviation.value, 2);
            m_resolution = 1.0;
        } else {
            m_measuredMedian = m_median.value;
            m_measuredDeviation = m_deviation.value;
            m_measuredLargest = m_largestDeviation.value;
            m_resolution = IntervalStabilityLevels::Resolution;
        }
        // Making the threshold valid switches the following calls to counting, so it comes after
        // the checks and after the measures it is derived from.
        m_threshold = Types::DoubleValue(IntervalStabilityLevels::threshold(
                                                 m_sensitivity, m_measuredDeviation, m_resolution),
                                         true);
        return std::nullopt;
    }
    if (!isWalkFinished())
        return stepInterval();
    // A count of 0 is a proper result, not a failure: no interval exceeded the threshold.
    return StatisticValue(StatisticValue::Value, QString::number(m_unstable));
}

} // namespace Zv::Plot

#include "moc_statisticintervalstability.cpp"
