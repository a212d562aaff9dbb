// A plot with the parts the program gives it: the scroll bars move its axes through the plot,
// its interaction manager follows the plot's mouse and axis selection, and the gestures on the
// real plot redraw only through the drawing surface.

#include "axisdirections.h"
#include "mouseinput.h"
#include "navigationfixture.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plotrangebox.h"
#include "plot/plot/plotrangemanager.h"
#include "plot/plot/plotscrollbar.h"
#include "plot/plot/plotzoombar.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using ManagerState = InteractionManager::State;

namespace {

// Sends one press, ten moves and a release with the left button held throughout, all synthetic and
// carrying the same modifiers. A drag by (80, 0) therefore visits offsets 8, 16 and so on up to
// 80.
void dragWithModifiers(QWidget &widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    // The tenth step lands exactly on the end point, so the release that follows happens where the
    // last move was and adds no distance of its own.
    for (int step = 1; step <= 10; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 10, Qt::NoButton,
                  Qt::LeftButton, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

// Tag A of one dataset over time on axes H0 and V0, in group 0, and nothing selected.
struct PlottedFixture
{
    PlottedFixture()
        : data(1, {1000, 2000, 3000, 4000, 5000}, {1, 3, 2, 5, 4}, {})
    {
        Plot::ErrorList errors;
        SourceSelection sources;
        sources.insert(data.tag(0));
        // The result is stored instead of checked because a constructor cannot end a test
        // function; each test that builds this fixture starts with QVERIFY on it.
        plotted = f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {},
                                      errors);
        // Clearing the selection last gives the tests a known start, whatever plotting the source
        // left selected.
        f.plot->setAxisSelection({});
    }

    Axis *axis(AxisDirection direction) const { return f.plot->findAxis(AxisID(0), direction); }
    // Reaches the QCustomPlot axis behind the plot's own axis, for reading the range that is
    // really drawn. It is null when the direction has no axis 0, so check it before use.
    QCPAxis *chartAxis(AxisDirection direction) const
    {
        Axis *found = axis(direction);
        return found ? found->impl() : nullptr;
    }

    // The dataset outlives the plot that shows it.
    TwoTagDataSet data;
    // Members are destroyed in reverse order of declaration, so this one has to stay below the
    // dataset.
    NavigationPlotFixture f;
    bool plotted = false;
};

} // namespace

class TestPlotNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }

    void partsAreMadeForEveryPlot()
    {
        NavigationPlotFixture f;
        QVERIFY(f.parts);
        // Both sides are compared as QObject pointers because QCOMPARE needs the same type on each
        // side.
        QCOMPARE(f.plot->parts().combinedAxisRangeManager(), static_cast<QObject *>(&f.manager()));
        QCOMPARE(f.plot->parts().interactionManager(), static_cast<QObject *>(&f.interaction()));
        // The surface is the widget that carries the cursor, which is why the cursor test below
        // reads the shape from it and not from the plot.
        QCOMPARE(f.plot->cursorWidget(), static_cast<QWidget *>(f.plot->surface()));
        QVERIFY(!f.plot->isMarkerUnderMouse());
        QVERIFY(!f.plot->isMarkerDragged());
    }

    // The view panel's wiring: the plot's combined ranges set the bars, and a user's move of a
    // bar moves the axes of its direction through the plot.
    void scrollBarMovesTheAxesThroughThePlot()
    {
        PlottedFixture p;
        QVERIFY(p.plotted);
        PlotScrollBar horizontalScroll(Qt::Horizontal);
        PlotScrollBar verticalScroll(Qt::Vertical);
        PlotZoomBar horizontalZoom(Qt::Horizontal);
        PlotZoomBar verticalZoom(Qt::Vertical);
        PlotRangeBox box;
        PlotRangeManager bars(&p.f.project.config.options(), &horizontalScroll, &verticalScroll,
                              &horizontalZoom, &verticalZoom, &box);
        // The two connections close a loop: the plot's ranges set the bars, and the bars' requests
        // go back to the plot. It stays quiet only as long as setting the bars from ranges does
        // not count as a user's move.
        connect(p.f.plot.get(), &Plot::combinedAxesRangeChanged, &bars,
                &PlotRangeManager::setCombinedAxesRange);
        connect(&bars, &PlotRangeManager::visibleRangeChanged, p.f.plot.get(),
                &Plot::setCombinedAxesRange);

        Axis *time = p.axis(H);
        QVERIFY(time);
        // Seconds on the time axis.
        time->setVisibleRange(Range(2, 3));
        // The combined range reaches the bar on a later turn of the event loop. Without the wait
        // the bar could still stand at 0, and setting it to 0 would change no value and emit
        // nothing.
        QTRY_VERIFY(horizontalScroll.maximum() > 0 && horizontalScroll.isEnabled());
        // Copied before the bar moves, since the combined range may be recalculated once the axis
        // has moved.
        const Range scroll = p.f.manager().horizontalRange().scrollRange();
        QVERIFY(scroll.valid);

        horizontalScroll.setValue(0);
        // The page keeps its width and starts where the scroll range starts.
        const double tolerance = scroll.width() * 1e-4;
        // The bar has whole-number positions, so the axis cannot land exactly. With a bar of
        // 100000 steps across the scroll range, the tolerance of 1e-4 of its width is ten steps.
        QVERIFY(std::abs(time->visibleRange().lower - scroll.lower) < tolerance);
        QVERIFY(std::abs(time->visibleRange().width() - 1.0) < tolerance);
        // The vertical axis is not moved by the horizontal bar.
        const Range values = p.axis(V)->visibleRange();
        // The bars follow the moved range on a later turn; then the page goes to the end.
        CombinedAxisRange &range = p.f.manager().horizontalRange();
        // Both conditions are needed: an update that is still outstanding would set the bar again
        // after the next move, and the ranges read below would be stale.
        QTRY_VERIFY(!range.isUpdatePending() && range.visibleRange() == time->visibleRange());
        // Read afresh, because the first move may have changed the scroll range that the end of
        // the bar stands for.
        const Range scrollNow = range.scrollRange();
        horizontalScroll.setValue(horizontalScroll.maximum());
        QVERIFY(std::abs(time->visibleRange().upper - scrollNow.upper) < tolerance);
        // Compared once after the second move; the values were taken after the first.
        QCOMPARE(p.axis(V)->visibleRange(), values);
    }

    void combinedRangeOfAnUnknownDirectionMovesNothing()
    {
        PlottedFixture p;
        QVERIFY(p.plotted);
        Axis *time = p.axis(H);
        time->setVisibleRange(Range(2, 3));
        // Builds the failure message of the wait below, for example "1 2.000 3.000" for the valid
        // range from 2 to 3.
        const auto text = [](const Range &r) {
            return QStringLiteral("%1 %2 %3")
                    .arg(r.valid)
                    .arg(r.lower, 0, 'f', 3)
                    .arg(r.upper, 0, 'f', 3);
        };
        // The combined range has to catch up with the axis first, so that no late update mixes
        // with the direct calls that follow.
        QTRY_VERIFY2(p.f.manager().horizontalRange().visibleRange() == Range(2, 3),
                     qPrintable(text(p.f.manager().horizontalRange().visibleRange()) + " axis "
                                + text(time->visibleRange()) + " data " + text(time->dataRange())));
        // The value 7 is neither of the two directions, so the call must leave the time axis
        // alone.
        p.f.plot->setCombinedAxesRange(AxisDirection(7), Range(0, 1));
        QCOMPARE(time->visibleRange(), Range(2, 3));
        // The same call with a real direction takes effect at once, which shows that the direction
        // was the reason nothing moved before.
        p.f.plot->setCombinedAxesRange(H, Range(2.5, 4.5));
        QCOMPARE(time->visibleRange(), Range(2.5, 4.5));
    }

    void cursorFollowsTheMouseAndTheSelection_data()
    {
        // The letters name the directions in which axis 0 gets selected: "HV" selects both and an
        // empty text selects none.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<ManagerState>("state");
        QTest::addColumn<Qt::CursorShape>("cursor");
        QTest::newRow("pan, nothing selected")
                << "" << int(Qt::NoModifier) << ManagerState::Normal << Qt::SizeAllCursor;
        QTest::newRow("pan, horizontal axis selected")
                << "H" << int(Qt::NoModifier) << ManagerState::Normal << Qt::SizeHorCursor;
        QTest::newRow("pan, vertical axis selected")
                << "V" << int(Qt::NoModifier) << ManagerState::Normal << Qt::SizeVerCursor;
        QTest::newRow("pan, both selected")
                << "HV" << int(Qt::NoModifier) << ManagerState::Normal << Qt::SizeAllCursor;
        QTest::newRow("rectangle zoom")
                << "" << int(Qt::ShiftModifier) << ManagerState::RectZoom << Qt::CrossCursor;
        // The horizontal axis is selected here too, yet a cross is expected: the cursor of a
        // rectangle mode takes precedence over the shape that the selection gives while panning.
        QTest::newRow("rectangle selection") << "H" << int(Qt::ControlModifier)
                                             << ManagerState::RectSelection << Qt::CrossCursor;
    }

    void cursorFollowsTheMouseAndTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(int, modifiers);
        QFETCH(ManagerState, state);
        QFETCH(Qt::CursorShape, cursor);
        PlottedFixture p;
        QVERIFY(p.plotted);
        AxisSelection selection;
        if (selected.contains(QLatin1Char('H')))
            selection[H].insert(AxisID(0));
        if (selected.contains(QLatin1Char('V')))
            selection[V].insert(AxisID(0));
        p.f.plot->setAxisSelection(selection);
        // Confirms that the plot took over the selection, so a wrong cursor later cannot be blamed
        // on the setup.
        QCOMPARE(p.f.plot->hasSelectedAxes(H), selected.contains(QLatin1Char('H')));
        QCOMPARE(p.f.plot->hasSelectedAxes(V), selected.contains(QLatin1Char('V')));

        FPSPlot &surface = *p.f.plot->surface();
        p.f.plot->show();
        // The axis rectangle gets its final geometry from the layout, so its centre is read only
        // after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(p.f.plot.get()));
        const QPoint centre = surface.axisRect()->rect().center();
        sendMouse(surface, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
                  Qt::KeyboardModifiers(modifiers));
        // The button is still held during this move; state and cursor are checked in the middle of
        // the gesture, before the release ends it.
        sendMouse(surface, QEvent::MouseMove, centre + QPoint(5, 5), Qt::NoButton, Qt::LeftButton,
                  Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(p.f.interaction().state(), state);
        QTRY_COMPARE(surface.cursor().shape(), cursor);
        sendMouse(surface, QEvent::MouseButtonRelease, centre + QPoint(5, 5), Qt::LeftButton,
                  Qt::NoButton, Qt::KeyboardModifiers(modifiers));
        // Once the button is up, the plain arrow has to return in each row, whatever mode the drag
        // was in.
        QTRY_COMPARE(surface.cursor().shape(), Qt::ArrowCursor);
    }

    // Wheel zoom, pan and rectangle zoom on the real plot: each moves its axes, and every
    // redraw goes through the surface.
    void gesturesOnThePlotRedrawOnlyThroughTheSurface()
    {
        PlottedFixture p;
        QVERIFY(p.plotted);
        FPSPlot &surface = *p.f.plot->surface();
        p.f.plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.f.plot.get()));
        // Redraws caused by showing the window have to finish first, or they would count towards
        // the total compared at the end.
        QVERIFY(settle(surface));
        const quint64 redrawsBefore = surface.redrawCount();
        QCPAxis *time = p.chartAxis(H);
        QVERIFY(time);
        const QRect area = surface.axisRect()->rect();
        const QPoint centre = area.center();

        const double widthBefore = time->range().size();
        // A positive wheel delta zooms in, so the visible time span has to shrink.
        sendWheel(surface, centre, 120);
        QVERIFY(time->range().size() < widthBefore);

        const double lowerBefore = time->range().lower;
        // Dragging the content to the right brings earlier times into view, so the lower bound
        // falls.
        dragWithModifiers(surface, centre, centre + QPoint(80, 0), Qt::NoModifier);
        QVERIFY(time->range().lower < lowerBefore);
        QVERIFY(settle(surface));

        const double zoomFrom = time->range().size();
        // The rectangle covers a quarter of the area in each direction. On an area 400 pixels wide
        // it is 100 pixels wide, so zooming to it must narrow the time range.
        dragWithModifiers(surface, area.topLeft() + QPoint(40, 40),
                          area.topLeft() + QPoint(40 + area.width() / 4, 40 + area.height() / 4),
                          Qt::ShiftModifier);
        QCOMPARE(p.f.interaction().state(), ManagerState::RectZoom);
        QVERIFY(time->range().size() < zoomFrom);

        QVERIFY(settle(surface));
        // Runs events that the gestures left queued, and the second settle then waits for the
        // redraws these may start.
        QCoreApplication::processEvents();
        QVERIFY(settle(surface));
        // Checked together with the next line: zero redraws around the surface would prove little
        // if the surface had not redrawn at all.
        QCOMPARE(surface.unroutedRedrawCount(), quint64(0));
        QVERIFY(surface.redrawCount() > redrawsBefore);
    }
};

QTEST_MAIN(TestPlotNavigation)
#include "tst_plotnavigation.moc"
