/*
 * Computes a mean of values above 0 in two passes over the marker range, spread over repeated
 * calls of calculate. The inner counter runs first, and its N starts the sum; the positions then
 * go into the sum block by block until an empty block marks the end. An empty return asks for
 * another call, while a StatisticValue ends the run.
 */
#include "plot/statistics/statisticpositivemean.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticvisuals.h"

namespace Zv::Plot {

StatisticPositiveMean::StatisticPositiveMean(Plot *plot, Types::StatisticAlgorithmType type,
                                             PositiveMeanSum::Mean mean, QString label,
                                             QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, type, std::move(name), features)
    , m_mean(mean)
    , m_label(std::move(label))
    , m_counter(std::make_unique<StatisticCount>(plot, StatisticCount::CountSteps,
                                                 QStringLiteral("internal"), 0))
{ }

StatisticPositiveMean::~StatisticPositiveMean() = default;

bool StatisticPositiveMean::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    // The counter gets the same plottable and markers as the outer walk, so that its N belongs to
    // the values added later.
    if (!m_counter->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    // An empty m_n sends calculate into the counting pass; a count left from an earlier run would
    // skip that pass and the start of the sum.
    m_n.reset();
    return true;
}

std::optional<StatisticValue> StatisticPositiveMean::calculate()
{
    if (!m_n) {
        if (const std::optional<StatisticValue> counted = m_counter->calculateStep()) {
            // Whatever kind the counter failed with, the result is an Error that keeps the
            // counter's reason.
            if (counted->kind != StatisticValue::Value)
                return StatisticValue::failed(StatisticValue::Error, counted->reason);
            m_n = m_counter->count();
            m_sum.start(m_mean, *m_n);
        }
        return std::nullopt;
    }

    const Positions block = takePositions();
    if (block.count > 0) {
        if (!m_sum.add(block.values, block.count))
            return StatisticValue::failed(StatisticValue::DataError,
                                          StatisticReasons::notAboveZero());
        return std::nullopt;
    }

    const double mean = m_sum.result();
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    if (visualizationsActive())
        addStatisticValueLine(plottable(), *this, rangeStart(), rangeStop(), mean, m_label);
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(mean, options));
}

} // namespace Zv::Plot
