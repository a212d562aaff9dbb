// The basic statistics between two markers of a graph, each checked against the value worked out
// here from the samples by its definition: counts of steps and samples, the mean (NaN not
// skipped), minimum and maximum with their positions (NaN skipped; none at all is a data error),
// the range, and the differences and rates between the marker positions.

#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticdeltayx.h"
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statisticnone.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;

namespace {

// Stands for a sample without a value, and for any position outside the data. NaN compares false
// with everything, itself included, so the checks below use std::isnan rather than ==.
const double noValue = std::numeric_limits<double>::quiet_NaN();
// Sample times in milliseconds, while marker keys are in seconds: key 1.5 lies midway between the
// first two samples. Each list of samples must hold six values, because positions() indexes it by
// the index of the time.
const std::vector<quint64> times = {1000, 2000, 3000, 4000, 5000, 6000};

// One stop of the reference walk. `sample` is true only when x is exactly a sample time;
// interpolated stops and stops outside the data have it false, which separates the step count from
// the sample count.
struct Position
{
    double x;
    double y;
    bool sample;
};

// The positions a walk between the two keys visits, in increasing x, by definition: the lower
// key, every sample time strictly between, the upper key; values of samples as stored, linear
// between samples.
std::vector<Position> positions(const std::vector<float> &values, double a, double b)
{
    // The walk runs upwards whichever marker comes first; the caller restores the direction from
    // start and stop when it needs signed differences.
    const double lower = std::min(a, b);
    const double upper = std::max(a, b);
    const auto at = [&](double x) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            const double t = double(times[i]) / 1000.0;
            // Exact comparison works here because whole seconds are represented exactly in a
            // double, both in the table's keys and in the divided times.
            if (t == x)
                return Position{x, double(values[i]), true};
            // For the last sample t1 equals t, so the interval test below can't hold and values[i
            // + 1] is never read past the end.
            const double t1 = i + 1 < times.size() ? double(times[i + 1]) / 1000.0 : t;
            // Linear interpolation: with samples 10 at 1 s and 20 at 2 s, key 1.5 gives 10 + 0.5 *
            // 10 / 1 = 15. A NaN at either end makes the result NaN.
            if (t < x && x < t1)
                return Position{x, values[i] + (x - t) * (values[i + 1] - values[i]) / (t1 - t), false};
        }
        return Position{x, noValue, false};
    };
    std::vector<Position> walk{at(lower)};
    // Both comparisons are strict, so a sample lying under a marker isn't visited twice. Keys 1.5
    // and 4.5 visit 1.5, 2, 3, 4, 4.5: five steps, three of them samples.
    for (const quint64 t : times)
        if (lower < double(t) / 1000.0 && double(t) / 1000.0 < upper)
            walk.push_back(at(double(t) / 1000.0));
    // Two markers on the same key make a walk of a single position, not two equal ones.
    if (upper != lower)
        walk.push_back(at(upper));
    return walk;
}

// Maps a type to the class and constructor numbers that produce it; valuesFromTheDefinition checks
// the pairing through type(). Types without a case give null, which
// cloneIsAFreshInstanceOfTheSameKind relies on to skip them.
std::unique_ptr<StatisticAlgorithm> makeAlgorithm(Plot *plot, Type type)
{
    const quint32 draws = StatisticAlgorithm::canVisualize;
    switch (type) {
    case Type::None:
        return std::make_unique<StatisticNone>(plot, QStringLiteral("Off"), 0);
    case Type::CountSteps:
        return std::make_unique<StatisticCount>(plot, StatisticCount::CountSteps, QString(), 0);
    case Type::CountSamples:
        return std::make_unique<StatisticCount>(plot, StatisticCount::CountSamples, QString(), 0);
    case Type::Average:
        return std::make_unique<StatisticAverage>(plot, QString(), draws);
    case Type::Minimum:
        // The first number picks minimum (0), maximum (1) or range (2); the second picks the value
        // (1) or its position (0).
        return std::make_unique<StatisticMinMax>(plot, 0, 1, QString(), draws);
    case Type::Maximum:
        return std::make_unique<StatisticMinMax>(plot, 1, 1, QString(), draws);
    case Type::MinimumAt:
        return std::make_unique<StatisticMinMax>(plot, 0, 0, QString(), draws);
    case Type::MaximumAt:
        return std::make_unique<StatisticMinMax>(plot, 1, 0, QString(), draws);
    case Type::Range:
        return std::make_unique<StatisticMinMax>(plot, 2, 1, QString(), draws);
    case Type::DeltaY:
        // The first number picks the quotient or difference: 0 for y, 1 for x, 2 for y over x, 3
        // for x over y.
        return std::make_unique<StatisticDeltaYX>(plot, 0, 0, QString(), draws);
    case Type::DeltaX:
        return std::make_unique<StatisticDeltaYX>(plot, 1, 0, QString(), draws);
    case Type::RateY:
        return std::make_unique<StatisticDeltaYX>(plot, 2, 0, QString(), draws);
    case Type::RateX:
        return std::make_unique<StatisticDeltaYX>(plot, 3, 0, QString(), draws);
    default:
        return nullptr;
    }
}

