// The range rules of an axis: data range from its sources, width limits, bounds one visible
// width beyond the data, rescaling as sources come and go, the placeholder without data.

#include "axisfixture.h"

#include "plot/axes/axismetatypes.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// Formats a range so that tests can compare ranges as strings and a failure prints both bounds. 17
// significant digits tell any two different doubles apart, so equal text means equal bounds. For
// an invalid range the bounds are left out and just the infinite flag counts.
QString text(const Range &r)
{
    return r.valid ? QStringLiteral("[%1, %2]").arg(r.lower, 0, 'g', 17).arg(r.upper, 0, 'g', 17)
                   : QString::fromLatin1(r.infinite ? "invalid, infinite" : "invalid");
}

// The labels the axis' current ticker gives for its current chart range.
QStringList tickLabels(const Axis &axis)
{
    // The labels come from the ticker itself, so no replot is needed before a test can read them.
    // The nullptr skips sub ticks; 9 is the label precision.
    QVector<double> ticks;
    QVector<QString> labels;
    axis.impl()->ticker()->generate(axis.impl()->range(), QLocale::c(), QLatin1Char('g'), 9, ticks,
                                    nullptr, &labels);
    return QStringList(labels.begin(), labels.end());
}

// The comparison is exact because the placeholder is a fixed pair of bounds, not a computed one.
// Both lie within the 1e250 limit up to which QCustomPlot accepts a range.
bool showsPlaceholder(const Axis &axis)
{
    return axis.impl()->range().lower == -1e249 && axis.impl()->range().upper == 1e249;
}

// A float, since the sample values are floats.
const float infinity = std::numeric_limits<float>::infinity();

} // namespace

