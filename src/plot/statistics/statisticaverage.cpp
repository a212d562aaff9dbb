/*
 * Calculates an arithmetic mean in two passes over the positions between the markers: an inner
 * counter finds their number, then each value adds its share to a running mean. Whether m_n is set
 * tells the passes apart, in takeDataStep as well as in calculate. takeDataStep does the bulk of
 * both passes, while calculate makes the change between them and the final text.
 */
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statistictypes.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

namespace Zv::Plot {

const QString &StatisticAverage::meanSymbol()
{
    static const QString symbol = QStringLiteral("µ");
    return symbol;
}

// The inner counter gets no features, so it cannot draw; just the mean puts items on the plot.
StatisticAverage::StatisticAverage(Plot *plot, QString name, quint32 features, qint32 mode)
    : StatisticIteratingAlgorithm(plot,
                                  mode == MeanOfY || mode == MeanOfXAndY
                                          ? Types::StatisticAlgorithmType::Average
                                          : Types::NoStatisticAlgorithmType,
                                  std::move(name), features)
    , m_mode(mode)
    , m_counter(std::make_unique<StatisticCount>(plot, StatisticCount::CountSteps,
                                                 QStringLiteral("internal"), 0))
{
    setShortName(QStringLiteral("Average"));
    setToolTip(QStringLiteral("Average (Arithmetic Mean) (%1)").arg(meanSymbol()));
    setDescription(QStringLiteral(
            "The arithmetic mean is the sum of a collection of numbers divided by the number of "
            "numbers in the collection. Here the collection holds the value at every position "
            "between the two points: both points themselves (interpolated where they lie between "
            "samples) and every real sample in between. It is the central value that the other "
            "dispersion statistics are measured from; a single invalid (NaN) value makes it NaN."));
}

StatisticAverage::~StatisticAverage() = default;

std::unique_ptr<StatisticAlgorithm> StatisticAverage::clone() const
{
    return std::make_unique<StatisticAverage>(plot(), name(), features(), m_mode);
}

bool StatisticAverage::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // The counter needs the same range bound anew for each run, because its own run ends with its
    // value.
    if (!m_counter->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    m_n.reset();
    m_meanY = 0.0;
    // From here on the presence of m_meanX, not the mode, decides whether keys are averaged too.
    if (m_mode == MeanOfXAndY)
        m_meanX = 0.0;
    else
        m_meanX.reset();
    return true;
}

bool StatisticAverage::takeDataStep()
{
    // The count's last step makes its text: it is left to calculate.
    if (!m_n)
        return m_counter->dataStep();
    const Positions block = takePositions();
    if (block.count > 0) {
        const double n = double(*m_n);
        double meanY = m_meanY;
        // Dividing before adding keeps the sum near the size of the mean: 2, 4 and 9 with n = 3
        // add up as 0.67 + 1.33 + 3 = 5. This holds only if this pass meets exactly the positions
        // that were counted; until the last block m_meanY is a partial sum.
        for (quint32 i = 0; i < block.count; ++i)
            meanY += block.values[i] / n;
        m_meanY = meanY;
        if (m_meanX) {
            double meanX = *m_meanX;
            for (quint32 i = 0; i < block.count; ++i)
                meanX += block.keys[i] / n;
            m_meanX = meanX;
        }
        return true;
    }
    return false;
}

std::optional<StatisticValue> StatisticAverage::calculate()
{
    if (!m_n) {
        if (const std::optional<StatisticValue> counted = m_counter->calculateStep()) {
            if (counted->kind != StatisticValue::Value)
                return StatisticValue::failed(StatisticValue::Error, counted->reason);
            // Read after the counter's calculateStep has already called its finish, so the count
            // must survive that.
            m_n = m_counter->count();
        }
        // Also returned when the count has just arrived: adding starts with the next step.
        return std::nullopt;
    }
    // The same code serves worker and GUI thread steps, so both add in the same way; false here
    // means that no positions are left.
    if (takeDataStep())
        return std::nullopt;
    // Looked up again at the end, as the plottable or its source can vanish between steps, and the
    // axis source formats the text.
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    if (visualizationsActive())
        addStatisticValueLine(plottable(), *this, rangeStart(), rangeStop(), m_meanY, meanSymbol());
    return StatisticValue(StatisticValue::Value, vertical->valueText(m_meanY, {}));
}

} // namespace Zv::Plot

#include "moc_statisticaverage.cpp"
