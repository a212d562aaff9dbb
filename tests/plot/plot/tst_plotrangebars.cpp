// The scroll bars, zoom bars and range box beside a plot, and the manager that links them with
// the combined axis ranges.
#include "settingsfixture.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotrangebox.h"
#include "plot/plot/plotrangemanager.h"
#include "plot/plot/plotscrollbar.h"
#include "plot/plot/plotzoombar.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Zv::Plot;
using Types::AxisDirection;

namespace {

// The complete set of range widgets joined to one manager, without a plot; a test plays the plot's
// part by calling the manager directly.
struct Bars
{
    Bars()
        : horizontalScroll(Qt::Horizontal)
        , verticalScroll(Qt::Vertical)
        , horizontalZoom(Qt::Horizontal)
        , verticalZoom(Qt::Vertical)
        , manager(&settings.config.options(), &horizontalScroll, &verticalScroll,
                  &horizontalZoom, &verticalZoom, &box)
    { }

    // The manager is given pointers to these options and to each widget, so it is declared last:
    // it is built after them and destroyed before them.
    SettingsFixture settings;
    PlotScrollBar horizontalScroll;
    PlotScrollBar verticalScroll;
    PlotZoomBar horizontalZoom;
    PlotZoomBar verticalZoom;
    PlotRangeBox box;
    PlotRangeManager manager;
};

} // namespace

class TestPlotRangeBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }

    void scrollBarFromRanges_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<Range>("visible");
        QTest::addColumn<Range>("scroll");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("single");
        QTest::addColumn<bool>("meaningful");
        // The scroll range is spread over 100000 steps. A visible width of 10 in 100 gives a page
        // of 10000, which leaves 90000 as the maximum; starting at 10 gives the value 10000, and a
        // single step is a tenth of a page.
        QTest::newRow("horizontal [10,20] in [0,100]")
                << Qt::Horizontal << Range(10, 20) << Range(0, 100) << 90000 << 10000 << 10000
                << 1000 << true;
        // A vertical bar counts from the top while values grow upwards, so the position is
        // mirrored: 90000 - 10000 = 80000.
        QTest::newRow("vertical [10,20] in [0,100]")
                << Qt::Vertical << Range(10, 20) << Range(0, 100) << 90000 << 10000 << 80000
                << 1000 << true;
        // A quarter of the range is visible, so the page is 25000; the view touches the upper end,
        // so the value equals the maximum of 75000.
        QTest::newRow("at the end") << Qt::Horizontal << Range(75, 100) << Range(0, 100) << 75000
                                    << 25000 << 75000 << 2500 << true;
        // When everything is visible there is nothing to scroll, and the bar goes to zero and is
        // disabled.
        QTest::newRow("visible equals scroll") << Qt::Horizontal << Range(0, 100) << Range(0, 100)
                                               << 0 << 0 << 0 << 0 << false;
        // A visible range that sticks out, here by starting at -5, is not clamped but treated like
        // an invalid one.
        QTest::newRow("visible outside scroll") << Qt::Horizontal << Range(-5, 20)
                                                << Range(0, 100) << 0 << 0 << 0 << 0 << false;
        QTest::newRow("invalid visible") << Qt::Horizontal << Range() << Range(0, 100) << 0 << 0
                                         << 0 << 0 << false;
        QTest::newRow("invalid scroll") << Qt::Vertical << Range(10, 20) << Range() << 0 << 0 << 0
                                        << 0 << false;
    }

    void scrollBarFromRanges()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(Range, visible);
        QFETCH(Range, scroll);
        QFETCH(int, maximum);
        QFETCH(int, page);
        QFETCH(int, value);
        QFETCH(int, single);
        QFETCH(bool, meaningful);
        PlotScrollBar bar(orientation);
        bar.setRanges(visible, scroll);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), maximum);
        QCOMPARE(bar.pageStep(), page);
        QCOMPARE(bar.value(), value);
        QCOMPARE(bar.singleStep(), single);
        QCOMPARE(bar.isMeaningful(), meaningful);
        QCOMPARE(bar.isEnabled(), meaningful);
    }

    void scrollFromTheBar_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("value");
        QTest::addColumn<Range>("expected");
        // None of these values equals the position the bar starts from, 30000 when horizontal and
        // 60000 when vertical, so each setValue is a real change and emits.
        QTest::newRow("horizontal start") << Qt::Horizontal << 0 << Range(0, 10);
        // The page is 10 wide in a range of 100, so 45000 of 100000 steps puts its lower end at
        // 45.
        QTest::newRow("horizontal middle") << Qt::Horizontal << 45000 << Range(45, 55);
        QTest::newRow("horizontal end") << Qt::Horizontal << 90000 << Range(90, 100);
        // The top of a vertical bar stands for the highest values, so 0 gives the last page and
        // 90000 the first.
        QTest::newRow("vertical top") << Qt::Vertical << 0 << Range(90, 100);
        QTest::newRow("vertical bottom") << Qt::Vertical << 90000 << Range(0, 10);
    }

    void scrollFromTheBar()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, value);
        QFETCH(Range, expected);
        PlotScrollBar bar(orientation);
        // Sets the bar up before the spy is attached, so only the user's move below is counted.
        bar.setRanges(Range(30, 40), Range(0, 100));
        QSignalSpy spy(&bar, &PlotScrollBar::scrollChanged);
        bar.setValue(value);
        QCOMPARE(spy.count(), 1);
        const AxisDirection direction = orientation == Qt::Horizontal
                ? AxisDirection::Horizontal
                : AxisDirection::Vertical;
        QVERIFY(spy.at(0).at(0).value<AxisDirection>() == direction);
        QCOMPARE(spy.at(0).at(1).toInt(), value);
        QCOMPARE(spy.at(0).at(2).value<Range>(), expected);
    }

    void zoomBarFromRanges_data()
    {
        QTest::addColumn<Range>("visible");
        QTest::addColumn<Range>("data");
        QTest::addColumn<Range>("zoom");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("meaningful");
        // The bar shows the ratio of visible width to data width. A ratio of 1 sits in the middle
        // at 5000, the largest ratio at 0 and the smallest at 9999, so moving towards the end
        // zooms in.
        QTest::newRow("visible width equals data width")
                << Range(0, 10) << Range(0, 10) << Range(0.001, 100.0) << 5000 << true;
        QTest::newRow("widest") << Range(0, 1000) << Range(0, 10) << Range(0.001, 100.0) << 0
                                << true;
        QTest::newRow("narrowest") << Range(0, 0.01) << Range(0, 10) << Range(0.001, 100.0)
                                   << 9999 << true;
        // The left half runs from ratio 100 down to 1 on a logarithmic scale. A ratio of 10 lies
        // halfway between them, which gives 2500.
        QTest::newRow("ten times the data") << Range(0, 100) << Range(0, 10)
                                            << Range(0.001, 100.0) << 2500 << true;
        // The ratio is 1000 and the largest allowed one is 100; the bar is disabled instead of
        // being held at its end.
        QTest::newRow("outside the zoom range") << Range(0, 10000) << Range(0, 10)
                                                << Range(0.001, 100.0) << 0 << false;
        // The visible ratio of 1 would fit, but a zoom range that begins at zero makes the whole
        // bar meaningless.
        QTest::newRow("zero smallest ratio") << Range(0, 10) << Range(0, 10) << Range(0.0, 100.0)
                                             << 0 << false;
        // The data has no width, so there is nothing to divide the visible width by.
        QTest::newRow("empty data") << Range(0, 10) << Range(5, 5) << Range(0.001, 100.0) << 0
                                    << false;
    }

    void zoomBarFromRanges()
    {
        QFETCH(Range, visible);
        QFETCH(Range, data);
        QFETCH(Range, zoom);
        QFETCH(int, value);
        QFETCH(bool, meaningful);
        PlotZoomBar bar(Qt::Horizontal);
        bar.setRanges(visible, data, zoom);
        QCOMPARE(bar.value(), value);
        QCOMPARE(bar.isMeaningful(), meaningful);
        QCOMPARE(bar.isEnabled(), meaningful);
        // A meaningful bar has the same fixed scale whatever the ranges are, with its tick at 5000
        // where the visible width equals the data width. Otherwise all of these are zero.
        QCOMPARE(bar.maximum(), meaningful ? 9999 : 0);
        QCOMPARE(bar.tickInterval(), meaningful ? 5000 : 0);
        QCOMPARE(bar.singleStep(), meaningful ? 100 : 0);
        QCOMPARE(bar.pageStep(), meaningful ? 1000 : 0);
    }

    void zoomFromTheBar_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("width");
        // The data is 10 wide, so each width is ten times a ratio: 100 gives 1000, 0.001 gives
        // 0.01 and 10 gives 100.
        QTest::newRow("to 0: the largest ratio") << 0 << 1000.0;
        QTest::newRow("to the end: the smallest ratio") << 9999 << 0.01;
        QTest::newRow("a quarter: ten times the data") << 2500 << 100.0;
    }

    void zoomFromTheBar()
    {
        QFETCH(int, value);
        QFETCH(double, width);
        PlotZoomBar bar(Qt::Vertical);
        // The view is centred on 22, well away from the data's centre at 5, so the last check can
        // tell which of the two the zoom keeps.
        bar.setRanges(Range(20, 24), Range(0, 10), Range(0.001, 100.0));
        QSignalSpy spy(&bar, &PlotZoomBar::zoomChanged);
        bar.setValue(value);
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).value<AxisDirection>() == AxisDirection::Vertical);
        const Range range = spy.at(0).at(2).value<Range>();
        // The width goes through single precision; the centre stays.
        QVERIFY2(std::abs(range.width() - width) <= width * 1e-3,
                 qPrintable(QString::number(range.width())));
        // The centre is held far more tightly than the width: a zoom must not make the view drift.
        QVERIFY(std::abs((range.lower + range.upper) / 2 - 22.0) < 1e-9);
    }

    void combinedRangesSetTheBarsWithoutEcho()
    {
        Bars b;
        QSignalSpy spy(&b.manager, &PlotRangeManager::visibleRangeChanged);
        // The ranges are passed as data, visible, scroll and zoom, after the direction. Here 2 to
        // 4 is visible out of data from 0 to 10.
        b.manager.setCombinedAxesRange(AxisDirection::Horizontal, {}, Range(0, 10), Range(2, 4),
                                       Range(-2, 12), Range(0.001, 100.0));
        b.manager.setCombinedAxesRange(AxisDirection::Vertical, {}, Range(0, 10), Range(5, 7),
                                       Range(-2, 12), Range(0.001, 100.0));
        // Setting the bars from ranges must not come back as a request, or a plot and its bars
        // would keep answering each other.
        QCOMPARE(spy.count(), 0);
        QVERIFY(b.horizontalScroll.isEnabled());
        QVERIFY(b.verticalZoom.isEnabled());
        // [2, 4] of [-2, 12]: a page of 2/14 and a third of the free way.
        QCOMPARE(b.horizontalScroll.pageStep(), 14286);
        // The page takes 14286 of the 100000 steps, since 2 / 14 is about 0.14286, and the rest is
        // the maximum.
        QCOMPARE(b.horizontalScroll.maximum(), 85714);
        // The view starts 4 above the lower end of the scroll range and has 12 to move in, so the
        // value is a third of 85714.
        QCOMPARE(b.horizontalScroll.value(), 28571);
        QCOMPARE(b.box.ranges(AxisDirection::Vertical).unionRange, Range(0, 10));

        // A user's move of a bar is one request.
        b.horizontalScroll.setValue(0);
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).value<AxisDirection>() == AxisDirection::Horizontal);
        const Range scrolled = spy.at(0).at(1).value<Range>();
        // Position 0 gives the scroll range's lower bound without rounding, while the width below
        // comes from a rounded page and needs a tolerance.
        QCOMPARE(scrolled.lower, -2.0);
        QVERIFY(std::abs(scrolled.width() - 2.0) < 1e-3);
        // The vertical view is 2 wide on data 10 wide, so its bar is not at 5000 yet and this move
        // does emit.
        b.verticalZoom.setValue(5000);
        QCOMPARE(spy.count(), 2);
        QVERIFY(spy.at(1).at(0).value<AxisDirection>() == AxisDirection::Vertical);
        // The middle of the zoom bar: about the data width.
        QVERIFY(std::abs(spy.at(1).at(1).value<Range>().width() - 10.0) < 0.01);
    }

    void enabledStates_data()
    {
        QTest::addColumn<bool>("dragNoneSelected");
        QTest::addColumn<bool>("dragSelectedOnly");
        QTest::addColumn<bool>("selectHorizontal");
        QTest::addColumn<bool>("horizontalScroll");
        QTest::addColumn<bool>("verticalScroll");
        // In all rows a direction can be scrolled if it has a selected axis, if dragging with none
        // selected is allowed, or if dragging is not limited to selected axes.
        QTest::newRow("defaults, nothing selected") << true << true << false << true << true;
        QTest::newRow("defaults, horizontal selected") << true << true << true << true << true;
        // Nothing is selected and only selected axes may move, so both bars are disabled although
        // their ranges are meaningful.
        QTest::newRow("selected only, nothing selected") << false << true << false << false
                                                          << false;
        QTest::newRow("selected only, horizontal selected") << false << true << true << true
                                                             << false;
        // With both options off there is no limit to selected axes, so scrolling stays possible in
        // both directions.
        QTest::newRow("neither option") << false << false << false << true << true;
    }

    void enabledStates()
    {
        QFETCH(bool, dragNoneSelected);
        QFETCH(bool, dragSelectedOnly);
        QFETCH(bool, selectHorizontal);
        QFETCH(bool, horizontalScroll);
        QFETCH(bool, verticalScroll);
        Bars b;
        // Both directions need meaningful ranges first; without them a bar would be disabled for
        // that reason and the options would show no effect.
        for (const AxisDirection d : {AxisDirection::Horizontal, AxisDirection::Vertical})
            b.manager.setCombinedAxesRange(d, {}, Range(0, 10), Range(2, 4), Range(-2, 12),
                                           Range(0.001, 100.0));
        QVERIFY(b.settings.setOption(Types::NodeIds::DragNoneSelected, dragNoneSelected));
        QVERIFY(b.settings.setOption(Types::NodeIds::DragSelectedOnly, dragSelectedOnly));
        AxisSelection selected;
        // No axis with this number exists here: the manager goes by the selection it is told
        // about.
        if (selectHorizontal)
            selected[AxisDirection::Horizontal].insert(Types::AxisID(3));
        // The first argument holds the axes newly selected and the second those deselected, so
        // swapping the two further down undoes this step.
        b.manager.changeAxisSelection(selected, {});
        // The manager's answer and the widgets are checked separately, since a correct answer
        // could still fail to reach a bar.
        QCOMPARE(b.manager.isScrollEnabled(AxisDirection::Horizontal), horizontalScroll);
        QCOMPARE(b.manager.isScrollEnabled(AxisDirection::Vertical), verticalScroll);
        QCOMPARE(b.horizontalScroll.isEnabled(), horizontalScroll);
        QCOMPARE(b.verticalScroll.isEnabled(), verticalScroll);
        // Zoom options untouched: zoom stays enabled.
        QVERIFY(b.horizontalZoom.isEnabled());
        // Deselecting again.
        b.manager.changeAxisSelection({}, selected);
        // With nothing selected, the rule shrinks to the two options, whichever selection the row
        // began with.
        QCOMPARE(b.manager.isScrollEnabled(AxisDirection::Horizontal),
                 dragNoneSelected || !dragSelectedOnly);
    }

    void rangeBoxRectangles_data()
    {
        QTest::addColumn<Range>("horizontal");
        QTest::addColumn<Range>("vertical");
        QTest::addColumn<QRect>("expected");
        // Box 104 x 54: inner rect (2,2)-(102,52); unions [0,10] and [0,100].
        QTest::newRow("whole") << Range(0, 10) << Range(0, 100) << QRect(2, 2, 100, 50);
        // Half of the horizontal union is 50 of 100 pixels. The values 50 to 100 are the upper
        // half of the vertical one, and as values grow upwards, the rectangle starts at the top
        // edge.
        QTest::newRow("left half, upper half") << Range(0, 5) << Range(50, 100)
                                               << QRect(2, 2, 50, 25);
        // An invalid horizontal range stands for the full width. The vertical range from 0 to 50
        // is the lower half, which begins at 2 + 25 = 27.
        QTest::newRow("no horizontal range") << Range() << Range(0, 50) << QRect(2, 27, 100, 25);
    }

    void rangeBoxRectangles()
    {
        QFETCH(Range, horizontal);
        QFETCH(Range, vertical);
        QFETCH(QRect, expected);
        PlotRangeBox box;
        box.resize(104, 54);
        box.setRanges(AxisDirection::Horizontal, Range(0, 5), Range(0, 10), Range(), Range());
        // The visible range is wider than the data here, so the vertical scale of 0 to 100 comes
        // from the union of both and not from the data alone.
        box.setRanges(AxisDirection::Vertical, Range(0, 100), Range(20, 30), Range(), Range());
        QCOMPARE(box.rangeRect(horizontal, vertical), expected);
    }

    void rangeBoxWithOnlyVerticalRangesSpansTheWidth()
    {
        PlotRangeBox box;
        box.resize(104, 54);
        // The horizontal ranges are left unset on purpose: the box has to draw the vertical part
        // without them.
        box.setRanges(AxisDirection::Vertical, Range(0, 50), Range(0, 100), Range(), Range());
        // Grabbing renders the widget into an image without showing a window.
        const QImage image = box.grab().toImage();
        // The visible rectangle (lower half) is tinted blue across the whole inner width.
        const QColor left = image.pixelColor(4, 45);
        // The two sampled columns, 4 and 99, lie just inside the inner edges, so a rectangle that
        // did not reach from side to side would miss one of them.
        const QColor right = image.pixelColor(99, 45);
        // Row 10 is in the upper half, outside the visible range, and serves as the untinted
        // reference.
        const QColor above = image.pixelColor(50, 10);
        QVERIFY(left.blue() > left.red());
        QVERIFY(right.blue() > right.red());
        // Equal red and blue mean that no blue tint was applied here, so the tint really ends with
        // the visible range.
        QCOMPARE(above.red(), above.blue());
    }
};

QTEST_MAIN(TestPlotRangeBars)
#include "tst_plotrangebars.moc"
