// Where the mouse is relative to a graph or a curve: the nearest sample by key, the ends of the
// data, hidden plottables, the left drag, a mouse leaving the plot, vertical segments, samples
// far off a view zoomed in and samples whose values are not numbers.

#include "plottablefixture.h"
#include "pointftostring.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

MousePos mouseAt(QPoint pixel, bool leftDrag = false)
{
    MousePos pos;
    pos.x = pixel.x();
    pos.y = pixel.y();
    pos.valid = true;
    pos.leftDrag = leftDrag;
    return pos;
}

double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

// Samples at 1, 2, 3 and 4 seconds with values 0, 100, 0, 100, shown over 0 ... 5 seconds and
// -10 ... 110.
struct ZigZag : PlottableFixture
{
    ZigZag()
        : PlottableFixture({1000, 2000, 3000, 4000}, {0, 100, 0, 100}, {0, 100, 0, 100})
    { }

    template<typename P>
    void settle(P &plottable, Axis &horizontal)
    {
        QTRY_VERIFY(plottable.isAttached() && plottable.feed().pending() == 0);
        show(horizontal, Range(0, 5), Range(-10, 110));
    }
};

} // namespace

class TestPlottableMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlottableMetaTypes(); }

    void graphTakesTheNearerSampleByKey_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<Types::PointF>("closest");
        QTest::addColumn<Types::PointF>("keyValue");
        // Between 1 s (0) and 2 s (100), nearer to 2 s by key but close to the first sample's
        // height: the later sample all the same.
        QTest::newRow("nearer the later by key")
                << 1.6 << 0.0 << Types::PointF(2, 100, true) << Types::PointF(1.6, 60, true);
        QTest::newRow("nearer the earlier by key")
                << 2.2 << 100.0 << Types::PointF(2, 100, true) << Types::PointF(2.2, 80, true);
        QTest::newRow("exactly on a sample")
                << 3.0 << 0.0 << Types::PointF(3, 0, true) << Types::PointF(3, 0, true);
        QTest::newRow("left of the data: the first sample")
                << 0.2 << 50.0 << Types::PointF(1, 0, true) << Types::PointF(1, 0, true);
        QTest::newRow("right of the data: the last sample")
                << 4.8 << 50.0 << Types::PointF(4, 100, true) << Types::PointF(4, 100, true);
    }

    void graphTakesTheNearerSampleByKey()
    {
        QFETCH(double, key);
        QFETCH(double, value);
        QFETCH(Types::PointF, closest);
        QFETCH(Types::PointF, keyValue);
        ZigZag fixture;
        auto graph = fixture.graph();
        fixture.settle(*graph, *fixture.time);
        const QPoint mouse = fixture.pixel(*fixture.time, key, value);
        QSignalSpy published(graph.get(), &Plottable::mouseInfoChanged);
        graph->setMousePos(mouseAt(mouse));
        QCOMPARE(published.count(), 1);

        const MouseInfo &info = graph->mouseInfo();
        QCOMPARE(info.plottable(), graph.get());
        QVERIFY(!info.hasNoInfo());
        QCOMPARE(info.closestPoint(), closest);
        // The key under the mouse is read at millisecond resolution.
        QVERIFY(info.keyValue().valid);
        QVERIFY(std::abs(info.keyValue().x - keyValue.x) < 0.01);
        QVERIFY(std::abs(info.keyValue().y - keyValue.y) < 1.0);
        const QPoint closestPixel = fixture.pixel(*fixture.time, closest.x, closest.y);
        QCOMPARE(info.closestPixel(), (MouseInfo::Pixel{closestPixel.x(), closestPixel.y(), true}));
        QVERIFY(info.pointDistance().valid);
        QCOMPARE(info.pointDistance().value, distance(closestPixel, mouse));
        QCOMPARE(info.isNearPoint(), info.pointDistance().value <= graph->layers()->plot().selectionTolerance());
        QVERIFY(info.mouseCoordinates().valid);
        QVERIFY(std::abs(info.mouseCoordinates().x - key) < 0.01);
    }

    void nearLineOnTheSegmentButFarFromItsSamples()
    {
        ZigZag fixture;
        auto graph = fixture.graph();
        fixture.settle(*graph, *fixture.time);
        // Halfway up the rising segment between 1 s and 2 s.
        graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, 1.5, 50)));
        const MouseInfo &info = graph->mouseInfo();
        QVERIFY(info.isNearLine());
        QVERIFY(!info.isNearPoint());
        QVERIFY(info.lineDistance().value < info.pointDistance().value);
        // Well below the segment: the distance to its lower end.
        const QPoint low = fixture.pixel(*fixture.time, 1.5, -9);
        graph->setMousePos(mouseAt(low));
        QVERIFY(!graph->mouseInfo().isNearLine());
        QCOMPARE(graph->mouseInfo().lineDistance().value,
                 distance(fixture.pixel(*fixture.time, 1, 0), low));
    }

    void stillMouseIsPublishedOnceAndLeavingResetsOnce()
    {
        ZigZag fixture;
        auto graph = fixture.graph();
        fixture.settle(*graph, *fixture.time);
        QSignalSpy published(graph.get(), &Plottable::mouseInfoChanged);
        const MousePos pos = mouseAt(fixture.pixel(*fixture.time, 2.5, 50));
        graph->setMousePos(pos);
        graph->setMousePos(pos);
        graph->updateMouseInfo();
        QCOMPARE(published.count(), 1);

        graph->setMousePos(MousePos());
        QCOMPARE(published.count(), 2);
        const MouseInfo reset = published.last().first().value<MouseInfo>();
        QVERIFY(reset.hasNoInfo());
        QVERIFY(!reset.plottable());
        QVERIFY(!reset.closestPoint().valid);
        QVERIFY(!reset.lineDistance().valid);
        graph->setMousePos(MousePos());
        QCOMPARE(published.count(), 2);
    }

    void leftDragKeepsTheClosestPoint()
    {
        ZigZag fixture;
        auto graph = fixture.graph();
        fixture.settle(*graph, *fixture.time);
        graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, 1.1, 0)));
        const Types::PointF before = graph->mouseInfo().closestPoint();
        QCOMPARE(before, Types::PointF(1, 0, true));
        const MousePos dragged = mouseAt(fixture.pixel(*fixture.time, 3.9, 100), true);
        graph->setMousePos(dragged);
        QCOMPARE(graph->mouseInfo().mousePos(), dragged);
        QCOMPARE(graph->mouseInfo().closestPoint(), before);
        graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, 3.9, 100)));
        QCOMPARE(graph->mouseInfo().closestPoint(), Types::PointF(4, 100, true));
    }

    void hiddenPlottablesGiveInformationOnlyWhenAllowed()
    {
        ZigZag fixture;
        auto graph = fixture.graph();
        fixture.settle(*graph, *fixture.time);
        graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, 2, 100)));
        QVERIFY(!graph->mouseInfo().hasNoInfo());

        // The setting is on by default: a hidden plottable gives no information.
        QVERIFY(graph->setVisible(false));
        QVERIFY(graph->mouseInfo().hasNoInfo());
        // Switching the setting off reaches the plottable at once.
        QVERIFY(fixture.surface.setOption(Ids::DisableInfoAboutHiddenPlots, false));
        QVERIFY(!graph->mouseInfo().hasNoInfo());
        QCOMPARE(graph->mouseInfo().closestPoint(), Types::PointF(2, 100, true));
        QVERIFY(fixture.surface.setOption(Ids::DisableInfoAboutHiddenPlots, true));
        QVERIFY(graph->mouseInfo().hasNoInfo());
        QVERIFY(graph->setVisible(true));
        QVERIFY(!graph->mouseInfo().hasNoInfo());
    }

    void verticalSegmentIsNeverNear()
    {
        // Two samples 8 ms apart lie in one pixel column at the plot's left edge (pixel
        // positions are truncated toward zero); far samples keep the data range wide.
        const quint64 t0 = 9000;
        const quint64 t1 = 9008;
        PlottableFixture fixture({0, t0, t1, 30000}, {50, 0, 100, 50});
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached() && graph->feed().pending() == 0);
        // Put pixel 0 between the two samples (the axis rect's margin follows the labels, so
        // settle the layout a few times).
        QCPAxis &key = *fixture.time->impl();
        double lower = 10;
        for (int i = 0; i < 4; ++i) {
            fixture.show(*fixture.time, Range(lower, lower + 10), Range(0, 100));
            lower += (key.coordToPixel((t0 + t1) / 2000.0) - 0.0) * key.range().size()
                    / key.axisRect()->width();
        }
        fixture.show(*fixture.time, Range(lower, lower + 10), Range(0, 100));
        QVERIFY(key.coordToPixel(t0 / 1000.0) > -1 && key.coordToPixel(t0 / 1000.0) < 0);
        QVERIFY(key.coordToPixel(t1 / 1000.0) > 0 && key.coordToPixel(t1 / 1000.0) < 1);

        graph->setMousePos(mouseAt(QPoint(0, int(fixture.value->impl()->coordToPixel(50)))));
        const MouseInfo &info = graph->mouseInfo();
        QVERIFY(info.closestPoint().valid);
        QVERIFY(info.lineDistance().valid);
        QVERIFY(std::isnan(info.lineDistance().value));
        QVERIFY(!info.isNearLine());
    }

    // A view zoomed so far into the values that the samples around the pointer lie billions of
    // pixels above and below it: the segment between them still crosses the pointer.
    void nearLineBetweenSamplesFarOffTheView()
    {
        PlottableFixture fixture({1000, 2000, 3000, 4000}, {0, 1e6, 0, 1e6});
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached() && graph->feed().pending() == 0);
        // The narrowest range a data axis shows.
        fixture.show(*fixture.time, Range(0, 5), Range(6e5 - 5e-5, 6e5 + 5e-5));
        QCPAxis &values = *fixture.value->impl();
        QVERIFY(std::abs(values.coordToPixel(0)) > 1e10 && std::abs(values.coordToPixel(1e6)) > 1e10);
        graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, 1.6, 6e5)));
        const MouseInfo &info = graph->mouseInfo();
        QCOMPARE(info.closestPoint(), Types::PointF(2, 1e6, true));
        QVERIFY(info.lineDistance().valid);
        QVERIFY2(info.lineDistance().value < 2.0,
                 qPrintable(QString::number(info.lineDistance().value)));
        QVERIFY(info.isNearLine());
        // The nearer sample is off the view, far beyond any whole pixel the record holds.
        QVERIFY(!info.closestPixel().valid);
        QVERIFY(info.pointDistance().value > 1e10);
        QVERIFY(!info.isNearPoint());
    }

    // The samples of a column whose values are not numbers (a time column plotted as values):
    // the pointer over them finds the sample by key, which has no place on the screen.
    void graphOfValuesThatAreNotNumbersIsNeverNear()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        PlottableFixture fixture({1000, 2000, 3000, 4000}, {nan, nan, nan, nan});
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached() && graph->feed().pending() == 0);
        fixture.show(*fixture.time, Range(0, 5), Range(0, 100));
        for (const double key : {2.0, 2.4, 0.5, 4.5}) {
            graph->setMousePos(mouseAt(fixture.pixel(*fixture.time, key, 50)));
            const MouseInfo &info = graph->mouseInfo();
            QVERIFY(!info.hasNoInfo());
            QVERIFY(info.mouseCoordinates().valid);
            QVERIFY(!info.closestPixel().valid);
            QVERIFY(!info.isNearPoint());
            QVERIFY(!info.isNearLine());
        }
    }

    void curveDistanceComesFromTheChart()
    {
        ZigZag fixture;
        auto curve = fixture.curve();
        fixture.settle(*curve, *fixture.horizontalData);
        // Near the sample (100, 100), which lies at parameter 1.
        fixture.show(*fixture.horizontalData, Range(-10, 110), Range(-10, 110));
        const QPoint near = fixture.pixel(*fixture.horizontalData, 99, 99);
        curve->setMousePos(mouseAt(near));
        const MouseInfo &info = curve->mouseInfo();
        QVERIFY(info.lineDistance().valid);
        QVERIFY(info.isNearLine());
        QCOMPARE(info.closestPoint(), Types::PointF(100, 100, true));
        QVERIFY(info.isNearPoint());
        QCOMPARE(info.pointDistance().value,
                 distance(fixture.pixel(*fixture.horizontalData, 100, 100), near));
        // A curve has no value at a key.
        QVERIFY(!info.keyValue().valid);

        // Outside the axis rect the chart reports no hit.
        const QCPAxisRect &rect = *fixture.horizontalData->impl()->axisRect();
        curve->setMousePos(mouseAt(QPoint(rect.left() - 5, rect.top() + 5)));
        QVERIFY(!curve->mouseInfo().lineDistance().valid);
        QVERIFY(!curve->mouseInfo().isNearLine());
        QVERIFY(!curve->mouseInfo().closestPoint().valid);
        QVERIFY(curve->mouseInfo().mouseCoordinates().valid);
    }
};

QTEST_MAIN(TestPlottableMouse)
#include "tst_plottablemouse.moc"
