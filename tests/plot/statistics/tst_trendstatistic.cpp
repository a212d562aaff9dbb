// The linear trend between two markers of a graph, checked against the least-squares line worked
// out here from the walk's positions: the value of the line at the start marker, the sign of the
// rate in either marker order, equal marker keys, the population-or-sample texts and the drawn
// line.

#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/axes/rateresult.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statistictrend.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Zv::Plot;

namespace {

// Sample times in milliseconds; the markers and the helpers below use seconds, hence the divisions
// by 1000. The samples lie at 1 to 6 s.
const std::vector<quint64> trendTimes = {1000, 2000, 3000, 4000, 5000, 6000};

struct Point
{
    double x;
    double y;
};

// The positions a walk between two keys visits: both keys (linear between samples) and every
// sample strictly between them.
std::vector<Point> walk(const std::vector<float> &values, double a, double b)
{
    const double lower = std::min(a, b);
    const double upper = std::max(a, b);
    // Interpolates between the two samples around x, and needs one value per entry of trendTimes.
    // With the values 1, 3, 2, 5, 4, 6 the key 1.5 gives 1 + 0.5 * 2 = 2, and 4.25 gives 5 - 0.25
    // = 4.75. A key on a sample matches two intervals, which agree there. Outside the samples the
    // result is NaN, which fails the later tolerance checks.
    const auto at = [&](double x) {
        for (std::size_t i = 0; i + 1 < trendTimes.size(); ++i) {
            const double t0 = double(trendTimes[i]) / 1000.0;
            const double t1 = double(trendTimes[i + 1]) / 1000.0;
            if (t0 <= x && x <= t1)
                return Point{x, values[i] + (x - t0) * (values[i + 1] - values[i]) / (t1 - t0)};
        }
        return Point{x, std::nan("")};
    };
    std::vector<Point> points{at(lower)};
    // The strict comparisons keep a sample under a marker from counting twice, which would give it
    // double weight in the fit. From 1.5 to 4.25 the walk visits 1.5, 2, 3, 4 and 4.25.
    for (const quint64 t : trendTimes)
        if (lower < double(t) / 1000.0 && double(t) / 1000.0 < upper)
            points.push_back(at(double(t) / 1000.0));
    // Equal keys leave a single point.
    if (upper != lower)
        points.push_back(at(upper));
    return points;
}

// Least squares by the textbook sums: slope = Σ(x-x̄)(y-ȳ) / Σ(x-x̄)², intercept = ȳ - slope·x̄.
std::pair<double, double> leastSquares(const std::vector<Point> &points)
{
    // The means must be known before the products can be summed, hence two passes. For 1, 3, 2, 5,
    // 4, 6 at 1 to 6 s both means are 3.5, the sums are 15.5 and 17.5, the slope is about 0.886
    // and the intercept 0.4.
    double sx = 0;
    double sy = 0;
    for (const Point &p : points) {
        sx += p.x;
        sy += p.y;
    }
    const double mx = sx / double(points.size());
    const double my = sy / double(points.size());
    double sxy = 0;
    double sxx = 0;
    for (const Point &p : points) {
        sxy += (p.x - mx) * (p.y - my);
        sxx += (p.x - mx) * (p.x - mx);
    }
    // Needs at least two different x; with one point both sums are 0 and the quotient is NaN.
    const double slope = sxy / sxx;
    return {slope, my - slope * mx};
}

// Runs the algorithm between the markers 0 and 1, which the caller must have added, by calling
// calculateStep until it returns a value. The limit of 1000 steps turns an endless calculation
// into a Pending result instead of a hanging test.
StatisticValue runTrend(StatisticAlgorithm &algorithm, const UniquePlottableID &plottable)
{
    algorithm.setRange(plottable, 0, 1);
    for (int steps = 0; steps < 1000; ++steps)
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
    return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
}

// A graph without a manager counts as having no items.
std::size_t itemsOf(const Plottable &plottable)
{
    const PlottableStatisticItemManager *manager = PlottableStatisticItemManager::find(plottable);
    return manager ? manager->itemCount() : 0;
}

// Separates the line's value at the start marker from the rate in the result text.
const QString arrow = QStringLiteral(" \u279C ");

} // namespace

