// The mouse record of a plottable (changes marked only on real differences, reset) and the
// pixel geometry of its distance to a graph segment.

#include "plot/plot/mousegeometry.h"
#include "plot/plot/mouseinfo.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
using Zv::Plot::Types::DoubleValue;
using Zv::Plot::Types::PointF;

// Checks three free geometry results and the MouseInfo record without a window or a plot. The
// distance and nearest-sample tests are driven by tables: Qt Test runs a slot once for each row
// that the slot of the same name ending in _data has filled in. The record tests build a fresh
// MouseInfo, call its setters and read isChanged(), with clearChanged() in between so that a later
// check sees just the steps after it. No state passes from one test to the next.
class TestMouseInfo : public QObject
{
    Q_OBJECT

private slots:
    void segmentDistance_data()
    {
        QTest::addColumn<QPointF>("p0");
        QTest::addColumn<QPointF>("p1");
        QTest::addColumn<QPointF>("mouse");
        QTest::addColumn<double>("expected");
        // Tolerance 5 in every row.
        QTest::newRow("beside a level line") << QPointF(0, 10) << QPointF(100, 10)
                                             << QPointF(50, 14) << 4.0;
        // The line is y = x, so at x = 10 the mouse is 10 pixels off it vertically and 10 /
        // sqrt(2), about 7.07, at a right angle. The right-angled distance is the one expected.
        QTest::newRow("rising, off the line") << QPointF(0, 0) << QPointF(10, 10)
                                              << QPointF(10, 0) << 10.0 / std::sqrt(2.0);
        // The mouse is 10 pixels past the end at y = 20, more than the tolerance of 5, so the
        // distance runs to that end point: 3 across and 10 up, about 10.44. The endless line would
        // give about 7.16.
        QTest::newRow("above the upper end") << QPointF(0, 20) << QPointF(10, 40)
                                             << QPointF(3, 10) << std::hypot(3.0, 10.0);
        QTest::newRow("below the lower end") << QPointF(0, 20) << QPointF(10, 40)
                                             << QPointF(4, 50) << std::hypot(6.0, 10.0);
        QTest::newRow("falling, past the first end")
                << QPointF(0, 50) << QPointF(100, 0) << QPointF(0, 60) << 10.0;
        QTest::newRow("falling, past the second end")
                << QPointF(0, 50) << QPointF(100, 0) << QPointF(100, -8) << 8.0;
        // At y = 44 the mouse is 4 pixels past the end at y = 40, inside the tolerance of 5, so
        // the line counts: 24 / sqrt(5), about 10.73, not the 10.77 to the end point.
        QTest::newRow("within the tolerance band uses the line")
                << QPointF(0, 20) << QPointF(10, 40) << QPointF(0, 44)
                << std::abs(20 - 44) / std::sqrt(5.0);
        // A view zoomed far in: the samples lie billions of pixels off it, the segment across it.
        QTest::newRow("level line between samples far off the view")
                << QPointF(-3e9, 10) << QPointF(3e9, 10) << QPointF(50, 14) << 4.0;
        // The slope is 6e9 / 10 = 6e8 and the line crosses y = 0 at x = 5. At x = 6 the vertical
        // gap is 6e8, which divided by sqrt(slope * slope + 1) leaves about 1 pixel.
        QTest::newRow("steep line between samples far above and below the view")
                << QPointF(0, -3e9) << QPointF(10, 3e9) << QPointF(6, 0)
                << 6e8 / std::sqrt(3.6e17 + 1.0);
        QTest::newRow("far above the upper end, off the view")
                << QPointF(0, 3e9) << QPointF(10, 6e9) << QPointF(0, 0) << 3e9;
    }

    void segmentDistance()
    {
        QFETCH(QPointF, p0);
        QFETCH(QPointF, p1);
        QFETCH(QPointF, mouse);
        QFETCH(double, expected);
        const double d = graphSegmentDistance(p0, p1, mouse, 5);
        // qFuzzyCompare works relative to the size of its operands and so suits 3e9 as well as 4,
        // but not an expected value of 0; no row has one. A failure prints 17 digits, enough to
        // tell two doubles apart.
        QVERIFY2(qFuzzyCompare(d, expected), qPrintable(QString::number(d, 'g', 17)));
    }

    // Samples in one pixel column, and samples whose values are not numbers (a column of
    // times plotted as values) or lie at infinity: no distance, never near.
    void segmentWithoutAPlaceIsNeverNear_data()
    {
        QTest::addColumn<QPointF>("p0");
        QTest::addColumn<QPointF>("p1");
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        // The mouse of the test is at (31, 25), one pixel beside this segment, and still no
        // distance is expected.
        QTest::newRow("one pixel column") << QPointF(30, 0) << QPointF(30, 50);
        QTest::newRow("first value not a number") << QPointF(20, nan) << QPointF(40, 25);
        QTest::newRow("second value not a number") << QPointF(20, 25) << QPointF(40, nan);
        QTest::newRow("both values not numbers") << QPointF(20, nan) << QPointF(40, nan);
        QTest::newRow("key not a number") << QPointF(nan, 25) << QPointF(40, 25);
        QTest::newRow("value at infinity") << QPointF(20, 25) << QPointF(40, -inf);
    }

