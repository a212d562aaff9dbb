// The mouse record of a plottable (changes marked only on real differences, reset) and the
// pixel geometry of its distance to a graph segment.

#include "plot/plot/mousegeometry.h"
#include "plot/plot/mouseinfo.h"

#include <QTest>

#include <cmath>

using namespace Zv::Plot;
using Zv::Plot::Types::DoubleValue;
using Zv::Plot::Types::PointF;

class TestMouseInfo : public QObject
{
    Q_OBJECT

private slots:
    void segmentDistance_data()
    {
        QTest::addColumn<QPoint>("p0");
        QTest::addColumn<QPoint>("p1");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<double>("expected");
        // Tolerance 5 in every row.
        QTest::newRow("beside a level line") << QPoint(0, 10) << QPoint(100, 10) << QPoint(50, 14)
                                             << 4.0;
        QTest::newRow("rising, off the line") << QPoint(0, 0) << QPoint(10, 10) << QPoint(10, 0)
                                              << 10.0 / std::sqrt(2.0);
        QTest::newRow("above the upper end") << QPoint(0, 20) << QPoint(10, 40) << QPoint(3, 10)
                                             << std::hypot(3.0, 10.0);
        QTest::newRow("below the lower end") << QPoint(0, 20) << QPoint(10, 40) << QPoint(4, 50)
                                             << std::hypot(6.0, 10.0);
        QTest::newRow("falling, past the first end")
                << QPoint(0, 50) << QPoint(100, 0) << QPoint(0, 60) << 10.0;
        QTest::newRow("falling, past the second end")
                << QPoint(0, 50) << QPoint(100, 0) << QPoint(100, -8) << 8.0;
        QTest::newRow("within the tolerance band uses the line")
                << QPoint(0, 20) << QPoint(10, 40) << QPoint(0, 44) << std::abs(20 - 44) / std::sqrt(5.0);
    }

    void segmentDistance()
    {
        QFETCH(QPoint, p0);
        QFETCH(QPoint, p1);
        QFETCH(QPoint, mouse);
        QFETCH(double, expected);
        QVERIFY(qFuzzyCompare(graphSegmentDistance(p0, p1, mouse, 5), expected));
    }

    void verticalSegmentIsNeverNear()
    {
        const double d = graphSegmentDistance(QPoint(30, 0), QPoint(30, 50), QPoint(31, 25), 5);
        QVERIFY(std::isnan(d));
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
        info.setLineDistance(DoubleValue(0.0, false));
        info.setClosestPoint(PointF());
        QVERIFY(!info.isChanged());

        info.setPointDistance(DoubleValue(3.0, true));
        QVERIFY(info.isChanged());
        info.clearChanged();
        info.setPointDistance(DoubleValue(3.0, true));
        info.setClosestPoint(PointF(-0.0, 0.0, false));
        QVERIFY(!info.isChanged());
        info.setPointDistance(DoubleValue(3.0, false));
        QVERIFY(info.isChanged());

        // The no-info flag is written silently.
        info.clearChanged();
        info.setNoInfo(true);
        QVERIFY(!info.isChanged());
        QVERIFY(info.hasNoInfo());

        // A distance that is not a number never equals the stored one.
        info.setLineDistance(DoubleValue(std::nan(""), true));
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
        info.setNothingFound();
        QVERIFY(info.mouseCoordinates() == PointF(5.0, 6.0, true));
        QVERIFY(!info.closestPoint().valid);
        QVERIFY(!info.isNearPoint());
        QVERIFY(!info.hasNoInfo());
    }
};

QTEST_GUILESS_MAIN(TestMouseInfo)
#include "tst_mouseinfo.moc"
