/*
 * Runs two inner algorithms one after the other: first the sample count, over as many calls as it
 * takes, then the key difference between the outermost real samples. A further call divides the
 * difference by the number of gaps. m_samplesKnown and m_difference.valid record how far the
 * sequence has come, so prepare() has to clear both before a new run.
 */
#include "plot/statistics/statisticaveragesamplerate.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticdeltayx.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/types/timeunitsuffix.h"

#include <cmath>

namespace Zv::Plot {

// The delta is created with snap 1, so it measures between real samples, matching a count that
// leaves out interpolated marker positions.
StatisticAverageSampleRate::StatisticAverageSampleRate(Plot *plot, QString name, quint32 features)
    : StatisticAlgorithm(plot, Types::StatisticAlgorithmType::SampleRate, std::move(name), features)
    , m_count(std::make_unique<StatisticCount>(plot, StatisticCount::CountSamples,
                                               QStringLiteral("internal"), 0))
    , m_delta(std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::DeltaX, 1,
                                                 QStringLiteral("internal"), 0))
{
    const QString text = QStringLiteral("The average sample interval is the average time between "
                                        "samples.\nThis is calculated as time / (num samples - 1)");
    setShortName(QStringLiteral("Average Sample Interval"));
    setToolTip(QStringLiteral("Average Sample Interval\n") + text);
    setDescription(text);
}

StatisticAverageSampleRate::~StatisticAverageSampleRate() = default;

std::unique_ptr<StatisticAlgorithm> StatisticAverageSampleRate::clone() const
{
    return std::make_unique<StatisticAverageSampleRate>(plot(), name(), features());
}

bool StatisticAverageSampleRate::prepare()
{
    const UniquePlottableID &on = rangeStart().plottable;
    if (!m_count->setRange(on, rangeStart().markerId, rangeStop().markerId))
        return false;
    // The difference snaps both ends inwards onto real samples and cannot be set up without one
    // between the markers; the sample count then answers for it ("range_error").
    m_deltaPrepared = m_delta->setRange(on, rangeStart().markerId, rangeStop().markerId);
    m_samples = 0;
    m_samplesKnown = false;
    m_difference = Types::DoubleValue();
    m_interval = Types::DoubleValue();
    return true;
}

std::optional<StatisticValue> StatisticAverageSampleRate::calculate()
{
    if (!m_samplesKnown) {
        if (m_count->calculateStep()) {
            m_samples = m_count->count();
            m_samplesKnown = true;
        }
        return std::nullopt;
    }
    // Fetched again on each call instead of being kept, and both are needed: the horizontal source
    // converts the difference and supplies the unit, the vertical one formats the number.
    const AxisSource *horizontal = plottable() ? plottable()->horizontalSource() : nullptr;
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!horizontal || !vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    // Tested before m_deltaPrepared, so that too few samples are reported as a range error. It
    // also protects the division below: one sample would divide by zero, and none would wrap the
    // unsigned subtraction.
    if (m_samples <= 1)
        return StatisticValue::failed(StatisticValue::RangeError,
                                      StatisticReasons::fewerThanTwoSamples());
    if (!m_deltaPrepared)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noSampleBetween());
    if (!m_difference.valid) {
        const std::optional<StatisticValue> delta = m_delta->calculateStep();
        if (!delta)
            return std::nullopt;
        // The sign is dropped, so the interval does not depend on the direction of the difference.
        const double difference = std::fabs(m_delta->stopCursor().x - m_delta->startCursor().x);
        m_difference = horizontal->toRawValue(difference);
        if (delta->kind != StatisticValue::Value)
            return StatisticValue::failed(StatisticValue::Error, delta->reason);
        if (!m_difference.valid)
            return StatisticValue::failed(StatisticValue::Error, StatisticReasons::outOfRange());
        return std::nullopt;
    }
    // N samples enclose N - 1 gaps: 5 samples spanning a converted difference of 200 give 200 / 4
    // = 50.
    m_interval = Types::DoubleValue(m_difference.value / double(m_samples - 1), true);
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value,
                          vertical->valueText(m_interval.value, options)
                                  + Types::timeUnitSuffix(horizontal->sourceType().kind));
}

} // namespace Zv::Plot

#include "moc_statisticaveragesamplerate.cpp"
