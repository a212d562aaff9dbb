/*
 * Takes the two marker positions in prepare() and turns them into a difference or a rate in a
 * single calculate() call. Snapping is finished in prepare(), so calculate() treats both variants
 * alike and other algorithms can read the final ends through the cursors. The text that is
 * returned is also the one handed to the chart visualization, which keeps the two in agreement.
 */
#include "plot/statistics/statisticdeltayx.h"
#include "plot/statistics/statistictypes.h"

#include "plot/axes/axissource.h"
#include "plot/axes/rateresult.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

#include <cmath>

namespace Zv::Plot {

namespace {

// Both tables are indexed by kind, so their order must follow the Kind enum: kind 2 with snap 1
// gives RateY_S. The range check has to come before the lookup; a bad kind or snap yields the "no
// type" value.
Types::StatisticAlgorithmType deltaType(qint32 kind, qint32 snap)
{
    using T = Types::StatisticAlgorithmType;
    static const T plain[] = {T::DeltaY, T::DeltaX, T::RateY, T::RateX};
    static const T snapped[] = {T::DeltaY_S, T::DeltaX_S, T::RateY_S, T::RateX_S};
    if (kind < 0 || kind > 3 || (snap != 0 && snap != 1))
        return Types::NoStatisticAlgorithmType;
    return snap ? snapped[kind] : plain[kind];
}

// Only the statuses calculate() treats specially are named; any other number counts as a failure
// there.
enum RateStatus { RateDone = 0, RateKeysEqual = 2 };

// The rate of the value source's quantity over the key source's between two points; keys that
// are no numbers (NaN values of a vertical source used as keys) give no rate.
int rateOf(const AxisSource &valueSource, const AxisSource &keySource, double value1,
           double value2, double key1, double key2, QString &text)
{
    // Status 1 is neither of the named ones, so the caller reports an error and not equal keys.
    if (!std::isfinite(key1) || !std::isfinite(key2))
        return 1;
    RateResult result;
    const int status = valueSource.calculateRate(keySource, value1, value2, key1, key2, result);
    text = result.text;
    return status;
}

} // namespace

StatisticDeltaYX::StatisticDeltaYX(Plot *plot, qint32 kind, qint32 snap, QString name,
                                   quint32 features)
    : StatisticAlgorithm(plot, deltaType(kind, snap), std::move(name), features)
    , m_kind(kind)
    , m_snap(snap)
{
    QString shortName;
    QString toolTip;
    QString description;
    // An unknown kind leaves the texts empty, and calculate() then fails with "nothing computed".
    switch (kind) {
    case DeltaY:
        shortName = QStringLiteral("Delta Y");
        toolTip = QStringLiteral("Delta Y (dy)\nThe difference between Y values of two points.");
        description = QStringLiteral("Delta Y is simply the difference between Y positions of two points.");
        break;
    case DeltaX:
        shortName = QStringLiteral("Delta X");
        toolTip = QStringLiteral("Delta X (dx)\nThe difference between X positions of two points.");
        description = QStringLiteral("Delta X is simply the difference between X positions of two points.");
        break;
    case RateY:
        shortName = QStringLiteral("Rate Y");
        toolTip = QStringLiteral("Rate Y (dy/dx)\nThe slope or Rate of Change.");
        description = QStringLiteral("Rate Y is the Delta Y devided by the Delta X (or the Slope or "
                                     "Rate of Change).");
        break;
    case RateX:
        shortName = QStringLiteral("Rate X");
        toolTip = QStringLiteral("Rate X (dx/dy)\nInverse of Rate Y.");
        description = QStringLiteral("Rate X is the Delta X devided by the Delta Y (or the inverse "
                                     "of Rate Y).");
        break;
    default:
        break;
    }
    if (snap == 1) {
        toolTip += QStringLiteral("\nOnly real samples are considered.");
        description += QStringLiteral(" Only real samples are considered.");
    }
    setShortName(shortName);
    setToolTip(toolTip);
    setDescription(description);
}

std::unique_ptr<StatisticAlgorithm> StatisticDeltaYX::clone() const
{
    return std::make_unique<StatisticDeltaYX>(plot(), m_kind, m_snap, name(), features());
}

bool StatisticDeltaYX::prepare()
{
    Plottable *on = plottable();
    if (!on)
        return false;
    m_dy = 0.0;
    m_dx = 0.0;
    m_start = markerPosition(*on, rangeStart().markerId);
    m_stop = markerPosition(*on, rangeStop().markerId);
    if (!m_start.valid || !m_stop.valid)
        return false;
    // Without snap the marker positions are used as they are, interpolated ones included.
    if (m_snap != 1)
        return true;
    // Both ends snap inwards onto real samples.
    const auto noSampleBetween = [this] {
        setPrepareFailure(StatisticReasons::noSampleBetween());
        return false;
    };
    // The start moves first, limited by the stop key; the stop then moves back, limited by the
    // start already snapped. With samples at 10, 20, 30 and 40 and markers at 12 and 37, the ends
    // become 20 and 30, so dx is 10 instead of 25. A marker already on a real sample does not
    // move.
    if (m_start.interpolated) {
        m_start.stepForward(m_stop.x);
        if (!m_start.valid || m_stop.x < m_start.x)
            return noSampleBetween();
    }
    if (m_stop.interpolated) {
        m_stop.stepBackward(m_start.x);
        // Equal keys pass: both ends may meet on one sample, which gives a difference of zero.
        if (!m_stop.valid || m_stop.x < m_start.x)
            return noSampleBetween();
    }
    return true;
}

std::optional<StatisticValue> StatisticDeltaYX::calculate()
{
    Plottable *on = plottable();
    const AxisSource *vertical = on ? on->verticalSource() : nullptr;
    const AxisSource *horizontal = on ? on->horizontalSource() : nullptr;
    if (!vertical || !horizontal)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    AxisValueTextOptions first;
    first.axisFormat = true;
    switch (m_kind) {
    case DeltaY: {
        // Signed from start to stop: going from 8 to 5 gives -3.
        m_dy = m_stop.y - m_start.y;
        const QString text = vertical->valueText(m_dy, first);
        if (visualizationsActive())
            addStatisticDeltaYVisualization(on, *this, m_start, m_stop, m_dy, text);
        return StatisticValue(StatisticValue::Value, text);
    }
    case DeltaX: {
        m_dx = m_stop.x - m_start.x;
        AxisValueTextOptions span = first;
        // A difference of two keys is a length and not a position on the axis, so it is formatted
        // as a duration.
        span.asDuration = true;
        const QString text = horizontal->valueText(m_dx, span);
        if (visualizationsActive())
            addStatisticDeltaXVisualization(on, *this, m_start, m_stop, text);
        return StatisticValue(StatisticValue::Value, text);
    }
    case RateY:
    case RateX: {
        const bool yRate = m_kind == RateY;
        QString text;
        // The inverse rate uses the same helper with the roles swapped: the x values become the
        // quantity and the y values the keys. From (2, 10) to (6, 30), leaving units aside, Rate Y
        // is 20 / 4 = 5 and Rate X is 4 / 20 = 0.2.
        const int status = yRate ? rateOf(*vertical, *horizontal, m_start.y, m_stop.y, m_start.x,
                                          m_stop.x, text)
                                 : rateOf(*horizontal, *vertical, m_start.x, m_stop.x, m_start.y,
                                          m_stop.y, text);
        // Equal keys would mean dividing by zero, so this is a range error whose reason names the
        // axis that does not change.
        if (status == RateKeysEqual)
            return StatisticValue::failed(StatisticValue::RangeError,
                                          yRate ? StatisticReasons::sameX()
                                                : StatisticReasons::sameY());
        if (status != RateDone) {
            // Picks the reason only: a y value that is not finite is blamed on the marker value,
            // anything else on the range.
            const bool numbers = std::isfinite(m_start.y) && std::isfinite(m_stop.y);
            return StatisticValue::failed(StatisticValue::Error,
                                          numbers ? StatisticReasons::outOfRange()
                                                  : StatisticReasons::markerValueNaN());
        }
        // Drawn only after the failure checks, so a failed rate adds nothing to the chart.
        if (visualizationsActive())
            addStatisticRateVisualization(on, *this, m_start, m_stop, yRate,
                                          yRate ? QStringLiteral("Rate Y") : QStringLiteral("Rate X"),
                                          text);
        return StatisticValue(StatisticValue::Value, text);
    }
    default:
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::nothingComputed());
    }
}

} // namespace Zv::Plot

#include "moc_statisticdeltayx.cpp"
