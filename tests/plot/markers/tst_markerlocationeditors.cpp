// The editors of the horizontal position of plottable markers: they follow the first marker,
// check the typed location against the axis, move every marker on apply and survive the
// deletion of markers they edit.

#include "plottablemarkersfixture.h"

#include "plot/axes/axismetatypes.h"
#include "plot/markers/markerlocationeditor.h"
#include "plot/markers/markerlocationeditorimpl.h"
#include "plot/markers/timemarkerlocationeditor.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

using namespace Zv::Plot;
using PT = Types::MarkerPositionType;
using Types::DoubleValue;

Q_DECLARE_METATYPE(std::vector<Zv::Plot::Types::MarkerPositionType>)

namespace {

PlottableMarker *asMarker(MarkerOnPlottable *marker)
{
    return dynamic_cast<PlottableMarker *>(marker);
}

} // namespace

class TestMarkerLocationEditors : public QObject
{
    Q_OBJECT

private:
    // Markers 0 ... n-1 at the x positions (y 30, placed anywhere) and an editor for all of them.
    struct Setup
    {
        PlottableMarkersFixture f;
        std::set<PlottableMarker *> markers;
        std::unique_ptr<AxisLocationEditor> editor;

        bool build(const std::vector<double> &xs, const std::vector<PT> &types = {})
        {
            if (!f.settle())
                return false;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                PlottableMarker *m = asMarker(
                        f.add(Types::MarkerID(i), xs[i], 30, i < types.size() ? types[i] : PT::Anywhere));
                if (!m)
                    return false;
                markers.insert(m);
            }
            editor = createMarkerLocationEditor(*f.time, nullptr, markers,
                                                DoubleValue(xs.empty() ? 2.0 : xs.front(), true));
            return editor != nullptr;
        }

        TimeMarkerLocationEditor &time() { return static_cast<TimeMarkerLocationEditor &>(*editor); }
        MarkerLocationEditorImpl &impl() { return time().impl(); }
    };

