/*
 * Computes a standardized moment in two passes over one marker range, split into short steps. Each
 * call of calculate() does one piece of work and returns nullopt until a result or a failure is
 * ready. While N, the mean or s is missing, the call goes to the inner standard deviation; after
 * that it feeds the running sums. prepare() hands the range to the inner algorithm and clears
 * those three values, which is what sends the next calculation back to the first pass. The
 * population-or-sample setting is held by the inner algorithm alone, so both passes use the same
 * one.
 */
#include "plot/statistics/statisticstandardizedmoment.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticstandarddeviation.h"

namespace Zv::Plot {

StatisticStandardizedMoment::StatisticStandardizedMoment(Plot *plot,
                                                         Types::StatisticAlgorithmType type,
                                                         StandardizedMomentSums::Moment moment,
                                                         QString name, quint32 features)
    : StatisticIteratingAlgorithm(plot, type, std::move(name), features)
    , m_moment(moment)
    , m_deviation(std::make_unique<StatisticStandardDeviation>(
              plot, StatisticStandardDeviation::StandardDeviation, QStringLiteral("internal"), 0))
{
    // The setting lives in the inner algorithm, so its change is passed on as a change of this
    // object. The texts are rewritten first, so that receivers of the signal already read the new
    // ones.
    connect(m_deviation.get(), &StatisticAlgorithm::configurationChanged, this, [this]() {
        updateTexts();
        emit configurationChanged(*this);
    });
}

StatisticStandardizedMoment::~StatisticStandardizedMoment() = default;

Types::StatisticPopulationOrSampleType StatisticStandardizedMoment::populationOrSampleType() const
{
    return m_deviation->populationOrSampleType();
}

QString StatisticStandardizedMoment::title() const
{
    return (populationOrSampleType() == Types::StatisticPopulationOrSampleType::Sample
                    ? QStringLiteral("%1 S.")
                    : QStringLiteral("%1 P."))
            .arg(name());
}

QString StatisticStandardizedMoment::basedOnText() const
{
    return populationOrSampleType() == Types::StatisticPopulationOrSampleType::Sample
            ? QStringLiteral("based on a sample")
            : QStringLiteral("based on entire population");
}

bool StatisticStandardizedMoment::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    if (!m_deviation->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    // Clearing any one of these three would be enough to restart the first pass; the sums are
    // started anew once all three are known again.
    m_n.reset();
    m_mean.reset();
    m_s.reset();
    m_result = 0.0;
    return true;
}

std::optional<StatisticValue> StatisticStandardizedMoment::calculate()
{
    if (!m_n || !m_mean || !m_s) {
        if (const std::optional<StatisticValue> deviation = m_deviation->calculateStep()) {
            // An inner value without a count or a mean also ends here as an error, because the
            // second pass cannot start without them.
            if (deviation->kind != StatisticValue::Value || !m_deviation->count()
                || !m_deviation->meanOfY())
                return StatisticValue::failed(StatisticValue::Error, deviation->reason);
            m_n = m_deviation->count();
            m_mean = m_deviation->meanOfY();
            m_s = m_deviation->result();
            m_sums.start(m_moment,
                         populationOrSampleType() == Types::StatisticPopulationOrSampleType::Sample,
                         *m_n, *m_mean, *m_s);
        }
        // Returned while the inner pass is running and also right after it ends, so the second
        // pass begins with the next call.
        return std::nullopt;
    }

    // The check comes before a block is taken, so too few samples or constant values can end the
    // calculation without a second walk through the data.
    if (currentCursor().valid) {
        switch (m_sums.check()) {
        case StandardizedMomentSums::Check::RangeError:
            return StatisticValue::failed(StatisticValue::RangeError,
                                          StatisticReasons::tooFewSamples());
        case StandardizedMomentSums::Check::Error:
            return StatisticValue::failed(StatisticValue::Error,
                                          StatisticReasons::constantValues());
        case StandardizedMomentSums::Check::Ok:
            break;
        }
        const Positions block = takePositions();
        m_sums.add(block.values, block.count);
        return std::nullopt;
    }

    // The cursor has run off the range, so every block is in the sums by now.
    m_result = m_sums.result();
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(m_result, options));
}

} // namespace Zv::Plot
