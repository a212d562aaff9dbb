/*
 * Computes standard deviation, variance, coefficient of variation or covariance of the marked
 * range, with the mode fixed at construction. Work is split into small steps: an inner averaging
 * algorithm finds the count and mean, then blocks of positions feed running sums, and a last step
 * turns the sums into the shown text. The choice between population and sample sets the divisor as
 * well as the title and texts. It is read from the project options at construction and followed
 * through their change signal, so each instance reacts to option changes itself.
 */
#include "plot/statistics/statisticstandarddeviation.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticoptions.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statistictypes.h"
#include "plot/statistics/statisticvisuals.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

namespace {

using PopOrSample = Types::StatisticPopulationOrSampleType;

// A free function, so the constructor can call it while initialising the base class, before m_mode
// exists. A mode outside the four gives NoStatisticAlgorithmType.
Types::StatisticAlgorithmType deviationType(qint32 mode)
{
    using T = Types::StatisticAlgorithmType;
    switch (mode) {
    case StatisticStandardDeviation::StandardDeviation:
        return T::StdDev;
    case StatisticStandardDeviation::Variance:
        return T::Variance;
    case StatisticStandardDeviation::CoefficientOfVariation:
        return T::CoeffVar;
    case StatisticStandardDeviation::Covariance:
        return T::Covariance;
    default:
        return Types::NoStatisticAlgorithmType;
    }
}

QString basedOn(PopOrSample type)
{
    return type == PopOrSample::Sample ? QStringLiteral("based on a sample")
                                       : QStringLiteral("based on entire population");
}

} // namespace

StatisticStandardDeviation::StatisticStandardDeviation(Plot *plot, qint32 mode, QString name,
                                                       quint32 features)
    : StatisticIteratingAlgorithm(plot, deviationType(mode), std::move(name), features)
    , m_mode(mode)
{
    // The options are optional: without them the members keep their initial values and nothing is
    // connected. Reading them before updateTexts lets the first texts already name the right
    // population or sample choice.
    if (ProjectSubModel *options = statisticOptions(plot)) {
        readIntOptionValue(*options, Types::NodeIds::StatisticNumDeviationLines, m_deviationLines);
        const ProjectNode *root = options->rootNode();
        if (const ProjectNode *node = root ? root->findNode(Types::NodeIds::StatisticPopOrSample, true) : nullptr)
            Types::parseEnumKeyword(node->value().toString(), m_populationOrSample);
        connect(options, &ProjectSubModel::nodeChanged, this,
                &StatisticStandardDeviation::onOptionChanged);
    }
    // Only covariance needs the mean of X as well, so the other modes ask the inner average for
    // the mean of Y alone.
    m_average = std::make_unique<StatisticAverage>(
            plot, QStringLiteral("internal"), 0,
            mode == Covariance ? StatisticAverage::MeanOfXAndY : StatisticAverage::MeanOfY);
    // Called directly because setPopulationOrSampleType, which otherwise refreshes the texts, has
    // not run here and returns early for an unchanged type.
    updateTexts();
}

// Defined here, where StatisticAverage is a complete type, as the unique_ptr member needs that to
// delete it.
StatisticStandardDeviation::~StatisticStandardDeviation() = default;

// Carries over mode, name and features only; the new instance takes its line count and population
// or sample choice from the project options in its constructor.
std::unique_ptr<StatisticAlgorithm> StatisticStandardDeviation::clone() const
{
    return std::make_unique<StatisticStandardDeviation>(plot(), m_mode, name(), features());
}

// Starts from a plain clone and then overwrites what its constructor read from the options with
// this instance's own settings, so the copy matches even where the two differ. The type goes
// through its setter because the copy's texts depend on it, while the line count affects no text
// and is assigned directly.
std::unique_ptr<StatisticAlgorithm> StatisticStandardDeviation::cloneWithSettings() const
{
    std::unique_ptr<StatisticAlgorithm> copy = clone();
    if (auto *deviation = dynamic_cast<StatisticStandardDeviation *>(copy.get())) {
        deviation->m_deviationLines = m_deviationLines;
        deviation->setPopulationOrSampleType(m_populationOrSample);
    }
    return copy;
}

QString StatisticStandardDeviation::title() const
{
    const bool sample = m_populationOrSample == PopOrSample::Sample;
    QString symbol;
    switch (m_mode) {
    case StandardDeviation:
        symbol = sample ? QStringLiteral("s") : QStringLiteral("σ");
        break;
    case Variance:
        symbol = sample ? QStringLiteral("s²") : QStringLiteral("σ²");
        break;
    case CoefficientOfVariation:
        symbol = sample ? QStringLiteral("s/x̄") : QStringLiteral("σ/µ");
        break;
    default:
        symbol = QStringLiteral("cov");
        break;
    }
    // Both arguments go into one arg call, so a "%2" inside the name would not be replaced by the
    // symbol. The name "Dev" in standard deviation mode becomes "Dev S. (s)" for a sample and "Dev
    // P. (σ)" for a population.
    return (sample ? QStringLiteral("%1 S. (%2)") : QStringLiteral("%1 P. (%2)")).arg(name(), symbol);
}

