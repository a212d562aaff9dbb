// A statistic that has no value says why: a marker before or after the data, a marker that is
// missing, nothing between the markers, values that do not allow the statistic. The reason
// follows the kind's word in the cell text, and is the cell's tool tip.

#include "statisticsfixture.h"

#include "plot/plot/curve.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticdeltayx.h"
#include "plot/statistics/statisticgeometricmean.h"
#include "plot/statistics/statisticmedian.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statisticmode.h"
#include "plot/statistics/statisticskewness.h"
#include "plot/statistics/statisticsmodel.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;

namespace {

// The stop column of the test table holds a plain double, so NaN stands for "set no marker M1".
// NaN compares unequal to itself, so the test body has to ask with std::isnan.
const double reasonNoMarker = std::numeric_limits<double>::quiet_NaN();
const float reasonNaN = std::numeric_limits<float>::quiet_NaN();

// Builds an algorithm directly, without a statistics model. The cases cover just the types that
// the data rows use. Any other type gives nullptr, which the test body turns into a failure, so a
// new row with a new type also needs a case here.
std::unique_ptr<StatisticAlgorithm> reasonAlgorithm(Plot *plot, Type type)
{
    switch (type) {
    case Type::Average:
        return std::make_unique<StatisticAverage>(plot, QString(), 0);
    case Type::CountSteps:
        return std::make_unique<StatisticCount>(plot, StatisticCount::CountSteps, QString(), 0);
    case Type::DeltaY_S:
        return std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::DeltaY, 1, QString(), 0);
    case Type::RateY:
        return std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::RateY, 0, QString(), 0);
    case Type::Maximum:
        return std::make_unique<StatisticMinMax>(plot, 1, 1, QString(), 0);
    case Type::Median:
        return std::make_unique<StatisticMedian>(plot, QString(), 0);
    case Type::Mode:
        return std::make_unique<StatisticMode>(plot, QString(), 0);
    case Type::Skewness:
        return std::make_unique<StatisticSkewness>(plot, QString(), 0);
    case Type::GeomMean:
        return std::make_unique<StatisticGeometricMean>(plot, QString(), 0);
    case Type::MedianSampleRate:
        return std::make_unique<StatisticMedianSampleRate>(plot, QString(), 0);
    default:
        return nullptr;
    }
}

// Runs the algorithm to its first result: an empty optional from calculateStep means that it wants
// another step. The limit of 10000 steps turns an algorithm that does not end into a failed
// comparison instead of a hanging test.
StatisticValue reasonRun(StatisticAlgorithm &algorithm, const UniquePlottableID &graph)
{
    // 0 and 1 are marker identifiers, M0 and M1, not positions. The algorithm finds the markers
    // itself, which is why a missing one shows up as a result and not as a failed call.
    algorithm.setRange(graph, 0, 1);
    for (int steps = 0; steps < 10000; ++steps)
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
    // No data row expects Pending, so a run that uses up its steps fails at the comparison of
    // kinds.
    return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
}

} // namespace

class TestStatisticReasons : public QObject
{
    Q_OBJECT

private slots:
    void statisticsWithoutValueSayWhy_data();
    void statisticsWithoutValueSayWhy();
    void aCurveHasNoValueAtItsMarkers();
    void cellsShowTheReasonAfterTheKind();
};

void TestStatisticReasons::statisticsWithoutValueSayWhy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<int>("kind");
    // What the cell shows, the copies and the report write.
    QTest::addColumn<QString>("cell");
    // The samples lie at 1 to 6 s.
    const QVector<float> rising = {1, 2, 3, 4, 5, 6};
    // The samples exist and the markers of these rows stand among them, so the values alone are
    // the reason.
    const QVector<float> noNumbers(6, reasonNaN);
    // M0 at 0.5 s lies before the first sample at 1 s, while the stop at 4 s is inside the data,
    // so the start alone is at fault.
    QTest::newRow("start marker before the data")
            << int(Type::Average) << rising << 0.5 << 4.0 << int(StatisticValue::Error)
            << "error: M0 is before the first sample";
    QTest::newRow("stop marker after the data")
            << int(Type::CountSteps) << rising << 2.0 << 9.0 << int(StatisticValue::Error)
            << "error: M1 is after the last sample";
    // A missing marker gives the kind NoValue, not Error as for a marker outside the data.
    QTest::newRow("no stop marker on the plot")
            << int(Type::Average) << rising << 2.0 << reasonNoMarker << int(StatisticValue::NoValue)
            << "no_value: no marker M1 on this plot";
    // The nearest samples lie at 2 s and 3 s, so the stretch from 2.2 s to 2.7 s holds none.
    QTest::newRow("snapped ends with no sample between")
            << int(Type::DeltaY_S) << rising << 2.2 << 2.7 << int(StatisticValue::Error)
            << "error: no sample between the markers";
    // Both markers stand at 3 s. The X difference is 0, and a rate would have to divide by it.
    QTest::newRow("rate over markers at one place")
            << int(Type::RateY) << rising << 3.0 << 3.0 << int(StatisticValue::RangeError)
            << "range_error: the markers have the same X";
    QTest::newRow("maximum of no numbers")
            << int(Type::Maximum) << noNumbers << 2.0 << 4.0 << int(StatisticValue::DataError)
            << "data_error: every value is NaN";
    // The data and markers are those of the maximum row, but the median reports Error where the
    // maximum reports DataError. The kind belongs to the algorithm, the reason to the data.
    QTest::newRow("median of no numbers")
            << int(Type::Median) << noNumbers << 2.0 << 4.0 << int(StatisticValue::Error)
            << "error: every value is NaN";
    // From 2 s to 5 s the values are 2, 3, 4 and 5, each occurring once, so none is the most
    // frequent.
    QTest::newRow("mode of distinct values")
            << int(Type::Mode) << rising << 2.0 << 5.0 << int(StatisticValue::Error)
            << "error: no value occurs twice";
    // Six times 3 has a standard deviation of 0, and skewness divides by a power of it.
    QTest::newRow("skewness of constant values")
            << int(Type::Skewness) << QVector<float>(6, 3.0f) << 1.0 << 6.0
            << int(StatisticValue::Error) << "error: the values do not vary";
    // The zero is the sample at 3 s, between the markers at 1 s and 6 s.
    QTest::newRow("geometric mean over a zero")
            << int(Type::GeomMean) << QVector<float>{1, 2, 0, 4, 5, 6} << 1.0 << 6.0
            << int(StatisticValue::DataError) << "data_error: a value is not above 0";
    // One sample lies at 3 s, but an interval takes two.
    QTest::newRow("sample intervals between markers at one place")
            << int(Type::MedianSampleRate) << rising << 3.0 << 3.0
            << int(StatisticValue::RangeError)
            << "range_error: no sample interval between the markers";
}

