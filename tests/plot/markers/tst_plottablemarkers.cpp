// The markers a plottable owns: numbering, placing on the data, moving and dragging, selection
// and interaction, their project nodes and their removal.

#include "markermetatypes.h"
#include "plottablemarkersfixture.h"

#include "plot/markers/axismarker.h"
#include "plot/markers/crossmarker.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;
using PT = Types::MarkerPositionType;

namespace {

// The tolerance is absolute and its limit belongs to it. A difference that is not a number gives
// false, so a lost position fails the check.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

// Each test sets up its own fixture and lets it settle before adding markers. The graph runs in a
// zigzag through (1, 0), (2, 100), (3, 0) and (4, 100), and the expected values rest on it:
// halfway between two samples, at 1.5, the line is at 50.
class TestPlottableMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the tests. The signal spies keep their arguments as QVariant, which
        // works only for types known to the meta-type system.
        registerPlottableMetaTypes();
        registerMarkerMetaTypes();
    }

    void nextFreeMarkerIdSkipsUsedNumbers_data()
    {
        QTest::addColumn<std::vector<quint32>>("used");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("expected");
        // Counting up from 0 finds 0 and 1 taken and stops at 2; the 3 behind the gap plays no
        // part.
        QTest::newRow("gap after 1") << std::vector<quint32>{0, 1, 3} << 0u << 2u;
        QTest::newRow("consecutive") << std::vector<quint32>{0, 1, 2} << 0u << 3u;
        QTest::newRow("zero free") << std::vector<quint32>{1, 2} << 0u << 0u;
        // 2 is taken and 3 is free. The free 0 is below the start and must not be returned.
        QTest::newRow("start inside a run") << std::vector<quint32>{1, 2, 4} << 2u << 3u;
        QTest::newRow("none used") << std::vector<quint32>{} << 5u << 5u;
    }

    void nextFreeMarkerIdSkipsUsedNumbers()
    {
        QFETCH(std::vector<quint32>, used);
        QFETCH(quint32, start);
        QFETCH(quint32, expected);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // All markers stand on the same sample, because only their numbers count here.
        for (const quint32 number : used)
            QVERIFY(f.add(number, 2, 100));
        QCOMPARE(f.plottable->nextFreeMarkerID(start), expected);
    }

    void resolveSnapsOntoTheData_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("xValid");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("yValid");
        QTest::addColumn<int>("givenType"); // -1: none
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedY");
        QTest::addColumn<PT>("expectedType");
        // No y is given, so it is read off the line: from (1, 0) to (2, 100) half the way is 50.
        QTest::newRow("between samples") << 1.5 << true << 0.0 << false << -1 << true << 1.5 << 50.0 << PT::OnInterpolatedData;
        QTest::newRow("on a sample") << 2.0 << true << 0.0 << false << -1 << true << 2.0 << 100.0 << PT::OnData;
        // The given y of 50 is just what the line has at 1.5, so the point counts as lying on it.
        QTest::newRow("y on the line") << 1.5 << true << 50.0 << true << -1 << true << 1.5 << 50.0 << PT::OnInterpolatedData;
        // 70 is not on the line, which is at 50 here. The given y is kept and the type falls back
        // to Anywhere.
        QTest::newRow("y off the data") << 1.5 << true << 70.0 << true << -1 << true << 1.5 << 70.0 << PT::Anywhere;
        // A given type wins over the one the place would suggest: 1.5 lies between two samples and
        // still stays OnData, with the y taken from the line.
        QTest::newRow("given type kept") << 1.5 << true << 0.0 << false << int(PT::OnData) << true << 1.5 << 50.0 << PT::OnData;
        // The last sample is at 4, so there is no line at 9 to compare with, and the given point
        // is kept as it is.
        QTest::newRow("key outside the data") << 9.0 << true << 30.0 << true << -1 << true << 9.0 << 30.0 << PT::Anywhere;
        // Without a key there is nothing to look up; the valid y does not help, and the result is
        // the zero point marked invalid.
        QTest::newRow("invalid x") << 1.5 << false << 30.0 << true << -1 << false << 0.0 << 0.0 << PT::Anywhere;
    }

    void resolveSnapsOntoTheData()
    {
        QFETCH(double, x);
        QFETCH(bool, xValid);
        QFETCH(double, y);
        QFETCH(bool, yValid);
        QFETCH(int, givenType);
        QFETCH(bool, valid);
        QFETCH(double, expectedX);
        QFETCH(double, expectedY);
        QFETCH(PT, expectedType);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // Left empty for -1, so that the type is worked out from the position.
        std::optional<PT> type;
        if (givenType >= 0)
            type = PT(givenType);
        const Plottable::MarkerPosition r = f.plottable->resolveMarkerPosition(
                Types::DoubleValue(x, xValid), Types::DoubleValue(y, yValid), type);
        QCOMPARE(r.valid, valid);
        // The result and the point inside it each carry a valid flag, and the two must agree.
        QCOMPARE(r.position.valid, valid);
        QCOMPARE(r.position.x, expectedX);
        QCOMPARE(r.position.y, expectedY);
        QCOMPARE(int(r.type), int(expectedType));
    }

    void resolveOnACurveIsAnywhere()
    {
        PlottableMarkersFixture f;
        auto curve = f.makeCurve();
        // The curve comes on top of the settled fixture and loads its own samples. Until it is
        // attached and its feed has nothing pending, there may be no data to resolve against.
        QVERIFY(QTest::qWaitFor([&] { return curve->isAttached() && curve->feed().pending() == 0; },
                                5000));
        const Plottable::MarkerPosition r = curve->resolveMarkerPosition(
                Types::DoubleValue(1.5, true), Types::DoubleValue(0, false));
        QVERIFY(r.valid);
        // A curve can pass the same x more than once, so a key alone does not pick a place on it.
        // The type stays Anywhere even though x is within the data.
        QCOMPARE(int(r.type), int(PT::Anywhere));
        QCOMPARE(r.position.x, 1.5);
    }

    void moveMarkerSnapsToTheNearerSample_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<bool>("keepPosition");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedY");
        QTest::addColumn<PT>("expectedType");
        // Both samples are 0.5 away, and the tie goes to the later one at 2.
        QTest::newRow("halfway takes the later sample") << 1.5 << false << true << 2.0 << 100.0 << PT::OnData;
        // 0.2 from the sample at 1 and 0.8 from the one at 2, so the earlier is taken.
        QTest::newRow("nearer the earlier") << 1.2 << false << true << 1.0 << 0.0 << PT::OnData;
        QTest::newRow("nearer the later") << 2.7 << false << true << 3.0 << 0.0 << PT::OnData;
        QTest::newRow("on a sample") << 3.0 << false << true << 3.0 << 0.0 << PT::OnData;
        // With keepPosition the key is not moved to a sample; only the y is taken from the line.
        QTest::newRow("kept on the line") << 1.5 << true << true << 1.5 << 50.0 << PT::OnInterpolatedData;
        // The move is refused beyond the last sample, so x and type are those the marker started
        // with. The y column is not used in this row.
        QTest::newRow("outside the data") << 8.0 << false << false << 3.0 << 0.0 << PT::Anywhere;
    }

    void moveMarkerSnapsToTheNearerSample()
    {
        QFETCH(double, key);
        QFETCH(bool, keepPosition);
        QFETCH(bool, moved);
        QFETCH(double, expectedX);
        QFETCH(double, expectedY);
        QFETCH(PT, expectedType);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // Starts off the line, which is at 0 for x 3, and with type Anywhere, so that each part of
        // a successful move can be told from the start.
        MarkerOnPlottable *m = f.add(0, 3, 30, PT::Anywhere);
        QVERIFY(m);
        // The 77 must not turn up anywhere: the y of a moved marker comes from the data, not from
        // the point that was asked for.
        QCOMPARE(f.plottable->moveMarker(*m, Types::PointF(key, 77, true), keepPosition), moved);
        QCOMPARE(m->position().x, expectedX);
        // A refused move leaves the starting value of 30.
        QCOMPARE(m->position().y, moved ? expectedY : 30.0);
        QCOMPARE(int(m->positionType()), int(expectedType));
        // The project node follows.
        ProjectNode *node = f.markerNode(0);
        QVERIFY(node);
        QPointF stored;
        QVERIFY(node->getValue(Ids::MarkerPosition, stored));
        // Compared with the marker and not with the row, so the node must agree after a refused
        // move too.
        QCOMPARE(stored, QPointF(m->position().x, m->position().y));
        QString storedType;
        QVERIFY(node->getValue(Ids::MarkerPositionType, storedType));
        QCOMPARE(storedType, Types::toString(expectedType));
    }

    void moveMarkerRejectsAnInvalidPoint()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *m = f.add(0, 2, 100);
        QVERIFY(m);
        // (3, 0) is a sample the marker could move to, so only the point's valid flag can be the
        // reason for the refusal.
        QVERIFY(!f.plottable->moveMarker(*m, Types::PointF(3, 0, false), false));
        QCOMPARE(m->position().x, 2.0);
    }

    // Samples (1, 0), (2, 100), (3, 0), (4, 100); marker 0 placed at x, position asked of
    // marker `asked`.
    void markerPositionSeeksAtTheMarkerKey_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<quint32>("asked");
        QTest::addColumn<bool>("onPlottable");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("interpolated");
        QTest::addColumn<double>("expectedY");
        QTest::newRow("on a sample") << 2.0 << 0u << true << true << false << 100.0;
        // A quarter of the way from (2, 100) down to (3, 0): 100 - 0.25 * 100 = 75.
        QTest::newRow("between samples") << 2.25 << 0u << true << true << true << 75.0;
        // The marker exists but stands behind the last sample at 4, so the cursor names the
        // plottable and is still not valid.
        QTest::newRow("after the data") << 4.5 << 0u << true << false << false << 0.0;
        QTest::newRow("no such marker") << 2.0 << 7u << false << false << false << 0.0;
    }

    void markerPositionSeeksAtTheMarkerKey()
    {
        QFETCH(double, x);
        QFETCH(quint32, asked);
        QFETCH(bool, onPlottable);
        QFETCH(bool, valid);
        QFETCH(bool, interpolated);
        QFETCH(double, expectedY);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // The marker's own y is 50 in every row, while the cursor must report the y of the data at
        // its key, such as 100 at x 2.
        QVERIFY(f.add(0, x, 50, PT::Anywhere));
        const PlottableDataCursor cursor = f.plottable->markerPosition(Types::MarkerID(asked));
        // The cast gives both arms of the conditional, and both sides of the comparison, the same
        // pointer type.
        QCOMPARE(cursor.plottable, onPlottable ? static_cast<const Plottable *>(f.plottable.get()) : nullptr);
        QCOMPARE(cursor.valid, valid);
        // Without a marker the cursor belongs to no plottable, and its other fields have nothing
        // to be compared with.
        if (!onPlottable)
            return;
        // The key is filled in even when the cursor is not valid, as for 4.5.
        QCOMPARE(cursor.x, x);
        if (valid) {
            QCOMPARE(cursor.interpolated, interpolated);
            QVERIFY(near(cursor.y, expectedY, 1e-9));
        }
    }

    // Mouse at the data point (2.2, 70): the closest sample is (2, 100), the line at 2.2 is 80.
    void dragFollowsTypeAndModifiers_data()
    {
        QTest::addColumn<PT>("type");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedY");
        QTest::addColumn<PT>("expectedType");
        // Kept as int, because the column is int and a streamed value must match its type exactly.
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("on data, plain") << PT::OnData << 0 << 2.0 << 100.0 << PT::OnData;
        // Alt changes nothing by itself; it counts only together with Ctrl.
        QTest::newRow("on data, alt only") << PT::OnData << alt << 2.0 << 100.0 << PT::OnData;
        // Ctrl lets the marker leave the samples and slide along the line: at 2.2 that is 100 -
        // 0.2 * 100 = 80.
        QTest::newRow("on data, ctrl") << PT::OnData << ctrl << 2.2 << 80.0 << PT::OnInterpolatedData;
        // The marker still takes its y from the line in this step, but its type is now Anywhere.
        QTest::newRow("on data, ctrl alt") << PT::OnData << (ctrl | alt) << 2.2 << 80.0 << PT::Anywhere;
        QTest::newRow("on line, plain") << PT::OnInterpolatedData << 0 << 2.0 << 100.0 << PT::OnData;
        QTest::newRow("on line, ctrl") << PT::OnInterpolatedData << ctrl << 2.2 << 80.0 << PT::OnInterpolatedData;
        // A marker of type Anywhere goes where the mouse is; here it is Ctrl that pulls it onto
        // the line.
        QTest::newRow("anywhere, plain") << PT::Anywhere << 0 << 2.2 << 70.0 << PT::Anywhere;
        QTest::newRow("anywhere, ctrl") << PT::Anywhere << ctrl << 2.2 << 80.0 << PT::OnInterpolatedData;
        // Already Anywhere, so with Ctrl and Alt it keeps the mouse's 70, unlike the OnData marker
        // above, which ends on the line at 80.
        QTest::newRow("anywhere, ctrl alt") << PT::Anywhere << (ctrl | alt) << 2.2 << 70.0 << PT::Anywhere;
    }

    void dragFollowsTypeAndModifiers()
    {
        QFETCH(PT, type);
        QFETCH(int, modifiers);
        QFETCH(double, expectedX);
        QFETCH(double, expectedY);
        QFETCH(PT, expectedType);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // Starts away from the mouse, so a drag that did nothing would fail on x in every row.
        MarkerOnPlottable *m = f.add(0, 3.5, 50, type);
        QVERIFY(m);
        QCOMPARE(int(m->positionType()), int(type));
        f.plottable->onMarkerDrag(*m, Types::Point{}, f.mouseAtPoint(2.2, 70, modifiers));
        // One pixel in data units on each axis.
        const double dx = 5.0 / f.time->impl()->axisRect()->width();
        const double dy = 120.0 / f.value->impl()->axisRect()->height();
        QVERIFY2(near(m->position().x, expectedX, 2 * dx), qPrintable(QString::number(m->position().x)));
        QVERIFY2(near(m->position().y, expectedY, 2 * dy), qPrintable(QString::number(m->position().y)));
        QCOMPARE(int(m->positionType()), int(expectedType));
    }

    void shiftDragMovesEverySelectedMarkerByTheSameOffset()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // All four markers are of type Anywhere, because snapping to samples would hide whether
        // they moved by the same offset.
        MarkerOnPlottable *a = f.add(0, 1.0, 20, PT::Anywhere);
        MarkerOnPlottable *b = f.add(1, 2.0, 40, PT::Anywhere);
        MarkerOnPlottable *c = f.add(2, 3.0, 60, PT::Anywhere);
        MarkerOnPlottable *unselected = f.add(3, 4.0, 80, PT::Anywhere);
        QVERIFY(a && b && c && unselected);
        f.plottable->setMarkerSelection({f.uid(0), f.uid(1), f.uid(2)});
        QCOMPARE(f.plottable->selectedMarkers().size(), std::size_t(3));
        // Taken before the drag, since the offset is measured in pixels from the old places.
        const QPoint before[3] = {f.pointPixel(1.0, 20), f.pointPixel(2.0, 40),
                                  f.pointPixel(3.0, 60)};
        const QPoint shift(37, -21);
        // Marker 1 is the one dragged: the mouse goes to its old pixel plus the shift, 37 to the
        // right and 21 up. Shift is what takes the other selected markers along.
        f.plottable->onMarkerDrag(*b, Types::Point{},
                                  f.mouseAt(before[1] + shift, Qt::ShiftModifier));
        const MarkerOnPlottable *moved[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const QPoint after = f.pointPixel(moved[i]->position().x, moved[i]->position().y);
            // Each place goes from pixels to data units and back, so a rounding error of up to two
            // pixels is allowed.
            QVERIFY2((after - before[i] - shift).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("marker %1").arg(i)));
        }
        // Marker 3 is on the same plottable but not selected, so its position must be exactly the
        // old one.
        QCOMPARE(unselected->position().x, 4.0);
        QCOMPARE(unselected->position().y, 80.0);
    }

    // The dragged marker far off the view along the value axis, or at a value that is not a
    // number, has no whole pixel there: the other selected markers follow the drag along the
    // time axis and stay where they are along the value axis.
    void shiftDragFromAMarkerWithoutAPlaceOnTheValueAxis_data()
    {
        QTest::addColumn<double>("draggedValue");
        QTest::newRow("far above the view") << 1e12;
        QTest::newRow("not a number") << std::nan("");
    }

    void shiftDragFromAMarkerWithoutAPlaceOnTheValueAxis()
    {
        QFETCH(double, draggedValue);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *other = f.add(0, 1.0, 20, PT::Anywhere);
        // The marker under the mouse is the one without a usable pixel; the other one is in view
        // and shows what the drag did.
        MarkerOnPlottable *dragged = f.add(1, 2.0, draggedValue, PT::Anywhere);
        QVERIFY(other && dragged);
        f.plottable->setMarkerSelection({f.uid(0), f.uid(1)});
        const QPoint before = f.pointPixel(1.0, 20);
        // The vertical place is taken at the value 50, because the dragged marker's own value has
        // no pixel to start from. Horizontally the mouse is 37 pixels beyond the marker.
        const QPoint mouse(f.pointPixel(2.0, 50).x() + 37, f.pointPixel(2.0, 50).y());
        f.plottable->onMarkerDrag(*dragged, Types::Point{}, f.mouseAt(mouse, Qt::ShiftModifier));
        const QPoint after = f.pointPixel(other->position().x, other->position().y);
        // The expected shift is (37, 0): any vertical movement beyond rounding would mean that an
        // offset was worked out from the unusable value.
        QVERIFY2((after - before - QPoint(37, 0)).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("(%1, %2)").arg(after.x()).arg(after.y())));
    }

    void dragWithoutShiftMovesOnlyTheDraggedMarker()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *a = f.add(0, 1.0, 20, PT::Anywhere);
        MarkerOnPlottable *b = f.add(1, 2.0, 40, PT::Anywhere);
        // Marker 0 is selected too, so it is only the missing Shift that keeps it in place.
        f.plottable->setMarkerSelection({f.uid(0), f.uid(1)});
        f.plottable->onMarkerDrag(*b, Types::Point{}, f.mouseAtPoint(3.0, 60));
        QCOMPARE(a->position().x, 1.0);
        // The mouse is on a whole pixel, so the key is met only to within rounding.
        QVERIFY(near(b->position().x, 3.0, 0.05));
    }

    // A new range of the axis moves the markers of every plottable on it, on a later turn of
    // the event loop.
    void markersOfEveryPlottableFollowANewRange()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        // A second graph of the same fixture, made after it and therefore destroyed before it.
        const std::unique_ptr<Graph> other = f.makeGraph(1);
        QVERIFY(QTest::qWaitFor([&] { return other->isAttached(); }, 5000));
        QVERIFY(f.add(0, 2.0, 100));
        Plottable::MarkerPosition place;
        // The point and the result around it have separate valid flags, and both are set, as
        // resolveMarkerPosition() would leave them.
        place.position = Types::PointF(3.0, 0, true);
        place.valid = true;
        UniqueMarkerID created;
        QVERIFY(other->addMarker(0, place, Types::MarkerGroupType::Line, created));
        const std::vector<std::pair<MarkerOnPlottable *, double>> markers{
                {f.plottable->findMarker(0), 2.0}, {other->findMarker(0), 3.0}};
        // Gives the x of the marker's line as drawn, compared below in pixels. A missing line
        // gives -1, which no key inside the view maps to, so the comparison fails and nothing is
        // dereferenced.
        const auto lineAt = [](MarkerOnPlottable *marker) {
            auto *cross = dynamic_cast<CrossMarker *>(&marker->marker());
            const QCPItemLine *line = cross ? cross->horizontalMarker()->line() : nullptr;
            return line ? line->start->coords().x() : -1.0;
        };
        // Reads the axis at the moment of the call, so after the range change it gives the new
        // pixels.
        const auto pixelOf = [&](double x) { return f.time->impl()->coordToPixel(x); };
        // First the starting state: both lines fit the old range, so what is seen later comes from
        // the range change.
        for (const auto &[marker, x] : markers)
            QCOMPARE(lineAt(marker), pixelOf(x));

        // Both keys stay in view but change place: 2.0 is now a quarter and 3.0 three quarters of
        // the way along the axis.
        QVERIFY(f.time->setVisibleRange(Range(1.5, 3.5)));
        // Polled, because the lines may still be at their old pixels when setVisibleRange()
        // returns.
        for (const auto &[marker, x] : markers)
            QTRY_COMPARE(lineAt(marker), pixelOf(x));
    }

    void addMarkerCreatesItsProjectNode()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QSignalSpy changed(f.plottable.get(), &Plottable::markersChanged);
        // Number 4 is used as given, although 0 to 3 are free.
        MarkerOnPlottable *m = f.add(4, 1.5, 50, PT::OnInterpolatedData);
        QVERIFY(m);
        QCOMPARE(m->markerId(), 4u);
        QCOMPARE(int(m->positionType()), int(PT::OnInterpolatedData));
        QVERIFY(!changed.isEmpty());
        // The first argument of the signal carries the added markers; the second, used in the
        // removal tests, the removed ones.
        const auto added = changed.last().at(0).value<MarkerSelection>();
        QCOMPARE(added, MarkerSelection{f.uid(4)});
        ProjectNode *node = f.markerNode(4);
        QVERIFY(node);
        QPointF position;
        QString groupType;
        QString positionType;
        // Starts as true, so the false expected below must have been read from the node.
        bool selected = true;
        QVERIFY(node->getValue(Ids::MarkerPosition, position));
        QVERIFY(node->getValue(Ids::MarkerType, groupType));
        QVERIFY(node->getValue(Ids::MarkerPositionType, positionType));
        QVERIFY(node->getValue(Ids::MarkerSelected, selected));
        QCOMPARE(position, QPointF(1.5, 50));
        QCOMPARE(groupType, QStringLiteral("Line"));
        QCOMPARE(positionType, QStringLiteral("OnInterpolatedData"));
        QVERIFY(!selected);
    }

    void addMarkerWithATakenNumberFails()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *first = f.add(2, 1.0, 0);
        QVERIFY(first);
        // Made after the first marker, so that only a report of the refused one could show up in
        // it.
        QSignalSpy changed(f.plottable.get(), &Plottable::markersChanged);
        QVERIFY(!f.add(2, 3.0, 0));
        // The refused call must neither replace nor move the marker that holds the number.
        QCOMPARE(f.plottable->findMarker(2), first);
        QCOMPARE(first->position().x, 1.0);
        QVERIFY(changed.isEmpty());
        // Without a number the next free one is taken.
        Plottable::MarkerPosition position;
        position.position = Types::PointF(3, 0, true);
        UniqueMarkerID created;
        QVERIFY(f.plottable->addMarker(std::nullopt, position, Types::MarkerGroupType::Point,
                                       created));
        // Only 2 is taken, so the search starts at 0 and finds it free.
        QCOMPARE(created, f.uid(0));
        QCOMPARE(int(f.plottable->findMarker(0)->groupType()), int(Types::MarkerGroupType::Point));
    }

    void aPlottableWithoutMarkerLayerCarriesNoMarkers()
    {
        // The plain fixture, whose plottable has no marker layer, in place of
        // PlottableMarkersFixture.
        MarkerFixture f;
        QVERIFY(f.settle());
        // The mouse marker needs the layer as well, so callers must expect null here.
        QVERIFY(!f.plottable->mouseMarker());
        Plottable::MarkerPosition position;
        position.position = Types::PointF(2, 100, true);
        UniqueMarkerID created;
        QVERIFY(!f.plottable->addMarker(0, position, Types::MarkerGroupType::Line, created));
        QVERIFY(f.plottable->markers().empty());
    }

    void removingASelectedMarkerDeselectsItFirst()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 2, 100));
        f.plottable->selectMarker(0, true);
        QCOMPARE(f.plottable->selectedMarkers(), MarkerSelection{f.uid(0)});
        // Collects the two reports in the order they come in. Each handler adds its word only if
        // the report names exactly marker 0, so a report with other contents leaves a gap in the
        // list.
        QStringList order;
        connect(f.plottable.get(), &Plottable::markerSelectionChanged, this,
                [&](const MarkerSelection &selected, const MarkerSelection &deselected) {
                    if (selected.empty() && deselected == MarkerSelection{f.uid(0)})
                        order << QStringLiteral("deselected");
                });
        connect(f.plottable.get(), &Plottable::markersChanged, this,
                [&](const MarkerSelection &, const MarkerSelection &removed,
                    const MarkerSelection &) {
                    if (removed == MarkerSelection{f.uid(0)})
                        order << QStringLiteral("removed");
                });
        QSignalSpy interaction(f.plottable.get(), &Plottable::markerInteractionChanged);
        f.plottable->removeMarker(0);
        QCOMPARE(order, (QStringList{QStringLiteral("deselected"), QStringLiteral("removed")}));
        QVERIFY(!f.plottable->findMarker(0));
        QVERIFY(f.plottable->selectedMarkers().empty());
        QVERIFY(!f.markerNode(0));
        QVERIFY(!interaction.isEmpty());
        // The last report about the marker says that it is gone, so a listener can drop a hit or
        // drag it still remembers.
        QVERIFY(interaction.last().at(1).value<MarkerInteraction>().isRemoved());
    }

    void removeMarkersTakesTheSelectionOrEverythingElse_data()
    {
        QTest::addColumn<bool>("allBut");
        QTest::addColumn<std::vector<quint32>>("left");
        // Markers 0 to 3 exist, and 1 and 2 are named.
        QTest::newRow("selection") << false << std::vector<quint32>{0, 3};
        QTest::newRow("all but the selection") << true << std::vector<quint32>{1, 2};
    }

    void removeMarkersTakesTheSelectionOrEverythingElse()
    {
        QFETCH(bool, allBut);
        QFETCH(std::vector<quint32>, left);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        for (quint32 number = 0; number < 4; ++number)
            QVERIFY(f.add(number, 1.0 + number, 0));
        UniqueMarkerID foreign = f.uid(0);
        // The same plottable and number as marker 0 but in another group. In the first row it must
        // not cause marker 0 to be removed, and in the second it must not save it.
        foreign.plottable = UniquePlottableID(Types::PlottableGroupID(7), f.plottable->id());
        f.plottable->removeMarkers({f.uid(1), f.uid(2), foreign}, allBut);
        std::vector<quint32> remaining;
        for (const auto &entry : f.plottable->markers())
            remaining.push_back(entry.first);
        QCOMPARE(remaining, left);
    }

    void removeMarkersReportsOnce_data()
    {
        // Markers 0 ... 5, of which 1, 2 and 4 are selected.
        QTest::addColumn<std::vector<quint32>>("named");
        QTest::addColumn<bool>("allBut");
        QTest::addColumn<std::vector<quint32>>("left");
        // Takes 0, 1 and 5; only 1 was selected, so only it is reported as deselected.
        QTest::newRow("first, a selected one and last")
                << std::vector<quint32>{0, 1, 5} << false << std::vector<quint32>{2, 3, 4};
        QTest::newRow("a run of selected and unselected")
                << std::vector<quint32>{2, 3, 4} << false << std::vector<quint32>{0, 1, 5};
        // The selected markers 1, 2 and 4 all stay, so there is no selection report at all.
        QTest::newRow("none selected, not adjacent")
                << std::vector<quint32>{0, 3, 5} << false << std::vector<quint32>{1, 2, 4};
        // Takes 0, 2, 3 and 5, of which only 2 was selected.
        QTest::newRow("all but two") << std::vector<quint32>{1, 4} << true
                                     << std::vector<quint32>{1, 4};
        // Nothing is removed, so there must be no report and no redraw request.
        QTest::newRow("unknown numbers") << std::vector<quint32>{7, 9} << false
                                         << std::vector<quint32>{0, 1, 2, 3, 4, 5};
    }

    // Many markers removed together: one report of the deselected ones before one report of the
    // removed ones, one redraw request, and the project nodes of exactly the markers that stay,
    // each still describing its own marker.
    void removeMarkersReportsOnce()
    {
        QFETCH(std::vector<quint32>, named);
        QFETCH(bool, allBut);
        QFETCH(std::vector<quint32>, left);
        // Outlives the fixture: the plottable still reports while it goes.
        QStringList order;
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        std::map<quint32, double> xs;
        for (quint32 number = 0; number < 6; ++number) {
            // The keys 1.0, 1.5 up to 3.5 all differ, so a node that ends up with the wrong marker
            // shows by its position.
            MarkerOnPlottable *marker = f.add(number, 1.0 + 0.5 * number, 0, PT::Anywhere);
            QVERIFY(marker);
            xs[number] = marker->position().x;
        }
        const MarkerSelection selected{f.uid(1), f.uid(2), f.uid(4)};
        f.plottable->setMarkerSelection(selected);
        MarkerSelection request;
        for (const quint32 number : named)
            request.insert(f.uid(number));
        MarkerSelection removed;
        MarkerSelection deselected;
        // The expected reports are worked out from the markers that should be left and not from
        // the request, so they hold for both meanings of allBut.
        for (quint32 number = 0; number < 6; ++number) {
            if (std::find(left.begin(), left.end(), number) != left.end())
                continue;
            removed.insert(f.uid(number));
            if (selected.count(f.uid(number)))
                deselected.insert(f.uid(number));
        }
        connect(f.plottable.get(), &Plottable::markerSelectionChanged, this,
                [&](const MarkerSelection &, const MarkerSelection &) { order << "selection"; });
        connect(f.plottable.get(), &Plottable::markersChanged, this,
                [&](const MarkerSelection &, const MarkerSelection &, const MarkerSelection &) {
                    order << "markers";
                });
        // The handlers and spies are connected only now, so adding and selecting the markers does
        // not count.
        QSignalSpy selection(f.plottable.get(), &Plottable::markerSelectionChanged);
        QSignalSpy changed(f.plottable.get(), &Plottable::markersChanged);
        QSignalSpy redraws(f.plottable.get(), &Plottable::redrawRequested);

        f.plottable->removeMarkers(request, allBut);

        std::vector<quint32> remaining;
        for (const auto &entry : f.plottable->markers())
            remaining.push_back(entry.first);
        QCOMPARE(remaining, left);
        QStringList expectedOrder;
        if (!deselected.empty())
            expectedOrder << "selection";
        if (!removed.empty())
            expectedOrder << "markers";
        QCOMPARE(order, expectedOrder);
        if (!deselected.empty()) {
            // The first argument names newly selected markers and must be empty: a removal only
            // takes selection away.
            QVERIFY(selection.at(0).at(0).value<MarkerSelection>().empty());
            QCOMPARE(selection.at(0).at(1).value<MarkerSelection>(), deselected);
        }
        if (!removed.empty()) {
            QVERIFY(changed.at(0).at(0).value<MarkerSelection>().empty());
            QCOMPARE(changed.at(0).at(1).value<MarkerSelection>(), removed);
        }
        // One redraw for the whole batch, whether three or four markers go.
        QCOMPARE(redraws.count(), removed.empty() ? 0 : 1);
        MarkerSelection stillSelected;
        for (const UniqueMarkerID &u : selected)
            if (!removed.count(u))
                stillSelected.insert(u);
        // The selected markers that stay must keep their selection.
        QCOMPARE(f.plottable->selectedMarkers(), stillSelected);

        ProjectNodeMarkers *nodes = f.markersNode();
        QVERIFY(nodes);
        // No node of a removed marker may be left over, even one that cannot be found by its
        // number any more.
        QCOMPARE(nodes->childCount(), int(left.size()));
        for (quint32 number = 0; number < 6; ++number) {
            const bool stays = std::find(left.begin(), left.end(), number) != left.end();
            ProjectNode *node = f.markerNode(number);
            QCOMPARE(node != nullptr, stays);
            if (!stays)
                continue;
            QPointF position;
            QVERIFY(node->getValue(Ids::MarkerPosition, position));
            // The row of a node changes when earlier ones go, so its position is compared with the
            // one noted for this number.
            QCOMPARE(position.x(), xs[number]);
            bool stored = false;
            QVERIFY(node->getValue(Ids::MarkerSelected, stored));
            QCOMPARE(stored, bool(selected.count(f.uid(number))));
        }
        // The element indices follow the rows: a new marker's node goes last.
        QVERIFY(f.add(8, 2.2, 0, PT::Anywhere));
        QCOMPARE(nodes->childAt(nodes->childCount() - 1), f.markerNode(8));
        // With three markers left, the elements 0 to 2 are taken and the new one is element 3. An
        // index not adjusted after the removal would miss it.
        QCOMPARE(nodes->elementAt(quint64(left.size())), f.markerNode(8));
    }

    void markerSelectionOfAnotherPlottableChangesNothing()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 2, 100));
        QSignalSpy selection(f.plottable.get(), &Plottable::markerSelectionChanged);
        UniqueMarkerID foreign = f.uid(0);
        // The same plottable identifier and marker number, but in group 3, so the group has to be
        // compared as well.
        foreign.plottable = UniquePlottableID(Types::PlottableGroupID(3), f.plottable->id());
        f.plottable->setMarkerSelection({foreign});
        QVERIFY(selection.isEmpty());
        QVERIFY(!f.plottable->findMarker(0)->isSelected());
        // Its own entry selects; an empty selection deselects again.
        f.plottable->setMarkerSelection({f.uid(0)});
        QVERIFY(f.plottable->findMarker(0)->isSelected());
        f.plottable->setMarkerSelection({});
        QVERIFY(!f.plottable->findMarker(0)->isSelected());
        // One report for selecting and one for deselecting; the foreign entry added none.
        QCOMPARE(selection.count(), 2);
        // Starts as true, so that false can only come from the node.
        bool stored = true;
        QVERIFY(f.markerNode(0)->getValue(Ids::MarkerSelected, stored));
        QVERIFY(!stored);
    }

    void projectNodeChangesReachTheMarker()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *m = f.add(1, 2, 100);
        QVERIFY(m);
        ProjectNode *node = f.markerNode(1);
        QVERIFY(node);
        // The point is taken as it is stored: at 3.5 the line is at 50, and the marker still goes
        // to 42.
        QVERIFY(node->setValue(Ids::MarkerPosition, QPointF(3.5, 42)));
        QCOMPARE(m->position().x, 3.5);
        QCOMPARE(m->position().y, 42.0);
        QVERIFY(node->setValue(Ids::MarkerSelected, true));
        QVERIFY(m->isSelected());
        // The plottable's own list of selected markers follows too, not only the marker's flag.
        QCOMPARE(f.plottable->selectedMarkers(), MarkerSelection{f.uid(1)});
    }

    void hitMarkerDisablesTheMouseMarker_data()
    {
        QTest::addColumn<bool>("hit");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("interacting");
        QTest::newRow("hit") << true << false << false << true;
        QTest::newRow("dragged") << false << true << false << true;
        // Removed outweighs a hit: a marker that is gone cannot go on holding the mouse.
        QTest::newRow("hit but removed") << true << false << true << false;
        QTest::newRow("nothing") << false << false << false << false;
    }

    void hitMarkerDisablesTheMouseMarker()
    {
        QFETCH(bool, hit);
        QFETCH(bool, dragging);
        QFETCH(bool, removed);
        QFETCH(bool, interacting);
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 2, 100));
        MouseMarkerOnPlottable *mouse = f.plottable->mouseMarker();
        QVERIFY(mouse);
        // Checked first, so that a disabled mouse marker later is known to come from the
        // interaction.
        QVERIFY(mouse->isEnabled());
        MarkerInteraction interaction;
        interaction.setHit(hit);
        interaction.setDragging(dragging);
        interaction.setRemoved(removed);
        QSignalSpy relayed(f.plottable.get(), &Plottable::markerInteractionChanged);
        f.plottable->onMarkerInteractionChanged(0, interaction);
        // Passed on in every row, even when the marker is not interacting.
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(0).value<UniqueMarkerID>(), f.uid(0));
        QCOMPARE(f.plottable->interactingMarkers().size(), std::size_t(interacting ? 1 : 0));
        QCOMPARE(mouse->isEnabled(), !interacting);
        // In the hit and dragged rows the marker is still in the interacting set. Its removal has
        // to take it out, or the mouse marker would stay disabled with nothing under the mouse.
        f.plottable->removeMarker(0);
        QVERIFY(mouse->isEnabled());
        QVERIFY(f.plottable->interactingMarkers().empty());
    }

    void mouseOverAMarkerIsReportedPerMarker()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 1, 100));
        QVERIFY(f.add(1, 3, 0));
        std::vector<std::pair<Types::MarkerID, bool>> hits;
        std::vector<Marker *> markers;
        connect(f.plottable.get(), &Plottable::markerMouseHitStateCalculated, this,
                [&](MousePos, Marker &marker, Types::MarkerID number, bool hit) {
                    hits.emplace_back(number, hit);
                    markers.push_back(&marker);
                });
        // The mouse is put on marker 1 at (3, 0), well away from marker 0 at (1, 100).
        f.plottable->setMousePos(f.mouseAtPoint(3, 0));
        const std::vector<std::pair<Types::MarkerID, bool>> expected{{0, false}, {1, true}};
        // Misses are reported as well as hits, each marker once and in the order of the numbers.
        QCOMPARE(hits, expected);
        QCOMPARE(markers.at(1), &f.plottable->findMarker(1)->marker());
    }

    void aWheelStepTestsEachMarkerOnce()
    {
        // A step of the wheel zooms both axes, one after the other: the markers are tested
        // against the pointer once both ranges are set, not for each.
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 1, 100));
        QVERIFY(f.add(1, 3, 0));
        FPSPlot &plot = f.surface.plot;
        plot.setInteraction(QCP::iRangeZoom);
        QCPAxisRect *rect = plot.axisRect();
        rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
        // Both axes are set for zooming, so that one step of the wheel changes two ranges.
        rect->setRangeZoomAxes(f.time->impl(), f.value->impl());
        // Sent before the handler below is connected, so the test of the markers it causes is not
        // counted.
        f.plottable->setMousePos(f.mouseAtPoint(3, 0));
        std::vector<std::pair<Types::MarkerID, bool>> hits;
        connect(f.plottable.get(), &Plottable::markerMouseHitStateCalculated, this,
                [&hits](MousePos, Marker &, Types::MarkerID number, bool hit) {
                    hits.emplace_back(number, hit);
                });
        const QCPRange horizontal = f.time->impl()->range();
        const QCPRange vertical = f.value->impl()->range();
        // Zoomed in around the marker M1 stands on: still under the pointer.
        const QPointF at(f.time->impl()->coordToPixel(3), f.value->impl()->coordToPixel(0));
        // An angle of 120 is one notch of a common wheel, and a positive one zooms in.
        QWheelEvent step(at, plot.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&plot, &step);
        // Makes sure that the event zoomed both axes; otherwise the count below would say nothing
        // about two range changes.
        QVERIFY(f.time->impl()->range().size() < horizontal.size());
        QVERIFY(f.value->impl()->range().size() < vertical.size());
        const std::vector<std::pair<Types::MarkerID, bool>> expected{{0, false}, {1, true}};
        // Testing after each range would give four entries in place of two.
        QCOMPARE(hits, expected);
    }

    void theMouseMarkerFollowsTheMouseInfo()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QSignalSpy mouseMarker(f.plottable.get(), &Plottable::mouseMarkerChanged);
        f.plottable->setMousePos(f.mouseAtPoint(2.0, 99));
        MouseMarkerOnPlottable *mouse = f.plottable->mouseMarker();
        QVERIFY(mouse);
        // Without modifiers the mouse marker shows only on the plottable closest to the mouse;
        // the mark republishes the mouse record.
        QVERIFY(!mouse->isValid());
        f.plottable->setClosestInPlot(true);
        // No mouse event comes in between: the mark alone must be enough to show the mouse marker
        // at the last known mouse position.
        QVERIFY(mouse->isValid());
        QCOMPARE(mouse->position().x, 2.0);
        // The mouse is at 99 and the marker on the sample at 100, so it has snapped to the data.
        QCOMPARE(mouse->position().y, 100.0);
        QVERIFY(!mouseMarker.isEmpty());
        const auto reported = mouseMarker.last().at(1).value<MouseMarkerPosition>();
        QVERIFY(reported.valid);
        QCOMPARE(reported.position.x, 2.0);
        QCOMPARE(int(reported.positionType), int(PT::OnData));
    }

    // Two markers (M1 selected) and the mouse marker on the graph; with CURVALO_SHOT_DIR set the
    // picture is saved there for a look.
    void markersAndMouseMarkerTogether()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        MarkerOnPlottable *m0 = f.add(0, 2, 100);
        MarkerOnPlottable *m1 = f.add(1, 3, 0);
        QVERIFY(m0 && m1);
        f.plottable->selectMarker(1, true);
        // Marked as closest before the mouse moves, so the mouse marker shows with the first
        // position.
        f.plottable->setClosestInPlot(true);
        f.plottable->setMousePos(f.mouseAtPoint(4, 99));
        MouseMarkerOnPlottable *mouse = f.plottable->mouseMarker();
        QVERIFY(mouse && mouse->isValid());
        QCOMPARE(mouse->position().x, 4.0);
        QVERIFY(m0->isValid() && m1->isValid() && m1->isSelected());
        f.surface.plot.replotNow();
        const QByteArray dir = qgetenv("CURVALO_SHOT_DIR");
        // Without the variable no file is written. With it, a picture that cannot be saved fails
        // the test.
        if (!dir.isEmpty())
            QVERIFY(f.surface.plot.grab().save(QString::fromLocal8Bit(dir)
                                                + QStringLiteral("/p28-markers.png")));
    }

    void removeAllMarkersLeavesNoStaleSelection()
    {
        PlottableMarkersFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.add(0, 1, 0));
        QVERIFY(f.add(1, 2, 100));
        f.plottable->setMarkerSelection({f.uid(0), f.uid(1)});
        // Made after the markers are added and selected, so both spies count only what
        // removeAllMarkers() reports.
        QSignalSpy changed(f.plottable.get(), &Plottable::markersChanged);
        QSignalSpy selection(f.plottable.get(), &Plottable::markerSelectionChanged);
        f.plottable->removeAllMarkers();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).value<MarkerSelection>(),
                 (MarkerSelection{f.uid(0), f.uid(1)}));
        // Unlike removeMarkers(), this sends no selection report, although both markers were
        // selected. A listener learns of the loss from markersChanged alone.
        QVERIFY(selection.isEmpty());
        QVERIFY(f.plottable->markers().empty());
        QVERIFY(!f.markerNode(0) && !f.markerNode(1));
        // A new marker of the same number announces its selection again.
        QVERIFY(f.add(0, 3, 0));
        f.plottable->selectMarker(0, true);
        // If number 0 were still noted as selected, selecting the new marker would look like no
        // change and nothing would be reported.
        QCOMPARE(selection.count(), 1);
        QCOMPARE(f.plottable->selectedMarkers(), MarkerSelection{f.uid(0)});
    }
};

QTEST_MAIN(TestPlottableMarkers)
#include "tst_plottablemarkers.moc"
