/*
 * Counts the sample intervals that are too long or too short against the median interval.
 * calculate first drives an inner median algorithm over the same range, then turns the median into
 * two limits and walks the intervals through stepInterval, which calls back addInterval and
 * finishIntervals. The threshold sets the factors behind the limits as well as the texts, and
 * follows the settings model. prepare has to come before each calculation, because a valid
 * m_median is what marks the first pass as done.
 */
#include "plot/statistics/statisticsamplerateholes.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/statistics/plottablestatisticitemsampleintervaltext.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticoptions.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

StatisticSampleRateHoles::StatisticSampleRateHoles(Plot *plot, QString name, quint32 features)
    : StatisticSampleIntervalIteratingAlgorithm(plot, Types::StatisticAlgorithmType::SampleRateHoles,
                                                std::move(name), features)
    , m_inner(std::make_unique<StatisticMedianSampleRate>(plot, QStringLiteral("internal"), 0))
{
    // Without a settings model the member default of 0.5 stays in force and no change signal is
    // followed.
    if (ProjectSubModel *options = statisticOptions(plot)) {
        double value = 0.0;
        if (options->rootNode()
            && options->rootNode()->getValue(Types::NodeIds::SampleIntervalGapThreshold, value))
            m_threshold = value;
        connect(options, &ProjectSubModel::nodeChanged, this,
                &StatisticSampleRateHoles::onOptionChanged);
    }
    // Called even when the default stays, since this also builds the name, the tool tip and the
    // description.
    setThreshold(m_threshold);
}

StatisticSampleRateHoles::~StatisticSampleRateHoles() = default;

// The threshold is not handed over: the new object reads it from the plot's settings in its
// constructor.
std::unique_ptr<StatisticAlgorithm> StatisticSampleRateHoles::clone() const
{
    return std::make_unique<StatisticSampleRateHoles>(plot(), name(), features());
}

QString StatisticSampleRateHoles::title() const
{
    return QStringLiteral("%1 (%2)").arg(name(), QString::number(m_threshold, 'f', 2));
}

// A threshold of 0.25 gives the factors 1.25 and 0.75. At 1 the lower factor is 0, so that no
// interval of 0 or more can be too short. Limits that a running calculation has already taken keep
// the old factors until the next prepare.
void StatisticSampleRateHoles::setThreshold(double threshold)
{
    m_threshold = threshold;
    m_upperFactor = 1.0 + threshold;
    m_lowerFactor = 1.0 - threshold;
    updateTexts();
}

void StatisticSampleRateHoles::updateTexts()
{
    const QString upper = QString::number(m_upperFactor, 'g', 6);
    const QString lower = QString::number(m_lowerFactor, 'g', 6);
    setShortName(QStringLiteral("Sample Interval Gaps (%1)").arg(QString::number(m_threshold, 'f', 2)));
    setToolTip(QStringLiteral(
            "Sample Interval Gaps\nThis algorithm counts the number of gaps in the sample "
            "intervals.\nA gap is defined as a sample interval that is > %1 times the median sample "
            "interval\nor < %2 times the median sample interval.\nThis algorithm can add "
            "visualizations to the plot.\nNote: This algorithm can be configured in settings.")
                       .arg(upper, lower));
    setDescription(QStringLiteral(
            "Sample Interval Gaps\nThis algorithm counts the number of gaps in the sample intervals. "
            "A gap is defined as a sample interval that is > %1 times the median sample interval or "
            "< %2 times the median sample interval. This algorithm can add visualizations to the "
            "plot. Note: This algorithm can be configured in settings.")
                           .arg(upper, lower));
}

void StatisticSampleRateHoles::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id != Types::NodeIds::SampleIntervalGapThreshold)
        return;
    // A setting that does not convert to a number leaves the old threshold in place and sends no
    // signal.
    bool ok = false;
    const double value = node.value().toDouble(&ok);
    if (!ok)
        return;
    setThreshold(value);
    // Sent after setThreshold has rebuilt the texts, so a receiver that reads the title or tool
    // tip gets the new one.
    emit configurationChanged(*this);
    emit globalConfigurationChanged();
}

bool StatisticSampleRateHoles::prepare()
{
    if (!StatisticSampleIntervalIteratingAlgorithm::prepare())
        return false;
    // The median has to come from the same plottable and markers, or the limits would belong to
    // another range.
    if (!m_inner->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    // The invalid median makes calculate begin with the inner pass again.
    m_median = Types::DoubleValue();
    m_upperLimit = Types::DoubleValue();
    m_lowerLimit = Types::DoubleValue();
    m_gaps = 0;
    m_gapsValid = true;
    m_finished = false;
    return true;
}

bool StatisticSampleRateHoles::isWalkFinished() const
{
    return m_finished;
}

void StatisticSampleRateHoles::addInterval(double interval, qint32 &)
{
    // Both comparisons are strict: a median of 10 with threshold 0.5 gives the limits 15 and 5,
    // and intervals of exactly 15 or 5 are not gaps.
    if (interval > m_upperLimit.value) {
        ++m_gaps;
        addVisualization(true);
    } else if (interval < m_lowerLimit.value) {
        ++m_gaps;
        addVisualization(false);
    }
}

// Leaves the status at busy, so the walk ends without a result of its own; the next call of
// calculate sees m_finished and returns the count.
void StatisticSampleRateHoles::finishIntervals(qint32 &)
{
    m_finished = true;
}

// The item is built from the previous and the current cursor, so this has to run inside
// addInterval, before the walk moves on to the next interval.
void StatisticSampleRateHoles::addVisualization(bool tooLong)
{
    Plottable *on = plottable();
    if (!on || !visualizationsActive() || !m_median.valid)
        return;
    StatisticIntervalData data;
    data.kind = tooLong ? 1 : 2;
    data.first = m_median;
    data.extra = 1;
    auto item = std::make_unique<PlottableStatisticItemSampleIntervalText>(data, previousCursor(),
                                                                           currentCursor());
    item->setClickable(false);
    addStatisticItem(*on, *this, std::move(item));
}

std::optional<StatisticValue> StatisticSampleRateHoles::calculate()
{
    if (!m_median.valid) {
        const std::optional<StatisticValue> inner = m_inner->calculateStep();
        if (!inner)
            return std::nullopt;
        // A failure of the median algorithm becomes the result here, with its kind and reason
        // unchanged.
        if (inner->kind != StatisticValue::Value)
            return inner;
        if (!m_inner->median().valid)
            return StatisticValue::failed(StatisticValue::Error,
                                          StatisticReasons::noIntervalBetween());
        m_median = m_inner->median();
        m_upperLimit = Types::DoubleValue(m_median.value * m_upperFactor, true);
        m_lowerLimit = Types::DoubleValue(m_median.value * m_lowerFactor, true);
        return std::nullopt;
    }
    if (!isWalkFinished())
        return stepInterval();
    if (!m_gapsValid)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noIntervalBetween());
    return StatisticValue(StatisticValue::Value, QString::number(m_gaps));
}

} // namespace Zv::Plot

#include "moc_statisticsamplerateholes.cpp"
