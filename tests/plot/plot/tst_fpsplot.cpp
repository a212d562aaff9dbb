// The drawing surface: every redraw goes through replotNow at a limited rate, whatever path
// asks for it; too-low rates switch the "Maximize Update Rate" mode on. Its input has its own
// tests (tst_fpsplotinput).

#include "common/eventturns.h"
#include "mouseinput.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/graphchart.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/types/nodeids.h"
#include "settingsfixture.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// The chart's own compositing of its paint buffers, every one of them.
class ChartCompositedSurface : public FPSPlot
{
public:
    using FPSPlot::FPSPlot;

protected:
    void paintEvent(QPaintEvent *event) override { QCustomPlot::paintEvent(event); }
};

// A line that counts how often it is drawn.
class CountedLine : public QCPItemStraightLine
{
public:
    using QCPItemStraightLine::QCPItemStraightLine;
    int draws = 0;

protected:
    void draw(QCPPainter *painter) override
    {
        ++draws;
        QCPItemStraightLine::draw(painter);
    }
};

// A graph, a legend, and on the marker layers what `markers` asks for: nothing, a visible
// line, or a line that is hidden.
void fillSurface(FPSPlot &surface, PlotLayers &layers, const QString &markers)
{
    surface.setLayers(&layers);
    surface.resize(320, 200);
    QCPGraph *graph = surface.addGraph();
    graph->setData({1, 2, 3, 4}, {3, 1, 4, 1}, true);
    graph->setName(QStringLiteral("graph"));
    surface.legend->setVisible(true);
    surface.xAxis->setRange(0, 5);
    surface.yAxis->setRange(0, 5);
    if (markers != QLatin1String("none")) {
        auto *line = new QCPItemLine(&surface);
        line->setLayer(layers.markers());
        line->start->setCoords(1, 1);
        line->end->setCoords(4, 4);
        line->setVisible(markers == QLatin1String("visible"));
    }
    surface.replotNow();
}

// A filled surface whose redraw timing runs on the test's own clock, each redraw taking
// `redrawMs` of it.
struct ClockedSurface
{
    ClockedSurface(Config &config, qint64 redrawMs)
        : plot(&config)
        , layers(plot)
    {
        fillSurface(plot, layers, "none");
        plot.replotTiming().setClock([this] { return now; });
        QObject::connect(&plot, &QCustomPlot::beforeReplot, &plot,
                         [this, redrawMs] { now += redrawMs; });
    }

    // Waits until a redraw after the `before`-th has run and none is planned.
    bool redrawnAfter(quint64 before)
    {
        return QTest::qWaitFor([&] {
            return plot.redrawCount() > before && !plot.replotTiming().isPending();
        });
    }

    // Asks for a redraw and waits until it has run.
    bool redraw()
    {
        const quint64 before = plot.redrawCount();
        plot.replot();
        return redrawnAfter(before);
    }

    qint64 now = 0;
    FPSPlot plot;
    PlotLayers layers;
};

} // namespace

class TestFPSPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotMetaTypes(); }

    void firstRedrawIsRoutedThroughTheSurface()
    {
        FPSPlot plot(nullptr);
        QTRY_COMPARE(plot.redrawCount(), quint64(1));
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    void redrawRequestsInOneTurnCauseOneRedraw_data()
    {
        QTest::addColumn<int>("requests");
        QTest::newRow("two") << 2;
        QTest::newRow("a thousand") << 1000;
    }
    void redrawRequestsInOneTurnCauseOneRedraw()
    {
        QFETCH(int, requests);
        FPSPlot plot(nullptr);
        QTRY_COMPARE(plot.redrawCount(), quint64(1));
        for (int i = 0; i < requests; ++i) {
            // Every way of asking: the surface's slots and the chart's queued redraw by name.
            switch (i % 3) {
            case 0:
                plot.replot();
                break;
            case 1:
                plot.replotLater();
                break;
            default:
                QTimer::singleShot(0, &plot, SLOT(replot()));
                break;
            }
        }
        QTRY_VERIFY(plot.redrawCount() >= 2);
        QVERIFY(settle(plot));
        QCoreApplication::processEvents();
        QVERIFY(settle(plot));
        // The queued requests land after the first redraw and may cause one more.
        QVERIFY2(plot.redrawCount() <= 3, qPrintable(QString::number(plot.redrawCount())));
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    void directRequestsInOneTurnCauseExactlyOneFurtherRedraw()
    {
        FPSPlot plot(nullptr);
        QTRY_COMPARE(plot.redrawCount(), quint64(1));
        for (int i = 0; i < 1000; ++i)
            plot.replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(settle(plot));
        QCOMPARE(plot.redrawCount(), quint64(2));
    }

    // Wheel zoom on the axis rect and on an axis, drags, rectangle zoom, selection, a legend
    // click, marker-layer updates and resizes: none of them redraws the chart behind the
    // surface's back. (The rate the surface keeps is the replot timing's, tested on a clock
    // of the test's own.)
    void noInteractionRedrawsOutsideTheSurface()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        plot.resize(640, 480);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        QCPGraph *graph = plot.addGraph();
        QVector<double> keys;
        QVector<double> values;
        for (int i = 0; i <= 100; ++i) {
            keys.append(i);
            values.append(std::sin(i / 10.0));
        }
        graph->setData(keys, values);
        graph->setName(QStringLiteral("sine"));
        plot.xAxis->setRange(0, 100);
        plot.yAxis->setRange(-1.5, 1.5);
        plot.legend->setVisible(true);
        plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables
                             | QCP::iSelectLegend | QCP::iSelectAxes);
        plot.replot();
        QVERIFY(settle(plot));

        const quint64 redrawsBefore = plot.redrawCount();
        const QRect area = plot.axisRect()->rect();
        const QPoint centre = area.center();

        const double widthBefore = plot.xAxis->range().size();
        sendWheel(plot, centre, 120);
        QVERIFY(plot.xAxis->range().size() < widthBefore); // the zoom itself still happens
        const QPoint onXAxisLabels(centre.x(), area.bottom() + 12);
        const double axisWidthBefore = plot.xAxis->range().size();
        sendWheel(plot, onXAxisLabels, -120);
        QVERIFY(plot.xAxis->range().size() > axisWidthBefore);

        const double lowerBefore = plot.xAxis->range().lower;
        drag(plot, centre, centre + QPoint(60, 20));
        QVERIFY(plot.xAxis->range().lower != lowerBefore);
        drag(plot, onXAxisLabels, onXAxisLabels + QPoint(40, 0));

        plot.setSelectionRectMode(QCP::srmZoom);
        drag(plot, area.topLeft() + QPoint(20, 20), centre);
        plot.setSelectionRectMode(QCP::srmSelect);
        drag(plot, area.topLeft() + QPoint(10, 10), area.bottomRight() - QPoint(10, 10));
        plot.setSelectionRectMode(QCP::srmNone);

        const QPointF onLine(plot.xAxis->coordToPixel(50), plot.yAxis->coordToPixel(values[50]));
        sendMouse(plot, QEvent::MouseButtonPress, onLine.toPoint(), Qt::LeftButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonRelease, onLine.toPoint(), Qt::LeftButton, Qt::NoButton);
        const QPoint onLegend = plot.legend->item(0)->outerRect().center();
        sendMouse(plot, QEvent::MouseButtonPress, onLegend, Qt::LeftButton, Qt::LeftButton);
        sendMouse(plot, QEvent::MouseButtonRelease, onLegend, Qt::LeftButton, Qt::NoButton);
        sendMouse(plot, QEvent::MouseButtonDblClick, onLegend, Qt::LeftButton, Qt::LeftButton);

        for (int i = 0; i < 50; ++i) {
            plot.replotLater(*layers.markers());
            plot.replotLater(*layers.markersFocused());
            plot.replotMarkersNow();
            plot.replotSelectedFocusedMarkersNow();
        }
        for (int i = 0; i < 20; ++i)
            plot.resize(600 + i * 5, 440 + i * 3);

        QVERIFY(settle(plot));
        for (QCPLayer *layer : {layers.markers(), layers.markersFocused()})
            QTRY_VERIFY(!plot.markerTiming(layer)->isPending());
        QCoreApplication::processEvents();
        QVERIFY(settle(plot));

        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
        const quint64 redraws = plot.redrawCount() - redrawsBefore;
        QVERIFY(redraws >= 1);
    }

    void markerLayersAreRedrawnAloneWhenTheirBuffersAreValid()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        // A marker layer keeps a buffer of its own while it holds an item.
        for (QCPLayer *layer : {layers.markers(), layers.markersFocused(), layers.markersSelected(),
                                layers.markersFocusedSelected()})
            QVERIFY((new QCPItemStraightLine(&plot))->setLayer(layer));
        plot.resize(300, 200);
        QTRY_VERIFY(plot.redrawCount() >= 1);
        plot.replot();
        QVERIFY(settle(plot));
        const quint64 redraws = plot.redrawCount();
        plot.replotMarkersNow();
        plot.replotFocussedMarkersNow();
        plot.replotSelectedMarkersNow();
        plot.replotSelectedFocusedMarkersNow();
        QVERIFY(settle(plot));
        QCOMPARE(plot.redrawCount(), redraws);

        // A layer switched to logical mode cannot be redrawn alone: the surface asks for a
        // full redraw instead.
        layers.markers()->setMode(QCPLayer::lmLogical);
        plot.replotMarkersNow();
        QTRY_COMPARE(plot.redrawCount(), redraws + 1);
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    // A marker layer asked for is drawn once: alone, or with a full redraw planned with it or
    // done before its turn, which draws it as well. A wheel step moves the markers of every plot
    // and redraws everything; drawing the markers again after that cost as much as drawing
    // them, and the layer's rate was counted over the full redraw between.
    void markerLayersAreDrawnOncePerRequest_data()
    {
        QTest::addColumn<QString>("full");
        QTest::newRow("asked for alone") << QStringLiteral("none");
        QTest::newRow("full redraw planned with it") << QStringLiteral("planned");
        QTest::newRow("full redraw done before its turn") << QStringLiteral("done");
    }

    void markerLayersAreDrawnOncePerRequest()
    {
        QFETCH(QString, full);
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        auto *line = new CountedLine(&plot);
        QVERIFY(line->setLayer(layers.markers()));
        plot.resize(300, 200);
        QTRY_VERIFY(plot.redrawCount() >= 1);
        plot.replot();
        QVERIFY(settle(plot));
        // The timing's first request runs at once; the ones after it are planned.
        plot.replotLater(*layers.markers());
        QTRY_VERIFY(!plot.markerTiming(layers.markers())->isPending());
        QVERIFY(settle(plot));
        const int drawsBefore = line->draws;

        plot.replotLater(*layers.markers());
        if (full == QLatin1String("planned"))
            plot.replot();
        else if (full == QLatin1String("done"))
            plot.replotNow();
        QTRY_VERIFY(!plot.markerTiming(layers.markers())->isPending());
        QVERIFY(settle(plot));
        QCoreApplication::processEvents();
        QCOMPARE(line->draws - drawsBefore, 1);
    }

    // The picture below the marker layers holds the old order of the layers once they are
    // reordered: a marker layer asked for next is not drawn alone over it.
    void reorderedLayersAreRedrawnWhole()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        QVERIFY((new QCPItemStraightLine(&plot))->setLayer(layers.markers()));
        plot.resize(300, 200);
        QTRY_VERIFY(plot.redrawCount() >= 1);
        plot.replot();
        QVERIFY(settle(plot));
        const quint64 redraws = plot.redrawCount();
        QVERIFY(plot.reorderLayers({layers.axes(), layers.main()}));
        plot.replotMarkersNow();
        QTRY_COMPARE(plot.redrawCount(), redraws + 1);
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    // A plottable layer added right above another draws into that one's picture, which is then
    // drawn anew: a marker layer asked for next is not drawn alone over the old picture.
    void addedPlottableLayersAreRedrawnWhole_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("first plottable layer") << 0;
        QTest::newRow("above another") << 1;
        QTest::newRow("above many") << 5;
    }

    void addedPlottableLayersAreRedrawnWhole()
    {
        QFETCH(int, before);
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        auto *set = reinterpret_cast<TagDataSet *>(quintptr(0x1000));
        const auto identity = [set](unsigned tag) {
            return UniquePlottableID(
                    Types::PlottableGroupID(0),
                    Types::PlottableID(UniqueSourceID(set, Types::timestampsTagIndex),
                                       UniqueSourceID(set, tag)));
        };
        for (int i = 0; i < before; ++i)
            QVERIFY(layers.createLayerFor(identity(unsigned(i) + 1)));
        QVERIFY((new QCPItemStraightLine(&plot))->setLayer(layers.markers()));
        plot.resize(300, 200);
        QTRY_VERIFY(plot.redrawCount() >= 1);
        plot.replot();
        QVERIFY(settle(plot));
        const quint64 redraws = plot.redrawCount();
        QCPLayer *added = layers.createLayerFor(identity(100));
        QVERIFY(added);
        auto *graph = new QCPGraph(plot.xAxis, plot.yAxis);
        QVERIFY(graph->setLayer(added));
        plot.replotMarkersNow();
        QTRY_COMPARE(plot.redrawCount(), redraws + 1);
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    // The surface leaves out the buffers of layers that draw nothing; what it shows stays what
    // the chart shows compositing every buffer.
    void showsWhatTheChartComposites_data()
    {
        QTest::addColumn<QString>("markers");
        QTest::newRow("no markers") << QStringLiteral("none");
        QTest::newRow("a visible marker line") << QStringLiteral("visible");
        QTest::newRow("a hidden marker line") << QStringLiteral("hidden");
    }

    void showsWhatTheChartComposites()
    {
        QFETCH(QString, markers);
        FPSPlot surface(nullptr);
        PlotLayers layers(surface);
        fillSurface(surface, layers, markers);
        ChartCompositedSurface chart(nullptr);
        PlotLayers chartLayers(chart);
        fillSurface(chart, chartLayers, markers);
        const QImage shown = surface.grab().toImage();
        QVERIFY(shown == chart.grab().toImage());
        // Something is shown at all: the graph and the legend.
        FPSPlot empty(nullptr);
        PlotLayers emptyLayers(empty);
        empty.setLayers(&emptyLayers);
        empty.resize(320, 200);
        empty.replotNow();
        QVERIFY(shown != empty.grab().toImage());
    }

    // The spans of dense lines, which a redraw writes together, lie under what is drawn after
    // the plots: the legend over them shows as it does over no line at all.
    void drawsTheLegendOverHeldSpans()
    {
        FPSPlot surface(nullptr);
        PlotLayers layers(surface);
        surface.setLayers(&layers);
        surface.resize(480, 300);
        auto *set = reinterpret_cast<TagDataSet *>(quintptr(0x1000));
        std::vector<float> samples;
        std::vector<quint64> milliseconds;
        for (int i = 0; i < 20000; ++i) {
            milliseconds.push_back(quint64(i) * 10);
            samples.push_back(float(std::sin(i * 0.37) * 100.0));
        }
        std::vector<QCPGraph *> charts;
        for (unsigned tag = 1; tag <= 30; ++tag) {
            const UniquePlottableID identity(
                    Types::PlottableGroupID(0),
                    Types::PlottableID(UniqueSourceID(set, Types::timestampsTagIndex),
                                       UniqueSourceID(set, tag)));
            QCPGraph *chart = createGraphChart(surface.xAxis, surface.yAxis, [&] {
                GraphPoints points;
                points.keys = CoordinateColumn::ofTimestamps(
                        {milliseconds.data(), milliseconds.size()});
                points.values = CoordinateColumn::ofSamples({samples.data(), samples.size()});
                points.count = int(milliseconds.size());
                return points;
            });
            QVERIFY(chart->setLayer(layers.createLayerFor(identity)));
            chart->setPen(QPen(QColor::fromHsv(int(tag) * 11, 255, 220), 0));
            chart->setName(QStringLiteral("plot %1").arg(tag));
            charts.push_back(chart);
        }
        surface.legend->setVisible(true);
        surface.xAxis->setRange(0, 200);
        surface.yAxis->setRange(-100, 100);
        surface.replotNow();
        const QImage withLines = surface.grab().toImage();
        for (QCPGraph *chart : charts)
            chart->setVisible(false);
        surface.replotNow();
        const QImage withoutLines = surface.grab().toImage();
        const QRect legend = surface.legend->outerRect();
        QVERIFY(legend.height() > 100);
        QVERIFY(withLines.copy(legend) == withoutLines.copy(legend));
        QVERIFY(withLines != withoutLines);
    }

    // While a hold lives no request redraws, also one planned before it began; when the last
    // of nested holds ends, each surface asked meanwhile is redrawn once, one never asked is
    // not, and one destroyed meanwhile is forgotten.
    // The chart lays itself out only when drawn. A surface resized while its redraws were held
    // catches up with one redraw, then tells its items to place themselves again, after that
    // layout.
    void resizeWhileHeldIsLaidOutAfterTheHold()
    {
        FPSPlot surface(nullptr);
        PlotLayers layers(surface);
        surface.setLayers(&layers);
        surface.resize(300, 200);
        surface.xAxis->setRange(0, 100);
        surface.show(); // resize events reach shown widgets only
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QTRY_VERIFY(surface.redrawCount() >= 1);
        QVERIFY(settle(surface));
        const int oldWidth = surface.axisRect()->width();
        QList<int> widthsWhenPlacing;
        connect(&surface, &FPSPlot::plotResized, this,
                [&] { widthsWhenPlacing << surface.axisRect()->width(); });
        quint64 start = 0;
        {
            RedrawHold hold;
            surface.resize(700, 400);
            QVERIFY(settle(surface));
            QTRY_VERIFY(!surface.resizeTiming().isPending());
            start = surface.redrawCount();
            widthsWhenPlacing.clear();
        }
        QTRY_COMPARE(surface.redrawCount(), start + 1);
        QVERIFY(settle(surface));
        QTRY_VERIFY(!surface.resizeTiming().isPending());
        QCOMPARE(surface.redrawCount(), start + 1);
        QVERIFY(surface.axisRect()->width() > oldWidth);
        QVERIFY(!widthsWhenPlacing.isEmpty());
        QCOMPARE(widthsWhenPlacing.last(), surface.axisRect()->width());

        // Held without a change of size, nothing places itself again.
        widthsWhenPlacing.clear();
        {
            RedrawHold hold;
            surface.replot();
            QVERIFY(settle(surface));
        }
        QVERIFY(settle(surface));
        QTRY_VERIFY(!surface.resizeTiming().isPending());
        QVERIFY(widthsWhenPlacing.isEmpty());
    }

    void heldRedrawsHappenOnceWhenTheLastHoldEnds()
    {
        FPSPlot asked(nullptr);
        PlotLayers layers(asked);
        asked.setLayers(&layers);
        asked.resize(300, 200);
        FPSPlot quiet(nullptr);
        auto gone = std::make_unique<FPSPlot>(nullptr);
        QTRY_COMPARE(asked.redrawCount(), quint64(1));
        QTRY_COMPARE(quiet.redrawCount(), quint64(1));
        QTRY_COMPARE(gone->redrawCount(), quint64(1));
        QVERIFY(settle(asked));
        asked.replot(); // planned for a later turn, then held
        QVERIFY(asked.replotTiming().isPending());
        const quint64 start = asked.redrawCount();
        {
            RedrawHold outer;
            {
                RedrawHold inner;
                QVERIFY(RedrawHold::isActive());
                for (int i = 0; i < 100; ++i) {
                    asked.replot();
                    asked.replotLater();
                    asked.replot(QCustomPlot::rpImmediateRefresh);
                    asked.replotLater(*layers.markers());
                    asked.replotMarkersNow();
                    QTimer::singleShot(0, &asked, SLOT(replot()));
                }
                gone->replot();
            }
            QVERIFY(settle(asked));
            QCoreApplication::processEvents();
            QVERIFY(settle(asked));
            QCOMPARE(asked.redrawCount(), start);
            QCOMPARE(RedrawHold::notedCount(), 2);
            gone.reset();
            QCOMPARE(RedrawHold::notedCount(), 1);
        }
        QVERIFY(!RedrawHold::isActive());
        QCOMPARE(RedrawHold::notedCount(), 0);
        QTRY_COMPARE(asked.redrawCount(), start + 1);
        QVERIFY(settle(asked));
        QCOMPARE(asked.redrawCount(), start + 1);
        QCOMPARE(quiet.redrawCount(), quint64(1));
        QCOMPARE(asked.unroutedRedrawCount(), quint64(0));
    }

    // Redrawing the noted surfaces that show on screen during a hold: a shown one is redrawn at
    // once and no longer noted; a hidden one and one covered by an opaque sibling stay noted and
    // are redrawn when the last hold ends.
    void heldRedrawsOfShownSurfacesOnly_data()
    {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << QStringLiteral("shown") << true;
        QTest::newRow("hidden") << QStringLiteral("hidden") << false;
        QTest::newRow("covered") << QStringLiteral("covered") << false;
    }

    void heldRedrawsOfShownSurfacesOnly()
    {
        QFETCH(QString, placement);
        QFETCH(bool, shown);
        QWidget window;
        window.resize(400, 300);
        auto *surface = new FPSPlot(nullptr, &window);
        surface->setGeometry(0, 0, 400, 300);
        auto *cover = new QWidget(&window);
        cover->setAutoFillBackground(true);
        cover->setGeometry(0, 0, 400, 300);
        cover->setVisible(placement == QLatin1String("covered"));
        surface->setVisible(placement != QLatin1String("hidden"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (placement != QLatin1String("hidden"))
            QTRY_VERIFY(surface->redrawCount() >= 1);
        QVERIFY(settle(*surface));
        const quint64 start = surface->redrawCount();
        {
            RedrawHold hold;
            surface->replot();
            QVERIFY(settle(*surface));
            QCOMPARE(RedrawHold::notedCount(), 1);
            RedrawHold::redrawNotedShown();
            QCOMPARE(surface->redrawCount(), start + (shown ? 1 : 0));
            QCOMPARE(RedrawHold::notedCount(), shown ? 0 : 1);
        }
        QVERIFY(settle(*surface));
        QCOMPARE(surface->redrawCount(), start + 1);
    }

    // The plot rate counts frames drawn: a planned redraw that a hold held back is none.
    void heldRedrawIsNoFrameOfTheRate()
    {
        FPSPlot plot(nullptr);
        plot.resize(300, 200);
        qint64 now = 0;
        plot.replotTiming().setClock([&now] { return now; });
        QList<int> reports;
        connect(&plot.replotTiming(), &FPSPlotTiming::fpsChanged, this,
                [&reports](int fps, bool) { reports.append(fps); });
        QTRY_COMPARE(plot.redrawCount(), quint64(1)); // opens the first window at 0
        now = 500;
        plot.replot();
        {
            RedrawHold hold;
            QTRY_VERIFY(!plot.replotTiming().isPending());
            QCOMPARE(plot.redrawCount(), quint64(1));
            now = 1000;
        }
        QTRY_COMPARE(plot.redrawCount(), quint64(2));
        // One frame in the second from 0 to 1000, not two.
        QTRY_COMPARE(reports, QList<int>{1});
    }

    void layerRequestsNeedAMarkerTiming()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.replotLater(*layers.markers()); // before setLayers: ignored
        plot.replotMarkersNow();
        QCOMPARE(plot.markerTiming(layers.markers()), nullptr);
        plot.setLayers(&layers);
        for (QCPLayer *layer : {layers.markers(), layers.markersFocused(), layers.markersSelected(),
                                layers.markersFocusedSelected()})
            QVERIFY(plot.markerTiming(layer));
        QCOMPARE(plot.markerTiming(layers.items()), nullptr);
        plot.replotLater(*layers.items()); // a layer without timing: nothing
        plot.setLayers(nullptr);
        QCOMPARE(plot.markerTiming(layers.markers()), nullptr);
    }

    void tooLowTimingsAreCountedOnce()
    {
        FPSPlot plot(nullptr);
        QSignalSpy tooLow(&plot, &FPSPlot::fpsTooLowChanged);
        QSignalSpy infos(&plot, &FPSPlot::fpsChanged);
        plot.replotTiming().setFPS(2, true);
        QCOMPARE(tooLow.count(), 1);
        QCOMPARE(tooLow.last().at(0).toBool(), true);
        QVERIFY(plot.fpsInfo().plotTooLow);
        QVERIFY(plot.fpsInfo().tooLow);
        QVERIFY(plot.fpsInfo().hasReport);
        QCOMPARE(plot.fpsInfo().plotRate, 2);
        plot.mouseTiming().setFPS(1, true);
        QCOMPARE(tooLow.count(), 1);
        QCOMPARE(plot.fpsInfo().mouseRate, 1);
        plot.replotTiming().setFPS(40, false);
        QCOMPARE(tooLow.count(), 1);
        QVERIFY(plot.fpsInfo().tooLow);
        plot.mouseTiming().setFPS(-1, false);
        QCOMPARE(tooLow.count(), 2);
        QCOMPARE(tooLow.last().at(0).toBool(), false);
        QVERIFY(!plot.fpsInfo().tooLow);
        QVERIFY(infos.count() >= 4);
    }

    void maximizeModeFollowsTheOptions_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void maximizeModeFollowsTheOptions()
    {
        QFETCH(bool, enabled);
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsMaximizeDelay, 1000));
        QVERIFY(settings.setOption(NodeIds::FpsMaximizeEnable, enabled));
        FPSPlot plot(&settings.config);
        QSignalSpy mode(&plot, &FPSPlot::maximizeUpdateRateModeEnabledChanged);
        plot.replotTiming().setFPS(2, true);
        QCOMPARE(mode.wait(2500), enabled);
        QCOMPARE(plot.isMaximizeUpdateRateModeEnabled(), enabled);
        if (enabled) {
            QVERIFY(mode.last().at(0).value<FPSInfo>().maximizeMode);
            plot.setMaximizeUpdateRateModeEnabled(true); // unchanged: nothing emitted
            QCOMPARE(mode.count(), 1);
            plot.setMaximizeUpdateRateModeEnabled(false); // only the user switches it off
            QCOMPARE(mode.count(), 2);
        }
    }

    void recoveringStopsTheMaximizeTimer()
    {
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsMaximizeDelay, 1000));
        FPSPlot plot(&settings.config);
        QSignalSpy mode(&plot, &FPSPlot::maximizeUpdateRateModeEnabledChanged);
        plot.replotTiming().setFPS(2, true);
        plot.replotTiming().setFPS(30, false);
        QVERIFY(!mode.wait(1500));
        QVERIFY(!plot.isMaximizeUpdateRateModeEnabled());
    }

    // The program's own work holds the watch: a slow rate meanwhile starts no delay (and a hold
    // stops one that runs), and the redraw the held work still owes is no slow rate either. The
    // user's work after it is watched again.
    void heldWorkIsNoSlowRate()
    {
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsMaximizeDelay, 1000));
        QVERIFY(settings.setOption(NodeIds::FpsInvalidTime, 100000));
        // Every redraw takes a second of the plot timing's clock, far longer than its least rate
        // allows.
        ClockedSurface surface(settings.config, 1000);
        FPSPlot &plot = surface.plot;
        QVERIFY(surface.redraw()); // the timing's first redraw: not measured
        plot.mouseTiming().setFPS(1, true);
        QVERIFY(plot.isMaximizeUpdateRateModeDue());
        {
            const UpdateRateWatchHold watch;
            QVERIFY(!plot.isMaximizeUpdateRateModeDue());
            QVERIFY(surface.redraw());
            QVERIFY(plot.fpsInfo().plotTooLow);
            QVERIFY(!plot.isMaximizeUpdateRateModeDue());
            const RedrawHold held;
            plot.replot();
        }
        // The redraw noted while redraws were held is owed by the held work, and so is what it
        // sets off: a new layout (an event posted during the redraw) places the markers again,
        // and they are redrawn.
        QVERIFY(plot.fpsInfo().tooLow);
        QVERIFY(plot.isSettlingAfterHeldWork());
        bool setOff = false;
        const auto layoutAfterRedraw = connect(&plot, &QCustomPlot::afterReplot, this, [&] {
            if (!std::exchange(setOff, true))
                QMetaObject::invokeMethod(
                        &plot, [&plot] { plot.resizeTiming().requestExecution(); },
                        Qt::QueuedConnection);
        });
        const auto redrawAfterLayout = connect(&plot, &FPSPlot::plotResized, this,
                                               [&plot] { plot.replot(); });
        bool dueMeanwhile = false;
        const auto watchDue = connect(&plot, &QCustomPlot::afterReplot, this, [&] {
            dueMeanwhile = dueMeanwhile || plot.isMaximizeUpdateRateModeDue();
        });
        const quint64 owed = plot.redrawCount();
        QTRY_VERIFY(plot.redrawCount() >= owed + 2 && !plot.isSettlingAfterHeldWork());
        QVERIFY(!plot.fpsInfo().tooLow);
        QVERIFY(!dueMeanwhile);
        QVERIFY(!plot.isMaximizeUpdateRateModeDue());
        QVERIFY(!plot.isMaximizeUpdateRateModeEnabled());
        disconnect(layoutAfterRedraw);
        disconnect(redrawAfterLayout);
        disconnect(watchDue);

        QSignalSpy mode(&plot, &FPSPlot::maximizeUpdateRateModeEnabledChanged);
        QVERIFY(surface.redraw());
        QVERIFY(plot.fpsInfo().plotTooLow);
        QVERIFY(plot.isMaximizeUpdateRateModeDue());
        QTRY_VERIFY_WITH_TIMEOUT(plot.isMaximizeUpdateRateModeEnabled(), 30000);
    }

    void heldWorkHoldsNoLaterRedrawBack()
    {
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsInvalidTime, 100000));
        ClockedSurface surface(settings.config, 20);
        FPSPlot &plot = surface.plot;
        plot.replot(); // the timing's first redraw: not measured
        QVERIFY(surface.redrawnAfter(0));
        {
            // The held work asks for a redraw, then keeps the event loop for 900 ms before the
            // redraw runs: measured from its planned start, as a redraw of 920 ms.
            const UpdateRateWatchHold watch;
            const quint64 before = plot.redrawCount();
            plot.replot();
            surface.now += 900;
            QVERIFY(surface.redrawnAfter(before));
            // The redraw after it starts at once and plans the next start that much later.
            plot.replot();
            QVERIFY(surface.redrawnAfter(before + 1));
        }
        // After the work, a redraw the user's action asks for runs on the next turn.
        const quint64 before = plot.redrawCount();
        surface.now += 40;
        plot.replot();
        TestCommon::runPendingTurns();
        QVERIFY(plot.redrawCount() > before);
        QTRY_VERIFY(!plot.isSettlingAfterHeldWork());
        QVERIFY(plot.replotTiming().interval() < 100);
    }

    void rateOptionsReachTheTimings()
    {
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::FpsMaxPlot, 25));
        FPSPlot plot(&settings.config);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        QCOMPARE(plot.replotTiming().maximumFps(), 25);
        QCOMPARE(plot.replotTiming().interval(), 40);
        QCOMPARE(plot.mouseTiming().maximumFps(), 30);
        QCOMPARE(plot.resizeTiming().maximumFps(), 10);

        QVERIFY(settings.setOption(NodeIds::FpsMaxMarker, 12));
        QVERIFY(settings.setOption(NodeIds::FpsMinMarker, 4));
        for (QCPLayer *layer : {layers.markers(), layers.markersFocused(), layers.markersSelected(),
                                layers.markersFocusedSelected()}) {
            QCOMPARE(plot.markerTiming(layer)->maximumFps(), 12);
            QCOMPARE(plot.markerTiming(layer)->minimumFps(), 4);
        }
        QVERIFY(settings.setOption(NodeIds::FpsMinMouse, 7));
        QCOMPARE(plot.mouseTiming().minimumFps(), 7);
        QVERIFY(settings.setOption(NodeIds::FpsMaxResize, 5));
        QCOMPARE(plot.resizeTiming().maximumFps(), 5);
    }

    void resizeIsReportedAtALimitedRate()
    {
        FPSPlot plot(nullptr);
        plot.resize(300, 200);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        QVERIFY(QTest::qWaitFor([&plot]() { return !plot.resizeTiming().isPending(); }, 5000));
        QSignalSpy resized(&plot, &FPSPlot::plotResized);
        for (int i = 0; i < 30; ++i)
            plot.resize(310 + i, 200);
        QCOMPARE(plot.viewport(), plot.rect());
        QCOMPARE(resized.count(), 0);
        QVERIFY(resized.wait(1000));
        QVERIFY(QTest::qWaitFor([&plot]() { return !plot.resizeTiming().isPending(); }, 5000));
        QCOMPARE(resized.count(), 1);
        QCOMPARE(plot.unroutedRedrawCount(), quint64(0));
    }

    void focusAndAreaChangesAreSignalled()
    {
        FPSPlot plot(nullptr);
        plot.resize(300, 200);
        QSignalSpy area(&plot, &FPSPlot::mouseInAreaChanged);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&plot, &enter);
        QCOMPARE(area.count(), 1);
        QCOMPARE(area.last().at(0).toBool(), true);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&plot, &leave);
        QCOMPARE(area.count(), 2);
        QCOMPARE(area.last().at(0).toBool(), false);

        QSignalSpy focus(&plot, &FPSPlot::focusChanged);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(&plot, &in);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&plot, &out);
        QCOMPARE(focus.count(), 2);
        QCOMPARE(focus.at(0).at(0).toBool(), true);
        QCOMPARE(focus.at(1).at(0).toBool(), false);
    }
};

QTEST_MAIN(TestFPSPlot)
#include "tst_fpsplot.moc"
