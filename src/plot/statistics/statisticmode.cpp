/*
 * Finds the most frequent value by counting the texts that the vertical axis prints for the
 * values. calculate takes one sample per call while the current cursor is valid, then closes the
 * counter, and evaluates it in a later call. The counter is emptied both before and after a run.
 */
#include "plot/statistics/statisticmode.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

namespace Zv::Plot {

const QString &StatisticMode::symbol()
{
    static const QString text = QStringLiteral("Mo");
    return text;
}

StatisticMode::StatisticMode(Plot *plot, QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, Types::StatisticAlgorithmType::Mode, std::move(name),
                                  features)
{
    setShortName(QStringLiteral("Mode"));
    setToolTip(QStringLiteral(
            "Mode\nThe mode of the data set S is the value of the data element that occurs most "
            "often.\nIf there is more than one mode, only the first is returned\nIf all the values "
            "occur only once then an error is returned."));
    setDescription(QStringLiteral(
            "The mode of the data set S is the value of the data element that occurs most often. If "
            "there is more than one mode, only the first is returned. If all the values occur only "
            "once then an error is returned.\n\nFor a symmetric distribution with one peak the mode, "
            "the mean and the median coincide; for a skewed one the mode stays at the peak while the "
            "mean moves furthest towards the long tail and the median lies between them."));
}

std::unique_ptr<StatisticAlgorithm> StatisticMode::clone() const
{
    return std::make_unique<StatisticMode>(plot(), name(), features());
}

bool StatisticMode::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    m_counter.reset();
    return true;
}

void StatisticMode::finish()
{
    m_counter.reset();
}

std::optional<StatisticValue> StatisticMode::calculate()
{
    // Looked up on every call, since the axis formats each value and the plottable may be gone
    // between two calls.
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    AxisValueTextOptions options;
    options.axisFormat = true;

    if (currentCursor().valid) {
        // The lambda holds options by reference and is therefore usable only until this call
        // returns.
        m_counter.addValue(currentCursor().y,
                           [vertical, &options](double y) { return vertical->valueText(y, options); });
        // Must come after the value has been counted, because it moves the cursor that was just
        // read.
        stepCurrent();
        return std::nullopt;
    }
    // Reached once the cursor has run out. Closing the counter takes a call of its own, and the
    // result is read only when isFinished holds.
    if (!m_counter.isFinished()) {
        m_counter.setFinished();
        return std::nullopt;
    }
    // Covers an empty range as well as data in which every text differs.
    if (m_counter.bestCount() <= 1)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noRepeatedValue());
    const QString text = m_counter.bestText();
    // The winner is known only as text. If the axis prints 1.501 and 1.502 both as 1.50, the line
    // is drawn at 1.5, not at either sample. A text that is not a plain number still is the
    // result, but no line is drawn.
    bool converted = false;
    const double value = text.toDouble(&converted);
    if (visualizationsActive() && converted)
        addStatisticValueLine(plottable(), *this, rangeStart(), rangeStop(), value, symbol());
    return StatisticValue(StatisticValue::Value, text);
}

} // namespace Zv::Plot