// Rebuilds short name, tool tip and description from the mode and the population or sample choice.
// The mode never changes after construction, so this has to run again only when that choice does.
void StatisticStandardDeviation::updateTexts()
{
    const bool sample = m_populationOrSample == PopOrSample::Sample;
    const QString based = basedOn(m_populationOrSample);
    switch (m_mode) {
    case StandardDeviation:
        setShortName(QStringLiteral("Standard deviation %1").arg(based));
        setToolTip(QStringLiteral("Standard deviation %1 (%2)\nThe standard deviation is a measure of "
                                  "how widely values are dispersed from the average value (the mean).")
                           .arg(based, sample ? QStringLiteral("s") : QStringLiteral("σ")));
        setDescription(QStringLiteral("The standard deviation measures how far the values spread "
                                      "around their mean: a low standard deviation means the values "
                                      "lie close to the mean, a high one that they are spread out "
                                      "over a wide range. %1")
                               .arg(sample ? QStringLiteral("This is the sample standard deviation.")
                                           : QStringLiteral("This is the population standard deviation.")));
        break;
    case Variance:
        setShortName(QStringLiteral("Variance %1").arg(based));
        setToolTip(QStringLiteral("Variance %1 (σ²)\nThe variance is a measure of the dispersion of "
                                  "the data around the mean.")
                           .arg(based));
        setDescription(QStringLiteral("The variance is the mean of the squared deviations of the "
                                      "values from their mean, the square of the standard deviation. "
                                      "This is the variance %1 (see standard deviation).")
                               .arg(based));
        break;
    case CoefficientOfVariation:
        setShortName(QStringLiteral("Coefficient of Variation %1").arg(based));
        setToolTip(QStringLiteral("Coefficient of Variation %1.\nThe cooefficient of variation shows "
                                  "the extent of variability in relation to the mean.")
                           .arg(based));
        setDescription(QStringLiteral("The coefficient of variation is the standard deviation divided "
                                      "by the mean, a measure of dispersion that does not depend on "
                                      "the unit of the data. This is the coefficient of variation %1 "
                                      "(see standard deviation).")
                               .arg(based));
        break;
    default:
        setShortName(QStringLiteral("Covariance %1").arg(based));
        setToolTip(QStringLiteral("Covariance %1.\nThe covariance is a measure of how much two "
                                  "variables change together.\nHere the two variables are the X and "
                                  "the Y values.\nA positive covariance means that Y tends to grow "
                                  "with X,\na negative one that Y tends to fall as X grows,\nand a "
                                  "covariance near 0 that they are not linearly related.\n")
                           .arg(based));
        setDescription(QStringLiteral("Covariance %1. The covariance measures how much the X and Y "
                                      "values change together: it is the mean of the products of "
                                      "their deviations from their means.")
                               .arg(based));
        break;
    }
}

// An unchanged type returns early and sends no signals. Otherwise the field and the texts are
// updated before either signal goes out, so a receiver that reads the title or short name already
// sees the new choice.
void StatisticStandardDeviation::setPopulationOrSampleType(Types::StatisticPopulationOrSampleType type)
{
    if (type == m_populationOrSample)
        return;
    m_populationOrSample = type;
    updateTexts();
    emit populationOrSampleTypeChanged(type);
    emit configurationChanged(*this);
}

// Reacts to two option nodes and ignores all others. A type keyword that does not parse leaves the
// current choice in place.
void StatisticStandardDeviation::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id == Types::NodeIds::StatisticNumDeviationLines) {
        if (readIntNodeValue(node, m_deviationLines))
            emit configurationChanged(*this);
    } else if (id == Types::NodeIds::StatisticPopOrSample) {
        Types::StatisticPopulationOrSampleType type = m_populationOrSample;
        if (Types::parseEnumKeyword(node.value().toString(), type))
            setPopulationOrSampleType(type);
        emit globalConfigurationChanged();
    }
}

