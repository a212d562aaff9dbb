/*
 * Searches the values between the markers block by block for the smallest and the largest, and
 * reports one of them, its position or their difference. prepare resets the running extremes,
 * takeDataStep folds one block into them, and calculate repeats that step until no block is left
 * and then calls result. Both extremes and their keys are tracked whatever was asked for; m_kind
 * and m_show play no part in the search and only select the answer.
 */
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statistictypes.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/plottablecompoundstatisticitem.h"
#include "plot/statistics/plottablestatisticitemlinetext.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

#include <limits>

namespace Zv::Plot {

namespace {

// Maps the pair of kind and show to one algorithm type. A range has no single position, so Range
// with Position ends in NoStatisticAlgorithmType, as does an unknown kind or show.
Types::StatisticAlgorithmType minMaxType(qint32 kind, qint32 show)
{
    using T = Types::StatisticAlgorithmType;
    if (show == StatisticMinMax::Value) {
        switch (kind) {
        case StatisticMinMax::Minimum:
            return T::Minimum;
        case StatisticMinMax::Maximum:
            return T::Maximum;
        case StatisticMinMax::Range:
            return T::Range;
        default:
            break;
        }
    } else if (show == StatisticMinMax::Position) {
        if (kind == StatisticMinMax::Minimum)
            return T::MinimumAt;
        if (kind == StatisticMinMax::Maximum)
            return T::MaximumAt;
    }
    return Types::NoStatisticAlgorithmType;
}

} // namespace

StatisticMinMax::StatisticMinMax(Plot *plot, qint32 kind, qint32 show, QString name,
                                 quint32 features)
    : StatisticIteratingAlgorithm(plot, minMaxType(kind, show), std::move(name), features)
    , m_kind(kind)
    , m_show(show)
{
    using T = Types::StatisticAlgorithmType;
    // Switches on the type the base class was given rather than on kind and show, so the texts
    // follow the same mapping. A pair without a type gets no texts here.
    switch (type()) {
    case T::Minimum:
    case T::Maximum: {
        const QString which = type() == T::Minimum ? QStringLiteral("minimum") : QStringLiteral("maximum");
        const QString title = type() == T::Minimum ? QStringLiteral("Minimum") : QStringLiteral("Maximum");
        setShortName(title);
        setToolTip(QStringLiteral("%1\nThe %2 Y value between two points.").arg(title, which));
        setDescription(
                QStringLiteral("This algorithm calculates the %1 Y value between two points.").arg(which));
        break;
    }
    case T::MinimumAt:
    case T::MaximumAt: {
        const QString which = type() == T::MinimumAt ? QStringLiteral("minimum") : QStringLiteral("maximum");
        const QString title = type() == T::MinimumAt ? QStringLiteral("Minimum At") : QStringLiteral("Maximum At");
        setShortName(title);
        setToolTip(QStringLiteral("%1\nThe X position of the %2 Y value between two points.")
                           .arg(title, which));
        setDescription(QStringLiteral("This algorithm finds the %1 Y value between two points and "
                                      "returns the X value belonging to that Y value.")
                               .arg(which));
        break;
    }
    case T::Range:
        setShortName(QStringLiteral("Range"));
        setToolTip(QStringLiteral("Range\nThe range of a set of data is the difference between the "
                                  "largest and smallest values."));
        setDescription(QStringLiteral(
                "The range of a set of data is the difference between its largest and its smallest "
                "value. It is the simplest measure of how widely the data are spread, and since it "
                "depends on the two most extreme values only, a single outlier changes it."));
        break;
    default:
        break;
    }
}

std::unique_ptr<StatisticAlgorithm> StatisticMinMax::clone() const
{
    // Only the configuration is passed on. The copy starts with its own zeroed extremes and needs
    // prepare before it can search.
    return std::make_unique<StatisticMinMax>(plot(), m_kind, m_show, name(), features());
}

bool StatisticMinMax::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // The start values are deliberately the wrong way round, so the first ordinary value replaces
    // both. As long as nothing has been taken the maximum is below the minimum, which result uses
    // to recognise that case. lowest() is needed here because min() of a double is a tiny positive
    // number, which negative data would never exceed.
    m_minimum = std::numeric_limits<double>::max();
    m_maximum = std::numeric_limits<double>::lowest();
    m_xOfMinimum = 0.0;
    m_xOfMaximum = 0.0;
    return true;
}

