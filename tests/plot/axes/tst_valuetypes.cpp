// The plot's value types: ranges and their alignment, binary ranges, identifiers and points.

#include "plot/axes/pointf.h"
#include "plot/axes/range.h"
#include "plot/types/id1.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/plottableid.h"
#include "plot/types/uniqueplottableid.h"
#include "plot/types/uniquesourceid.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

using namespace Zv::Plot;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN compares unequal to everything, itself included, so rows that use it check how each type
// treats values without an order.
const double valueNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double largest = std::numeric_limits<double>::max();

} // namespace


// Data-driven tests come in pairs: the _data function fills the rows and its namesake runs once
// for each. A column's type must match the type its QFETCH names.
class TestValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void nearlyEqualIsExactEqualityWithSignedZero_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << 1.5 << 1.5 << true;
        // A neighbouring double, one representable step away, already counts as different, so
        // there is no tolerance.
        QTest::newRow("next double up") << 1.0 << std::nextafter(1.0, 2.0) << false;
        QTest::newRow("next double down") << 1.0 << std::nextafter(1.0, 0.0) << false;
        // Both zeros have different bits but compare equal.
        QTest::newRow("minus zero") << 0.0 << -0.0 << true;
        QTest::newRow("smallest denormal") << 0.0 << std::numeric_limits<double>::denorm_min()
                                          << false;
        QTest::newRow("notANumber") << valueNaN << valueNaN << false;
        // Unlike operator==, which holds for two equal infinities, the comparison must say false
        // here. The rows for the largest finite values, of either sign, expect the same.
        QTest::newRow("infinity") << inf << inf << false;
        QTest::newRow("largest") << largest << largest << false;
        QTest::newRow("minus largest") << -largest << -largest << false;
    }
    void nearlyEqualIsExactEqualityWithSignedZero()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, equal);
        QCOMPARE(isNearlyEqual(a, b), equal);
    }

    void buildsRangesByTheValidityRule_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("infinite");
        QTest::addColumn<double>("storedLower");
        QTest::addColumn<double>("storedUpper");
        QTest::newRow("ordered") << 1.0 << 2.0 << true << false << 1.0 << 2.0;
        // Reversed bounds are not swapped: the range becomes invalid and both stored bounds fall
        // back to 0.
        QTest::newRow("reversed") << 2.0 << 1.0 << false << false << 0.0 << 0.0;
        QTest::newRow("notANumber lower") << valueNaN << 1.0 << false << false << 0.0 << 0.0;
        QTest::newRow("notANumber upper") << 0.0 << valueNaN << false << false << 0.0 << 0.0;
        // An infinite bound makes the range invalid as well, but sets the infinite flag, which
        // tells it apart from reversed or NaN bounds.
        QTest::newRow("minus infinity") << -inf << 5.0 << false << true << 0.0 << 0.0;
        QTest::newRow("plus infinity") << 0.0 << inf << false << true << 0.0 << 0.0;
        // Equal bounds are valid, so a range may have zero width.
        QTest::newRow("zero width") << 3.0 << 3.0 << true << false << 3.0 << 3.0;
    }
    void buildsRangesByTheValidityRule()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, valid);
        QFETCH(bool, infinite);
        QFETCH(double, storedLower);
        QFETCH(double, storedUpper);
        const Range range(lower, upper);
        QCOMPARE(range.valid, valid);
        QCOMPARE(range.infinite, infinite);
        QCOMPARE(range.lower, storedLower);
        QCOMPARE(range.upper, storedUpper);
    }

    void defaultRangeIsInvalidAtZero()
    {
        const Range range;
        QVERIFY(!range.valid);
        QVERIFY(!range.infinite);
        QCOMPARE(range.lower, 0.0);
        QCOMPARE(range.upper, 0.0);
    }

    void rangesCompareFlagsAndBounds()
    {
        QVERIFY(Range(1, 2) == Range(1, 2));
        QVERIFY(Range(1, 2) != Range(1, 3));
        // Both invalid with bounds 0, one of them infinite.
        QVERIFY(Range(-inf, 5) != Range(2, 1));
        // A refused range equals a default one, since both are invalid, not infinite and hold
        // bounds of 0.
        QVERIFY(Range(2, 1) == Range());
        QVERIFY(Range(-0.0, 1) == Range(0, 1));
    }

    void widthIsASignedDifference()
    {
        Range range(1, 4);
        QCOMPARE(range.width(), 3.0);
        // Writing the member does not go through the constructor's check, so the reversed bounds
        // stay as they are and the width is 4 - 6 = -2.
        range.lower = 6; // a stored range changed in place keeps its sign
        QCOMPARE(range.width(), -2.0);
    }

    void alignsWithinBounds_data()
    {
        QTest::addColumn<Range>("range");
        QTest::addColumn<Range>("bounds");
        QTest::addColumn<Range>("aligned");
        // A range that fits keeps its width and is moved: 8 to 12 is 4 wide, so it shifts down by
        // 2 to end at 10.
        QTest::newRow("above") << Range(8, 12) << Range(0, 10) << Range(6, 10);
        // Moves the other way, up by 3, so that it starts at the lower bound and is still 4 wide.
        QTest::newRow("below") << Range(-3, 1) << Range(0, 10) << Range(0, 4);
        QTest::newRow("inside") << Range(2, 3) << Range(0, 10) << Range(2, 3);
        // A width of 20 cannot fit into 5, so the result is the bounds themselves.
        QTest::newRow("wider") << Range(0, 20) << Range(5, 10) << Range(5, 10);
        QTest::newRow("same width below") << Range(-1, 9) << Range(0, 10) << Range(0, 10);
        QTest::newRow("same width above") << Range(1, 11) << Range(0, 10) << Range(0, 10);
        QTest::newRow("invalid range") << Range() << Range(0, 10) << Range();
        // Range(2, 1) is already invalid when built, and invalid bounds give an invalid result
        // even for a valid range.
        QTest::newRow("invalid bounds") << Range(0, 1) << Range(2, 1) << Range();
        // A zero-width range is moved as well and lands on the nearest bound.
        QTest::newRow("zero width outside") << Range(12, 12) << Range(0, 10) << Range(10, 10);
    }
    void alignsWithinBounds()
    {
        QFETCH(Range, range);
        QFETCH(Range, bounds);
        QFETCH(Range, aligned);
        const Range result = range.alignedWithin(bounds);
        // The message shows the computed bounds and flag, so a failing row can be understood
        // without a debugger.
        QVERIFY2(result == aligned, qPrintable(QStringLiteral("[%1, %2] valid %3")
                                                       .arg(result.lower)
                                                       .arg(result.upper)
                                                       .arg(result.valid)));
    }

    void recognisesBinaryRanges_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("binary");
        QTest::newRow("0 1") << 0.0 << 1.0 << true;
        QTest::newRow("1 1") << 1.0 << 1.0 << true;
        QTest::newRow("0 0") << 0.0 << 0.0 << true;
        // The order of the two values does not matter. The function takes plain doubles; a Range
        // built from 1 and 0 would be invalid and hold 0 and 0.
        QTest::newRow("1 0") << 1.0 << 0.0 << true;
        QTest::newRow("0 2") << 0.0 << 2.0 << false;
        QTest::newRow("-1 1") << -1.0 << 1.0 << false;
        // The match is exact, so a value just above 1 is not binary.
        QTest::newRow("near 1") << 0.0 << 1.0000001 << false;
        QTest::newRow("notANumber") << valueNaN << 1.0 << false;
    }
    void recognisesBinaryRanges()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, binary);
        QCOMPARE(isBinaryRange(lower, upper), binary);
    }

    void identifiersOfDifferentKindsDoNotMix()
    {
        // Checked at compile time: mixing up two identifier kinds, or an identifier and a plain
        // number, stops the build. Explicit conversion still works, as the checks below show.
        static_assert(!std::is_convertible_v<Types::AxisID, Types::PlottableGroupID>);
        static_assert(!std::is_convertible_v<unsigned, Types::AxisID>);
        static_assert(!std::is_convertible_v<Types::AxisID, unsigned>);
        QVERIFY(Types::AxisID(1) < Types::AxisID(2));
        QCOMPARE(unsigned(Types::PlottableGroupID(7)), 7u);
        QVERIFY(Types::AxisID() == Types::AxisID(0));
    }

    void sourceIdsOrderByDataSetThenTag()
    {
        // Made-up addresses that serve only as distinct, ordered values; they point to no object
        // and must never be dereferenced.
        auto *a = reinterpret_cast<TagDataSet *>(quintptr(0x1000));
        auto *b = reinterpret_cast<TagDataSet *>(quintptr(0x2000));
        const UniqueSourceID timeA(a, Types::timestampsTagIndex);
        const UniqueSourceID tag3A(a, 3);
        const UniqueSourceID tag0B(b, 0);
        QVERIFY(timeA != tag3A);
        // The last element repeats tag3A, so four entries leave three in the set.
        const SourceIDSet set{tag0B, timeA, tag3A, UniqueSourceID(a, 3)};
        QCOMPARE(set.size(), std::size_t(3));
        auto it = set.begin();
        // Within one dataset the timestamps index sorts after tag 3. The other dataset comes last
        // although its tag is 0, because the dataset is compared before the tag.
        QCOMPARE(*it++, tag3A);
        QCOMPARE(*it++, timeA);
        QCOMPARE(*it++, tag0B);
    }

    void plottableIdsOrderByHorizontalThenVertical()
    {
        auto *a = reinterpret_cast<TagDataSet *>(quintptr(0x1000));
        const UniqueSourceID time(a, Types::timestampsTagIndex);
        // The vertical tags run against the horizontal ones: p1 has 1 and 9, p2 has 2 and 0.
        // Comparing the vertical source first would put p2 ahead of p1 and fail the test.
        const Types::PlottableID p1(UniqueSourceID(a, 1), UniqueSourceID(a, 9));
        const Types::PlottableID p2(UniqueSourceID(a, 2), UniqueSourceID(a, 0));
        const Types::PlottableID p3(time, UniqueSourceID(a, 0));
        const std::set<Types::PlottableID> plottables{p3, p2, p1};
        QVERIFY(*plottables.begin() == p1);
        QVERIFY(*std::next(plottables.begin()) == p2);
        QVERIFY(*plottables.rbegin() == p3);

        // Group 0 gets the plottable that sorts last and group 1 the one that sorts first, so the
        // comparison holds only if the group is compared first.
        const UniquePlottableID inGroup0(Types::PlottableGroupID(0), p3);
        const UniquePlottableID inGroup1(Types::PlottableGroupID(1), p1);
        QVERIFY(inGroup0 < inGroup1);
        QVERIFY(inGroup0 != UniquePlottableID(Types::PlottableGroupID(1), p3));
    }

    void pointsCompareCoordinatesAndValidity()
    {
        QVERIFY(Types::PointF(1, 2, true) == Types::PointF(1, 2, true));
        QVERIFY(Types::PointF(1, 2, true) != Types::PointF(1, 2, false));
        QVERIFY(Types::PointF(-0.0, 2, true) == Types::PointF(0, 2, true));
        // NaN coordinates make two points unequal even when their flags agree, and marking both as
        // invalid does not change that.
        QVERIFY(Types::PointF(valueNaN, valueNaN, true) != Types::PointF(valueNaN, valueNaN, true));
        QVERIFY(Types::PointF(valueNaN, valueNaN, false)
                != Types::PointF(valueNaN, valueNaN, false));
    }
};

// Plain value types need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
