/*
 * Counts positions by walking a cursor from the start marker to the stop marker, one data step per
 * calculate() call, until the cursor is no longer valid. A run of real samples is not walked one
 * by one: its length is taken from the sample indices and the cursor jumps to its end. Both modes
 * share this walk and differ only in whether interpolated positions count.
 */
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statistictypes.h"

#include "plot/axes/axissampleref.h"
#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot {

namespace {

// An unknown mode maps to the "no type" value, although the constructor still gives it the step
// count texts.
Types::StatisticAlgorithmType countType(qint32 mode)
{
    switch (mode) {
    case StatisticCount::CountSteps:
        return Types::StatisticAlgorithmType::CountSteps;
    case StatisticCount::CountSamples:
        return Types::StatisticAlgorithmType::CountSamples;
    default:
        return Types::NoStatisticAlgorithmType;
    }
}

} // namespace

StatisticCount::StatisticCount(Plot *plot, qint32 mode, QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, countType(mode), std::move(name), features)
    , m_mode(mode)
{
    if (mode == CountSamples) {
        setShortName(QStringLiteral("Sample Count"));
        setToolTip(QStringLiteral("Sample Count\nThe number of real samples between two points.\n"
                                  "This *excludes* interpolated start or end positions."));
        setDescription(QStringLiteral("This algorithm calculates the number of real samples "
                                      "between two points. This *excludes* interpolated start "
                                      "or end positions."));
    } else {
        setShortName(QStringLiteral("Step Count"));
        setToolTip(QStringLiteral("Step Count\nThe number of 'steps' between two points\n"
                                  "This *includes* interpolated start or end positions.\n"
                                  "This is the N used in various other algorithms e.g. average."));
        setDescription(QStringLiteral("This algorithm calculates the number of 'steps' between "
                                      "two points. This *includes* interpolated start or end "
                                      "positions. This is the N used in various other "
                                      "algorithms e.g. average."));
    }
}

std::unique_ptr<StatisticAlgorithm> StatisticCount::clone() const
{
    return std::make_unique<StatisticCount>(plot(), m_mode, name(), features());
}

bool StatisticCount::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    m_count = 0;
    return true;
}

void StatisticCount::skipSamplesBeforeStop()
{
    // Every position after a real sample and before the stop key is a real sample, so the
    // count of those follows from the sample indices: the cursor moves onto the last of them at
    // once, counting them, and the walk goes on from there to the stop position.
    PlottableDataCursor &current = currentCursor();
    const AxisSource *keys = current.keySource;
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    const double stopX = stopCursor().x;
    // An interpolated cursor has no sample index of its own to count from, so the jump waits until
    // the walk stands on a real sample. The negated comparison also returns when a key is NaN.
    if (current.interpolated || current.atEnd || !keys || !vertical || !(stopX > current.x))
        return;
    const Types::TimestampIdxType count = keys->sampleCount();
    const AxisSampleRef before = keys->findBefore(stopX);
    Types::TimestampIdxType last = before.isValid() ? before.index : current.index;
    // The search works on whole milliseconds; the keys themselves decide.
    while (last + 1 < count && keys->coordinateAt(last + 1) < stopX)
        ++last;
    // Steps back over samples at or beyond the stop key. A real sample exactly on the stop marker
    // is thus left to the normal walk.
    while (last > current.index && !(keys->coordinateAt(last) < stopX))
        --last;
    // With no sample in between, the cursor must stay put; moving it back would count samples
    // twice.
    if (last <= current.index)
        return;
    // The current sample is already counted, so only those after it are added. From index 10 with
    // the last sample before the stop at 57, this adds 47.
    m_count += last - current.index;
    // Index, key and value move together, so the cursor describes one and the same sample when the
    // walk resumes.
    current.index = last;
    current.x = keys->coordinateAt(last);
    current.y = vertical->coordinateAt(last);
}

bool StatisticCount::takeDataStep()
{
    PlottableDataCursor &current = currentCursor();
    if (!current.valid)
        return false;
    // Must come before the jump, which moves the cursor away from the position counted here.
    if (m_mode == CountSteps || !current.interpolated)
        ++m_count;
    skipSamplesBeforeStop();
    stepCurrent();
    return true;
}

std::optional<StatisticValue> StatisticCount::calculate()
{
    if (takeDataStep())
        return std::nullopt;
    AxisValueTextOptions options;
    options.axisFormat = true;
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    return StatisticValue(StatisticValue::Value, vertical->valueText(double(m_count), options));
}

} // namespace Zv::Plot

#include "moc_statisticcount.cpp"