private slots:
    void initTestCase()
    {
        registerPlottableMetaTypes();
        registerMarkerMetaTypes();
        registerAxisMetaTypes();
    }

    void theTimeAxisMakesATimeEditorInFreeLocationMode()
    {
        Setup s;
        QVERIFY(s.build({2.0}));
        QVERIFY(qobject_cast<TimeMarkerLocationEditor *>(s.editor.get()));
        QVERIFY(qobject_cast<MarkerLocationEditor *>(s.editor.get()));
        QCOMPARE(s.editor->mode(), AxisLocationEditor::FreeLocation);
        QCOMPARE(s.editor->location().value, 2.0);
        QVERIFY(s.editor->isValid());
        QVERIFY(!s.editor->hasChanges());
    }

    void typedLocationsAreCheckedAgainstTheData_data()
    {
        QTest::addColumn<DoubleValue>("location");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        QTest::newRow("inside the data") << DoubleValue(2.5, true) << true << QString();
        QTest::newRow("on the last sample") << DoubleValue(4.0, true) << true << QString();
        QTest::newRow("after the data") << DoubleValue(4.5, true) << false << "Location out of range";
        QTest::newRow("before the data") << DoubleValue(0.5, true) << false << "Location out of range";
        QTest::newRow("no location") << DoubleValue() << false << "Invalid location";
    }

    void typedLocationsAreCheckedAgainstTheData()
    {
        QFETCH(DoubleValue, location);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        Setup s;
        QVERIFY(s.build({2.0}));
        s.editor->setLocation(location);
        QCOMPARE(s.editor->isValid(), valid);
        if (!valid) {
            QCOMPARE(s.editor->shownMessage(), message);
            QCOMPARE(s.time().dateTimeEdit()->toolTip(), message);
            // An invalid location is not applied: the marker stays.
            s.editor->applyChanges();
            QCOMPARE((*s.markers.begin())->position().x, 2.0);
        }
    }

    void applyingMovesEveryMarkerUntilNoneDiffers()
    {
        Setup s;
        QVERIFY(s.build({2.0, 2.0, 3.0}));
        // One marker sits elsewhere than the location shown.
        QVERIFY(s.impl().differsFromMarkers(2.0));
        // Opening takes the first marker's place, which is no edit; typing that place counts
        // as one while some marker is elsewhere.
        QVERIFY(!s.editor->hasChanges());
        s.editor->setLocation(DoubleValue(3.0, true));
        s.editor->setLocation(DoubleValue(2.0, true));
        QVERIFY(s.editor->hasChanges());

        s.time().setKeepPosition(true);
        s.editor->setLocation(DoubleValue(2.5, true));
        QVERIFY(s.editor->isValid());
        s.editor->applyChanges();
        for (PlottableMarker *m : s.markers) {
            QCOMPARE(m->position().x, 2.5);
            // Kept on the line between (2, 100) and (3, 0).
            QCOMPARE(m->position().y, 50.0);
        }
        QVERIFY(!s.impl().differsFromMarkers(2.5));
        QVERIFY(!s.editor->hasChanges());
    }

    void applyingWithoutKeepPositionSnapsOntoTheData()
    {
        Setup s;
        QVERIFY(s.build({2.0, 3.0}));
        s.editor->setLocation(DoubleValue(1.2, true));
        s.editor->applyChanges();
        for (PlottableMarker *m : s.markers) {
            QCOMPARE(m->position().x, 1.0);
            QCOMPARE(int(m->positionType()), int(PT::OnData));
        }
    }

    void aTypedDateTimeMovesTheMarkersOnceWhole()
    {
        Setup s;
        QVERIFY(s.build({4.0}));
        s.editor->setAutoApply(true);
        s.time().setKeepPosition(false);
        PlottableMarker *marker = *s.markers.begin();
        std::vector<double> visited;
        connect(&s.impl(), &MarkerLocationEditorImpl::markerChanged, this,
                [&visited](PlottableMarker &moved) { visited.push_back(moved.position().x); });
        QDateTimeEdit *field = s.time().dateTimeEdit();
        const auto text = [](qint64 ms) {
            return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        };

        // 2.4 s, between the samples at 2 and 3 s, typed over the whole field: the marker goes
        // there once the text is whole, snapping onto the sample at 2 s, and its answer does
        // not write over what the user typed.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text(2400));
        QCOMPARE(marker->position().x, 2.0);
        QVERIFY(!visited.empty());
        QCOMPARE(std::count(visited.begin(), visited.end(), 2.0), qint64(visited.size()));
        QCOMPARE(field->text(), text(2400));
        QCOMPARE(s.editor->location().value, 2.0);
        QVERIFY(!s.editor->hasChanges());

        // Leaving the field shows where the marker stands.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(field, &out);
        QCOMPARE(field->text(), text(2000));
        QCOMPARE(marker->position().x, 2.0);
    }

    void onlyTheFirstMarkerIsFollowed()
    {
        Setup s;
        QVERIFY(s.build({2.0, 3.0}));
        PlottableMarker *first = s.impl().firstMarker();
        PlottableMarker *second = first == *s.markers.begin() ? *s.markers.rbegin() : nullptr;
        QVERIFY(first && second && first != second);
        const double shown = s.editor->location().value;
        QSignalSpy hasChanges(s.editor.get(), &AxisEditor::hasChangesChanged);
        QSignalSpy objectChanged(s.editor.get(), &AxisEditor::objectChanged);

        QVERIFY(s.f.plottable->moveMarker(*second, Types::PointF(1.0, 0, true), false));
        QCOMPARE(s.editor->location().value, shown);
        QCOMPARE(objectChanged.count(), 0);

        // Placed anywhere at first, the marker lands on the sample: its position and then its
        // position type change, and the editor reports each.
        QVERIFY(s.f.plottable->moveMarker(*first, Types::PointF(4.0, 100, true), false));
        QCOMPARE(s.editor->location().value, 4.0);
        QCOMPARE(int(first->positionType()), int(PT::OnData));
        QCOMPARE(objectChanged.count(), 2);
        // A move that keeps the type is one change.
        QVERIFY(s.f.plottable->moveMarker(*first, Types::PointF(3.0, 0, true), false));
        QCOMPARE(s.editor->location().value, 3.0);
        QCOMPARE(objectChanged.count(), 3);
        // Following the marker is not an edit.
        QCOMPARE(hasChanges.count(), 0);
    }

    void markersPositionTypeIsTheMostFrequentOne_data()
    {
        QTest::addColumn<std::vector<PT>>("types");
        QTest::addColumn<int>("expected");
        QTest::newRow("two anywhere beat one on data")
                << std::vector<PT>{PT::OnData, PT::Anywhere, PT::Anywhere} << int(PT::Anywhere);
        QTest::newRow("all on data") << std::vector<PT>{PT::OnData, PT::OnData} << int(PT::OnData);
        QTest::newRow("no markers") << std::vector<PT>{} << int(PT::Anywhere);
    }

    void markersPositionTypeIsTheMostFrequentOne()
    {
        QFETCH(std::vector<PT>, types);
        QFETCH(int, expected);
        Setup s;
        // On data the markers sit on samples.
        std::vector<double> xs;
        for (std::size_t i = 0; i < types.size(); ++i)
            xs.push_back(1.0 + double(i));
        QVERIFY(s.build(xs, types));
        QCOMPARE(s.time().markersPositionType(), expected);
    }

    void aTieGoesToTheTypeThatReachedTheTopFirst()
    {
        Setup s;
        QVERIFY(s.build({1.0, 2.0}, {PT::OnData, PT::Anywhere}));
        // Which type comes first depends on the set order of the markers.
        const int firstType = int(s.impl().firstMarker()->positionType());
        QCOMPARE(s.time().markersPositionType(), firstType);
    }

    void changingKeepPositionPlacesTheMarkersAgain()
    {
        Setup s;
        QVERIFY(s.build({}));
        PlottableMarker *m = asMarker(s.f.add(0, 2.2, 70, PT::Anywhere));
        QVERIFY(m);
        s.markers.insert(m);
        s.editor = createMarkerLocationEditor(*s.f.time, nullptr, s.markers,
                                              DoubleValue(2.2, true));
        // Turning it off again changes nothing: it is off already.
        s.time().setKeepPosition(false);
        QCOMPARE(m->position().x, 2.2);
        QCOMPARE(int(m->positionType()), int(PT::Anywhere));

        s.time().setKeepPosition(true);
        QVERIFY(s.time().keepPosition());
        QCOMPARE(m->position().x, 2.2);
        QCOMPARE(int(m->positionType()), int(PT::OnInterpolatedData));

        s.time().setKeepPosition(false);
        QCOMPARE(m->position().x, 2.0);
        QCOMPARE(int(m->positionType()), int(PT::OnData));
        // The editor followed its only marker.
        QCOMPARE(s.editor->location().value, 2.0);
    }

    void deletedMarkersAreDropped()
    {
        Setup s;
        QVERIFY(s.build({2.0, 3.0, 1.0}));
        PlottableMarker *first = s.impl().firstMarker();
        QVERIFY(first);
        const Types::MarkerID firstId = first->markerId();
        s.f.plottable->removeMarker(firstId);
        QCOMPARE(s.impl().markers().size(), std::size_t(2));

        // A new first marker is followed.
        PlottableMarker *next = s.impl().firstMarker();
        QVERIFY(next);
        QVERIFY(s.f.plottable->moveMarker(*next, Types::PointF(4.0, 100, true), false));
        QCOMPARE(s.editor->location().value, 4.0);

        // Checks and moves skip the deleted marker.
        s.time().setKeepPosition(true);
        s.editor->setLocation(DoubleValue(2.5, true));
        s.editor->applyChanges();
        for (PlottableMarker *m : s.impl().markers())
            QCOMPARE(m->position().x, 2.5);
        QVERIFY(!s.editor->hasChanges());
        QCOMPARE(s.time().markersPositionType(), int(PT::OnInterpolatedData));

        // With every marker gone the editor stays usable.
        for (PlottableMarker *m : s.impl().markers())
            s.f.plottable->removeMarker(m->markerId());
        QVERIFY(s.impl().markers().empty());
        QVERIFY(!s.impl().firstMarker());
        QCOMPARE(s.time().markersPositionType(), int(PT::Anywhere));
        s.editor->setLocation(DoubleValue(3.0, true));
        s.editor->applyChanges();
    }
};

QTEST_MAIN(TestMarkerLocationEditors)
#include "tst_markerlocationeditors.moc"