// Returns true when a block was consumed, even if it held no new extreme, and false only when no
// positions are left. calculate relies on this to tell progress from the end.
bool StatisticMinMax::takeDataStep()
{
    const Positions block = takePositions();
    if (block.count > 0) {
        // Strict comparisons: the first of equal extremes wins, and NaN never replaces one.
        // The extremes are found by index and their keys looked up once per block.
        double minimum = m_minimum;
        double maximum = m_maximum;
        // block.count is one past the last index and means that this block brought no new extreme.
        quint32 atMinimum = block.count;
        quint32 atMaximum = block.count;
        // The two tests are independent, since one value can be both the new minimum and the new
        // maximum, as the first one usually is. With m_minimum at 2 and the values 3, 1, 1, index
        // 1 is taken and index 2 is not, because 1 is not smaller than 1.
        for (quint32 i = 0; i < block.count; ++i) {
            const double y = block.values[i];
            if (minimum > y) {
                minimum = y;
                atMinimum = i;
            }
            if (y > maximum) {
                maximum = y;
                atMaximum = i;
            }
        }
        // The extreme and its key are written together, so the stored position belongs to the
        // stored value. Without a new extreme the pair from an earlier block stays.
        if (atMinimum < block.count) {
            m_minimum = minimum;
            m_xOfMinimum = block.keys[atMinimum];
        }
        if (atMaximum < block.count) {
            m_maximum = maximum;
            m_xOfMaximum = block.keys[atMaximum];
        }
        return true;
    }
    return false;
}

// Handles one block per call and returns nullopt after it, so a long range is spread over many
// calls. The call that finds no block left produces the result.
std::optional<StatisticValue> StatisticMinMax::calculate()
{
    if (takeDataStep())
        return std::nullopt;
    return result();
}

std::optional<StatisticValue> StatisticMinMax::result()
{
    // The plottable and its axes are fetched again here, and both axes are required although a
    // value or range uses only the vertical one for its text.
    Plottable *on = plottable();
    const AxisSource *vertical = on ? on->verticalSource() : nullptr;
    const AxisSource *horizontal = on ? on->horizontalSource() : nullptr;
    if (!vertical || !horizontal)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    // No position had a comparable value (all NaN).
    if (m_maximum < m_minimum)
        return StatisticValue::failed(m_kind == Range ? StatisticValue::Error
                                                      : StatisticValue::DataError,
                                      StatisticReasons::allNaN());

    const bool minimum = m_kind == Minimum;
    // For Range this picks the maximum, but that branch returns without using it.
    const double extreme = minimum ? m_minimum : m_maximum;
    if (m_kind == Range) {
        const QString text = vertical->valueText(m_maximum - m_minimum, {});
        if (visualizationsActive()) {
            StatisticLineTextStyle style;
            style.line.penWidth = 2;
            style.line.head.style = 1;
            style.line.tail.style = 1;
            style.textFlags = StatisticLineTextStyle::showText2;
            style.text1 = QStringLiteral("Range\n%1").arg(text);
            style.text2 = style.text1;
            style.alignment1 = 36;
            style.alignment2 = 68;
            style.offset1 = QPointF(0, 11);
            style.offset2 = QPointF(0, -11);
            auto compound = std::make_unique<PlottableCompoundStatisticItem>();
            // Draws the same vertical span twice, once at each marker, from the minimum up to the
            // maximum. Both lines are children of one compound, so they are added as a single
            // item.
            for (const double x : {startCursor().x, stopCursor().x})
                compound->addChild(std::make_unique<PlottableStatisticItemLineText>(
                        style, QPointF(x, m_minimum), QPointF(x, m_maximum)));
            addStatisticItem(*on, *this, std::move(compound));
        }
        return StatisticValue(StatisticValue::Value, text);
    }
    if (m_show == Value) {
        if (visualizationsActive())
            addStatisticValueLine(on, *this, rangeStart(), rangeStop(), extreme,
                                  minimum ? QStringLiteral("Min") : QStringLiteral("Max"));
        return StatisticValue(StatisticValue::Value, vertical->valueText(extreme, {}));
    }
    // Only the position report gets this far. The text comes from the horizontal axis, and the
    // extreme itself appears only in the plot labels.
    AxisValueTextOptions options;
    options.axisFormat = true;
    options.adaptToSpan = true;
    const double x = minimum ? m_xOfMinimum : m_xOfMaximum;
    const QString text = horizontal->valueText(x, options);
    if (visualizationsActive())
        addStatisticPositionLabels(on, *this, x, extreme, text, vertical->valueText(extreme, {}),
                                   !minimum);
    return StatisticValue(StatisticValue::Value, text);
}

} // namespace Zv::Plot

#include "moc_statisticminmax.cpp"
