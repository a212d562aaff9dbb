// The connected-marker manager: identifiers (smallest free), what a deleted plottable marker
// takes with it, removal by identifier, the project elements it writes and the edits of them
// it applies, and the selection that the project keeps.

#include "connectedfixture.h"

#include "plot/data/projectnodelookups.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/markeridindices.h"

#include <QSignalSpy>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// A null element gives an empty name, so comparing it with an expected type fails as a normal test
// failure instead of crashing.
QString typeName(ProjectNode *element)
{
    QString name;
    if (element)
        element->getValue<QString>(Ids::DeltaMarkerType, name);
    return name;
}

} // namespace

// Each test builds its own ConnectedFixture, so identifiers, project elements and selection do not
// carry over from one test to the next.
class TestConnectedMarkerManager : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record arguments whose types the meta-type system knows, so the set type
    // is registered before the first test runs.
    void initTestCase() { qRegisterMetaType<ConnectedMarkerSelection>(); }

    // Three notes get 0, 1 and 2. Removing 1 leaves 0 and 2, so the next free identifier is 1 and
    // not 3.
    void identifiersFillGaps()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        std::vector<std::shared_ptr<NoteMarker>> notes;
        for (int i = 0; i < 3; ++i) {
            // The vector keeps the notes alive, so what is checked below is their removal from the
            // manager and not their destruction.
            notes.push_back(f.note(*a));
            const auto [ok, id] = f.manager.addConnectedMarker(notes.back());
            QVERIFY(ok);
            QCOMPARE(id, Types::ConnectedMarkerID(i));
        }
        QSignalSpy removed(&f.manager, &ConnectedMarkerManager::connectedMarkerRemoved);
        QVERIFY(f.manager.removeConnectedMarker(1));
        QCOMPARE(removed.count(), 1);
        // A second removal of the same identifier returns false and emits nothing, which is why
        // the count stays at 1.
        QVERIFY(!f.manager.removeConnectedMarker(1));
        QCOMPARE(removed.count(), 1);
        QVERIFY(!f.element(Ids::NoteMarkers, 1));
        QVERIFY(f.element(Ids::NoteMarkers, 2));
        QCOMPARE(f.manager.nextFreeConnectedMarkerId(), Types::ConnectedMarkerID(1));
        auto again = f.note(*a);
        QCOMPARE(f.manager.addConnectedMarker(again).second, Types::ConnectedMarkerID(1));
    }

    void duplicateRestoredIdGetsTheSmallestFree()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        // Both notes ask for identifier 4, as restored markers may. The first one gets it; for the
        // second the search starts over from the bottom and finds 0.
        auto first = f.note(*a, 4);
        auto second = f.note(*a, 4);
        QCOMPARE(f.manager.addConnectedMarker(first).second, Types::ConnectedMarkerID(4));
        QCOMPARE(f.manager.addConnectedMarker(second).second, Types::ConnectedMarkerID(0));
        QVERIFY(f.element(Ids::NoteMarkers, 4));
        QVERIFY(f.element(Ids::NoteMarkers, 0));
        // The same marker cannot be attached twice to one plottable marker.
        QVERIFY(!f.manager.registerAttachment(*a, first).first);
    }

    void markerWithoutValidPositionIsNotAdded()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        // The coordinates stay the same and just the valid flag is dropped, so a refusal can come
        // from nothing but the flag.
        a->setPos(Types::PointF(2, 100, false));
        int added = 0;
        connect(&f.manager, &ConnectedMarkerManager::connectedMarkerAdded, this,
                [&added] { ++added; });
        const auto result = f.manager.addConnectedMarker(f.note(*a));
        QVERIFY(!result.first);
        // A refused marker reports 0, which is also a real identifier. Callers have to look at the
        // flag before they use the number.
        QCOMPARE(result.second, 0u);
        QCOMPARE(added, 0);
        QVERIFY(!f.element(Ids::NoteMarkers, 0));
        QVERIFY(!f.manager.addConnectedMarker(nullptr).first);
    }

    void deletedEndTakesItsMarkersAlong()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(3, 0, 1);
        auto c = f.marker(4, 100, 2);
        // Weak pointers let the test see the markers die without keeping them alive itself.
        std::weak_ptr<DeltaYXMarker> ab;
        std::weak_ptr<NoteMarker> onA;
        {
            // The strong references of the test end with this block, so the expired() checks below
            // succeed only if the manager has let go of both markers too.
            auto d1 = f.delta(*a, *b);
            auto n = f.note(*a);
            ab = d1;
            onA = n;
            QCOMPARE(f.manager.addConnectedMarker(d1).second, 0u); // a - b
            QCOMPARE(f.manager.addConnectedMarker(f.delta(*b, *c)).second, 1u);
            QCOMPARE(f.manager.addConnectedMarker(n).second, 2u);
            QCOMPARE(f.manager.addConnectedMarker(f.note(*b)).second, 3u);
        }
        QVERIFY(f.element(Ids::DeltaMarkers, 0));
        QSignalSpy removed(&f.manager, &ConnectedMarkerManager::connectedMarkerRemoved);
        QSignalSpy redraws(&f.manager, &ConnectedMarkerManager::redrawRequested);
        // Destroying the plottable marker is the trigger; nothing is removed through the manager
        // by hand.
        a.reset();
        // The delta marker a - b and the note on a are gone with their elements; b keeps the
        // others.
        QCOMPARE(removed.count(), 2);
        // The removals are reported in ascending order of identifier: 0 for the delta marker, then
        // 2 for the note.
        QCOMPARE(removed.at(0).at(0).value<Types::ConnectedMarkerID>(), 0u);
        QCOMPARE(removed.at(1).at(0).value<Types::ConnectedMarkerID>(), 2u);
        // One redraw request covers the whole batch, however many markers went with the deleted
        // end.
        QCOMPARE(redraws.count(), 1);
        QVERIFY(ab.expired() && onA.expired());
        QVERIFY(!f.element(Ids::DeltaMarkers, 0));
        QVERIFY(!f.element(Ids::NoteMarkers, 2));
        QVERIFY(f.element(Ids::DeltaMarkers, 1));
        QVERIFY(f.manager.connectedMarker(1) && f.manager.connectedMarker(3));
        // Three markers hung on b (0, 1 and 3); losing the delta marker 0 leaves two.
        QCOMPARE(b->connectedMarkers().size(), std::size_t(2));
    }

    void removeAllExcept_data()
    {
        QTest::addColumn<ConnectedMarkerSelection>("keep");
        QTest::addColumn<ConnectedMarkerSelection>("left");
        QTest::newRow("empty set removes all") << ConnectedMarkerSelection{} << ConnectedMarkerSelection{};
        // Identifier 1 is the delta marker, added between the notes 0 and 2, so the one that stays
        // lies in the middle of the register.
        QTest::newRow("keep one") << ConnectedMarkerSelection{1} << ConnectedMarkerSelection{1};
    }

    void removeAllExcept()
    {
        QFETCH(ConnectedMarkerSelection, keep);
        QFETCH(ConnectedMarkerSelection, left);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(3, 0, 1);
        f.manager.addConnectedMarker(f.note(*a));
        f.manager.addConnectedMarker(f.delta(*a, *b));
        f.manager.addConnectedMarker(f.note(*b));
        // With true as the second argument the set names the markers to keep: {1} removes 0 and 2,
        // and an empty set removes all three.
        QVERIFY(f.manager.removeConnectedMarkers(keep, true));
        // Collected from the manager's own register, so a marker that was wrongly left behind
        // shows up as well as one that is missing.
        ConnectedMarkerSelection registered;
        for (const auto &entry : f.manager.markersById())
            registered.insert(entry.first);
        QCOMPARE(registered, left);
    }

    void elementsWritten()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(3, 100, 1);
        auto note = f.note(*a);
        note->setText(QStringLiteral("Start"));
        note->setLineStartPos(QPointF(10, 20));
        QVERIFY(f.manager.addConnectedMarker(note).first);
        // The ends are given as b, a although a lies further left (1 s against 3 s), so that the
        // given order and the screen order differ.
        QVERIFY(f.manager.addConnectedMarker(f.delta(*b, *a, Types::DeltaMarkerType::DyOnly)).first);

        QCOMPARE(f.elementValue<QString>(Ids::NoteMarkers, 0, Ids::NoteMarkerText),
                 QStringLiteral("Start"));
        QCOMPARE(f.elementValue<QPointF>(Ids::NoteMarkers, 0, Ids::NoteMarkerPosition),
                 QPointF(10, 20));
        QCOMPARE(f.elementValue<bool>(Ids::NoteMarkers, 0, Ids::ConnectedMarkerSelected), false);
        // The cast also gives null when the element itself is missing, so one check covers both
        // cases.
        auto *noteElement = dynamic_cast<ProjectNodeConnectedMarker *>(f.element(Ids::NoteMarkers, 0));
        auto *deltaElement = dynamic_cast<ProjectNodeConnectedMarker *>(f.element(Ids::DeltaMarkers, 1));
        QVERIFY(noteElement && deltaElement);
        MarkerIdIndices ref;
        QVERIFY(noteElement->connectedMarkerId(0, ref));
        QCOMPARE(ref.markerId, 0);
        // The graph runs over time, so there is no horizontal tag to refer to and the reference
        // holds -1 in its place.
        QCOMPARE(ref.horizontalTag, -1);
        QCOMPARE(ref.verticalTag, 0);
        // The delta marker's references are in the order given, not the screen order.
        QVERIFY(deltaElement->connectedMarkerId(0, ref));
        // The first reference is marker 1, which is b, because b was passed first.
        QCOMPARE(ref.markerId, 1);
        QVERIFY(deltaElement->connectedMarkerId(1, ref));
        QCOMPARE(ref.markerId, 0);
        QCOMPARE(typeName(deltaElement), QStringLiteral("DyOnly"));

        // Later changes follow; the same text again writes nothing.
        int writes = 0;
        // The comparison adds 1 for a text node and 0 for all others, so the position written
        // further down does not change the count.
        connect(&f.surface.config.project(), &ProjectModel::nodeChanged, this,
                [&writes](Types::ProjectNodeID id) { writes += id == Ids::NoteMarkerText; });
        note->setText(QStringLiteral("Start"));
        QCOMPARE(writes, 0);
        note->setText(QStringLiteral("Stop"));
        note->setLineStartPos(QPointF(-5, 5));
        QCOMPARE(writes, 1);
        QCOMPARE(f.elementValue<QString>(Ids::NoteMarkers, 0, Ids::NoteMarkerText),
                 QStringLiteral("Stop"));
        QCOMPARE(f.elementValue<QPointF>(Ids::NoteMarkers, 0, Ids::NoteMarkerPosition),
                 QPointF(-5, 5));
    }

    // The way back from the project: values set on the element have to reach the note without a
    // call on the note itself.
    void externalEditsApplied()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto note = f.note(*a);
        QVERIFY(f.manager.addConnectedMarker(note).first);
        ProjectNode *element = f.element(Ids::NoteMarkers, 0);
        QVERIFY(element);
        QVERIFY(element->setValue<QString>(Ids::NoteMarkerText, QStringLiteral("Edited")));
        QVERIFY(element->setValue<QPointF>(Ids::NoteMarkerPosition, QPointF(70, 10)));
        QVERIFY(element->setValue<bool>(Ids::ConnectedMarkerSelected, true));
        QCOMPARE(note->text(), QStringLiteral("Edited"));
        QCOMPARE(note->lineStartPos(), QPointF(70, 10));
        QVERIFY(note->isSelfSelected());
        // The selection flag reaches the manager's set as well as the note, so the two agree after
        // an edit from outside.
        QCOMPARE(f.manager.selectedIds(), ConnectedMarkerSelection{0});
    }

    void notesSelectedThroughTheirMarkerStaySelected()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto note = f.note(*a);
        QVERIFY(f.manager.addConnectedMarker(note).first);
        QSignalSpy selection(&f.manager, &ConnectedMarkerManager::connectedMarkerSelectionChanged);
        // Selecting the plottable marker makes the note count as selected. The manager reports
        // this once and writes it to the project, and that write comes back to the note as its own
        // selection.
        a->setSelected(true);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(f.elementValue<bool>(Ids::NoteMarkers, 0, Ids::ConnectedMarkerSelected), true);
        a->setSelected(false);
        // The project wrote the selection back as the note's own.
        QVERIFY(note->isSelected());
        QVERIFY(note->isSelfSelected());
        // By now the note holds its own selection, so it has to be cleared on the note;
        // deselecting a was not enough.
        note->setSelected(false);
        QVERIFY(!note->isSelected());
        QCOMPARE(f.manager.selectedIds(), ConnectedMarkerSelection{});
        QCOMPARE(f.elementValue<bool>(Ids::NoteMarkers, 0, Ids::ConnectedMarkerSelected), false);
    }

    void draggedMarkerIsTheCurrentOne()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        auto low = f.note(*a);
        auto high = f.note(*a);
        QVERIFY(f.manager.addConnectedMarker(low).first);
        QVERIFY(f.manager.addConnectedMarker(high).first);
        high->setSelected(true); // a higher layer
        MousePos pos;
        // Both notes hang on the same plottable marker, so their connection circles coincide and
        // this point hits both. The layer has to decide, and it favours the selected note.
        const QPointF circle = a->connectionAnchor()->pixelPosition() + QPointF(8, 0);
        pos.x = int(circle.x());
        pos.y = int(circle.y());
        pos.valid = true;
        f.manager.setMousePos(pos);
        ConnectedMarkerManager::MarkerSet current;
        // Starts with the opposite of the expected value, so the check fails if the call leaves it
        // untouched.
        bool dragging = true;
        f.manager.currentMouseMarker(current, dragging);
        QCOMPARE(current.size(), std::size_t(1));
        QCOMPARE(*current.begin(), high.get());
        QVERIFY(!dragging);

        MarkerInteraction drag;
        drag.setHit(true);
        drag.setDragging(true);
        // The interaction of identifier 0 is reported directly while the mouse position stays as
        // it was. The dragged note then wins over the one on the higher layer.
        f.manager.onConnectedMarkerInteractionChanged(0, drag);
        // Emptied first, so the previous answer cannot be taken for the new one.
        current.clear();
        f.manager.currentMouseMarker(current, dragging);
        QCOMPARE(*current.begin(), low.get());
        QVERIFY(dragging);
        QCOMPARE(f.manager.draggingIds(), ConnectedMarkerSelection{0});
    }
};

// Supplies main() with the application object. The class has Q_OBJECT in a .cpp file, so the moc
// output has to be included after it.
QTEST_MAIN(TestConnectedMarkerManager)
#include "tst_connectedmarkermanager.moc"
