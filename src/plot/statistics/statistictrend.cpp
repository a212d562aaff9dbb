/*
 * Fits a straight line to the values between two markers and reports it as a start value and a
 * rate. calculate() is called repeatedly: it forwards each call to an inner covariance until that
 * one finishes, copies four moments out of it, and on the following call fits and evaluates the
 * line in one go. prepare() sets the range on the inner algorithm and empties the moments, which
 * makes the next calculation walk the data again. The inner algorithm also holds the
 * population-or-sample setting, so its change signal drives the texts here.
 */
#include "plot/statistics/statistictrend.h"

#include "plot/axes/axissource.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/axes/rateresult.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/linearfit.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticreasons.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/statistics/statisticvisuals.h"

#include <cmath>

namespace Zv::Plot {

namespace {

using PopOrSample = Types::StatisticPopulationOrSampleType;

// The results of calculateRate() that calculate() tells apart; a status other than these two is
// reported as no fitting line.
enum TrendRateStatus { TrendRateDone = 0, TrendRateKeysEqual = 2 };

} // namespace

StatisticTrend::StatisticTrend(Plot *plot, QString name, quint32 features)
    : StatisticAlgorithm(plot, Types::StatisticAlgorithmType::Trend, std::move(name), features)
    , m_covariance(std::make_unique<StatisticStandardDeviation>(
              plot, StatisticStandardDeviation::Covariance, QStringLiteral("internal"), 0))
{
    connect(m_covariance.get(), &StatisticAlgorithm::configurationChanged, this,
            &StatisticTrend::onInternalConfigurationChanged);
    updateTexts();
}

StatisticTrend::~StatisticTrend() = default;

std::unique_ptr<StatisticAlgorithm> StatisticTrend::clone() const
{
    return std::make_unique<StatisticTrend>(plot(), name(), features());
}

QString StatisticTrend::title() const
{
    return (m_covariance->populationOrSampleType() == PopOrSample::Population
                    ? QStringLiteral("%1 P.")
                    : QStringLiteral("%1 S."))
            .arg(name());
}

void StatisticTrend::updateTexts()
{
    const QString based = m_covariance->populationOrSampleType() == PopOrSample::Population
            ? QStringLiteral("entire population")
            : QStringLiteral("a sample");
    setShortName(QStringLiteral("Linear Trend (Linear Regression) based on %1").arg(based));
    const QString tip =
            QStringLiteral("Linear Trend (Linear Regression) based on %1 estimates the best fit "
                           "regression line.\nIt determines a straight line that best fits the data."
                           "\nIt returns two values:\n1: The y value at the start of the line and\n"
                           "2: The dy/dx slope of the line.")
                    .arg(based);
    setToolTip(tip);
    // remove() changes the string it is called on, so it runs on a copy of the constant tip.
    setDescription(QString(tip).remove(QLatin1Char('\n')));
}

void StatisticTrend::onInternalConfigurationChanged()
{
    // The texts come first, so that receivers of the signal already see the wording for the new
    // setting.
    updateTexts();
    emit configurationChanged(*this);
}

void StatisticTrend::forgetResults()
{
    m_covarianceXY.reset();
    m_varianceX.reset();
    m_meanY.reset();
    m_meanX.reset();
    m_slope.reset();
    m_intercept.reset();
}

bool StatisticTrend::prepare()
{
    const bool prepared = m_covariance->setRange(rangeStart().plottable, rangeStart().markerId,
                                                 rangeStop().markerId);
    // If the range is refused, the slope and intercept of the previous calculation stay readable.
    if (prepared)
        forgetResults();
    return prepared;
}

std::optional<StatisticValue> StatisticTrend::calculate()
{
    // The four moments double as the state of the calculation: as long as one is empty, the call
    // belongs to the inner walk over the data.
    if (!m_covarianceXY || !m_varianceX || !m_meanY || !m_meanX) {
        const std::optional<StatisticValue> inner = m_covariance->calculateStep();
        if (!inner)
            return std::nullopt;
        m_covarianceXY = m_covariance->sumOfCrossProducts();
        m_varianceX = m_covariance->sumOfSquaresX();
        // An inner failure is passed on with its own kind and reason, so the user sees the
        // original cause.
        if (!m_covariance->meanOfY() || inner->kind != StatisticValue::Value)
            return inner->kind == StatisticValue::Value
                    ? StatisticValue(inner->kind, inner->text)
                    : StatisticValue::failed(inner->kind, inner->reason);
        m_meanY = m_covariance->meanOfY();
        m_meanX = m_covariance->meanOfX();
        if (!m_covarianceXY || !m_varianceX || !m_meanX)
            return StatisticValue::failed(StatisticValue::Error, StatisticReasons::noFittingLine());
        // All four moments are present now, so the next call skips this block and fits the line.
        return std::nullopt;
    }

    Plottable *on = plottable();
    const AxisSource *vertical = on ? on->verticalSource() : nullptr;
    const AxisSource *horizontal = on ? on->horizontalSource() : nullptr;
    if (!vertical || !horizontal)
        return StatisticValue::failed(StatisticValue::Error, StatisticReasons::dataGone());

    // Both moments carry the same divisor D, which cancels in the slope. With five samples, cross
    // products summing to 20 and squared key deviations summing to 10, a population gives 4 / 2
    // and a sample 5 / 2.5, a slope of 2 either way.
    const LinearFit fit = LinearFit::fromMoments(*m_covarianceXY, *m_varianceX, *m_meanY, *m_meanX);
    // Stored before the markers are checked, so the fitted line can be read even when the
    // calculation then ends in a failure.
    m_slope = fit.slope;
    m_intercept = fit.intercept();

    // The start marker may lie to the right of the stop marker; x0 is then larger than x1 and the
    // line is reported and drawn from right to left.
    const PlottableDataCursor start = markerPosition(*on, rangeStart().markerId);
    const PlottableDataCursor stop = markerPosition(*on, rangeStop().markerId);
    if (!start.valid || !stop.valid)
        return StatisticValue::failed(StatisticValue::RangeError,
                                      StatisticReasons::markersOffData());
    const double x0 = start.x;
    const double x1 = stop.x;
    const double y0 = fit.valueAt(x0);
    const double y1 = fit.valueAt(x1);

    RateResult rate;
    const int status = vertical->calculateRate(*horizontal, y0, y1, x0, x1, rate);
    // Equal keys are tested first because they have their own reason: the markers share one x,
    // whatever the fit looks like.
    if (status == TrendRateKeysEqual)
        return StatisticValue::failed(StatisticValue::RangeError, StatisticReasons::sameX());
    // Samples all on one key (no key spread) or NaN values leave no line to report.
    if (status != TrendRateDone || !std::isfinite(y0) || !std::isfinite(y1))
        return StatisticValue::failed(StatisticValue::DataError, StatisticReasons::noFittingLine());

    AxisValueTextOptions twoLines;
    twoLines.axisFormat = true;
    const QString valueText = vertical->valueText(y0, twoLines);
    if (visualizationsActive())
        addStatisticTrendVisualization(on, *this, x0, y0, x1, y1, valueText, rate.text);
    // Both texts go into one arg() call, which fills the places in a single pass, so a "%1" inside
    // the value text would not be replaced.
    return StatisticValue(StatisticValue::Value,
                          QStringLiteral("%1 \u279C %2").arg(valueText, rate.text));
}

} // namespace Zv::Plot

#include "moc_statistictrend.cpp"
