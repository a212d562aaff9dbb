// The scalers' rules over the worked cases, their binary mode and the settings they follow.

#include "plot/axes/axisscalerbestfit.h"
#include "plot/axes/axisscalerexponential.h"
#include "plot/axes/axisscalerextendensurevisible.h"
#include "plot/axes/axisscalerlinear.h"
#include "plot/axes/axisscalerreduceensurevisible.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <utility>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// Names the scaler class a table row tests, so that the table can hold plain values and
// makeScaler() builds the object.
enum class Kind { BestFit, Linear, Exponential, Extend, Reduce };

// Gives best fit, extend and reduce a margin of 5 percent and the two stepped scalers none, the
// same margins the factories hand out. The model may be null, and the caller owns the result.
std::unique_ptr<AxisScaler> makeScaler(Kind kind, ProjectModel *model)
{
    switch (kind) {
    case Kind::BestFit: return std::make_unique<AxisScalerBestFit>(model, 5.0);
    case Kind::Linear: return std::make_unique<AxisScalerLinear>(model, 0.0);
    case Kind::Exponential: return std::make_unique<AxisScalerExponential>(model, 0.0);
    case Kind::Extend: return std::make_unique<AxisScalerExtendEnsureVisible>(model, 5.0);
    case Kind::Reduce: return std::make_unique<AxisScalerReduceEnsureVisible>(model, 5.0);
    }
    // Reached only for a value outside the enum. The table test uses the result without a null
    // check, so a new Kind needs its case above.
    return nullptr;
}

QString rangeText(const Range &r)
{
    return r.valid ? QStringLiteral("[%1, %2]").arg(r.lower).arg(r.upper)
                   : QStringLiteral("invalid");
}

} // namespace

// Lets Kind be a test table column; it has to stand outside the anonymous namespace because the
// macro specializes a template at global scope.
Q_DECLARE_METATYPE(Kind)

