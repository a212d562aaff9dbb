/*
 * Finds the most frequent sample interval by counting the intervals as short number texts. The
 * walk behind stepInterval hands intervals to addInterval and closes the counter through
 * finishIntervals, after which calculate parses the winning text back into a number and converts
 * it for display.
 */
#include "plot/statistics/statisticmodesamplerate.h"

#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot {

StatisticModeSampleRate::StatisticModeSampleRate(Plot *plot, QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(plot, Types::StatisticAlgorithmType::ModeSampleRate,
                                                std::move(name), features)
{
    const QString text = QStringLiteral("The delta T between samples that occurs most often.");
    setShortName(QStringLiteral("Mode Sample Interval"));
    setToolTip(QStringLiteral("Mode Sample Interval\n") + text);
    setDescription(text);
}

std::unique_ptr<StatisticAlgorithm> StatisticModeSampleRate::clone() const
{
    return std::make_unique<StatisticModeSampleRate>(plot(), name(), features());
}

bool StatisticModeSampleRate::prepare()
{
    const bool prepared = StatisticSampleIntervalIteratingAlgorithm::prepare();
    if (prepared) {
        m_counter.reset();
        m_mode = Types::DoubleValue();
    }
    return prepared;
}

void StatisticModeSampleRate::finish()
{
    // Only the counter is emptied; m_mode survives so that mode() can be read after the run.
    m_counter.reset();
}

bool StatisticModeSampleRate::isWalkFinished() const
{
    return m_counter.isFinished();
}

void StatisticModeSampleRate::addInterval(double interval, qint32 &)
{
    m_counter.addValue(interval, [](double x) { return QStringLiteral("%1").arg(x, 0, 'g', -1); });
}

void StatisticModeSampleRate::finishIntervals(qint32 &)
{
    m_counter.setFinished();
}

std::optional<StatisticValue> StatisticModeSampleRate::calculate()
{
    if (!isWalkFinished())
        return stepInterval();
    // A best count of 0 or 1 means there is no mode, which is reported as NoValue rather than as
    // an error.
    if (m_counter.bestCount() < 2)
        return StatisticValue::failed(StatisticValue::NoValue,
                                      StatisticReasons::noRepeatedInterval());
    bool parsed = false;
    const double value = m_counter.bestText().toDouble(&parsed);
    if (!parsed)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::outOfRange());
    // Kept in key units and set before the conversion, so it is available even if that fails.
    m_mode = Types::DoubleValue(value, true);
    const Types::DoubleValue converted = convertInterval(value);
    if (!converted.valid)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::outOfRange());
    return StatisticValue(StatisticValue::Value, intervalText(converted.value));
}

} // namespace Zv::Plot

#include "moc_statisticmodesamplerate.cpp"