// Must succeed before the first step of a run. The inner average gets the same plottable and
// markers, so its count and mean describe the very positions that the second pass sums; if either
// refuses the range, the run does not start.
bool StatisticStandardDeviation::prepare()
{
    if (!StatisticIteratingAlgorithm::prepare())
        return false;
    if (!m_average->setRange(rangeStart().plottable, rangeStart().markerId, rangeStop().markerId))
        return false;
    // Empty count and mean mark the first pass as unfinished; values left from an earlier run
    // would make calculate skip the mean and go straight to the sums.
    m_n.reset();
    m_meanY.reset();
    m_meanX.reset();
    m_result = 0.0;
    // The X sums hold a number only for covariance and stay empty in the other modes, which never
    // fill them.
    if (m_mode == Covariance) {
        m_sumOfSquaresX = 0.0;
        m_sumOfCrossProducts = 0.0;
    } else {
        m_sumOfSquaresX.reset();
        m_sumOfCrossProducts.reset();
    }
    return true;
}

// Consumes one portion of data for whichever pass is running and returns true if it did. False
// means that no data step was possible and calculate has to act: either to finish the mean and
// start the sums, or to produce the result.
bool StatisticStandardDeviation::takeDataStep()
{
    // The mean's last step makes its text and starts the sums: it is left to calculate.
    if (!m_n || !m_meanY)
        return m_average->dataStep();
    const Positions block = takePositions();
    if (block.count > 0) {
        m_sums.add(block.keys, block.values, block.count);
        return true;
    }
    return false;
}

std::optional<StatisticValue> StatisticStandardDeviation::calculate()
{
    if (!m_n || !m_meanY) {
        if (const std::optional<StatisticValue> mean = m_average->calculateStep()) {
            // A mean without a value or a count cannot start the second pass, so the run ends with
            // an error that carries the mean's own reason.
            if (mean->kind != StatisticValue::Value || !m_average->count())
                return StatisticValue::failed(StatisticValue::Error, mean->reason);
            m_n = m_average->count();
            m_meanY = m_average->meanOfY();
            if (m_mode == Covariance)
                m_meanX = m_average->meanOfX().value_or(0.0);
            // D in unsigned arithmetic: a sample of one has D = 0 and gives 0/0.
            const quint64 divisor =
                    m_populationOrSample == PopOrSample::Sample ? *m_n - 1 : *m_n;
            // The divisor is handed over at the start, so the sums come back already divided.
            // Values 2, 4, 4, 4, 5, 5, 7, 9 have mean 5 and squared deviations adding up to 32: a
            // population divides by 8 and gets variance 4, a sample divides by 7 and gets about
            // 4.57.
            m_sums.start(*m_n, double(divisor), *m_meanY, m_mode == Covariance,
                         m_meanX.value_or(0.0));
        }
        // Also reached by the step that completed the mean, so summing begins with the next call.
        return std::nullopt;
    }

    // Count and mean are set by now, so this takes a block for the sums. The code below runs once
    // the blocks are used up.
    if (takeDataStep())
        return std::nullopt;

    const double squares = m_sums.sumOfSquaresY();
    double shown = 0.0;
    switch (m_mode) {
    case StandardDeviation:
        m_result = std::sqrt(squares);
        shown = m_result;
        break;
    case Variance:
        m_result = squares;
        shown = m_result;
        break;
    case CoefficientOfVariation:
        m_result = std::sqrt(squares);
        // The ratio is only shown, while m_result keeps the deviation itself: deviation 2 and mean
        // 5 show 0.4. A mean of 0 makes this a floating-point division by zero, giving infinity or
        // NaN rather than a failure.
        shown = m_result / *m_meanY;
        break;
    default:
        // Both X sums were started only because calculate passed the covariance flag and the mean
        // of X to start. With X 1, 2, 3 and Y 2, 4, 6 the cross products add up to 4, so a sample
        // gives 4 / 2 = 2.
        m_sumOfSquaresX = m_sums.sumOfSquaresX();
        m_sumOfCrossProducts = m_sums.sumOfCrossProducts();
        m_result = *m_sumOfCrossProducts;
        shown = m_result;
        break;
    }

    // The axis formats the text, and the check also ensures that the plottable exists before lines
    // are added to it below.
    const AxisSource *vertical = plottable() ? plottable()->verticalSource() : nullptr;
    if (!vertical)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());
    // Only the standard deviation draws lines, from the mean and the deviation just found, and
    // only while visualisations are active; the label follows the population or sample choice.
    if (m_mode == StandardDeviation && visualizationsActive()) {
        addStatisticDeviationLines(plottable(), *this, rangeStart(), rangeStop(), *m_meanY, m_result,
                                   m_populationOrSample == PopOrSample::Sample ? QStringLiteral("s")
                                                                               : QStringLiteral("σ"),
                                   m_deviationLines);
    }
    AxisValueTextOptions options;
    options.axisFormat = true;
    return StatisticValue(StatisticValue::Value, vertical->valueText(shown, options));
}

} // namespace Zv::Plot

#include "moc_statisticstandarddeviation.cpp"
