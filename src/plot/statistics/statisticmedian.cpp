/*
 * Finds the median of the values between two markers in small steps, without sorting them all.
 * Each calculate call feeds one value to the accumulator until the cursor runs out; finishPass
 * then either asks for another walk over the same values or lets the median be read. prepare has
 * to come first, as it places the cursor and empties the accumulator.
 */
#include "plot/statistics/statisticmedian.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

namespace Zv::Plot {

const QString &StatisticMedian::symbol()
{
    static const QString text = QStringLiteral("M");
    return text;
}

StatisticMedian::StatisticMedian(Plot *plot, QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, Types::StatisticAlgorithmType::Median, std::move(name),
                                  features)
{
    setShortName(QStringLiteral("Median"));
    setToolTip(QStringLiteral(
            "Median\nThe median of the data set S is the middle value in S.\nIf you arrange the data "
            "in increasing order the middle value is the median.\nWhen S has an even number of "
            "elements there are two such values.\nThe average of these two values is the median."));
    setDescription(QStringLiteral(
            "The median is the value separating the higher half of the values from the lower half. "
            "Unlike the mean it is not pulled away by a few extreme values, which makes it a robust "
            "measure of the centre of the data."));
}

std::unique_ptr<StatisticAlgorithm> StatisticMedian::clone() const
{
    return std::make_unique<StatisticMedian>(plot(), name(), features());
}

bool StatisticMedian::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // Reset only once the base has succeeded, so a failed prepare keeps the earlier median.
    m_median.reset();
    m_accumulator.clear();
    return true;
}

void StatisticMedian::finish()
{
    // m_median is kept, because the median absolute deviation reads it after this algorithm has
    // delivered its value.
    m_accumulator.clear();
}

std::optional<StatisticValue> StatisticMedian::calculate()
{
    if (currentCursor().valid) {
        m_accumulator.insert(currentCursor().y);
        stepCurrent();
        return std::nullopt;
    }
    if (m_accumulator.finishPass() == MedianAccumulator::PassResult::NeedsAnotherPass) {
        // The accumulator is not cleared here: it carries its narrowed search into the next pass.
        currentCursor() = startCursor();
        return std::nullopt;
    }
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    // NaN values are not counted, so a count of 0 means there is no median to read below.
    if (m_accumulator.count() == 0)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::allNaN());
    m_median = m_accumulator.medianValue();
    if (visualizationsActive())
        addStatisticValueLine(plottable(), *this, rangeStart(), rangeStop(), *m_median, symbol());
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(*m_median, options));
}

} // namespace Zv::Plot
