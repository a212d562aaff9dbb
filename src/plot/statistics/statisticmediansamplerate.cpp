/*
 * Finds the median of the sample intervals by feeding them to an accumulator that may need to see
 * the same intervals more than once. calculate keeps calling stepInterval until the accumulator is
 * done; addInterval and finishIntervals are the hooks of that walk, and the latter either starts
 * another pass or lets the result be read. The median itself stays in key units, and only the
 * returned text uses the converted value.
 */
#include "plot/statistics/statisticmediansamplerate.h"

#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot {

StatisticMedianSampleRate::StatisticMedianSampleRate(Plot *plot, QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(plot, Types::StatisticAlgorithmType::MedianSampleRate,
                                                std::move(name), features)
{
    const QString text = QStringLiteral(
            "Of all the delta T's between samples, half is smaller than or equal to this value and "
            "half is larger than or equal to this value.");
    setShortName(QStringLiteral("Median Sample Interval"));
    setToolTip(QStringLiteral("Median Sample Interval\n") + text);
    setDescription(text);
}

std::unique_ptr<StatisticAlgorithm> StatisticMedianSampleRate::clone() const
{
    return std::make_unique<StatisticMedianSampleRate>(plot(), name(), features());
}

bool StatisticMedianSampleRate::prepare()
{
    const bool prepared = StatisticSampleIntervalIteratingAlgorithm::prepare();
    if (prepared) {
        // Reset only after the base class has agreed to run, so a refused prepare leaves the
        // previous median readable.
        m_accumulator.clear();
        m_median = Types::DoubleValue();
    }
    return prepared;
}

// Clears the accumulator but leaves m_median alone, so median() still answers after the
// calculation has ended.
void StatisticMedianSampleRate::finish()
{
    m_accumulator.clear();
}

bool StatisticMedianSampleRate::isWalkFinished() const
{
    return m_accumulator.isDone();
}

void StatisticMedianSampleRate::addInterval(double interval, qint32 &)
{
    m_accumulator.insert(interval);
}

void StatisticMedianSampleRate::finishIntervals(qint32 &status)
{
    // While another pass is wanted the walk must begin again, because isWalkFinished stays tied to
    // the accumulator. The empty case is looked at only when no further pass is needed.
    if (m_accumulator.finishPass() == MedianAccumulator::PassResult::NeedsAnotherPass)
        restartWalk();
    else if (m_accumulator.count() == 0)
        status = StatisticValue::RangeError;
}

std::optional<StatisticValue> StatisticMedianSampleRate::calculate()
{
    if (!isWalkFinished())
        return stepInterval();
    if (m_accumulator.count() == 0)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noIntervalBetween());
    // Stored before the conversion, so median() is valid even when the conversion fails and an
    // error is returned.
    m_median = Types::DoubleValue(m_accumulator.medianValue(), true);
    const Types::DoubleValue converted = convertInterval(m_median.value);
    if (!converted.valid)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::outOfRange());
    return StatisticValue(StatisticValue::Value, intervalText(converted.value));
}

} // namespace Zv::Plot

#include "moc_statisticmediansamplerate.cpp"
