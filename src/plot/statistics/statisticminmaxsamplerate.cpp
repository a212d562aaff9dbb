/*
 * Walks the sample intervals once and remembers the smallest or largest together with the two
 * samples that bound it. calculate advances the walk through stepInterval until finishIntervals
 * sets m_finished, then reports either the interval's length or the key of its earlier sample. The
 * remembered cursors also place the arrow drawn on the plot, so length and cursors have to be
 * updated together.
 */
#include "plot/statistics/statisticminmaxsamplerate.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/plottablestatisticitemsampleintervaltextarrow.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statistictypes.h"

namespace Zv::Plot {

namespace {

// Each valid pair of report and extreme has its own type; any other combination yields
// NoStatisticAlgorithmType.
Types::StatisticAlgorithmType minMaxRateType(qint32 extreme, qint32 report)
{
    using T = Types::StatisticAlgorithmType;
    using M = StatisticMinMaxSampleRate;
    if (report == M::Interval && extreme == M::Minimum)
        return T::MinSampleRate;
    if (report == M::Interval && extreme == M::Maximum)
        return T::MaxSampleRate;
    if (report == M::Position && extreme == M::Minimum)
        return T::MinSampleRateAt;
    if (report == M::Position && extreme == M::Maximum)
        return T::MaxSampleRateAt;
    return Types::NoStatisticAlgorithmType;
}

} // namespace

StatisticMinMaxSampleRate::StatisticMinMaxSampleRate(Plot *plot, qint32 extreme, qint32 report,
                                                     QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(plot, minMaxRateType(extreme, report),
                                                std::move(name), features)
    , m_extreme(extreme)
    , m_report(report)
{
    // Anything other than Maximum is worded as a minimum, which matches the comparison in
    // addInterval.
    const bool maximum = extreme == Maximum;
    const QString heading = maximum ? QStringLiteral("Max Sample Interval")
                                    : QStringLiteral("Min Sample Interval");
    const QString which = maximum ? QStringLiteral("maximum") : QStringLiteral("minimum");
    setShortName(heading);
    setToolTip(QStringLiteral("%1\nThe %2 delta T between samples.\nThis algorithm can add "
                              "visualizations to the plot.")
                       .arg(heading, which));
    setDescription(QStringLiteral("The %1 delta T between samples. This algorithm can add "
                                  "visualizations to the plot.")
                           .arg(which));
}

std::unique_ptr<StatisticAlgorithm> StatisticMinMaxSampleRate::clone() const
{
    return std::make_unique<StatisticMinMaxSampleRate>(plot(), m_extreme, m_report, name(),
                                                       features());
}

bool StatisticMinMaxSampleRate::prepare()
{
    const bool prepared = StatisticSampleIntervalIteratingAlgorithm::prepare();
    // finish doubles as the reset, so a new run starts from the same empty state that the last one
    // left behind. It is skipped when the base class refuses to prepare.
    if (prepared)
        finish();
    return prepared;
}

// Drops the result as well as the progress: the best interval and its cursors do not outlive the
// calculation, and anything needed from them must be read before this runs.
void StatisticMinMaxSampleRate::finish()
{
    m_finished = false;
    m_best = Types::DoubleValue();
    m_earlier.invalidate();
    m_later.invalidate();
}

bool StatisticMinMaxSampleRate::isWalkFinished() const
{
    return m_finished;
}

void StatisticMinMaxSampleRate::addInterval(double interval, qint32 &)
{
    // The first interval is taken unconditionally because m_best is still invalid; comparing with
    // its default value could block real intervals. The strict comparison keeps the earliest of
    // equals: when looking for the maximum in 2, 5, 5, the 2 is taken, the first 5 replaces it and
    // the second 5 is ignored.
    const bool better = !m_best.valid
            || (m_extreme == Maximum ? interval > m_best.value : interval < m_best.value);
    if (!better)
        return;
    m_best = Types::DoubleValue(interval, true);
    // During this call the previous and current cursors are the two ends of the interval. They are
    // copied now because the walk moves on afterwards.
    m_earlier = previousCursor();
    m_later = currentCursor();
}

void StatisticMinMaxSampleRate::finishIntervals(qint32 &)
{
    m_finished = true;
}

// Expects a valid m_best and valid cursors, which calculate has checked before calling. It does
// nothing without a plottable or with visualizations switched off.
void StatisticMinMaxSampleRate::addVisualization(const QString &intervalText,
                                                 const QString &positionText)
{
    Plottable *on = plottable();
    if (!on || !visualizationsActive())
        return;
    StatisticIntervalData data;
    data.kind = 0;
    // The item receives the interval in key units; the converted form appears only in the label
    // text.
    data.first = m_best;
    data.extra = 1;
    const QString label = (m_extreme == Maximum ? QStringLiteral("Max Δt %1")
                                                : QStringLiteral("Min Δt %1"))
                                  .arg(intervalText);
    qint32 flags = PlottableStatisticItemSampleIntervalTextArrow::showLabel1;
    // An empty position text means the interval itself was reported, so the second label stays
    // hidden.
    if (!positionText.isEmpty())
        flags |= PlottableStatisticItemSampleIntervalTextArrow::showLabel2;
    auto item = std::make_unique<PlottableStatisticItemSampleIntervalTextArrow>(
            data, m_earlier, m_later, label, positionText, flags);
    item->setClickable(false);
    addStatisticItem(*on, *this, std::move(item));
}

std::optional<StatisticValue> StatisticMinMaxSampleRate::calculate()
{
    if (!isWalkFinished())
        return stepInterval();
    // With no interval between the markers nothing was ever stored, and this ends in a range
    // error.
    if (!m_best.valid || !m_earlier.valid || !m_later.valid)
        return StatisticValue::failed(StatisticValue::RangeError,
                                      StatisticReasons::noIntervalBetween());

    // Converted before the branch because both reports use it, but failure weighs differently: the
    // position report still succeeds and shows a question mark in the label, while the interval
    // report fails.
    const Types::DoubleValue converted = convertInterval(m_best.value);
    if (m_report == Position) {
        const AxisSource *source = horizontalSource();
        if (!source)
            return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
        AxisValueTextOptions options;
        options.axisFormat = true;
        options.adaptToSpan = true;
        // The position is the key of the earlier sample, so for an interval from 10 to 14 the text
        // describes 10.
        const QString position = source->valueText(m_earlier.x, options);
        if (visualizationsActive())
            addVisualization(converted.valid ? intervalText(converted.value) : QStringLiteral("?"),
                             position);
        return StatisticValue(StatisticValue::Value, position);
    }
    if (!converted.valid)
        return StatisticValue::failed(StatisticValue::RangeError, StatisticReasons::outOfRange());
    const QString text = intervalText(converted.value);
    addVisualization(text, QString());
    return StatisticValue(StatisticValue::Value, text);
}

} // namespace Zv::Plot

#include "moc_statisticminmaxsamplerate.cpp"
