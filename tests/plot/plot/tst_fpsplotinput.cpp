// The drawing surface's input: wheel steps and presses reach what takes them without the
// charts' or items' hit tests, mouse moves are coalesced into published positions, clicks and
// double clicks are published at once, and the keys reach the plot while the mouse is over it.

#include "mouseinput.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/graphchart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <vector>

using namespace Zv::Plot;

namespace {

MousePos positionOf(const QList<QVariant> &arguments)
{
    return arguments.at(0).value<MousePos>();
}

// Publishes one position, so that the mouse timing has run its first, immediate execution.
void warmUpMouse(FPSPlot &plot)
{
    sendMouse(plot, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    QVERIFY(QTest::qWaitFor([&plot]() { return !plot.mouseTiming().isPending(); }, 5000));
}

// A surface of 320 x 200 with one chart of 1,000 samples, 10 ms apart, whose points are
// counted at every read: the chart reads them at every use, so a hit test shows as a read.
struct CountedChartSurface
{
    explicit CountedChartSurface(const std::function<float(int)> &sample)
    {
        plot.resize(320, 200);
        plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables);
        for (int i = 0; i < 1000; ++i) {
            milliseconds.push_back(quint64(i) * 10);
            samples.push_back(sample(i));
        }
        chart = createGraphChart(plot.xAxis, plot.yAxis, [this] {
            ++reads;
            GraphPoints points;
            points.keys
                    = CoordinateColumn::ofTimestamps({milliseconds.data(), milliseconds.size()});
            points.values = CoordinateColumn::ofSamples({samples.data(), samples.size()});
            points.count = int(milliseconds.size());
            return points;
        });
        plot.rescaleAxes();
    }
    CountedChartSurface(const CountedChartSurface &) = delete;
    CountedChartSurface &operator=(const CountedChartSurface &) = delete;

    FPSPlot plot{nullptr};
    std::vector<quint64> milliseconds;
    std::vector<float> samples;
    int reads = 0;
    QCPGraph *chart = nullptr;
};

// A rectangle that counts how often it is asked for its distance to the pointer.
class CountedRect : public QCPItemRect
{
public:
    using QCPItemRect::QCPItemRect;
    mutable int tests = 0;

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override
    {
        ++tests;
        return QCPItemRect::selectTest(pos, onlySelectable, details);
    }
};

} // namespace

class TestFPSPlotInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotMetaTypes(); }

    // A wheel step reaches the axis rectangle without a hit test of the charts under the
    // pointer, each of which would look for its nearest point over every visible sample (the
    // chart's points are read at every use, so a hit test shows as a read); the position is
    // published all the same, and the charts answer hit tests again afterwards.
    void wheelStepsLeaveTheChartsUnread()
    {
        CountedChartSurface surface([](int i) { return float(i % 7); });
        FPSPlot &plot = surface.plot;
        QCPGraph *chart = surface.chart;
        int &reads = surface.reads;
        plot.replotNow();
        QVERIFY(settle(plot));
        warmUpMouse(plot);
        const QPoint centre = plot.axisRect()->rect().center();
        QVERIFY(chart->selectTest(centre, false) >= 0);

        const double widthBefore = plot.xAxis->range().size();
        // The hit tests come before the zoom, the redraw after it.
        const int readsBefore = reads;
        int readsAtZoom = -1;
        connect(plot.xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), &plot,
                [&] { readsAtZoom = reads; });
        sendWheel(plot, centre, 120);
        QVERIFY(plot.xAxis->range().size() < widthBefore);
        QCOMPARE(readsAtZoom, readsBefore);
        QCOMPARE(plot.mousePos().x, centre.x());
        QCOMPARE(plot.mousePos().y, centre.y());
        const int readsAfter = reads;
        QVERIFY(chart->selectTest(centre, false) >= 0);
        QVERIFY(reads > readsAfter);
    }

    // Items under the pointer pass a wheel step on to the axis rectangle, as the chart's own
    // items do, without being asked for their distance to the pointer (thousands of marker items
    // with many plots); the chart still finds them there.
    void wheelStepsPassOverItems()
    {
        CountedChartSurface surface([](int i) { return float(i % 7); });
        FPSPlot &plot = surface.plot;
        auto *cover = new CountedRect(&plot);
        cover->topLeft->setType(QCPItemPosition::ptAxisRectRatio);
        cover->bottomRight->setType(QCPItemPosition::ptAxisRectRatio);
        cover->topLeft->setCoords(0, 0);
        cover->bottomRight->setCoords(1, 1);
        cover->setBrush(Qt::yellow);
        plot.replotNow();
        QVERIFY(settle(plot));
        warmUpMouse(plot);
        const QPoint centre = plot.axisRect()->rect().center();

        const double widthBefore = plot.xAxis->range().size();
        const int testsBefore = cover->tests;
        sendWheel(plot, centre, 120);
        QVERIFY(plot.xAxis->range().size() < widthBefore);
        QCOMPARE(cover->tests, testsBefore);
        QCOMPARE(plot.mousePos().x, centre.x());
        QCOMPARE(plot.itemAt(centre, false), cover);
        // Out again, over the axis's labels: the axis takes it.
        const QPoint onXAxisLabels(centre.x(), plot.axisRect()->rect().bottom() + 12);
        const double heightBefore = plot.yAxis->range().size();
        const double zoomedWidth = plot.xAxis->range().size();
        sendWheel(plot, onXAxisLabels, -120);
        QVERIFY(plot.xAxis->range().size() > zoomedWidth);
        QCOMPARE(plot.yAxis->range().size(), heightBefore);
    }

    // A press that starts a drag reaches the axis rectangle without a hit test of the charts by
    // the chart library's search for its target (each chart would look for its nearest point
    // over every visible sample); the program's own handlers of the press still hit-test them,
    // the drag pans, and a click still names the chart under the pointer in its signal.
    void pressesLeaveTheChartsUnreadButClicksNameThem()
    {
        CountedChartSurface surface([](int) { return 3.0F; });
        FPSPlot &plot = surface.plot;
        QCPGraph *chart = surface.chart;
        int &reads = surface.reads;
        plot.yAxis->setRange(0, 6);
        plot.replotNow();
        QVERIFY(settle(plot));
        warmUpMouse(plot);
        const QPoint centre = plot.axisRect()->rect().center();
        QVERIFY(chart->selectTest(centre, false) >= 0);

        // The press's own handlers run with hit tests that read the chart.
        double distanceAtPress = -2;
        int readsAfterHandlers = -1;
        connect(&plot, &FPSPlot::mousePosChanged, &plot, [&](const MousePos &pos) {
            if (!pos.leftPressed)
                return;
            distanceAtPress = chart->selectTest(centre, false);
            readsAfterHandlers = reads;
        });
        QList<QCPAbstractPlottable *> clicks;
        connect(&plot, &QCustomPlot::plottableClick, &plot,
                [&clicks](QCPAbstractPlottable *clicked) { clicks.append(clicked); });
        const double lowerBefore = plot.xAxis->range().lower;
        sendMouse(plot, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(distanceAtPress >= 0 && distanceAtPress < plot.selectionTolerance());
        QCOMPARE(reads, readsAfterHandlers);
        for (int step = 1; step <= 4; ++step)
            sendMouse(plot, QEvent::MouseMove, centre + QPoint(10 * step, 0), Qt::NoButton,
                      Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonRelease, centre + QPoint(40, 0), Qt::LeftButton,
                  Qt::NoButton);
        QVERIFY(plot.xAxis->range().lower < lowerBefore);
        QVERIFY(clicks.isEmpty());

        // Once the hit tests are back, a click on the chart names it.
        QVERIFY(chart->selectTest(centre, false) >= 0);
        sendMouse(plot, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(clicks, (QList<QCPAbstractPlottable *>{chart}));
    }

    void mouseMovesAreCoalesced()
    {
        FPSPlot plot(nullptr);
        plot.resize(400, 300);
        QSignalSpy published(&plot, &FPSPlot::mousePosChanged);
        sendMouse(plot, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
        QCOMPARE(published.count(), 1); // the first publication is immediate
        for (int i = 0; i < 1000; ++i)
            sendMouse(plot, QEvent::MouseMove, QPoint(10 + i % 300, 20 + i % 200), Qt::NoButton,
                      Qt::NoButton, Qt::ShiftModifier);
        QCOMPARE(published.count(), 1);
        QTRY_VERIFY(!plot.mouseTiming().isPending());
        QCOMPARE(published.count(), 2);
        const MousePos last = positionOf(published.last());
        QCOMPARE(last.x, 10 + 999 % 300);
        QCOMPARE(last.y, 20 + 999 % 200);
        QVERIFY(last.valid);
        QCOMPARE(last.modifiers, qint32(Qt::ShiftModifier));

        // An unchanged position is not published again.
        sendMouse(plot, QEvent::MouseMove, QPoint(last.x, last.y), Qt::NoButton, Qt::NoButton,
                  Qt::ShiftModifier);
        QVERIFY(!plot.mouseTiming().isPending());
    }

    void clickIsPublishedAtOnce_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("click");
        QTest::newRow("same pixel") << QPoint(50, 60) << true;
        QTest::newRow("one pixel away") << QPoint(51, 60) << false;
    }
    void clickIsPublishedAtOnce()
    {
        QFETCH(QPoint, release);
        QFETCH(bool, click);
        FPSPlot plot(nullptr);
        plot.resize(400, 300);
        QStringList log;
        connect(&plot, &FPSPlot::mousePosChanged, this, [&log](const MousePos &pos) {
            log.append(QStringLiteral("pos %1,%2%3%4%5")
                               .arg(pos.x)
                               .arg(pos.y)
                               .arg(pos.leftPressed ? " pressed" : "")
                               .arg(pos.leftClicked ? " clicked" : "")
                               .arg(pos.leftDrag ? " drag" : ""));
        });
        connect(&plot, &FPSPlot::leftMouseClicked, this, [&log]() { log.append("click"); });
        warmUpMouse(plot);
        log.clear();
        sendMouse(plot, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
        if (click)
            QCOMPARE(log, (QStringList{"pos 50,60 pressed", "pos 50,60 clicked", "click"}));
        else
            QCOMPARE(log, QStringList{"pos 50,60 pressed"});
        QTRY_VERIFY(!plot.mouseTiming().isPending());
        QCOMPARE(log.last(), QStringLiteral("pos %1,60").arg(release.x()));
        QVERIFY(!plot.mousePos().leftClicked);
        QVERIFY(!plot.mousePos().leftPressed);
    }

    void releasingAnotherButtonKeepsTheLeftDrag()
    {
        FPSPlot plot(nullptr);
        plot.resize(400, 300);
        QSignalSpy clicks(&plot, &FPSPlot::leftMouseClicked);
        sendMouse(plot, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseMove, QPoint(55, 60), Qt::NoButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonPress, QPoint(55, 60), Qt::RightButton,
                  Qt::LeftButton | Qt::RightButton);
        sendMouse(plot, QEvent::MouseButtonRelease, QPoint(55, 60), Qt::RightButton,
                  Qt::LeftButton);
        QVERIFY(plot.mousePos().leftDrag);
        QCOMPARE(clicks.count(), 0);
        // The right press with the left button held recorded a new press position.
        sendMouse(plot, QEvent::MouseButtonRelease, QPoint(58, 60), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!plot.mousePos().leftDrag);
        QCOMPARE(clicks.count(), 0);
    }

    void doubleClickIsPublishedAtOnce()
    {
        FPSPlot plot(nullptr);
        plot.resize(400, 300);
        warmUpMouse(plot);
        QList<bool> marks;
        connect(&plot, &FPSPlot::mousePosChanged, this,
                [&marks](const MousePos &pos) { marks.append(pos.doubleClicked); });
        QSignalSpy doubleClicks(&plot, &FPSPlot::doubleClicked);
        sendMouse(plot, QEvent::MouseButtonDblClick, QPoint(7, 8), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(marks, QList<bool>{true});
        QCOMPARE(doubleClicks.count(), 1);
        QVERIFY(!plot.mousePos().doubleClicked);
    }

    void keysReachThePlotWhileTheMouseIsOverIt()
    {
        QWidget window;
        auto *plot = new FPSPlot(nullptr, &window);
        auto *other = new QWidget(&window);
        plot->resize(200, 100);
        // Keys reach only the active window.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(plot, &enter);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
        QCoreApplication::sendEvent(other, &press);
        QCOMPARE(plot->mousePos().modifiers, qint32(Qt::ShiftModifier));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(plot, &leave);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(other, &release);
        QVERIFY(plot->mousePos().modifiers != qint32(Qt::ControlModifier));
    }
};

QTEST_MAIN(TestFPSPlotInput)
#include "tst_fpsplotinput.moc"
