// The dispersion and moment statistics where the spread of the values is zero or tiny: windows
// of one, two and many equal values (also far from 1 in size), and two values one unit in the
// last place apart. Equal values have no spread at all by definition: standard deviation,
// variance, squared deviation and covariance are 0, skewness and the sample kurtosis have no
// value ("error"), the population kurtosis is NaN. The expected values are worked out here from
// the definitions (dispersiondefinitions.h), with the mean of equal values taken as the value
// itself.

#include "dispersiondefinitions.h"
#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/statistics/statistickurtosis.h"
#include "plot/statistics/statisticskewness.h"
#include "plot/statistics/statisticsquareddeviation.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/statistics/statistictypes.h"
#include "plot/types/nodeids.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// Four of the types share one class and differ only in the mode passed to it. A type without a
// case gives a null pointer, which the test catches with QVERIFY before it dereferences the
// result, so a type added to the data table needs a case here as well.
std::unique_ptr<StatisticAlgorithm> makeStatistic(Plot *plot, Type type)
{
    using SD = StatisticStandardDeviation;
    switch (type) {
    case Type::StdDev:
        return std::make_unique<SD>(plot, SD::StandardDeviation, QStringLiteral("Std. Dev."), 0);
    case Type::Variance:
        return std::make_unique<SD>(plot, SD::Variance, QStringLiteral("Variance"), 0);
    case Type::CoeffVar:
        return std::make_unique<SD>(plot, SD::CoefficientOfVariation, QStringLiteral("Coeff. Var."), 0);
    case Type::Covariance:
        return std::make_unique<SD>(plot, SD::Covariance, QStringLiteral("Covariance"), 0);
    case Type::Skewness:
        return std::make_unique<StatisticSkewness>(plot, QStringLiteral("Skewness"), 0);
    case Type::Kurtosis:
        return std::make_unique<StatisticKurtosis>(plot, QStringLiteral("Kurtosis"), 0);
    case Type::SquaredDev:
        return std::make_unique<StatisticSquaredDeviation>(plot, QStringLiteral("Squared Dev."), 0);
    default:
        return nullptr;
    }
}

// Drives the calculation step by step until a step delivers a value. The cap of a million steps
// turns a calculation that never finishes into a Pending value, so the run goes on instead of
// hanging. The 0 and 1 are the same numbers the test gives to addMarker beforehand.
StatisticValue runSpread(StatisticAlgorithm &algorithm, const UniquePlottableID &graph)
{
    algorithm.setRange(graph, 0, 1);
    for (int steps = 0; steps < 1000000; ++steps)
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
    return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
}


} // namespace

