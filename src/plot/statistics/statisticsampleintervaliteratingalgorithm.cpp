#include "plot/statistics/statisticsampleintervaliteratingalgorithm.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/types/timeunitsuffix.h"

namespace Zv::Plot {

namespace {

// The end of a walk that finishIntervals or addInterval called off; a range error means that
// no interval lay between the markers.
StatisticValue intervalWalkEnd(qint32 status)
{
    const auto kind = StatisticValue::Kind(status);
    return StatisticValue::failed(
            kind,
            kind == StatisticValue::RangeError ? StatisticReasons::noIntervalBetween() : QString());
}

} // namespace

StatisticSampleIntervalIteratingAlgorithm::StatisticSampleIntervalIteratingAlgorithm(
        Plot *plot, Types::StatisticAlgorithmType type, QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, type, std::move(name), features)
{ }

bool StatisticSampleIntervalIteratingAlgorithm::prepare()
{
    const bool prepared = StatisticIteratingAlgorithm::prepare();
    m_previous.invalidate();
    return prepared;
}

void StatisticSampleIntervalIteratingAlgorithm::restartWalk()
{
    currentCursor() = startCursor();
    m_previous.invalidate();
}

const AxisSource *StatisticSampleIntervalIteratingAlgorithm::horizontalSource() const
{
    return plottable() ? plottable()->horizontalSource() : nullptr;
}

bool StatisticSampleIntervalIteratingAlgorithm::hasTimeKeys() const
{
    const AxisSource *source = horizontalSource();
    return source && source->sourceType().kind == 1;
}

Types::DoubleValue StatisticSampleIntervalIteratingAlgorithm::convertInterval(double interval) const
{
    const AxisSource *source = horizontalSource();
    return source ? source->toRawValue(interval) : Types::DoubleValue();
}

QString StatisticSampleIntervalIteratingAlgorithm::intervalText(double convertedValue) const
{
    const AxisSource *source = horizontalSource();
    return QString::number(convertedValue, 'g', 6)
            + Types::timeUnitSuffix(source ? source->sourceType().kind : 0);
}

std::optional<StatisticValue> StatisticSampleIntervalIteratingAlgorithm::stepInterval()
{
    qint32 status = StatisticValue::Busy;
    PlottableDataCursor &current = currentCursor();
    if (!current.valid) {
        finishIntervals(status);
        if (status != StatisticValue::Busy)
            return intervalWalkEnd(status);
        return std::nullopt;
    }
    const bool timeKeys = hasTimeKeys();
    if (m_previous.valid) {
        addInterval(sampleIntervalBetween(m_previous.x, current.x, timeKeys), status);
        if (status != StatisticValue::Busy)
            return intervalWalkEnd(status);
    }
    m_previous = current;
    // The run of real samples that follows, read in one block: the cursor is set onto each of
    // them in turn, so that addInterval sees the same previous and current cursors as one step
    // per sample would give, and it ends on the last, as takeSamples leaves it.
    if (!m_block)
        m_block = std::make_unique<double[]>(2 * positionBlockSize);
    double *keys = m_block.get();
    double *values = keys + positionBlockSize;
    const Types::TimestampIdxType first = current.index + 1;
    const quint32 taken = current.takeSamples(stopCursor().x, positionBlockSize, keys, values);
    for (quint32 i = 0; i < taken; ++i) {
        current.x = keys[i];
        current.y = values[i];
        current.index = first + i;
        addInterval(sampleIntervalBetween(m_previous.x, current.x, timeKeys), status);
        if (status != StatisticValue::Busy)
            return intervalWalkEnd(status);
        m_previous = current;
    }
    stepCurrent();
    return std::nullopt;
}

} // namespace Zv::Plot

#include "moc_statisticsampleintervaliteratingalgorithm.cpp"
