// What a left drag on the plot does and which cursor it shows: pan, rectangle zoom, rectangle
// selection or marker handling, chosen from the modifiers, the drag and the markers under the
// mouse; and no gesture redraws the chart behind the drawing surface's back.

#include "mouseinput.h"

#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/interactionhost.h"
#include "plot/plot/interactionmanager.h"
#include "plot/plot/plotlayers.h"
#include "plot/types/nodeids.h"
#include "settingsfixture.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;
using ManagerState = InteractionManager::State;

namespace {

// The plot widget and its marker manager as the manager sees them.
class FakeHost : public InteractionHost
{
public:
    explicit FakeHost(QWidget *widget)
        : m_widget(widget)
    { }

    QWidget *cursorWidget() const override { return m_widget; }
    // Any direction other than Horizontal is answered with the vertical flag.
    bool hasSelectedAxes(Types::AxisDirection direction) const override
    {
        return direction == Types::AxisDirection::Horizontal ? horizontalSelected
                                                             : verticalSelected;
    }
    bool isMarkerUnderMouse() const override { return markerUnderMouse; }
    bool isMarkerDragged() const override { return markerDragged; }

    // Tests write these four flags directly and nothing is notified, so a change takes effect when
    // the manager next evaluates its state, through updateInteractionState or an option change.
    bool horizontalSelected = false;
    bool verticalSelected = false;
    bool markerUnderMouse = false;
    bool markerDragged = false;

private:
    // Not owned. In InteractionFixture it points to the plot member, which is declared before the
    // host and so outlives it.
    QWidget *m_widget;
};

// A plot widget holding the surface, with one graph on 0..100 x -1.5..1.5.
struct InteractionFixture
{
    // The surface is a child of the plot widget, and the host reports that same widget as the one
    // whose cursor the manager sets. Tests therefore read the cursor from plot and the
    // interactions from surface.
    InteractionFixture()
        : surface(nullptr, &plot)
        , layers(surface)
        , host(&plot)
    {
        surface.setLayers(&layers);
        plot.resize(640, 480);
        surface.resize(640, 480);
        // This replaces the whole interaction set, so no selection flag is on at the start. The
        // tests that later find them on show that the manager added them.
        surface.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
        QCPGraph *graph = surface.addGraph();
        QVector<double> keys;
        QVector<double> values;
        // 101 points with keys 0 to 100. The sine stays within -1..1, so the whole curve fits the
        // ranges set below.
        for (int i = 0; i <= 100; ++i) {
            keys.append(i);
            values.append(std::sin(i / 10.0));
        }
        graph->setData(keys, values);
        surface.xAxis->setRange(0, 100);
        surface.yAxis->setRange(-1.5, 1.5);
    }

    // Publishes a mouse position on the surface as a mouse event would.
    void moveMouse(Qt::KeyboardModifiers modifiers, bool leftDrag)
    {
        // Starting from the current position keeps the fields that are not set here. The buttons
        // field is set along with leftDrag so that the two agree.
        MousePos pos = surface.mousePos();
        pos.x = 100;
        pos.y = 100;
        pos.valid = true;
        pos.modifiers = qint32(modifiers);
        pos.leftDrag = leftDrag;
        pos.buttons = leftDrag ? qint32(Qt::LeftButton) : 0;
        surface.updateMousePos(pos);
    }

    // True when all five selection flags are set. This is not the opposite of
    // selectionInteractionsOff: with just iSelectAxes set, both return false, so a half-switched
    // state fails whichever check a test uses.
    bool selectionInteractionsOn() const
    {
        const QCP::Interactions all = QCP::iSelectPlottables | QCP::iSelectAxes | QCP::iSelectLegend
                | QCP::iSelectItems | QCP::iSelectOther;
        return (surface.interactions() & all) == all;
    }
    bool selectionInteractionsOff() const
    {
        const QCP::Interactions any = QCP::iSelectPlottables | QCP::iSelectAxes | QCP::iSelectLegend
                | QCP::iSelectItems | QCP::iSelectOther;
        return (surface.interactions() & any) == 0;
    }

