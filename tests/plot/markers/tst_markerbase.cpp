// The marker state scheme: positions, validity down the chain of markers, the layer that
// follows focus and selection with the redraw each change asks for, clicks and drags.

#include "markerfixture.h"

#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plotlayers.h"

#include <QSignalSpy>

using namespace Zv::Plot;

// Lets the enum be a test data column and be read back by QFETCH in dragStart. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Zv::Plot::Types::MarkerGroupType)

class TestMarkerBase : public QObject
{
    Q_OBJECT

private slots:
    void samePositionIsAppliedOnceUnlessForced()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        QSignalSpy moved(m.get(), qOverload<Types::PointF>(&Marker::posChanged));
        m->setPos(Types::PointF(3, 0, true));
        // An identical position is dropped without a signal, hence one emission for two calls.
        m->setPos(Types::PointF(3, 0, true));
        QCOMPARE(moved.count(), 1);
        MarkerRedrawRequest redraw;
        // The same position a third time, but this context forces it through, so the count rises
        // from 1 to 2.
        m->setPos(Types::PointF(3, 0, true), MarkerUpdateContext{true, 0, true}, redraw);
        QCOMPARE(moved.count(), 2);
    }

    void validityFollowsParentAndEnabledFlag()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        QVERIFY(m->isValid() && m->isVisible());
        QVERIFY(m->pointMarker()->isValid());
        // An invalid parent leaves its children invalid whatever their own position.
        m->setPos(Types::PointF(2, 100, false));
        QVERIFY(!m->isValid());
        // Nothing was called on the child: setting the parent's position passes the validity down
        // by itself.
        QVERIFY(!m->pointMarker()->isValid());
        QVERIFY(!m->pointMarker()->isVisible());
        // The coordinates are unchanged and just the valid flag differs, which must count as a new
        // position and bring the child back.
        m->setPos(Types::PointF(2, 100, true));
        QVERIFY(m->pointMarker()->isVisible());
        // A disabled child stays invalid.
        m->pointMarker()->setEnabled(false);
        // Works the validity out anew. The parent is valid at this point, so the enabled flag
        // alone decides.
        m->pointMarker()->updateValidity();
        QVERIFY(!m->pointMarker()->isValid());
        // Validity runs downwards only: an invalid child does not affect its parent.
        QVERIFY(m->isValid());
    }

    void layerFollowsFocusAndSelection_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("layer");
        QTest::newRow("plain") << false << false << "markers";
        QTest::newRow("selected") << false << true << "markers_selected";
        QTest::newRow("focused") << true << false << "markers_focused";
        QTest::newRow("focused and selected") << true << true << "markers_focused_selected";
    }

    void layerFollowsFocusAndSelection()
    {
        QFETCH(bool, hover);
        QFETCH(bool, select);
        QFETCH(QString, layer);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        FPSPlot &surface = f.surface.plot;
        // A replot still pending from the setup would otherwise be counted as one caused by the
        // test.
        QTRY_VERIFY(!surface.replotTiming().isPending());
        const quint64 before = surface.redrawCount();
        int changes = 0;
        if (hover) {
            m->updateMouseHit(f.mouseAt(f.pointPixel(2, 100)));
            QVERIFY(m->isFocused());
            ++changes;
            // One full redraw for the change of layer, not one per child.
            QTRY_COMPARE(surface.redrawCount(), before + 1);
            // Lets the redraw for the hover finish, so that the selection below starts from a
            // settled count.
            QTRY_VERIFY(!surface.replotTiming().isPending());
        }
        if (select) {
            // A baseline of its own, because in the row with both changes the hover has already
            // added one redraw.
            const quint64 beforeSelect = surface.redrawCount();
            m->setSelected(true);
            ++changes;
            QTRY_COMPARE(surface.redrawCount(), beforeSelect + 1);
        }
        QCOMPARE(m->layer()->name(), layer);
        // In QCustomPlot an item has a layer of its own, so the items of the children have to be
        // moved along with the marker.
        for (const Marker *child : m->children())
            for (const QCPAbstractItem *item : child->items())
                QCOMPARE(item->layer()->name(), layer);
        if (changes == 0)
            QCOMPARE(surface.redrawCount(), before);
    }

    void moveRedrawsOnlyTheMarkerLayer()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        FPSPlot &surface = f.surface.plot;
        QTRY_VERIFY(!surface.replotTiming().isPending());
        const quint64 before = surface.redrawCount();
        const QPointF was = m->pointMarker()->anchor()->position->pixelPosition();
        m->setPos(Types::PointF(3, 0, true));
        // The move must neither run a full redraw at once nor, as the next check shows, leave one
        // scheduled.
        QCOMPARE(surface.redrawCount(), before);
        QVERIFY(!surface.replotTiming().isPending());
        const QPointF now = m->pointMarker()->anchor()->position->pixelPosition();
        // Pixel y grows downwards: going from value 100 to 0 raises y, and going from 2 to 3 on
        // the time axis raises x.
        QVERIFY(now.x() > was.x() && now.y() > was.y());
        QCOMPARE(m->layer(), f.surface.layers.markers());
        // A buffered layer has its own paint buffer in QCustomPlot, which is what allows it to be
        // redrawn without the rest of the plot.
        QCOMPARE(f.surface.layers.markers()->mode(), QCPLayer::lmBuffered);
    }

    void unselectableMarkerIsDeselected()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        AxisMarker *handle = m->horizontalMarker();
        m->setSelected(true);
        // Selecting the marker selects its handle too, which gives the handle a selection to lose.
        QVERIFY(handle->isSelected());
        QSignalSpy deselected(handle, qOverload<bool>(&Marker::selectedChanged));
        MarkerRedrawRequest redraw;
        // Taking away selectability also clears the selection and reports it once, with false as
        // the argument.
        handle->setSelectable(false, MarkerUpdateContext(), redraw);
        QVERIFY(!handle->isSelected());
        QCOMPARE(deselected.count(), 1);
        QCOMPARE(deselected.at(0).at(0).toBool(), false);
        // A hidden marker keeps its selection flags.
        m->setPos(Types::PointF(2, 100, true));
        auto other = f.marker(3, 0, 1);
        other->setSelected(true);
        // Unlike losing selectability, becoming invisible through an invalid position leaves the
        // selection as it was.
        other->setPos(Types::PointF(3, 0, false));
        QVERIFY(!other->isVisible());
        QVERIFY(other->isSelected());
    }

    void clickModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("afterFirst");
        QTest::addColumn<bool>("afterSecond");
        // The marker starts unselected: toggling turns it on and off again, while the other two
        // modes give the same result for both clicks.
        QTest::newRow("toggle") << 0 << true << false;
        QTest::newRow("select") << 1 << true << true;
        QTest::newRow("deselect") << 2 << false << false;
    }

    void clickModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, afterFirst);
        QFETCH(bool, afterSecond);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        m->setClickSelectionMode(mode);
        MousePos click = f.mouseAt(f.pointPixel(2, 100));
        click.leftClicked = true;
        m->processMouse(click);
        QCOMPARE(m->isSelected(), afterFirst);
        // The same click object is sent again and counts as a second click, since the flag is
        // still set in it.
        m->processMouse(click);
        QCOMPARE(m->isSelected(), afterSecond);
    }

    void invisibleMarkerIgnoresClicks()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        m->setPos(Types::PointF(2, 100, false));
        // The click lands exactly where the marker lies, so its invisibility is the one thing that
        // keeps it unselected.
        MousePos click = f.mouseAt(f.pointPixel(2, 100));
        click.leftClicked = true;
        m->processMouse(click, true);
        QVERIFY(!m->isSelected());
    }

    void positionOffThePlotHitsNothing()
    {
        // Leaving the plot publishes a position that is not valid; its coordinates are
        // whatever it holds (the cleared position's are (0, 0)) and must not hover a marker
        // that lies there.
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 100);
        MousePos over = f.mouseAt(f.pointPixel(2, 100));
        QVERIFY(m->updateMouseHit(over));
        QVERIFY(m->isFocused());
        // A copy with the same coordinates, so that the valid flag alone makes the difference
        // between hit and miss.
        MousePos off = over;
        off.valid = false;
        QVERIFY(!m->updateMouseHit(off));
        // The miss must also take back the focus that the first position gave.
        QVERIFY(!m->isFocused());
        off.leftClicked = true;
        m->processMouse(off);
        QVERIFY(!m->isSelected());
    }

    void dragStart_data()
    {
        QTest::addColumn<Types::MarkerGroupType>("group");
        QTest::addColumn<bool>("onHandle");
        QTest::addColumn<bool>("drags");
        // A line marker is dragged by its handle and refuses its circle; a point marker accepts
        // the circle.
        QTest::newRow("line marker by its handle") << Types::MarkerGroupType::Line << true << true;
        QTest::newRow("line marker by its circle") << Types::MarkerGroupType::Line << false << false;
        QTest::newRow("point marker by its circle") << Types::MarkerGroupType::Point << false << true;
    }

    void dragStart()
    {
        QFETCH(Types::MarkerGroupType, group);
        QFETCH(bool, onHandle);
        QFETCH(bool, drags);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        m->setGroupType(group);
        // The press on the circle goes to its rim, one radius to the right of the centre, not to
        // the centre itself.
        const QPoint at = onHandle ? MarkerFixture::labelCentre(*m->horizontalMarker())
                                   : f.pointPixel(2, 50) + QPoint(m->pointMarker()->radius(), 0);
        std::vector<Types::Point> requests;
        connect(m.get(), &PlottableMarker::dragRequest, this,
                [&requests](PlottableMarker &, Types::Point start, MousePos) {
                    requests.push_back(start);
                });
        QSignalSpy interactions(m.get(), qOverload<Types::MarkerID, MarkerInteraction>(
                                                 &PlottableMarker::interactionChanged));
        // The mouse is played in steps: a press, two moves with the button held, then a position
        // without buttons for the release.
        MousePos press = f.mouseAt(at);
        press.buttons = Qt::LeftButton;
        press.leftPressed = true;
        m->processMouse(press);
        MousePos move = f.mouseAt(at + QPoint(10, 0));
        move.buttons = Qt::LeftButton;
        move.leftDrag = true;
        m->processMouse(move, true);
        MousePos further = move;
        further.x += 10;
        m->processMouse(further, true);
        // Dragging and being accepted are separate states: a line marker pressed on its circle is
        // dragging too, but sends no request.
        QVERIFY(m->interaction().isDragging());
        QCOMPARE(m->isDragAccepted(), drags);
        // One request for each of the two moves; the press alone sends none.
        QCOMPARE(int(requests.size()), drags ? 2 : 0);
        if (drags) {
            const Types::Point start = requests.at(0);
            // The request carries the point of the press, although the first move was already 10
            // pixels further right.
            QCOMPARE(start.x, at.x());
            QVERIFY(start.valid);
        }
        // Releasing the button ends the drag and says so.
        interactions.clear();
        m->processMouse(f.mouseAt(at + QPoint(20, 0)), false);
        QVERIFY(!m->interaction().isDragging());
        QVERIFY(!m->isDragAccepted());
        QVERIFY(!interactions.isEmpty());
        const auto last = interactions.last().at(1).value<MarkerInteraction>();
        // The last report must state the dragging flag explicitly, and state it as false.
        QVERIFY(last.hasDragging && !last.dragging);
    }

    void selectionOrdersByGroupPlottableNumber()
    {
        MarkerFixture f;
        const UniquePlottableID a(Types::PlottableGroupID(0),
                                  Types::PlottableID(f.timeId(), f.data.tag(0)));
        const UniquePlottableID b(Types::PlottableGroupID(0),
                                  Types::PlottableID(f.data.tag(1), f.data.tag(0)));
        // Has the same plottable id as a, so the group is all that tells the two apart.
        const UniquePlottableID c(Types::PlottableGroupID(1),
                                  Types::PlottableID(f.timeId(), f.data.tag(0)));
        // Five entries, but a with number 2 appears twice and is kept once, which leaves four.
        MarkerSelection selection{{c, 0}, {a, 2}, {b, 2}, {a, 1}, {a, 2}};
        QCOMPARE(int(selection.size()), 4);
        const std::vector<UniqueMarkerID> order(selection.begin(), selection.end());
        // Which of the two ids sorts first depends on their tags, so the expectation is worked out
        // with the same comparison.
        const UniquePlottableID first = a < b ? a : b;
        const UniquePlottableID second = a < b ? b : a;
        QCOMPARE(order.at(0).plottable, first);
        // Inserted first and with the lowest number, c still comes last: the group outweighs the
        // marker number.
        QCOMPARE(order.at(3).plottable, c);
        QCOMPARE(order.at(3).markerId, 0u);
        // Covers both orders. If a sorts first, the list starts a1, a2 and the numbers must rise;
        // if b does, its single entry is followed by a, the second plottable.
        QVERIFY(order.at(1).plottable == second || order.at(0).markerId < order.at(1).markerId);
    }
};

QTEST_MAIN(TestMarkerBase)
#include "tst_markerbase.moc"