    void segmentWithoutAPlaceIsNeverNear()
    {
        QFETCH(QPointF, p0);
        QFETCH(QPointF, p1);
        const double d = graphSegmentDistance(p0, p1, QPointF(31, 25), 5);
        QVERIFY(std::isnan(d));
        // Comparisons with NaN are false, so a caller asking whether the tolerance is at least the
        // distance gets "not near". Turned round as 5 < d, the check would fail.
        QVERIFY(!(5 >= d));
    }

    void nearerSampleByKey_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<bool>("later");
        QTest::newRow("nearer the later") << 2.7 << true;
        QTest::newRow("nearer the earlier") << 2.2 << false;
        QTest::newRow("halfway picks the later") << 2.5 << true;
    }

    void nearerSampleByKey()
    {
        QFETCH(double, u);
        QFETCH(bool, later);
        QCOMPARE(laterSampleIsNearer(u, 2.0, 3.0), later);
    }

    void recordMarksOnlyRealChanges()
    {
        MouseInfo info;
        QVERIFY(!info.isChanged());
        // These values equal what a new record already holds, so storing them is no change.
        info.setLineDistance(DoubleValue(0.0, false));
        info.setClosestPoint(PointF());
        QVERIFY(!info.isChanged());

        info.setPointDistance(DoubleValue(3.0, true));
        QVERIFY(info.isChanged());
        info.clearChanged();
        info.setPointDistance(DoubleValue(3.0, true));
        // The stored point is PointF(), and -0.0 compares equal to 0.0, so a change of sign on
        // zero is not reported.
        info.setClosestPoint(PointF(-0.0, 0.0, false));
        QVERIFY(!info.isChanged());
        // The number stays 3.0 and just the flag differs; that alone counts as a change.
        info.setPointDistance(DoubleValue(3.0, false));
        QVERIFY(info.isChanged());

        // The no-info flag is written silently.
        info.clearChanged();
        info.setNoInfo(true);
        QVERIFY(!info.isChanged());
        QVERIFY(info.hasNoInfo());

        // A distance that is not a number never equals the stored one.
        info.setLineDistance(DoubleValue(std::nan(""), true));
        // Clearing after the first NaN is needed, or the mark checked below could stem from that
        // call.
        info.clearChanged();
        info.setLineDistance(DoubleValue(std::nan(""), true));
        QVERIFY(info.isChanged());
    }

    void resetForgetsEverythingOnce()
    {
        MouseInfo info;
        MousePos pos;
        pos.x = 10;
        pos.y = 20;
        pos.valid = true;
        info.setMousePos(pos);
        info.setClosestPixel({10, 21, true});
        info.setClosestPoint(PointF(1.0, 2.0, true));
        info.setKeyValue(PointF(1.0, 2.0, true));
        info.setMouseCoordinates(PointF(1.0, 2.1, true));
        info.setNearPoint(true);
        info.setNearLine(true);
        // Without this the setters' own marks would hide whether reset() marks the record.
        info.clearChanged();

        info.reset();
        QVERIFY(info.isChanged());
        QVERIFY(info.hasNoInfo());
        QVERIFY(!info.mousePos().valid);
        QVERIFY(!info.closestPixel().valid);
        QVERIFY(!info.closestPoint().valid);
        QVERIFY(!info.keyValue().valid);
        QVERIFY(!info.mouseCoordinates().valid);
        QVERIFY(!info.isNearLine() && !info.isNearPoint());
        QCOMPARE(info.plottable(), nullptr);

        // A second reset (a second position outside the plot) is nothing to publish.
        info.clearChanged();
        info.reset();
        QVERIFY(!info.isChanged());
    }

    void nothingFoundKeepsTheMouse()
    {
        MouseInfo info;
        info.setMouseCoordinates(PointF(5.0, 6.0, true));
        info.setClosestPoint(PointF(1.0, 2.0, true));
        info.setNearPoint(true);
        // Unlike reset(), this leaves the mouse coordinates in place and the no-info flag off: the
        // mouse is in the plot, but nothing is close to it.
        info.setNothingFound();
        QVERIFY(info.mouseCoordinates() == PointF(5.0, 6.0, true));
        QVERIFY(!info.closestPoint().valid);
        QVERIFY(!info.isNearPoint());
        QVERIFY(!info.hasNoInfo());
    }
};

// The guiless main creates no GUI application, which is enough for plain values and arithmetic.
QTEST_GUILESS_MAIN(TestMouseInfo)
#include "tst_mouseinfo.moc"