    // Declaration order matters. Members are destroyed in reverse, so the surface goes first and
    // detaches from its parent; the other way round, plot would try to delete a child that is a
    // member and not on the heap.
    QWidget plot;
    FPSPlot surface;
    PlotLayers layers;
    FakeHost host;
};

// A left drag in ten steps, with the modifiers held throughout.
void drag(QWidget &widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers,
          const std::function<void(int)> &betweenSteps = {})
{
    // Follows Qt's convention for button and buttons: a press names the left button and lists it
    // as held, a move names none but still lists it, and a release names it with none held any
    // more.
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 10; ++step) {
        // Runs before the move of the same step, so a callback acting at step 5 comes after four
        // moves, with the gesture already under way.
        if (betweenSteps)
            betweenSteps(step);
        // Multiplying before dividing spreads the steps evenly and lands the last one exactly on
        // the target. For an offset of 80 pixels the moves are at 8, 16 and so on up to 80.
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 10, Qt::NoButton,
                  Qt::LeftButton, modifiers);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

} // namespace

class TestInteractionManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the types are registered before
    // any fixture or manager exists.
    void initTestCase() { registerPlotMetaTypes(); }

    void stateAndCursor_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("leftDrag");
        QTest::addColumn<bool>("markerUnderMouse");
        QTest::addColumn<bool>("dragSelectedOnly");
        QTest::addColumn<bool>("dragNoneSelected");
        QTest::addColumn<bool>("horizontalSelected");
        QTest::addColumn<bool>("verticalSelected");
        QTest::addColumn<ManagerState>("state");
        QTest::addColumn<Qt::CursorShape>("cursor");
        QTest::addColumn<bool>("rangeDrag");
        QTest::addColumn<int>("rectMode");

        // Qt Test requires a streamed value to have exactly its column's type. These constants
        // turn the enum values into int to match the modifiers and rectMode columns.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const int zoom = QCP::srmZoom;
        const int select = QCP::srmSelect;
        const int off = QCP::srmNone;

        // modifiers, drag, marker, selected-only, none-selected, h, v
        QTest::newRow("pan, nothing selected")
                << none << true << false << true << true << false << false << ManagerState::Normal
                << Qt::SizeAllCursor << true << off;
        // With dragging limited to selected axes and no fallback for an empty selection, there is
        // nothing to pan. The arrow cursor shows that, while the range drag flag stays on.
        QTest::newRow("pan, nothing selected, none-selected off")
                << none << true << false << true << false << false << false << ManagerState::Normal
                << Qt::ArrowCursor << true << off;
        QTest::newRow("pan, horizontal selected")
                << none << true << false << true << true << true << false << ManagerState::Normal
                << Qt::SizeHorCursor << true << off;
        QTest::newRow("pan, vertical selected")
                << none << true << false << true << false << false << true << ManagerState::Normal
                << Qt::SizeVerCursor << true << off;
        // Two selected axes give the four-way cursor even though the none-selected option is off,
        // because that option matters just for an empty selection.
        QTest::newRow("pan, both selected")
                << none << true << false << true << false << true << true << ManagerState::Normal
                << Qt::SizeAllCursor << true << off;
        // With selected-only off the selection is ignored: the vertical axis alone is selected,
        // yet the cursor is the four-way one.
        QTest::newRow("pan, selected-only off, vertical selected")
                << none << true << false << false << false << false << true << ManagerState::Normal
                << Qt::SizeAllCursor << true << off;
        // The rectangle mode is already set while the key is held without a drag, so it is in
        // place when the button goes down. The cross cursor waits for the drag.
        QTest::newRow("shift held") << shift << false << false << true << true << false << false
                                    << ManagerState::RectZoom << Qt::ArrowCursor << false << zoom;
        QTest::newRow("shift drag") << shift << true << false << true << true << false << false
                                    << ManagerState::RectZoom << Qt::CrossCursor << false << zoom;
        // Shift takes precedence over Ctrl when both are held.
        QTest::newRow("shift and ctrl held")
                << (shift | ctrl) << false << false << true << true << false << false
                << ManagerState::RectZoom << Qt::ArrowCursor << false << zoom;
        QTest::newRow("ctrl held")
                << ctrl << false << false << true << true << false << false
                << ManagerState::RectSelection << Qt::ArrowCursor << false << select;
        QTest::newRow("ctrl drag")
                << ctrl << true << false << true << true << false << false
                << ManagerState::RectSelection << Qt::CrossCursor << false << select;
        QTest::newRow("on a marker")
                << none << false << true << true << true << false << false
                << ManagerState::MarkerInteraction << Qt::ArrowCursor << false << off;
        // An idle mouse on a marker takes precedence over the modifier: no rectangle mode is set,
        // although Shift alone would choose zoom.
        QTest::newRow("on a marker with shift")
                << shift << false << true << true << true << false << false
                << ManagerState::MarkerInteraction << Qt::ArrowCursor << false << off;
    }

    // From a plot whose wheel zoom and pan are on, one mouse position chooses the state: its
    // range drag, rectangle mode and the plot widget's cursor. The two drag options are read
    // from the settings.
    void stateAndCursor()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, leftDrag);
        QFETCH(bool, markerUnderMouse);
        QFETCH(bool, dragSelectedOnly);
        QFETCH(bool, dragNoneSelected);
        QFETCH(bool, horizontalSelected);
        QFETCH(bool, verticalSelected);
        QFETCH(ManagerState, state);
        QFETCH(Qt::CursorShape, cursor);
        QFETCH(bool, rangeDrag);
        QFETCH(int, rectMode);

        // Declared before the manager, which is given a pointer to its config, so that it is
        // destroyed after it. Both options are set before the manager is built, so the two getter
        // checks need no change notification.
        SettingsFixture settings;
        QVERIFY(settings.setOption(NodeIds::DragSelectedOnly, dragSelectedOnly));
        QVERIFY(settings.setOption(NodeIds::DragNoneSelected, dragNoneSelected));
        InteractionFixture fixture;
        InteractionManager manager(fixture.host, fixture.surface, &settings.config);
        QCOMPARE(manager.isDragSelectedOnly(), dragSelectedOnly);
        QCOMPARE(manager.isDragNoneSelected(), dragNoneSelected);

        fixture.host.horizontalSelected = horizontalSelected;
        fixture.host.verticalSelected = verticalSelected;
        fixture.host.markerUnderMouse = markerUnderMouse;
        fixture.moveMouse(Qt::KeyboardModifiers(modifiers), leftDrag);
        // Called by hand because this test does not connect mousePosChanged. The host flags and
        // the mouse position must be in place first, since the state is worked out from them.
        manager.updateInteractionState();

        QCOMPARE(manager.state(), state);
        QCOMPARE(manager.isDragging(), leftDrag);
        QCOMPARE(fixture.plot.cursor().shape(), cursor);
        QCOMPARE(fixture.surface.interactions().testFlag(QCP::iRangeDrag), rangeDrag);
        QCOMPARE(int(fixture.surface.selectionRectMode()), rectMode);
        // Wheel zoom stays available in every row, including those on a marker, where range drag
        // and selection are switched off.
        QCOMPARE(fixture.surface.interactions().testFlag(QCP::iRangeZoom), true);
        if (markerUnderMouse)
            QVERIFY(fixture.selectionInteractionsOff());
        else
            QVERIFY(fixture.selectionInteractionsOn());
    }

    // A gesture that started keeps its state while the mouse passes over a marker; an idle
    // mouse on a marker neither pans nor selects, and moving off restores both.
    void markersInterruptOnlyAnIdleMouse()
    {
        InteractionFixture fixture;
        // Without a config the manager falls back on its defaults. The four-way cursor checked
        // further down, with nothing selected, shows that these allow panning in that case.
        InteractionManager manager(fixture.host, fixture.surface, nullptr);

        // The drag is published before the marker flag is raised. That order is the point of the
        // test: the same flag with no drag running would lead to MarkerInteraction, as the last
        // part shows.
        fixture.moveMouse(Qt::ControlModifier, true);
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::RectSelection);
        fixture.host.markerUnderMouse = true;
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::RectSelection);
        QCOMPARE(fixture.surface.selectionRectMode(), QCP::srmSelect);
        QCOMPARE(fixture.plot.cursor().shape(), Qt::CrossCursor);

        // The marker flag is cleared before the modifiers change, so that the next state comes
        // from the modifiers alone. The drag goes from Ctrl to no modifier without a release in
        // between, and the state follows.
        fixture.host.markerUnderMouse = false;
        fixture.moveMouse(Qt::NoModifier, true);
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::Normal);
        fixture.host.markerUnderMouse = true;
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::Normal);
        QVERIFY(fixture.surface.interactions().testFlag(QCP::iRangeDrag));
        QCOMPARE(fixture.plot.cursor().shape(), Qt::SizeAllCursor);

        // Ends the drag away from the marker and lets the manager see that first, so the marker
        // then meets an idle mouse.
        fixture.host.markerUnderMouse = false;
        fixture.moveMouse(Qt::NoModifier, false);
        manager.updateInteractionState();
        fixture.host.markerUnderMouse = true;
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::MarkerInteraction);
        QVERIFY(!fixture.surface.interactions().testFlag(QCP::iRangeDrag));
        QVERIFY(fixture.selectionInteractionsOff());

        fixture.host.markerUnderMouse = false;
        manager.updateInteractionState();
        QCOMPARE(manager.state(), ManagerState::Normal);
        QVERIFY(fixture.surface.interactions().testFlag(QCP::iRangeDrag));
        QVERIFY(fixture.selectionInteractionsOn());
        QCOMPARE(fixture.plot.cursor().shape(), Qt::ArrowCursor);
    }

    // Starting to drag a marker during a rectangle gesture cancels the rectangle: its release
    // zooms nothing.
    void draggingAMarkerCancelsTheRectangle()
    {
        InteractionFixture fixture;
        InteractionManager manager(fixture.host, fixture.surface, nullptr);
        // From here each position published by a mouse event updates the manager. The press below
        // therefore selects RectZoom by itself, with no call to updateInteractionState.
        connect(&fixture.surface, &FPSPlot::mousePosChanged, &manager,
                &InteractionManager::updateInteractionState);
        fixture.plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.plot));

        const QRect area = fixture.surface.axisRect()->rect();
        const QPoint from = area.topLeft() + QPoint(30, 30);
        sendMouse(fixture.surface, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        QCOMPARE(manager.state(), ManagerState::RectZoom);
        sendMouse(fixture.surface, QEvent::MouseMove, from + QPoint(100, 80), Qt::NoButton,
                  Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(fixture.surface.selectionRect()->isActive());

        // Both flags are needed to stand for a real marker drag. A marker merely under the mouse
        // leaves a running gesture alone, as markersInterruptOnlyAnIdleMouse checks.
        fixture.host.markerUnderMouse = true;
        fixture.host.markerDragged = true;
        manager.updateInteractionState();
        QVERIFY(!fixture.surface.selectionRect()->isActive());
        QCOMPARE(fixture.surface.selectionRectMode(), QCP::srmNone);

        // Read after the cancellation and before the release, so that a zoom applied by the
        // release would show up as a difference.
        const QCPRange before = fixture.surface.xAxis->range();
        sendMouse(fixture.surface, QEvent::MouseButtonRelease, from + QPoint(100, 80),
                  Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        QCOMPARE(fixture.surface.xAxis->range(), before);
    }

    // The pan cursor follows the drag options as they change.
    void optionChangesUpdateTheCursor()
    {
        SettingsFixture settings;
        InteractionFixture fixture;
        InteractionManager manager(fixture.host, fixture.surface, &settings.config);
        fixture.host.verticalSelected = true;
        fixture.moveMouse(Qt::NoModifier, true);
        manager.updateInteractionState();
        // No option has been set yet, so the vertical cursor also shows that selected-only is on
        // by default.
        QCOMPARE(fixture.plot.cursor().shape(), Qt::SizeVerCursor);

        // No updateInteractionState call follows: the option change itself has to reach the
        // manager and renew the cursor during the running drag.
        QVERIFY(settings.setOption(NodeIds::DragSelectedOnly, false));
        QCOMPARE(manager.isDragSelectedOnly(), false);
        QCOMPARE(fixture.plot.cursor().shape(), Qt::SizeAllCursor);

        // Clearing the flag notifies nobody; the option changes below make the manager look at the
        // selection again. The arrow needs both of them, selected-only on and none-selected off,
        // together with an empty selection.
        fixture.host.verticalSelected = false;
        QVERIFY(settings.setOption(NodeIds::DragSelectedOnly, true));
        QVERIFY(settings.setOption(NodeIds::DragNoneSelected, false));
        QCOMPARE(fixture.plot.cursor().shape(), Qt::ArrowCursor);
    }

    // Wheel zoom, pan, rectangle zoom and rectangle selection as the user does them, with the
    // manager choosing the state from each mouse position: each gesture has its effect, and
    // every redraw goes through the surface. One rectangle is drawn while a new item has
    // invalidated a layer buffer, so the rectangle cannot redraw its own layer alone.
    void gesturesRedrawOnlyThroughTheSurface()
    {
        InteractionFixture fixture;
        InteractionManager manager(fixture.host, fixture.surface, nullptr);
        connect(&fixture.surface, &FPSPlot::mousePosChanged, &manager,
                &InteractionManager::updateInteractionState);
        fixture.plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.plot));
        fixture.surface.replot();
        QVERIFY(settle(fixture.surface));
        // Taken after the first drawing has settled, so that the comparison at the end counts
        // redraws caused by the gestures and not by showing the window.
        const quint64 redrawsBefore = fixture.surface.redrawCount();

        FPSPlot &surface = fixture.surface;
        const QRect area = surface.axisRect()->rect();
        const QPoint centre = area.center();

        const double widthBefore = surface.xAxis->range().size();
        // 120 is the wheel delta of one ordinary notch in Qt. A positive delta zooms in, so the
        // visible range must shrink.
        sendWheel(surface, centre, 120);
        QVERIFY(surface.xAxis->range().size() < widthBefore);

        const double lowerBefore = surface.xAxis->range().lower;
        // Dragging to the right pulls the curve along with the mouse, which brings smaller keys
        // into view and lowers the range's lower end.
        drag(surface, centre, centre + QPoint(80, 0), Qt::NoModifier);
        QVERIFY(surface.xAxis->range().lower < lowerBefore);

        // Let the pan's redraw lay the plot out anew, so that the pixels below are final.
        QVERIFY(settle(surface));
        const QCPRange zoomFrom = surface.xAxis->range();
        const QPoint from = area.topLeft() + QPoint(40, 40);
        const QPoint to = from + QPoint(area.width() / 4, area.height() / 4);
        // The expected limits must be computed before the drag, because the zoom changes the
        // mapping from pixels to coordinates.
        const double expectedLower = surface.xAxis->pixelToCoord(from.x());
        const double expectedUpper = surface.xAxis->pixelToCoord(to.x());
        drag(surface, from, to, Qt::ShiftModifier, [&surface](int step) {
            // The item registers itself with the plot, which owns it from then on, so the bare new
            // does not leak. It is created halfway, when the rectangle is already being drawn.
            if (step == 5)
                new QCPItemLine(&surface);
        });
        QCOMPARE(manager.state(), ManagerState::RectZoom);
        QVERIFY(surface.xAxis->range().size() < zoomFrom.size());
        // The chart takes the rectangle's right edge one pixel further than the mouse.
        const double tolerance = 1.5 * zoomFrom.size() / area.width();
        QVERIFY(std::abs(surface.xAxis->range().lower - expectedLower) < tolerance);
        QVERIFY(std::abs(surface.xAxis->range().upper - expectedUpper) < tolerance);

        surface.graph(0)->setSelectable(QCP::stDataRange);
        // The inset of 5 pixels keeps both corners inside the axis rectangle while covering nearly
        // all of the visible graph.
        drag(surface, area.topLeft() + QPoint(5, 5), area.bottomRight() - QPoint(5, 5),
             Qt::ControlModifier);
        QCOMPARE(manager.state(), ManagerState::RectSelection);
        QVERIFY(surface.graph(0)->selected());

        QVERIFY(settle(surface));
        // Delivering the queued events may ask for one more redraw, hence the second settle. The
        // counters are read after that, so a late redraw is counted too.
        QCoreApplication::processEvents();
        QVERIFY(settle(surface));
        QCOMPARE(surface.unroutedRedrawCount(), quint64(0));
        QVERIFY(surface.redrawCount() > redrawsBefore);
    }

    // A click on a legend item selects it and a resize lays the plot out anew; both redraw
    // through the surface only, and a burst of resizes costs a bounded number of redraws.
    void legendClickAndResizeRedrawOnlyThroughTheSurface()
    {
        InteractionFixture fixture;
        InteractionManager manager(fixture.host, fixture.surface, nullptr);
        connect(&fixture.surface, &FPSPlot::mousePosChanged, &manager,
                &InteractionManager::updateInteractionState);
        FPSPlot &surface = fixture.surface;
        surface.legend->setVisible(true);
        surface.legend->setSelectableParts(QCPLegend::spItems);
        surface.graph(0)->setName(QStringLiteral("sine"));
        fixture.plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.plot));
        // The legend item gets its rectangle when the plot is laid out, so a draw has to happen
        // before the click position is taken from it.
        surface.replotNow();
        // Publishing an idle position runs the manager through the connection above, which puts it
        // in its normal state with the legend selectable before the click.
        fixture.moveMouse(Qt::NoModifier, false);
        QVERIFY(settle(surface));

        // The graph was added to the legend by addGraph, which does so by default, so its entry is
        // item 0.
        QCPAbstractLegendItem *item = surface.legend->item(0);
        QVERIFY(item);
        const QPoint onItem = item->rect().center();
        quint64 redraws = surface.redrawCount();
        sendMouse(surface, QEvent::MouseButtonPress, onItem, Qt::LeftButton, Qt::LeftButton);
        sendMouse(surface, QEvent::MouseButtonRelease, onItem, Qt::LeftButton, Qt::NoButton);
        QVERIFY(item->selected());
        // The selection is visible at once after the release, but the redraw may come later, so
        // this check polls instead of comparing immediately.
        QTRY_VERIFY(surface.redrawCount() > redraws);
        QVERIFY(settle(surface));

        // A new baseline, so that redraws caused by the click do not count towards the limit for
        // the resizes.
        redraws = surface.redrawCount();
        fixture.plot.resize(900, 600);
        // Twenty different sizes, from 650 x 485 to 840 x 580, all within the 900 x 600 given to
        // the plot widget. The event loop does not run between them, so they arrive as one burst.
        for (int step = 1; step <= 20; ++step)
            surface.resize(640 + 10 * step, 480 + 5 * step);
        QTRY_VERIFY(surface.redrawCount() > redraws);
        QVERIFY(settle(surface));
        QCoreApplication::processEvents();
        QVERIFY(settle(surface));
        // The throttle folds the burst: far fewer redraws than resizes.
        QVERIFY(surface.redrawCount() - redraws < 20);
        QCOMPARE(surface.unroutedRedrawCount(), quint64(0));
    }
};

QTEST_MAIN(TestInteractionManager)
#include "tst_interactionmanager.moc"