class TestTrendStatistic : public QObject
{
    Q_OBJECT

private slots:
    void lineFromTheDefinition_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("rateSign");
        QTest::newRow("rising, markers on samples") << QList<double>{1, 3, 2, 5, 4, 6} << 1.0 << 6.0 << 1;
        // Swapping the markers keeps the line but moves the point where it is read: about 5.71 at
        // 6 s instead of 1.29 at 1 s. The rate keeps its sign.
        QTest::newRow("rising, start right of stop") << QList<double>{1, 3, 2, 5, 4, 6} << 6.0 << 1.0 << 1;
        QTest::newRow("rising, markers between samples") << QList<double>{1, 3, 2, 5, 4, 6} << 1.5 << 4.25 << 1;
        QTest::newRow("falling") << QList<double>{9, 7, 8, 4, 3, 1} << 2.0 << 5.5 << -1;
        QTest::newRow("falling, start right of stop") << QList<double>{9, 7, 8, 4, 3, 1} << 5.5 << 2.0 << -1;
        // A rate of zero is only checked for having no minus sign.
        QTest::newRow("flat") << QList<double>{2, 2, 2, 2, 2, 2} << 1.0 << 6.0 << 0;
    }

    void lineFromTheDefinition()
    {
        QFETCH(QList<double>, samples);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, rateSign);
        const std::vector<float> values(samples.cbegin(), samples.cend());
        StatisticsFixture f(trendTimes, values);
        QVERIFY(f.graph);
        QVERIFY(f.addMarker(0, start));
        QVERIFY(f.addMarker(1, stop));
        StatisticTrend trend(f.plot.get(), QStringLiteral("Linear Trend"), 0);
        QVERIFY(trend.type() == Types::StatisticAlgorithmType::Trend);

        const StatisticValue value = runTrend(trend, f.graph->uniqueId());
        QCOMPARE(value.kind, StatisticValue::Value);

        const auto [slope, intercept] = leastSquares(walk(values, start, stop));
        // Both must be present before they are dereferenced below.
        QVERIFY(trend.slope() && trend.intercept());
        // A tolerance, because sums taken in another order may round differently.
        QVERIFY(std::abs(*trend.slope() - slope) < 1e-9);
        QVERIFY(std::abs(*trend.intercept() - intercept) < 1e-9);

        const AxisSource &vertical = *f.graph->verticalSource();
        // The expected text must be made with the same options as the algorithm's own text, or
        // equal numbers could read differently.
        AxisValueTextOptions twoLines;
        twoLines.axisFormat = true;
        const QStringList parts = value.text.split(arrow);
        QCOMPARE(parts.size(), 2);
        // Read at the start marker, not at the lower key; the two differ in the rows with start
        // right of stop.
        QCOMPARE(parts.at(0), vertical.valueText(slope * start + intercept, twoLines));
        // The rate follows the line: rising is positive and falling negative in either marker order.
        const QString rate = parts.at(1);
        QVERIFY2(!rate.isEmpty(), qPrintable(value.text));
        if (rateSign < 0)
            QVERIFY2(rate.startsWith(QLatin1Char('-')), qPrintable(rate));
        else
            QVERIFY2(!rate.startsWith(QLatin1Char('-')), qPrintable(rate));
    }

    void exactlyLinearDataIsReproduced()
    {
        // The samples lie on y = 2x + 8. Interpolated points lie on it too, so the fit returns
        // this line for markers between samples as well.
        const std::vector<float> values = {10, 12, 14, 16, 18, 20};
        StatisticsFixture f(trendTimes, values);
        QVERIFY(f.addMarker(0, 2.5));
        QVERIFY(f.addMarker(1, 5.0));
        StatisticTrend trend(f.plot.get(), QStringLiteral("Linear Trend"), 0);
        const StatisticValue value = runTrend(trend, f.graph->uniqueId());
        QCOMPARE(value.kind, StatisticValue::Value);
        AxisValueTextOptions twoLines;
        // Including the arrow makes the whole first part match, not just its beginning.
        twoLines.axisFormat = true;
        // The graph's value at 2.5 s lies halfway between 12 and 14.
        QVERIFY(value.text.startsWith(f.graph->verticalSource()->valueText(13.0, twoLines) + arrow));
        QVERIFY(std::abs(*trend.slope() - 2.0) < 1e-9);
    }

    void markersAtTheSameKeyAreARangeError()
    {
        StatisticsFixture f(trendTimes, {1, 3, 2, 5, 4, 6});
        QVERIFY(f.addMarker(0, 3.0));
        QVERIFY(f.addMarker(1, 3.0));
        StatisticTrend trend(f.plot.get(), QStringLiteral("Linear Trend"), 0);
        const StatisticValue value = runTrend(trend, f.graph->uniqueId());
        // A single key has no spread in x, so no slope exists; the result carries the error kind
        // and no text.
        QCOMPARE(value.kind, StatisticValue::RangeError);
        QVERIFY(value.text.isEmpty());
    }

    void populationOrSampleChangesTextsNotTheLine()
    {
        StatisticsFixture f(trendTimes, {1, 3, 2, 5, 4, 6});
        QVERIFY(f.addMarker(0, 1.0));
        QVERIFY(f.addMarker(1, 6.0));
        StatisticTrend trend(f.plot.get(), QStringLiteral("Linear Trend"), 0);
        // Set after the trend was made: an existing algorithm has to follow the project's option.
        QVERIFY(f.project.setOption(Types::NodeIds::StatisticPopOrSample, QStringLiteral("Population")));
        QCOMPARE(trend.title(), QStringLiteral("Linear Trend P."));
        QVERIFY(trend.shortName().endsWith(QStringLiteral("based on entire population")));
        const StatisticValue population = runTrend(trend, f.graph->uniqueId());

        // Created after the first change of the option, so it counts only the switch from
        // Population to Sample.
        QSignalSpy changed(&trend, &StatisticAlgorithm::configurationChanged);
        QVERIFY(f.project.setOption(Types::NodeIds::StatisticPopOrSample, QStringLiteral("Sample")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(trend.title(), QStringLiteral("Linear Trend S."));
        QCOMPARE(trend.shortName(),
                 QStringLiteral("Linear Trend (Linear Regression) based on a sample"));
        QVERIFY(trend.toolTip().contains(QLatin1Char('\n')));
        // The description is the tool tip without line breaks. The copy is needed because remove
        // changes the string it is called on.
        QCOMPARE(trend.description(), QString(trend.toolTip()).remove(QLatin1Char('\n')));
        // Equality covers kind and text, so both settings must give the same line.
        QCOMPARE(runTrend(trend, f.graph->uniqueId()), population);
    }

    void visualisationsDrawTheLineOnlyWhenOn()
    {
        StatisticsFixture f(trendTimes, {1, 3, 2, 5, 4, 6});
        QVERIFY(f.addMarker(0, 1.0));
        QVERIFY(f.addMarker(1, 6.0));
        // The feature only permits drawing; setVisualizationsEnabled turns it on. This run and its
        // count come first because both algorithms use the same graph, where items drawn earlier
        // would be counted too.
        StatisticTrend blind(f.plot.get(), QStringLiteral("Linear Trend"), StatisticAlgorithm::canVisualize);
        const StatisticValue withoutItems = runTrend(blind, f.graph->uniqueId());
        QCOMPARE(itemsOf(*f.graph), std::size_t(0));

        StatisticTrend drawing(f.plot.get(), QStringLiteral("Linear Trend"), StatisticAlgorithm::canVisualize);
        drawing.setVisualizationsEnabled(true);
        const StatisticValue withItems = runTrend(drawing, f.graph->uniqueId());
        QCOMPARE(withItems, withoutItems);
        QVERIFY(itemsOf(*f.graph) > 0);
    }

    void cloneKeepsNameAndFeatures()
    {
        StatisticsFixture f(trendTimes, {1, 2, 3, 4, 5, 6});
        StatisticTrend trend(f.plot.get(), QStringLiteral("Linear Trend"), StatisticAlgorithm::canVisualize);
        const auto copy = trend.clone();
        // The cast checks the object's real class, which a copy made as the base type would fail.
        QVERIFY(qobject_cast<StatisticTrend *>(copy.get()));
        QCOMPARE(copy->name(), trend.name());
        QCOMPARE(copy->features(), trend.features());
        QCOMPARE(copy->title(), trend.title());
    }
};

QTEST_MAIN(TestTrendStatistic)
#include "tst_trendstatistic.moc"