// Each test builds its own surface, data set and axis, so no state passes from one test to the
// next. The axis is declared after the data it reads and is therefore destroyed before it; keep
// that order in new tests.
class TestAxisRanges : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the registered types are there for
    // all of them.
    void initTestCase() { registerDataSetMetaTypes(); }

    void limitsTheWidth_data()
    {
        // The limit is itself a Range, but its bounds are widths: Range(1, 10) allows widths from
        // 1 to 10. A correction keeps the centre. [2, 2.5] has centre 2.25 and grows to width 1,
        // giving [1.75, 2.75]; [0, 100] has centre 50 and shrinks to width 10, giving [45, 55].
        QTest::addColumn<Range>("range");
        QTest::addColumn<Range>("limit");
        QTest::addColumn<Range>("expected");
        Range infinite(0, std::numeric_limits<double>::infinity());
        QTest::newRow("inside") << Range(2, 4) << Range(1, 10) << Range(2, 4);
        QTest::newRow("too narrow") << Range(2, 2.5) << Range(1, 10) << Range(1.75, 2.75);
        QTest::newRow("too wide") << Range(0, 100) << Range(1, 10) << Range(45, 55);
        QTest::newRow("invalid limit") << Range(2, 4) << Range() << Range();
        QTest::newRow("invalid range keeps infinite") << infinite << Range(1, 10) << infinite;
    }

    void limitsTheWidth()
    {
        QFETCH(Range, range);
        QFETCH(Range, limit);
        QFETCH(Range, expected);
        const Range result = Axis::applyVisibleRangeLimit(range, limit);
        // Comparing text makes two invalid ranges equal whatever bounds they carry, while the
        // infinite flag still has to match.
        QCOMPARE(text(result), text(expected));
    }

    void constantTagGetsTheMinimumWidthAroundItsValue()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000, 3000}, {5, 5, 5});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        // 5 -/+ 0.00005 is a hair narrower than 0.0001 in doubles: each bound steps outward.
        QCOMPARE(axis->dataRange().lower, 4.999949999999999);
        QCOMPARE(axis->dataRange().upper, 5.000050000000001);
        // QCOMPARE accepts doubles that differ by about one part in 10^12, so the two checks above
        // would also pass for plain 5 -/+ 0.00005. This exact inequality and the width check below
        // are what prove the outward step.
        QVERIFY(axis->dataRange().lower != 5 - 0.00005);
        QVERIFY(axis->dataRange().width() >= 0.0001);
        QVERIFY(axis->visibleRange().valid);
        QVERIFY(axis->isRangeShown());
    }

    void firstDataBringsRangesBoundsAndSignals()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40});
        auto axis = surface.dataAxis();
        // The three handlers append to one list, so a single comparison covers the values, the
        // order of the signals and that each is emitted once.
        QStringList order;
        connect(axis.get(), &Axis::dataRangeChanged, this,
                [&](Axis &, const Range &r) { order << "data " + text(r); });
        connect(axis.get(), &Axis::visibleRangeLimitChanged, this,
                [&](Axis &, const Range &r) { order << "bounds " + text(r); });
        connect(axis.get(), &Axis::visibleRangeChanged, this,
                [&](Axis &, const Range &r) { order << "visible " + text(r); });

        QVERIFY(tickLabels(*axis).contains(QStringLiteral("n/a")));
        // The bounds are announced before the visible range but already use its width: [0, 100] is
        // 100 wide, so they run from 10 - 100 = -90 to 40 + 100 = 140.
        QVERIFY(axis->addSource(data.tag(0)));
        // The default data-axis scaler rounds [10, 40] to powers of ten: [0, 100].
        QCOMPARE(order, (QStringList{"data [10, 40]", "bounds [-90, 140]", "visible [0, 100]"}));
        QCOMPARE(axis->impl()->range().lower, 0.0);
        QCOMPARE(axis->impl()->range().upper, 100.0);
        QVERIFY(!tickLabels(*axis).contains(QStringLiteral("n/a")));

        // The last source leaving brings the placeholder back.
        axis->takeSource(data.tag(0)).reset();
        QVERIFY(!axis->dataRange().valid);
        QVERIFY(!axis->visibleRange().valid);
        QVERIFY(!axis->visibleBounds().valid);
        QVERIFY(showsPlaceholder(*axis));
        // Just the last entry is checked, so other signals may come before it on removal. The text
        // has no "infinite", which is the case that gets the "n/a" label.
        QCOMPARE(order.last(), QStringLiteral("visible invalid"));
        QCOMPARE(tickLabels(*axis), (QStringList{"", "n/a", ""}));
    }

    void visibleRangeStaysWithinWidthAndBounds_data()
    {
        QTest::addColumn<Range>("asked");
        QTest::addColumn<Range>("expected");
        // Data [10, 40] shown as [0, 100]: the bounds lie one visible width beyond the data.
        QTest::newRow("inside") << Range(20, 120) << Range(20, 120);
        // A request outside the bounds is shifted, not cut, so its width of 100 survives. [500,
        // 600] moves left until its upper end is 140, and [-500, -400] moves right until its lower
        // end is -90.
        QTest::newRow("panned far right") << Range(500, 600) << Range(40, 140);
        QTest::newRow("panned far left") << Range(-500, -400) << Range(-90, 10);
        // The width of 0.00001 is below the minimum of 0.0001, so the range grows around its
        // centre 30.000005 by 0.00005 on each side.
        QTest::newRow("narrower than the resolution")
                << Range(30, 30.00001) << Range(30.000005 - 0.00005, 30.000005 + 0.00005);
    }

    void visibleRangeStaysWithinWidthAndBounds()
    {
        QFETCH(Range, asked);
        QFETCH(Range, expected);
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        axis->setVisibleRange(asked);
        // The expected bounds of the narrow row are sums that may round differently in the axis,
        // hence a tolerance instead of equality.
        QVERIFY(std::abs(axis->visibleRange().lower - expected.lower) < 1e-9);
        QVERIFY(std::abs(axis->visibleRange().upper - expected.upper) < 1e-9);
        // Near 30 neighbouring doubles are about 4e-15 apart, so the difference of two bounds can
        // fall a hair short of 0.0001. The factor forgives one part in 10^9.
        QVERIFY(axis->visibleRange().width() >= axis->minimumResolution() * (1 - 1e-9));
        // The chart shows what the axis accepted.
        QCOMPARE(axis->impl()->range().lower, axis->visibleRange().lower);
        QCOMPARE(axis->impl()->range().upper, axis->visibleRange().upper);
    }

    // A request whose lower bound lies above its upper one, or with a bound that is not
    // finite, leaves an axis that shows data where it is: no signal, no move, and the chart
    // keeps showing the range. Without data such a request still shows the placeholder.
    void invalidRequestsLeaveTheRange_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The finite bounds 150 and 120 in the rows below lie inside the [100, 200] shown by the
        // test, so those requests can be refused only for their other bound.
        QTest::newRow("bounds swapped") << 5.0 << 2.0;
        QTest::newRow("lower NaN") << nan << 150.0;
        QTest::newRow("upper NaN") << 120.0 << nan;
        QTest::newRow("upper infinite") << 120.0 << inf;
        QTest::newRow("lower minus infinite") << -inf << 150.0;
        QTest::newRow("both infinite") << -inf << inf;
    }

    void invalidRequestsLeaveTheRange()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {110, 190});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        // Sets a known starting range that differs from neither bound rule: it is wide enough and
        // contains the data [110, 190]. The result true means accepted, in contrast to the false
        // expected below.
        QVERIFY(axis->setVisibleRange(Range(100, 200)));
        const Range before = axis->visibleRange();
        QVERIFY2(before == Range(100, 200), qPrintable(text(before)));
        // Connected after the valid request, so the counter sees just what the refused one causes.
        int changed = 0;
        QObject::connect(axis.get(), &Axis::visibleRangeChanged, axis.get(), [&changed]() { ++changed; });

        QVERIFY(!axis->setVisibleRange(Range(lower, upper)));
        QVERIFY2(axis->visibleRange() == before, qPrintable(text(axis->visibleRange())));
        QCOMPARE(axis->impl()->range().lower, 100.0);
        QCOMPARE(axis->impl()->range().upper, 200.0);
        QCOMPARE(changed, 0);

        // The same request on an axis without sources. Its return value is left open; only the
        // resulting state matters here.
        AxisSurface empty;
        auto without = empty.dataAxis();
        without->setVisibleRange(Range(lower, upper));
        QVERIFY(!without->visibleRange().valid);
        QVERIFY(showsPlaceholder(*without));
    }

    void panningByTheChartStopsOneWidthBeyondTheData()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        // A drag moves the chart axis directly; the axis pulls it back inside its bounds.
        axis->impl()->moveRange(1000);
        QCOMPARE(axis->visibleRange().upper, 140.0);
        QCOMPARE(axis->visibleRange().width(), 100.0);
        QCOMPARE(axis->impl()->range().upper, 140.0);
    }

    void withoutSourcesTheAxisKeepsThePlaceholder()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis();
        axis->setVisibleRange(Range(0, 10));
        QVERIFY(!axis->visibleRange().valid);
        QVERIFY(showsPlaceholder(*axis));
        // With no range to show, grid lines would have no meaning, so the grid is hidden as well.
        QVERIFY(!axis->impl()->grid()->visible());
        QCOMPARE(tickLabels(*axis), (QStringList{"", "n/a", ""}));
    }

    void infiniteDataShowsInf()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {infinity, infinity});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        QVERIFY(!axis->dataRange().valid);
        // The flag separates infinite values from missing ones. Both leave the range invalid and
        // give the chart the same placeholder bounds; the label "inf" instead of "n/a" is the
        // visible difference.
        QVERIFY(axis->dataRange().infinite);
        QVERIFY(showsPlaceholder(*axis));
        QCOMPARE(tickLabels(*axis), (QStringList{"", "inf", ""}));
    }

    void dataRangeUnitesTheValidSourceRanges()
    {
        AxisSurface surface;
        // Tag A has no value at all, tag B does.
        AxisDataSet data({1000, 2000}, {}, {3, 9});
        auto axis = surface.dataAxis();
        // Adding a source without values succeeds but contributes nothing. Its invalid range must
        // stay out of the union, or it could distort the [3, 9] that follows.
        QVERIFY(axis->addSource(data.tag(0)));
        QVERIFY(!axis->dataRange().valid);
        QVERIFY(axis->addSource(data.tag(1)));
        QCOMPARE(text(axis->dataRange()), QStringLiteral("[3, 9]"));
    }

    // Each step: "+n" adds tag n, "-n" takes it, "n=v" gives tag n one more value v; tag e is
    // one of another dataset that has no values. The data range is the union of the valid ranges
    // of the sources on the axis, whatever came before.
    void dataRangeIsTheUnionOfTheSourcesAfterEveryStep_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("range");
        // Tag 0 holds [10, 40], tag 1 [0, 5].
        QTest::newRow("narrow after wide") << QStringList{"+0", "+1"} << "[0, 40]";
        QTest::newRow("wide after narrow") << QStringList{"+1", "+0"} << "[0, 40]";
        QTest::newRow("a source without values last") << QStringList{"+0", "+e"} << "[10, 40]";
        QTest::newRow("a source without values between")
                << QStringList{"+1", "+e", "+0"} << "[0, 40]";
        // Taking tag 0 has to drop its 40 from the union, and adding the empty source afterwards
        // must not bring it back. The last row repeats this with a value that arrived while the
        // source was on the axis.
        QTest::newRow("a source taken, then another added")
                << QStringList{"+0", "+1", "-0", "+e"} << "[0, 5]";
        QTest::newRow("grown data, then a source added")
                << QStringList{"+0", "0=250", "+1"} << "[0, 250]";
        QTest::newRow("grown data taken with its source, then a source added")
                << QStringList{"+0", "+1", "0=250", "-0", "+e"} << "[0, 5]";
    }

    void dataRangeIsTheUnionOfTheSourcesAfterEveryStep()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, range);
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40}, {0, 5});
        AxisDataSet empty({}, {});
        // Maps the character of a step to a source: 'e' to the data set without values, a digit to
        // the tag of that index.
        const auto source = [&](QChar tag) {
            return tag == 'e' ? empty.tag(0) : data.tag(Types::TagIdxType(tag.digitValue()));
        };
        auto axis = surface.dataAxis();
        // The first character selects the action. For "0=250" it is the tag index, and mid(2)
        // yields the value after the equals sign. A failed check ends the test and prints the step
        // that caused it.
        for (const QString &step : steps) {
            if (step.startsWith('+'))
                QVERIFY2(axis->addSource(source(step.at(1))), qPrintable(step));
            else if (step.startsWith('-'))
                QVERIFY2(axis->takeSource(source(step.at(1))), qPrintable(step));
            else
                data.dataSet.addTagData({TagData(3000, quint32(step.at(0).digitValue()),
                                                 step.mid(2).toFloat())});
        }
        // The range is compared once, after the last step, so a row that is to check an
        // intermediate state has to end there.
        QCOMPARE(text(axis->dataRange()), range);
    }

    void growingDataWidensTheDataRangeWithoutRescaling()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        // Tag 0 now spans [10, 250]. The visible range keeps its width of 100, so only the upper
        // bound moves, to 250 + 100 = 350; the new value stays out of view until something
        // rescales the axis.
        data.dataSet.addTagData({TagData(3000, 0, 250.0f)});
        QCOMPARE(text(axis->dataRange()), QStringLiteral("[10, 250]"));
        QCOMPARE(text(axis->visibleRange()), QStringLiteral("[0, 100]"));
        QCOMPARE(text(axis->visibleBounds()), QStringLiteral("[-90, 350]"));
    }

    void sourcesComingAndGoingRescaleByTheModes_data()
    {
        // An empty mode leaves the option unset, which tests the default.
        QTest::addColumn<QString>("addMode");
        QTest::addColumn<QString>("removeMode");
        QTest::addColumn<QString>("afterAdd");
        QTest::addColumn<QString>("afterRemove");
        // Tag A [10, 40] shown as [0, 100]; tag B [0, 500] joins, then leaves.
        QTest::newRow("defaults: extend, then keep") << QString() << QString() << "[-26.25, 525]"
                                                     << "[-26.25, 525]";
        // The first source still brings [0, 100] although NoScaling is set before it is added; the
        // mode shows its effect when tag B joins. Reducing to [10, 40] then leaves 5% of 30, or
        // 1.5, on each side.
        QTest::newRow("no scaling, then reduce") << "NoScaling"
                                                 << "ScaleReduceEnsureVisible"
                                                 << "[0, 100]"
                                                 << "[8.5, 41.5]";
        QTest::newRow("reset, then reset") << "ScaleResetDefault"
                                           << "ScaleResetDefault"
                                           << "[0, 1000]"
                                           << "[0, 100]";
        // The margin is 5% of the data width: 25 for [0, 500] and 1.5 for [10, 40]. The lower-case
        // spelling in the second mode checks that case does not matter.
        QTest::newRow("best fit, then best fit") << "ScaleBestFit"
                                                 << "scalebestfit"
                                                 << "[-25, 525]"
                                                 << "[8.5, 41.5]";
    }

    void sourcesComingAndGoingRescaleByTheModes()
    {
        QFETCH(QString, addMode);
        QFETCH(QString, removeMode);
        QFETCH(QString, afterAdd);
        QFETCH(QString, afterRemove);
        AxisSurface surface;
        if (!addMode.isEmpty())
            QVERIFY(surface.setOption(NodeIds::ScalePlotAdd, addMode));
        if (!removeMode.isEmpty())
            QVERIFY(surface.setOption(NodeIds::ScalePlotRemove, removeMode));
        AxisDataSet data({1000, 2000}, {10, 40}, {0, 500});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        QVERIFY(axis->addSource(data.tag(1)));
        // In the default row the upper end becomes 500 + 5% of 500 = 525, and the lower end lies
        // 5% of 525, or 26.25, below 0. After the removal that range is 551.25 wide, so the bounds
        // still contain it and it can stay.
        QCOMPARE(text(axis->visibleRange()), afterAdd);
        axis->takeSource(data.tag(1)).reset();
        QCOMPARE(text(axis->visibleRange()), afterRemove);
    }

    void combinedDataRangeMovesTheBounds()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {10, 40});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        // The bounds follow the combined range here, not the axis' own data: -1000 - 100 = -1100
        // and 40 + 100 = 140. An invalid range, set below, clears it and the own data [10, 40]
        // counts again.
        axis->setCombinedDataRange(Range(-1000, 40));
        QCOMPARE(text(axis->visibleBounds()), QStringLiteral("[-1100, 140]"));
        axis->setCombinedDataRange(Range());
        QCOMPARE(text(axis->visibleBounds()), QStringLiteral("[-90, 140]"));
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it; without that the test does not link.
QTEST_MAIN(TestAxisRanges)
#include "tst_axisranges.moc"