// Runs the algorithm to its value, counting the steps.
StatisticValue run(StatisticAlgorithm &algorithm, const UniquePlottableID &plottable, int &steps)
{
    // 0 and 1 are the numbers of the start and stop markers, the same ones the tests pass to
    // addMarker.
    algorithm.setRange(plottable, 0, 1);
    steps = 0;
    for (;;) {
        ++steps;
        // An empty optional means the calculation needs another call; the first value ends the
        // run.
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
        // Turns an algorithm that never finishes into a failed comparison instead of a hanging
        // test: after 1001 calls without a value the result is Pending, a kind no test expects.
        if (steps > 1000)
            return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
    }
}

} // namespace

// Each slot creates its own objects, so no plot, marker or algorithm carries over from one test or
// data row to the next.
class TestBasicStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Crosses twelve types with eight marker and sample layouts, 96 rows in all. The type travels
    // as int and is cast back in the test.
    void valuesFromTheDefinition_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        const QList<double> plain{10, 20, 35, 40, 25, 60};
        const QList<double> withNaN{10, 20, noValue, 40, 50, 60};
        // The minimum 5 occurs at 2 s and 4 s; the first one has to win, so MinimumAt expects 2 s.
        const QList<double> equalMinima{30, 5, 30, 5, 40, 50};
        const QList<double> allNaN{noValue, noValue, noValue, noValue, noValue, noValue};
        const Type numeric[] = {Type::CountSteps, Type::CountSamples, Type::Average, Type::Minimum,
                                Type::Maximum, Type::MinimumAt, Type::MaximumAt, Type::Range,
                                Type::DeltaY, Type::DeltaX, Type::RateY, Type::RateX};
        for (const Type type : numeric) {
            const QString name = Types::statisticAlgorithmEnumName(type);
            // Puts the type's name in front, which keeps the row tags distinct across the twelve
            // types.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1String(": ") + QLatin1String(what)));
            };
            row("markers between samples") << int(type) << plain << 1.5 << 4.5;
            row("markers on samples") << int(type) << plain << 2.0 << 5.0;
            // Differences run from start to stop and so turn negative: y goes from 32.5 to 15,
            // giving dy = -17.5 and dx = -3. Counts, mean and extremes match the unreversed row.
            row("reversed markers") << int(type) << plain << 4.5 << 1.5;
            // Only the two interpolated marker positions are visited, 36.25 and 28.75: two steps,
            // no samples, mean 32.5.
            row("no sample between") << int(type) << plain << 4.25 << 4.75;
            // One step that is also one sample. dx and dy are both 0, so both rates end as a
            // RangeError.
            row("both markers on one sample") << int(type) << plain << 3.0 << 3.0;
            // The NaN at 3 s still counts as a step and a sample, and makes the mean NaN, while
            // the extremes skip it: 15 at 1.5 s and 55 at 5.5 s.
            row("a NaN sample inside") << int(type) << withNaN << 1.5 << 5.5;
            row("equal extremes") << int(type) << equalMinima << 1.0 << 6.0;
            row("every value NaN") << int(type) << allNaN << 2.0 << 5.0;
        }
    }

    // Runs the real algorithm on a plotted graph, recomputes the result from positions(), and
    // compares kind and text. The expected number is formatted by the graph's own axes, so the
    // test covers the value and the choice of format, not the axis formatting itself.
    void valuesFromTheDefinition()
    {
        QFETCH(int, type);
        QFETCH(QList<double>, samples);
        QFETCH(double, start);
        QFETCH(double, stop);
        // The data set takes floats, so the reference works from the same rounded values rather
        // than from the doubles of the table.
        std::vector<float> values;
        for (const double v : samples)
            values.push_back(float(v));
        StatisticsFixture f(times, values);
        // The fixture leaves graph null when plotting yields no plottable, and the code below
        // dereferences it.
        QVERIFY(f.graph);
        QVERIFY(f.addMarker(0, start));
        QVERIFY(f.addMarker(1, stop));
        const auto algorithm = makeAlgorithm(f.plot.get(), Type(type));
        QCOMPARE(int(algorithm->type()), type);

        int steps = 0;
        const StatisticValue value = run(*algorithm, f.graph->uniqueId(), steps);
        // Delivering the value must also end the prepared state that the calculation set up.
        QVERIFY(!algorithm->isPrepared());
        const AxisSource &vertical = *f.graph->verticalSource();
        const AxisSource &horizontal = *f.graph->horizontalSource();

        const std::vector<Position> walk = positions(values, start, stop);
        double sum = 0;
        std::size_t sampleCount = 0;
        std::optional<Position> minimum;
        std::optional<Position> maximum;
        for (const Position &p : walk) {
            // NaN is added on purpose: one NaN position makes the whole mean NaN.
            sum += p.y;
            sampleCount += p.sample ? 1 : 0;
            // Strict comparison keeps the earliest of equal extremes, which decides the expected
            // position for MinimumAt and MaximumAt.
            if (!std::isnan(p.y) && (!minimum || p.y < minimum->y))
                minimum = p;
            if (!std::isnan(p.y) && (!maximum || p.y > maximum->y))
                maximum = p;
        }
        // The walk is in increasing x, so with reversed markers the start is its last entry.
        const Position &first = start <= stop ? walk.front() : walk.back();
        const Position &last = start <= stop ? walk.back() : walk.front();
        const double dy = last.y - first.y;
        const double dx = last.x - first.x;

        AxisValueTextOptions format;
        format.axisFormat = true;
        const auto number = [&](double v) { return StatisticValue(StatisticValue::Value, vertical.valueText(v, format)); };
        StatisticValue expected;
        switch (Type(type)) {
        case Type::CountSteps:
            expected = number(double(walk.size()));
            break;
        case Type::CountSamples:
            expected = number(double(sampleCount));
            break;
        case Type::Average:
            expected = number(sum / double(walk.size()));
            break;
        case Type::Minimum:
        case Type::Maximum: {
            const auto &extreme = Type(type) == Type::Minimum ? minimum : maximum;
            expected = extreme ? number(extreme->y) : StatisticValue(StatisticValue::DataError);
            break;
        }
        case Type::MinimumAt:
        case Type::MaximumAt: {
            const auto &extreme = Type(type) == Type::MinimumAt ? minimum : maximum;
            AxisValueTextOptions at;
            at.axisFormat = true;
            at.adaptToSpan = true;
            expected = extreme ? StatisticValue(StatisticValue::Value, horizontal.valueText(extreme->x, at))
                               : StatisticValue(StatisticValue::DataError);
            break;
        }
        case Type::Range:
            // Minimum and maximum are set under the same NaN condition, so testing one is enough
            // before reading both. Without any value the range is an Error, where the single
            // extremes give a DataError.
            expected = minimum ? number(maximum->y - minimum->y) : StatisticValue(StatisticValue::Error);
            break;
        case Type::DeltaY:
            expected = number(dy);
            break;
        case Type::DeltaX: {
            AxisValueTextOptions span = format;
            span.asDuration = true;
            expected = StatisticValue(StatisticValue::Value, horizontal.valueText(dx, span));
            break;
        }
        case Type::RateY:
        case Type::RateX: {
            const double over = Type(type) == Type::RateY ? dx : dy;
            // A zero divisor and an undefined one are different results: RangeError for 0, Error
            // for NaN. With all samples NaN, RateX fails this way, but RateY doesn't, since its dx
            // is still a number.
            if (over == 0 || std::isnan(over)) {
                expected = StatisticValue(over == 0 ? StatisticValue::RangeError : StatisticValue::Error);
                break;
            }
            // Both keys are seconds here; rate per second for dy/dx, seconds per unit of y for
            // dx/dy, each written with the unit of the order of magnitude of its divisor.
            if (Type(type) == Type::RateY) {
                // The size of dx picks the unit and its sign stays in the rate. For dy = 17.5 over
                // 3 s: 3000 ms selects "s", and 17.5 / 3000 * 1000 gives about 5.83 per second. A
                // span of 0.5 s stays at "ms".
                const double ms = std::abs(dx) * 1000;
                const double perMs = dy / (dx * 1000);
                const auto [factor, unit] = ms <= 1000 ? std::pair{1.0, "ms"} : ms <= 60000 ? std::pair{1000.0, "s"} : std::pair{60000.0, "m"};
                AxisValueTextOptions difference;
                difference.asDuration = true;
                expected = StatisticValue(StatisticValue::Value,
                                          vertical.valueText(perMs * factor, difference) + QLatin1Char('/') + QLatin1String(unit));
            } else {
                // Seconds per unit of y, in whole milliseconds as the time axis keeps them.
                const double rate = std::trunc(std::round(dx * 1000) / dy) / 1000.0;
                double p = std::pow(10.0, std::floor(std::log10(std::abs(dy))));
                AxisValueTextOptions difference;
                difference.asDuration = true;
                expected = StatisticValue(StatisticValue::Value,
                                          horizontal.valueText(rate, difference) + QLatin1Char('/') + QString::number(p, 'g', 4));
            }
            break;
        }
        default:
            QFAIL("type without a reference");
        }
        // Kind goes first, so an error in place of a number is reported as that and not as a text
        // difference.
        QCOMPARE(value.kind, expected.kind);
        QCOMPARE(value.text, expected.text);
    }

    void withoutMarkersThereIsNoValue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stopMarker");
        QTest::newRow("count, no stop marker") << int(Type::CountSteps) << false;
        QTest::newRow("delta, no stop marker") << int(Type::DeltaY) << false;
        QTest::newRow("none with both markers") << int(Type::None) << true;
    }

    void withoutMarkersThereIsNoValue()
    {
        QFETCH(int, type);
        QFETCH(bool, stopMarker);
        StatisticsFixture f(times, {1, 2, 3, 4, 5, 6});
        QVERIFY(f.addMarker(0, 2.0));
        // With both markers present, the NoValue of type None can only come from the type itself.
        if (stopMarker)
            QVERIFY(f.addMarker(1, 4.0));
        const auto algorithm = makeAlgorithm(f.plot.get(), Type(type));
        int steps = 0;
        QCOMPARE(run(*algorithm, f.graph->uniqueId(), steps).kind, StatisticValue::NoValue);
        // The missing value must be reported by the very first call, without walking any samples.
        QCOMPARE(steps, 1);
    }

    void markerOutsideTheDataIsAnError()
    {
        StatisticsFixture f(times, {1, 2, 3, 4, 5, 6});
        QVERIFY(f.addMarker(0, 2.0));
        QVERIFY(f.addMarker(1, 4.0));
        // A marker beyond the data: no position to look up.
        f.marker(1)->setPos(Types::PointF(9.0, 0.0, true));
        // One type from each of the four classes that calculate something, since each has to pass
        // on the failed lookup.
        for (const Type type : {Type::CountSteps, Type::Average, Type::Minimum, Type::DeltaX}) {
            const auto algorithm = makeAlgorithm(f.plot.get(), type);
            int steps = 0;
            QCOMPARE(run(*algorithm, f.graph->uniqueId(), steps).kind, StatisticValue::Error);
        }
    }

    // No range is set and nothing is calculated, so the algorithms can do without a plot here.
    void visualisationSwitch()
    {
        StatisticAverage drawing(nullptr, QString(), StatisticAlgorithm::canVisualize);
        StatisticCount blind(nullptr, StatisticCount::CountSteps, QString(), 0);
        QSignalSpy drawingSpy(&drawing, &StatisticAlgorithm::visualizationsEnabledChanged);
        QSignalSpy blindSpy(&blind, &StatisticAlgorithm::visualizationsEnabledChanged);
        // Without the canVisualize feature the request is ignored: the switch stays off and no
        // signal is sent.
        blind.setVisualizationsEnabled(true);
        QVERIFY(!blind.visualizationsEnabled());
        QCOMPARE(blindSpy.count(), 0);
        // Four calls, but the second repeats the current state and must stay silent, leaving three
        // signals: true, false, true.
        drawing.setVisualizationsEnabled(true);
        drawing.setVisualizationsEnabled(true);
        drawing.setVisualizationsEnabled(false);
        drawing.setVisualizationsEnabled(true);
        QCOMPARE(drawingSpy.count(), 3);
        QCOMPARE(drawingSpy.at(1).at(0).toBool(), false);
        QCOMPARE(drawingSpy.at(2).at(0).toBool(), true);
    }

    void cloneIsAFreshInstanceOfTheSameKind()
    {
        StatisticsFixture f(times, {1, 2, 3, 4, 5, 6});
        // Sweeps the enum by number, so a type that gains a case in makeAlgorithm is covered here
        // without further change as long as its number is at most 40.
        for (int t = 0; t <= 40; ++t) {
            const auto algorithm = makeAlgorithm(f.plot.get(), Type(t));
            if (!algorithm)
                continue;
            // Switched on before cloning, so that the check below proves the copy starts switched
            // off instead of taking over the state.
            algorithm->setVisualizationsEnabled(true);
            const auto copy = algorithm->clone();
            QCOMPARE(int(copy->type()), int(algorithm->type()));
            QCOMPARE(copy->name(), algorithm->name());
            QCOMPARE(copy->features(), algorithm->features());
            QCOMPARE(copy->toolTip(), algorithm->toolTip());
            QCOMPARE(copy->plot(), f.plot.get());
            QVERIFY(!copy->visualizationsEnabled());
            QVERIFY(!copy->isPrepared());
        }
    }
};

// Creates the application object before the slots run. The moc include has to follow because the
// Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestBasicStatistics)
#include "tst_basicstatistics.moc"
