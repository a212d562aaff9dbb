// Scaling an axis (with its minimum width), the scaler factories over the auto-scale options
// and the parsing of the mode keywords.

#include "axisfixture.h"

#include "plot/axes/axisscalerbestfit.h"
#include "plot/axes/axisscalerexponential.h"
#include "plot/axes/axisscalerextendensurevisible.h"
#include "plot/axes/axisscalerlinear.h"
#include "plot/axes/axisscalermatchsource.h"
#include "plot/axes/axisscalerreduceensurevisible.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QTest>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// The class of a made scaler, "none" when none was made.
QString kindOf(const AxisScaler *scaler)
{
    // A null pointer is an expected result here, since a factory returns none when the mode asks
    // for no scaling, so it is handled before the casts and before marginPercent() is read.
    if (!scaler)
        return QStringLiteral("none");
    // Kind and margin go into one text, so a single comparison in the tests checks both. arg()
    // writes a whole double without a fraction, so a margin of 5.0 reads "best fit 5".
    if (dynamic_cast<const AxisScalerBestFit *>(scaler))
        return QStringLiteral("best fit %1").arg(scaler->marginPercent());
    if (dynamic_cast<const AxisScalerLinear *>(scaler))
        return QStringLiteral("linear %1").arg(scaler->marginPercent());
    if (dynamic_cast<const AxisScalerExponential *>(scaler))
        return QStringLiteral("exponential %1").arg(scaler->marginPercent());
    if (dynamic_cast<const AxisScalerExtendEnsureVisible *>(scaler))
        return QStringLiteral("extend %1").arg(scaler->marginPercent());
    if (dynamic_cast<const AxisScalerReduceEnsureVisible *>(scaler))
        return QStringLiteral("reduce %1").arg(scaler->marginPercent());
    if (dynamic_cast<const AxisScalerMatchSource *>(scaler))
        return QStringLiteral("match %1").arg(scaler->marginPercent());
    // No test row expects "other", so a scaler class without a branch above makes its row fail
    // instead of passing as a known kind.
    return QStringLiteral("other");
}

// Picks the static factory function that a table row calls; the switch in
// factoriesFollowTheModeOptions() maps each value to its call.
enum class Factory { Default, DataDefault, AfterAdd, AfterRemove, AfterMove };

} // namespace

// QTest stores column values as QVariant, which needs the type declared to the meta-type system.
// The macro specializes a template, so it stands at global scope, outside the anonymous namespace
// and ahead of the first addColumn<Factory>().
Q_DECLARE_METATYPE(Factory)