class TestStatisticSpread : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first data row is built or run.
    void initTestCase() { registerStatisticMetaTypes(); }

    // Builds 140 rows: seven statistics, ten value sets, each as population and as sample. The
    // column names and types must match the QFETCH calls in littleOrNoSpread, which is why the
    // type travels as an int.
    void littleOrNoSpread_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sample");
        QTest::addColumn<QList<float>>("values");
        const auto repeated = [](float value, int count) {
            QList<float> values;
            for (int i = 0; i < count; ++i)
                values.append(value);
            return values;
        };
        const float one = 1.0f;
        // Both arguments are floats, so the float overload is chosen and the step is 2^-23, about
        // 1.2e-7. A step of double size would vanish when stored as float and leave two equal
        // values.
        const QList<float> lastBit{one, std::nextafter(one, 2.0f)};
        // Floats near 1e9 are 64 apart, so the middle value is 1000000064. The deviations from the
        // mean are -64/3, 128/3 and -64/3, which makes the variance about 910.2 for the population
        // and 1365.3 for the sample.
        const QList<float> lastBitLarge{1e9f, std::nextafter(1e9f, 2e9f), 1e9f};
        struct Set
        {
            const char *name;
            QList<float> values;
        };
        // 3.7 and -0.1 have no exact binary form, so a running sum over 2000 of them can round,
        // and a mean taken from it may miss the value slightly. The square of 1e-30 is too small
        // for a float but fits a double.
        const Set sets[] = {
                {"one 3.7", repeated(3.7f, 1)},
                {"two 3.7", repeated(3.7f, 2)},
                {"three 3.7", repeated(3.7f, 3)},
                {"five 3.7", repeated(3.7f, 5)},
                {"2000 times 3.7", repeated(3.7f, 2000)},
                {"2000 times -0.1", repeated(-0.1f, 2000)},
                {"2000 times 1e9", repeated(1e9f, 2000)},
                {"2000 times 1e-30", repeated(1e-30f, 2000)},
                {"1 and the next float", lastBit},
                {"1e9, the next float, 1e9", lastBitLarge},
        };
        for (const Type type : {Type::StdDev, Type::Variance, Type::CoeffVar, Type::Covariance,
                                Type::SquaredDev, Type::Skewness, Type::Kurtosis}) {
            for (const Set &set : sets) {
                for (const bool sample : {false, true}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3")
                                                     .arg(Types::statisticAlgorithmEnumName(type),
                                                          sample ? QStringLiteral("S")
                                                                 : QStringLiteral("P"),
                                                          QLatin1String(set.name))))
                            << int(type) << sample << set.values;
                }
            }
        }
    }

    void littleOrNoSpread()
    {
        QFETCH(int, type);
        QFETCH(bool, sample);
        QFETCH(QList<float>, values);
        std::vector<quint64> times;
        std::vector<float> stored;
        std::vector<double> x, y;
        // x is the stored time divided by 1000, counted from 1. Widening each float to double is
        // exact, so the expected value is worked out from the very numbers the graph is given.
        for (int i = 0; i < values.size(); ++i) {
            times.push_back(quint64(i + 1) * 1000);
            stored.push_back(values[i]);
            x.push_back(double(i + 1));
            y.push_back(double(values[i]));
        }
        StatisticsFixture f(times, stored);
        // With a single value, front and back are the same, so both markers stand at x = 1.
        QVERIFY(f.graph && f.addMarker(0, x.front()) && f.addMarker(1, x.back()));
        QVERIFY(f.project.setOption(NodeIds::StatisticPopOrSample,
                                    sample ? QStringLiteral("Sample") : QStringLiteral("Population")));
        // Declared after the fixture, so the algorithm is destroyed before the plot it was given.
        const auto algorithm = makeStatistic(f.plot.get(), Type(type));
        QVERIFY(algorithm);

        const StatisticValue value = runSpread(*algorithm, f.graph->uniqueId());
        const std::optional<DispersionExpectation> expected =
                dispersionDefinition(Type(type), sample, x, y);
        QVERIFY(expected);
        // Comes first because a result of another kind has no number to compare; for those rows
        // the matching kind is the whole test.
        QCOMPARE(int(value.kind), int(expected->kind));
        if (expected->kind != StatisticValue::Value)
            return;
        AxisValueTextOptions format;
        format.axisFormat = true;
        const AxisSource &vertical = *f.graph->verticalSource();
        const double wanted = double(expected->value);
        // NaN equals nothing, itself included, and would fail any tolerance check. Both sides are
        // therefore compared as text, with the expected one written by the graph's own vertical
        // axis.
        if (!std::isfinite(wanted)) {
            QCOMPARE(value.text, vertical.valueText(wanted, format));
            return;
        }
        // The text shows seven significant digits; a zero must be an exact zero.
        bool ok = false;
        // The number is read back from the displayed text, so rounding to seven digits is part of
        // the result. That rounding is at most 5e-7 of the value, which the relative tolerance of
        // 1e-6 below leaves room for.
        const double shown = value.text.toDouble(&ok);
        QVERIFY2(ok, qPrintable(value.text));
        // A spread below what the axis' format shows (two floats one bit apart) reads as zero.
        if (wanted == 0.0 || vertical.valueText(wanted, format).toDouble() == 0.0)
            QCOMPARE(shown, 0.0);
        else
            QVERIFY2(std::fabs(shown - wanted) <= 1e-6 * std::fabs(wanted),
                     qPrintable(QStringLiteral("shown %1, expected %2")
                                        .arg(value.text)
                                        .arg(wanted, 0, 'g', 12)));
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestStatisticSpread)
#include "tst_statisticspread.moc"