void TestStatisticReasons::statisticsWithoutValueSayWhy()
{
    QFETCH(int, type);
    QFETCH(QVector<float>, values);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(int, kind);
    QFETCH(QString, cell);
    // Sample times are given in milliseconds and marker positions in seconds: 1000 here is the
    // sample at 1 s.
    StatisticsFixture f({1000, 2000, 3000, 4000, 5000, 6000},
                        std::vector<float>(values.begin(), values.end()));
    QVERIFY(f.graph);
    QVERIFY(f.addMarker(0, start));
    if (!std::isnan(stop))
        QVERIFY(f.addMarker(1, stop));
    // The algorithm gets a bare pointer to the fixture's plot. It is declared after the fixture
    // and so is destroyed before it.
    const std::unique_ptr<StatisticAlgorithm> algorithm = reasonAlgorithm(f.plot.get(), Type(type));
    QVERIFY(algorithm);
    const StatisticValue value = reasonRun(*algorithm, f.graph->uniqueId());
    QCOMPARE(int(value.kind), kind);
    QCOMPARE(StatisticsModel::cellText(value).toString(), cell);
}

void TestStatisticReasons::aCurveHasNoValueAtItsMarkers()
{
    StatisticsFixture f({1000, 2000, 3000, 4000}, {1, 2, 3, 4});
    Plot::ErrorList errors;
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::ScatterPlotOnMatchingAxes,
                                {f.data.tag(0), f.data.tag(1)}, {}, {}, errors));
    // The plot is searched for the plottable that is a Curve. The pointer does not own it; the
    // group's entry does.
    Plottable *curve = nullptr;
    for (const auto &group : f.plot->groups())
        for (const auto &entry : group.second->plottables())
            if (dynamic_cast<Curve *>(entry.second.get()))
                curve = entry.second.get();
    QVERIFY(curve);
    Plottable::MarkerPosition place;
    place.valid = true;
    UniqueMarkerID created;
    // M0 goes to 1.5 and M1 to 2.5, both on the curve itself, so the expected reason cannot be a
    // missing marker.
    for (const Types::MarkerID number : {0u, 1u}) {
        place.position = Types::PointF(1.5 + number, 0.0, true);
        QVERIFY(curve->addMarker(number, place, Types::MarkerGroupType::Point, created));
    }
    StatisticAverage average(f.plot.get(), QString(), 0);
    QCOMPARE(StatisticsModel::cellText(reasonRun(average, curve->uniqueId())).toString(),
             QStringLiteral("error: a curve has no value at a marker"));
}

void TestStatisticReasons::cellsShowTheReasonAfterTheKind()
{
    const QString reason = QStringLiteral("M1 is after the last sample");
    QCOMPARE(StatisticsModel::cellText(StatisticValue::failed(StatisticValue::Error, reason)),
             QVariant(QStringLiteral("error: M1 is after the last sample")));
    QCOMPARE(StatisticsModel::cellText(StatisticValue::failed(StatisticValue::RangeError,
                                                              QStringLiteral("no markers"))),
             QVariant(QStringLiteral("range_error: no markers")));
    // Without a reason the word stands alone, and a value never shows one.
    QCOMPARE(StatisticsModel::cellText(StatisticValue(StatisticValue::DataError)),
             QVariant(QStringLiteral("data_error")));
    // The reason is set by hand on a result that has a value, to show that the kind decides
    // whether the cell text includes it.
    StatisticValue value(StatisticValue::Value, QStringLiteral("4.5"));
    value.reason = reason;
    QCOMPARE(StatisticsModel::cellText(value), QVariant(QStringLiteral("4.5")));
    // Two results that differ only in their reason are different results.
    QVERIFY(StatisticValue::failed(StatisticValue::Error, reason)
            != StatisticValue(StatisticValue::Error));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TestStatisticReasons)
#include "tst_statisticreasons.moc"