class TestAxisScalerFactories : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this slot once before all the others, so the types are registered before any
    // dataset or axis exists.
    void initTestCase() { registerDataSetMetaTypes(); }

    void scalingAnAxisKeepsItsMinimumWidth()
    {
        AxisSurface surface;
        auto values = surface.dataAxis();
        auto time = surface.timeAxis();
        // No data: the minimum width around 0.
        const Range empty = values->defaultScaler()->scale(*values);
        // The range is valid even without data. The data axis gets a width of 0.0001, half on each
        // side of 0, while the time axis below has a larger minimum of 0.001.
        QVERIFY(empty.valid);
        QCOMPARE(empty.lower, -0.00005);
        QCOMPARE(empty.upper, 0.00005);
        QCOMPARE(time->defaultScaler()->scale(*time).width(), 0.001);

        AxisDataSet data({1000, 2000}, {3, 850});
        QVERIFY(values->addSource(data.tag(0)));
        // The default scaler of a data axis is the exponential one: all values are positive, so
        // the lower bound is 0, and 850 rises to the next power of ten, 1000.
        const Range fitted = values->defaultScaler()->scale(*values);
        QCOMPARE(fitted.lower, 0.0);
        QCOMPARE(fitted.upper, 1000.0);
    }

    // Each row names a factory, the kind of axis, one option with its keyword and the text
    // kindOf() has to give. Rows without an option pin what the factory does when the settings are
    // left alone.
    void factoriesFollowTheModeOptions_data()
    {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<bool>("timeAxis");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        // No option has the id 0 in this table; the test function takes it as "leave the settings
        // as they are" and then ignores the mode text.
        const int none = 0;
        QTest::newRow("default, time axis")
                << Factory::Default << true << none << QString() << "best fit 5";
        QTest::newRow("default, data axis")
                << Factory::Default << false << none << QString() << "exponential 0";
        QTest::newRow("data default linear")
                << Factory::DataDefault << false << int(NodeIds::ScaleDataAxisDefault) << "linear"
                << "linear 0";
        // The general default factory follows the data axis option too, not only
        // createDataAxisDefault(). The keyword is capitalized here and in lower case in the row
        // before, as letter case does not count.
        QTest::newRow("default follows data mode")
                << Factory::Default << false << int(NodeIds::ScaleDataAxisDefault) << "Linear"
                << "linear 0";
        QTest::newRow("add, option default")
                << Factory::AfterAdd << false << none << QString() << "extend 5";
        QTest::newRow("add, none")
                << Factory::AfterAdd << false << int(NodeIds::ScalePlotAdd) << "NoScaling"
                << "none";
        // A reset hands over to the axis's own default, so the result depends on the axis:
        // exponential for this data axis, best fit for the time axis in the remove row further
        // down.
        QTest::newRow("add, reset")
                << Factory::AfterAdd << false << int(NodeIds::ScalePlotAdd) << "ScaleResetDefault"
                << "exponential 0";
        QTest::newRow("add, best fit")
                << Factory::AfterAdd << false << int(NodeIds::ScalePlotAdd) << "SCALEBESTFIT"
                << "best fit 5";
        QTest::newRow("remove, option default")
                << Factory::AfterRemove << false << none << QString() << "none";
        QTest::newRow("remove, reduce")
                << Factory::AfterRemove << false << int(NodeIds::ScalePlotRemove)
                << "ScaleReduceEnsureVisible"
                << "reduce 5";
        QTest::newRow("remove, reset on time axis")
                << Factory::AfterRemove << true << int(NodeIds::ScalePlotRemove)
                << "ScaleResetDefault"
                << "best fit 5";
        // Each action has its own default: adding extends the range, removing makes no scaler at
        // all, and moving a plot matches the source axis with no margin.
        QTest::newRow("move, option default")
                << Factory::AfterMove << false << none << QString() << "match 0";
        QTest::newRow("move, default")
                << Factory::AfterMove << false << int(NodeIds::ScalePlotMove) << "ScaleDefault"
                << "exponential 0";
        QTest::newRow("move, best fit")
                << Factory::AfterMove << false << int(NodeIds::ScalePlotMove) << "ScaleBestFit"
                << "best fit 5";
    }

    void factoriesFollowTheModeOptions()
    {
        QFETCH(Factory, factory);
        QFETCH(bool, timeAxis);
        QFETCH(int, option);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        AxisSurface surface;
        // The option has to be set before the factory is called below, because the factory reads
        // the mode from the project model at that point.
        if (option)
            QVERIFY(surface.setOption(Types::ProjectNodeID(option), mode));
        // Declared after the surface, so it is destroyed before it; the scaler, declared later
        // still, goes before the axis it was made for.
        std::unique_ptr<Axis> axis;
        if (timeAxis)
            axis = surface.timeAxis();
        else
            axis = surface.dataAxis();
        ProjectModel *model = &surface.config.project();
        std::unique_ptr<AxisScaler> scaler;
        // There is no default branch. A new Factory value without a case would leave the scaler
        // null, and the row would then see "none".
        switch (factory) {
        case Factory::Default:
            scaler = AxisScaler::createDefault(model, *axis);
            break;
        case Factory::DataDefault:
            scaler = AxisScaler::createDataAxisDefault(model, *axis);
            break;
        case Factory::AfterAdd:
            scaler = AxisScaler::createAfterAddSource(model, *axis);
            break;
        case Factory::AfterRemove:
            scaler = AxisScaler::createAfterRemoveSource(model, *axis);
            break;
        case Factory::AfterMove:
            scaler = AxisScaler::createAfterMovePlot(model, *axis);
            break;
        }
        QCOMPARE(kindOf(scaler.get()), expected);
    }

    void withoutSettingsTheFactoriesUseTheFallbacks()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis();
        // A null model means there are no settings to read, and the results equal those of the
        // table rows that set no option. The temporary unique_ptr lives until the whole expression
        // ends, so the raw pointer stays valid inside kindOf().
        QCOMPARE(kindOf(AxisScaler::createAfterAddSource(nullptr, *axis).get()),
                 QStringLiteral("extend 5"));
        QCOMPARE(kindOf(AxisScaler::createAfterRemoveSource(nullptr, *axis).get()),
                 QStringLiteral("none"));
        QCOMPARE(kindOf(AxisScaler::createAfterMovePlot(nullptr, *axis).get()),
                 QStringLiteral("match 0"));
        QCOMPARE(kindOf(AxisScaler::createDefault(nullptr, *axis).get()),
                 QStringLiteral("exponential 0"));
    }

    void matchSourceCopiesTheMatchedAxis()
    {
        AxisSurface surface;
        // The two tags are far apart in size, so a bound of 100 can only come from the axis
        // holding 10 to 40 and not from the one holding 2000 to 7000.
        AxisDataSet data({1000, 2000}, {10, 40}, {2000, 7000});
        auto from = surface.dataAxis(1);
        auto to = surface.dataAxis(2);
        QVERIFY(from->addSource(data.tag(0)));
        QVERIFY(to->addSource(data.tag(1)));
        AxisScalerMatchSource scaler(nullptr, 0.0);
        // With no matched axis the scaler hands back the visible range of the axis it is asked to
        // scale, so nothing changes.
        QCOMPARE(scaler.scale(*to).upper, to->visibleRange().upper);
        scaler.setMatchedAxis(from.get());
        QCOMPARE(scaler.scale(*to).upper, 100.0);
        // The scaler outlives the axis it matches. Once that axis is destroyed it must act as if
        // none had been set, and not read through the old pointer.
        from.reset();
        QCOMPARE(scaler.scale(*to).upper, to->visibleRange().upper);
    }

    void parsesTheModeKeywords()
    {
        Types::AutoScaleAfterAddSourceMode add = Types::AutoScaleAfterAddSourceMode::NoScaling;
        // The keyword is all lower case and still matches. The variable starts with a different
        // mode, so the next check proves that it was written.
        QVERIFY(Types::fromString(QStringLiteral("scaleextendensurevisible"), add));
        QVERIFY(add == Types::AutoScaleAfterAddSourceMode::ScaleExtendEnsureVisible);
        // Each mode type accepts its own keywords only: reducing belongs to removal, not to
        // adding. A failed parse returns false and leaves the output at its earlier value, as the
        // next check shows.
        QVERIFY(!Types::fromString(QStringLiteral("ScaleReduceEnsureVisible"), add));
        QVERIFY(add == Types::AutoScaleAfterAddSourceMode::ScaleExtendEnsureVisible);

        Types::AutoScaleAfterRemoveSourceMode remove
                = Types::AutoScaleAfterRemoveSourceMode::NoScaling;
        QVERIFY(Types::fromString(QStringLiteral("ScaleReduceEnsureVisible"), remove));
        QVERIFY(remove == Types::AutoScaleAfterRemoveSourceMode::ScaleReduceEnsureVisible);

        Types::AutoScaleAfterMovePlotMode move = Types::AutoScaleAfterMovePlotMode::ScaleDefault;
        QVERIFY(Types::fromString(QStringLiteral("SCALEMATCHSOURCE"), move));
        QVERIFY(move == Types::AutoScaleAfterMovePlotMode::ScaleMatchSource);
        // Surrounding blanks are not trimmed, so a keyword with a leading space is refused.
        QVERIFY(!Types::fromString(QStringLiteral(" ScaleDefault"), move));

        Types::AutoScaleDataAxisDefaultMode data = Types::AutoScaleDataAxisDefaultMode::Linear;
        QVERIFY(Types::fromString(QStringLiteral("Exponential"), data));
        QVERIFY(data == Types::AutoScaleDataAxisDefaultMode::Exponential);
        QVERIFY(!Types::fromString(QString(), data));
    }
};

// Starts a GUI-capable application for the surface and its axes, unlike the scaler tests, which
// run without one. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestAxisScalerFactories)
#include "tst_axisscalerfactories.moc"