class TestAxisScalers : public QObject
{
    Q_OBJECT

private slots:
    void computesTheWorkedCases_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Range>("data");
        QTest::addColumn<Range>("visible");
        QTest::addColumn<Range>("expected");
        // A default-made Range is the invalid one. It stands for missing data, for a missing
        // visible range and for a result that gives no range.
        const Range none;
        // The margin is a share of the data's width and is added on both sides: 5 percent of 100
        // gives -5 and 105.
        QTest::newRow("best fit") << Kind::BestFit << Range(0, 100) << none << Range(-5, 105);
        QTest::newRow("best fit, no data") << Kind::BestFit << none << Range(0, 1) << none;
        QTest::newRow("best fit ignores binary data")
                << Kind::BestFit << Range(0, 1) << none << Range(-0.05, 1.05);
        // Bounds move outward to multiples of the step, 10 by default, and data on one side of
        // zero keeps 0 as the other bound: 20 to 35 gives 0 to 40, and the negative mirror gives
        // -40 to 0.
        QTest::newRow("linear positive") << Kind::Linear << Range(20, 35) << none << Range(0, 40);
        QTest::newRow("linear across zero")
                << Kind::Linear << Range(-0.5, 0.5) << none << Range(-10, 10);
        QTest::newRow("linear negative")
                << Kind::Linear << Range(-35, -20) << none << Range(-40, 0);
        QTest::newRow("linear small") << Kind::Linear << Range(0.0014, 0.7) << none
                                      << Range(0, 10);
        // Data of only 0 and 1 counts as binary and gets the fixed range -3 to 2 instead of
        // stepped bounds, which would have been 0 to 10.
        QTest::newRow("linear binary") << Kind::Linear << Range(0, 1) << none << Range(-3, 2);
        QTest::newRow("linear, no data") << Kind::Linear << none << none << none;
        // The outer bound is the next power of ten, so 850 gives 1000 and 0.07 gives 0.1. A bound
        // that already is a power stays, as 1000 does in the next row.
        QTest::newRow("exponential") << Kind::Exponential << Range(3, 850) << none
                                     << Range(0, 1000);
        // A negative side that is tiny beside the positive one is dropped to 0. In the next row
        // -20 against 700 is large enough to keep and becomes -100.
        QTest::newRow("exponential cuts the small negative side")
                << Kind::Exponential << Range(-0.5, 1000) << none << Range(0, 1000);
        QTest::newRow("exponential across zero")
                << Kind::Exponential << Range(-20, 700) << none << Range(-100, 1000);
        QTest::newRow("exponential fractions")
                << Kind::Exponential << Range(0.02, 0.07) << none << Range(0, 0.1);
        QTest::newRow("exponential negative")
                << Kind::Exponential << Range(-850, -3) << none << Range(-1000, 0);
        QTest::newRow("exponential single value")
                << Kind::Exponential << Range(0.5, 0.5) << none << Range(0, 1);
        // A single value of 1 also counts as binary, while the single value 0.5 in the row before
        // is scaled as usual.
        QTest::newRow("exponential binary")
                << Kind::Exponential << Range(1, 1) << none << Range(-3, 2);
        // The sides grow one after the other, which makes the result uneven: 5 percent of 100
        // takes the upper bound to 105, then 5 percent of the new width 105 takes the lower bound
        // to -5.25.
        QTest::newRow("extend touching data")
                << Kind::Extend << Range(0, 100) << Range(0, 100) << Range(-5.25, 105);
        QTest::newRow("extend, data inside")
                << Kind::Extend << Range(0, 100) << Range(-50, 150) << Range(-50, 150);
        QTest::newRow("extend, no data") << Kind::Extend << none << Range(1, 2) << Range(1, 2);
        // Reducing cuts a too wide visible range back to the data plus its margin, 5 on each side
        // here. It never widens, so the next row keeps 10 to 20 although the data reaches further.
        QTest::newRow("reduce") << Kind::Reduce << Range(0, 100) << Range(-50, 150)
                                << Range(-5, 105);
        QTest::newRow("reduce, visible inside")
                << Kind::Reduce << Range(0, 100) << Range(10, 20) << Range(10, 20);
        QTest::newRow("reduce, no visible range") << Kind::Reduce << Range(0, 100) << none << none;
    }
    void computesTheWorkedCases()
    {
        QFETCH(Kind, kind);
        QFETCH(Range, data);
        QFETCH(Range, visible);
        QFETCH(Range, expected);
        const std::unique_ptr<AxisScaler> scaler = makeScaler(kind, nullptr);
        // computeRange() is told whether the data is binary and does not find out itself, so the
        // test combines the scaler's own switch with the check of the values.
        const bool binary = scaler->binaryModeEnabled() && isBinaryRange(data.lower, data.upper);
        const Range result = scaler->computeRange(data, visible, binary);
        // qFuzzyCompare() is of no use when a value is 0, and many bounds are, so both sides are
        // shifted by 1. A row expecting a bound of exactly -1 would bring the zero back. Bounds
        // are compared for invalid ranges too.
        QVERIFY2(qFuzzyCompare(result.lower + 1, expected.lower + 1)
                         && qFuzzyCompare(result.upper + 1, expected.upper + 1)
                         && result.valid == expected.valid,
                 qPrintable(rangeText(result) + " expected " + rangeText(expected)));
    }

    void binaryScalersReadAndFollowTheSettings()
    {
        QTemporaryDir dir;
        XMLFile file(dir.filePath(QStringLiteral("Curvalo.cfg")));
        Config config(file);
        ProjectModel &model = config.project();
        // The test changes options many times and needs them only in memory, so saving the project
        // is switched off first.
        model.setSaveDisabled(true);
        ProjectNode &root = *model.rootNode();
        // All four values differ from the fallbacks -3, 2, 10 and 10, so the getters below can
        // only pass if the scalers really read the settings.
        QVERIFY(root.setValue(NodeIds::BinaryAxisLower, -1.0));
        QVERIFY(root.setValue(NodeIds::BinaryAxisUpper, 4.0));
        QVERIFY(root.setValue(NodeIds::LinearScaleStep, 25.0));
        QVERIFY(root.setValue(NodeIds::ExpScaleBase, 2.0));

        AxisScalerLinear linear(&model, 0.0);
        AxisScalerExponential exponential(&model, 0.0);
        QCOMPARE(linear.binaryRangeLower(), -1.0);
        QCOMPARE(linear.binaryRangeUpper(), 4.0);
        QCOMPARE(linear.step(), 25.0);
        QCOMPARE(exponential.base(), 2.0);
        // With a step of 25 the value 35 rises to 50, and with base 2 the value 5 rises to 8, the
        // third power of 2.
        QVERIFY(linear.computeRange(Range(20, 35), Range(), false) == Range(0, 50));
        QVERIFY(exponential.computeRange(Range(3, 5), Range(), false) == Range(0, 8));

        // From here on the scalers already exist, so these checks show that they follow later
        // changes and do not just read the options once in the constructor.
        QVERIFY(root.setValue(NodeIds::DetectBinaryAxes, false));
        QVERIFY(!linear.binaryModeEnabled());
        QVERIFY(!exponential.binaryModeEnabled());
        QVERIFY(root.setValue(NodeIds::LinearScaleStep, 5.0));
        QCOMPARE(linear.step(), 5.0);
        QCOMPARE(exponential.base(), 2.0); // each scaler follows its own option only
        // The binary bounds are shared by both kinds of scaler, unlike step and base, so this
        // change has to reach the exponential one as well.
        QVERIFY(root.setValue(NodeIds::BinaryAxisUpper, 3.0));
        QCOMPARE(exponential.binaryRangeUpper(), 3.0);
    }

    // Settings that give no usable scale fall back to the defaults instead of being used:
    // a base not above 1, a step not above 0, either not finite, and binary bounds that are not
    // finite or not ordered (binary detection is then off). Each is tried as read at
    // construction and as changed later; a data axis holding 3 and 850 must still get the
    // default's range.
    void unusableSettingsFallBackToTheDefaults_data()
    {
        // For the binary rows "value" is the lower bound and "otherBound" the upper one. The base
        // and step rows do not use "otherBound" and fill it with 0.
        QTest::addColumn<int>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("otherBound");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const double base : {1.0, 0.5, 0.0, -2.0, nan, inf, -inf})
            QTest::newRow(qPrintable(QStringLiteral("base %1").arg(base)))
                    << int(NodeIds::ExpScaleBase) << base << 0.0;
        for (const double step : {0.0, -5.0, nan, inf, -inf})
            QTest::newRow(qPrintable(QStringLiteral("step %1").arg(step)))
                    << int(NodeIds::LinearScaleStep) << step << 0.0;
        // Lower bound, upper bound.
        const std::pair<double, double> bounds[] = {{4.0, -1.0}, {1.0, 1.0}, {nan, 2.0},
                                                    {-3.0, nan}, {-inf, 2.0}, {-3.0, inf}};
        for (const auto &[lower, upper] : bounds)
            QTest::newRow(qPrintable(QStringLiteral("binary [%1, %2]").arg(lower).arg(upper)))
                    << int(NodeIds::BinaryAxisLower) << lower << upper;
    }

    void unusableSettingsFallBackToTheDefaults()
    {
        QFETCH(int, option);
        QFETCH(double, value);
        QFETCH(double, otherBound);
        const Range data(3, 850);
        const Range binaryData(0, 1);
        // Each round builds its own settings and scalers, so nothing from the first can leak into
        // the second. The first round tests the constructor's reading, the second the reaction to
        // a change.
        for (const bool atConstruction : {true, false}) {
            QTemporaryDir dir;
            XMLFile file(dir.filePath(QStringLiteral("Curvalo.cfg")));
            Config config(file);
            ProjectModel &model = config.project();
            model.setSaveDisabled(true);
            ProjectNode &root = *model.rootNode();
            // Writes the row's values and tells whether they were accepted. The settings store
            // takes unusable numbers; it is the scalers that must refuse them.
            const auto apply = [&]() {
                if (option != int(NodeIds::BinaryAxisLower))
                    return root.findNode(Types::ProjectNodeID(option), true)->setValue(value);
                // The upper bound goes first, so in the second round the scalers also see the
                // half-changed pair: for [4, -1] that is -3 to -1, still in order, before the
                // lower bound spoils it.
                return root.findNode(NodeIds::BinaryAxisUpper, true)->setValue(otherBound)
                        && root.findNode(NodeIds::BinaryAxisLower, true)->setValue(value);
            };
            if (atConstruction)
                QVERIFY(apply());
            AxisScalerLinear linear(&model, 0.0);
            AxisScalerExponential exponential(&model, 0.0);
            if (!atConstruction)
                QVERIFY(apply());
            QCOMPARE(linear.step(), 10.0);
            QCOMPARE(exponential.base(), 10.0);
            // 850 already is a multiple of the default step 10 and stays, while the exponential
            // scaler below takes it up to 1000.
            QVERIFY2(linear.computeRange(data, Range(), false) == Range(0, 850),
                     qPrintable(rangeText(linear.computeRange(data, Range(), false))));
            QVERIFY2(exponential.computeRange(data, Range(), false) == Range(0, 1000),
                     qPrintable(rangeText(exponential.computeRange(data, Range(), false))));
            // Bad binary bounds turn detection off, as there is no usable fixed range to show. A
            // bad step or base must leave it on, with the default range -3 to 2.
            if (option == int(NodeIds::BinaryAxisLower)) {
                QVERIFY(!linear.binaryModeEnabled());
                QVERIFY(!exponential.binaryModeEnabled());
            } else {
                QVERIFY(linear.binaryModeEnabled());
                QVERIFY(linear.computeRange(binaryData, Range(), true) == Range(-3, 2));
            }
        }
    }

    void withoutSettingsTheFallbacksHold()
    {
        AxisScalerLinear linear(nullptr, 0.0);
        AxisScalerExponential exponential(nullptr, 0.0);
        QCOMPARE(linear.binaryRangeLower(), -3.0);
        QCOMPARE(linear.binaryRangeUpper(), 2.0);
        QCOMPARE(linear.step(), 10.0);
        QCOMPARE(exponential.base(), 10.0);
        // Detection is on without any settings; the binary rows of the table test depend on this,
        // since they build their scalers with a null model.
        QVERIFY(linear.binaryModeEnabled());
        QCOMPARE(linear.decimals(), 3);
        QVERIFY(!AxisScalerBestFit(nullptr, 5.0).binaryModeEnabled());
    }
};

QTEST_GUILESS_MAIN(TestAxisScalers)
#include "tst_axisscalers.moc"
