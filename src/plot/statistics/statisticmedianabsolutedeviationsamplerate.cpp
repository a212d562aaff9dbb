/*
 * Computes the median absolute deviation of the sample intervals between two markers. calculate
 * first steps an inner algorithm until the median interval is known, then lets the walk pass each
 * interval to addInterval, which collects the deviations and tracks the largest. At the end of a
 * pass finishIntervals restarts the walk if the accumulator needs another one. The median,
 * deviation and largest deviation stay available afterwards, and StatisticIntervalStability builds
 * its threshold and circle levels from them.
 */
#include "plot/statistics/statisticmedianabsolutedeviationsamplerate.h"

#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticreasons.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

StatisticMedianAbsoluteDeviationSampleRate::StatisticMedianAbsoluteDeviationSampleRate(
        Plot *plot, QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(
              plot, Types::StatisticAlgorithmType::MedianAbsoluteDeviationSampleRate,
              std::move(name), features)
    , m_inner(std::make_unique<StatisticMedianSampleRate>(plot, QStringLiteral("internal"), 0))
{
    setShortName(QStringLiteral("MAD Sample Interval"));
    setToolTip(QStringLiteral(
            "Median Absolute Deviation (MAD) of the Sample Interval\nThis gives an indication of the "
            "stability of the sample interval.\nThe median absolute deviation is a measure of "
            "statistical dispersion.\nMoreover, the MAD is a robust statistic, being more resilient "
            "to outliers in a data set than the standard deviation.\nIn the standard deviation, the "
            "distances from the mean are squared, so large deviations are weighted more heavily,\n"
            "and thus outliers can heavily influence it.\nIn the MAD, the deviations of a small "
            "number of outliers are irrelevant."));
    setDescription(QStringLiteral(
            "The median absolute deviation is a measure of statistical dispersion. Moreover, the MAD "
            "is a robust statistic, being more resilient to outliers in a data set than the standard "
            "deviation. In the standard deviation, the distances from the mean are squared, so large "
            "deviations are weighted more heavily, and thus outliers can heavily influence it. In "
            "the MAD, the deviations of a small number of outliers are irrelevant."));
}

StatisticMedianAbsoluteDeviationSampleRate::~StatisticMedianAbsoluteDeviationSampleRate() = default;

std::unique_ptr<StatisticAlgorithm> StatisticMedianAbsoluteDeviationSampleRate::clone() const
{
    return std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(plot(), name(), features());
}

bool StatisticMedianAbsoluteDeviationSampleRate::prepare()
{
    if (!StatisticSampleIntervalIteratingAlgorithm::prepare())
        return false;
    // The answer is held back until the end, so the state of an earlier calculation is cleared
    // even when the inner algorithm refuses the range.
    const bool innerPrepared =
            m_inner->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId);
    m_accumulator.clear();
    m_median = Types::DoubleValue();
    m_deviation = Types::DoubleValue();
    // Starts out valid at 0 because addInterval raises only the number and never touches the flag.
    // With perfectly even intervals it stays 0.
    m_largestDeviation = Types::DoubleValue(0.0, true);
    return innerPrepared;
}

void StatisticMedianAbsoluteDeviationSampleRate::finish()
{
    // The three results are left in place, since their users read them after the calculation has
    // ended.
    m_accumulator.clear();
}

bool StatisticMedianAbsoluteDeviationSampleRate::isWalkFinished() const
{
    // The accumulator itself tells whether the walk is over, so clearing it in prepare is enough
    // to begin a new one.
    return m_accumulator.isDone();
}

// Needs the median from the first phase. With a median of 0.0105 s, intervals of 0.009 and 0.012 s
// both deviate by 1.5 ms, and both are stored as the same 0.0015.
void StatisticMedianAbsoluteDeviationSampleRate::addInterval(double interval, qint32 &)
{
    // On time keys the deviation is taken in milliseconds, where it is exact, so that equal
    // deviations on either side of the median are equal to the last bit.
    const double deviation = hasTimeKeys()
            ? std::fabs(millisecondsOnGrid(interval) - millisecondsOnGrid(m_median.value, 2))
                    / 1000.0
            : std::fabs(interval - m_median.value);
    // The largest deviation is the same on every pass.
    m_largestDeviation.value = std::max(m_largestDeviation.value, deviation);
    m_accumulator.insert(deviation);
}

void StatisticMedianAbsoluteDeviationSampleRate::finishIntervals(qint32 &status)
{
    // A restart is tried first; only when no further pass is needed does a count of 0 mean that
    // there was no usable interval, which is reported through the status.
    if (m_accumulator.finishPass() == MedianAccumulator::PassResult::NeedsAnotherPass)
        restartWalk();
    else if (m_accumulator.count() == 0)
        status = StatisticValue::RangeError;
}

std::optional<StatisticValue> StatisticMedianAbsoluteDeviationSampleRate::calculate()
{
    // The validity of the median separates the phases: until it is set, each call goes to the
    // inner algorithm and no interval is taken here.
    if (!m_median.valid) {
        const std::optional<StatisticValue> inner = m_inner->calculateStep();
        if (!inner)
            return std::nullopt;
        // A failure of the inner algorithm is returned unchanged, with its own kind and reason.
        if (inner->kind != StatisticValue::Value)
            return inner;
        if (!m_inner->median().valid)
            return StatisticValue::failed(StatisticValue::Error,
                                          StatisticReasons::noIntervalBetween());
        m_median = m_inner->median();
        return std::nullopt;
    }
    if (!isWalkFinished())
        return stepInterval();
    // Checked before medianValue, which needs at least one deviation to give a result.
    if (m_accumulator.count() == 0)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noIntervalBetween());
    // Stored in the unit of the keys, seconds on time keys. The conversion below serves only the
    // displayed text, so a caller of medianAbsoluteDeviation gets the unconverted number.
    m_deviation = Types::DoubleValue(m_accumulator.medianValue(), true);
    const Types::DoubleValue converted = convertInterval(m_deviation.value);
    if (!converted.valid)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::outOfRange());
    return StatisticValue(StatisticValue::Value, intervalText(converted.value));
}

} // namespace Zv::Plot

#include "moc_statisticmedianabsolutedeviationsamplerate.cpp"
