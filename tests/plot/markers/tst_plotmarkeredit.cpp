// The plot with the marker parts the program installs: default markers after a plot request,
// the marker under the mouse seen by the interaction, marker selection handed to the groups,
// notes and delta markers added by request and edited, and marker handles placed through the
// plot groups.

#include "../plot/requestfixture.h"
#include "markermetatypes.h"

#include "plot/markers/axismarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/deltayxmarker.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plotmarkerparts.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectnodedynamicgroup.h"

#include <qcustomplot.h>

#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace Zv::Plot;
using Zv::Plot::Types::PlotRequestKind;
namespace Ids = Zv::Plot::Types::NodeIds;
using Direction = Zv::Plot::Types::AxisDirection;

// Markers named by (tag of the plot, marker number); tag 9 names a plot that does not exist.
using MarkerRefs = std::vector<std::pair<quint32, quint32>>;
// Lets MarkerRefs be a column of a data-driven test: addColumn and QFETCH keep their values in a
// QVariant, which needs the type declared. The macro specialises a Qt template, so it has to stand
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(MarkerRefs)

namespace {

// A plot made with the installed marker parts, over samples at 1 ... 4 s: tag A (0) 0, 100,
// 0, 100 and tag B (1) 5, 6, 7, 8.
struct EditFixture
{
    // The order counts. The marker parts are installed before the request fixture makes its plot,
    // and the factory is cleared once that plot exists, so the setting does not carry over to
    // plots made later in the same process. The cast leaves parts null if the plot came up with
    // other parts, which installedPartsGiveEveryPlotDefaultMarkers checks.
    EditFixture()
        : data(1, {1000, 2000, 3000, 4000}, {0, 100, 0, 100}, {5, 6, 7, 8})
    {
        PlotMarkerParts::install();
        f = std::make_unique<RequestPlotFixture>();
        Plot::setPartsFactory({});
        parts = dynamic_cast<PlotMarkerParts *>(&f->plot->parts());
    }

    // Asks for the tag's plot by request, as a user action would, and then looks the result up
    // with find(). Null means that the request was refused or that no plottable of that tag came
    // out of it; the error list is dropped.
    Plottable *plot(quint32 tag)
    {
        Plot::ErrorList errors;
        if (!f->plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(tag)}, {}, {},
                                  errors))
            return nullptr;
        return find(tag);
    }

    // Searches the plottables of every group for one whose value axis shows the tag and returns
    // the first. The pointer stays owned by the group, and a tag that is not plotted, such as 9,
    // gives null.
    Plottable *find(quint32 tag) const
    {
        for (const auto &[id, group] : f->plot->groups())
            for (const auto &entry : group->plottables())
                if (entry.first.vertical.tag == tag)
                    return entry.second.get();
        return nullptr;
    }

    // Both tags plotted, each with its default markers M0 and M1.
    bool plotBoth()
    {
        // The default markers arrive on a later turn of the event loop, so the result waits until
        // both plots carry two. If either plot is missing, the && ends before the wait, and the
        // lambda never reads a null pointer.
        a = plot(0);
        b = plot(1);
        return a && b && QTest::qWaitFor([this] {
                   return a->markers().size() == 2 && b->markers().size() == 2;
               });
    }

    // The marker number is not checked, so uid(0, 5) names a missing marker of a real plot. For a
    // tag that is not plotted, the identifier is put together by hand with group 7, which lets the
    // tests ask for a marker of a plot that does not exist.
    UniqueMarkerID uid(quint32 tag, quint32 number)
    {
        if (const Plottable *p = find(tag))
            return p->uniqueMarkerId(number);
        return UniqueMarkerID{UniquePlottableID(Types::PlottableGroupID(7),
                                                Types::PlottableID(data.time(), data.tag(tag))),
                              number};
    }

    // Turns the pairs into identifiers without dropping the ones that name nothing: {0, 1}, {0,
    // 7}, {9, 0} gives three entries, though only the first has a marker. The plot under test has
    // to sort them out.
    MarkerSelection selection(const MarkerRefs &refs)
    {
        MarkerSelection s;
        for (const auto &[tag, number] : refs)
            s.insert(uid(tag, number));
        return s;
    }

    // Null if the plot is missing, if it has no marker of that number, or if that marker is not a
    // PlottableMarker. Tests that use the result directly must name a default marker, 0 or 1,
    // after plotBoth() has succeeded.
    PlottableMarker *marker(quint32 tag, quint32 number) const
    {
        const Plottable *p = find(tag);
        MarkerOnPlottable *m = p ? p->findMarker(number) : nullptr;
        return m ? dynamic_cast<PlottableMarker *>(&m->marker()) : nullptr;
    }

    // Dereferences parts and its manager without a check, so it is usable only when the cast in
    // the constructor succeeded.
    MarkerManager &manager() const { return *parts->manager(); }
    ConnectedMarkerManager &connected() const { return manager().connectedMarkers(); }

    // The value of a node of a note's element in the data view.
    template<typename T>
    T noteValue(Types::ConnectedMarkerID id, Types::ProjectNodeID node) const
    {
        // Value-initialised, so a missing group or element gives an empty text or a null point.
        // The comparison in the test then fails on that value and nothing uninitialised is read.
        T value{};
        auto *notes = dynamic_cast<ProjectNodeDynamicGroup *>(
                f->project.dataView->findNode(Ids::NoteMarkers, true));
        // The elements are found by the marker identifier written as a decimal number: note 3 is
        // the element "3".
        ProjectNode *element = notes ? notes->elementByUid(QString::number(id)) : nullptr;
        if (element)
            element->getValue(node, value);
        return value;
    }

    // Declared before f, because members are destroyed in reverse order: the plot goes first and
    // the samples it was plotted from go after it.
    TwoTagDataSet data;
    std::unique_ptr<RequestPlotFixture> f;
    // Borrowed from the plot in f; not to be used once f is gone.
    PlotMarkerParts *parts = nullptr;
    // Both plottables stay null until plotBoth() sets them, and they belong to their groups.
    Plottable *a = nullptr;
    Plottable *b = nullptr;
};

// Pixel positions are cut to whole pixels: 120.7 becomes 120, less than one pixel from the place
// that was asked for. The position is marked valid by hand, since a mouse outside the plot is
// described by the same type.
MousePos mouseAt(const QPointF &p)
{
    MousePos pos;
    pos.x = int(p.x());
    pos.y = int(p.y());
    pos.valid = true;
    return pos;
}

// The note editor for one test: records the text it was offered and answers.
struct EditorAnswer
{
    // The editor is set for the whole NoteMarker class and the lambda holds this object's address,
    // so the object must stay where it is and outlive every edit. Two of them must not overlap,
    // because the destructor of one would clear the editor of the other.
    EditorAnswer(bool accept, QString answer)
    {
        NoteMarker::setTextEditor([this, accept, answer](QString &text, QWidget *) {
            // Recorded before the answer is written, since text is passed by reference and carries
            // the offered text in and the edited text out.
            offered << text;
            if (accept)
                text = answer;
            return accept;
        });
    }
    // Takes the lambda away before the object it points to is gone.
    ~EditorAnswer() { NoteMarker::setTextEditor({}); }

    QStringList offered;
};

} // namespace

// Each test builds its own EditFixture, and Qt Test calls a test once for each row of its _data
// slot. No marker, selection or note therefore carries over from one row to the next.
class TestPlotMarkerEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }

    void installedPartsGiveEveryPlotDefaultMarkers()
    {
        EditFixture e;
        QVERIFY(e.parts);
        QVERIFY(e.f->plot->parts().markerManager());
        // The navigation parts are still there underneath.
        QVERIFY(e.f->plot->parts().interactionManager());
        QVERIFY(e.f->plot->parts().combinedAxisRangeManager());
        Plottable *a = e.plot(0);
        QVERIFY(a);
        // plot() returns before the default markers exist, so their number is polled and not
        // compared at once.
        QTRY_COMPARE(a->markers().size(), std::size_t(2));
        // The samples run from 1000 to 4000 ms, so M0 stands on the first at 1.0 s and M1 on the
        // last at 4.0 s.
        QCOMPARE(a->findMarker(0)->position().x, 1.0);
        QCOMPARE(a->findMarker(1)->position().x, 4.0);
        QCOMPARE(int(a->findMarker(0)->groupType()), int(Types::MarkerGroupType::Line));
    }

    void theInteractionSeesTheMarkerUnderTheMouse()
    {
        EditFixture e;
        QVERIFY(e.plotBoth());
        // The anchors give pixel positions, which depend on the laid out axes. The plot is drawn
        // once so that the mouse is put where the marker really is.
        e.f->plot->surface()->replotNow();
        PlottableMarker *m0 = e.marker(0, 0);
        QVERIFY(m0 && m0->positionAnchor());
        const QPointF centre = m0->positionAnchor()->pixelPosition();
        e.f->plot->onMousePosChanged(mouseAt(centre));
        QVERIFY(e.f->plot->isMarkerUnderMouse());
        QVERIFY(!e.f->plot->isMarkerDragged());
        // Halfway between M0 and M1, away from both lines.
        const QPointF m1 = e.marker(0, 1)->positionAnchor()->pixelPosition();
        // The x is midway between the pixels of M0 at 1 s and M1 at 4 s, so about 2.5 s on the
        // time axis.
        e.f->plot->onMousePosChanged(mouseAt(QPointF((centre.x() + m1.x()) / 2, 20)));
        QVERIFY(!e.f->plot->isMarkerUnderMouse());
    }

    void markerSelectionIsSetExactly_data()
    {
        QTest::addColumn<MarkerRefs>("before");
        QTest::addColumn<MarkerRefs>("selection");
        QTest::addColumn<MarkerRefs>("selected");
        QTest::newRow("markers of two plots") << MarkerRefs{} << MarkerRefs{{0, 0}, {1, 1}}
                                              << MarkerRefs{{0, 0}, {1, 1}};
        // The second call must also take back the first one: M0 of tag 0 and M1 of tag 1 lose
        // their selection although the new request does not mention them.
        QTest::newRow("replaces the earlier selection")
                << MarkerRefs{{0, 0}, {1, 1}} << MarkerRefs{{1, 0}} << MarkerRefs{{1, 0}};
        QTest::newRow("empty deselects everything")
                << MarkerRefs{{0, 0}, {0, 1}} << MarkerRefs{} << MarkerRefs{};
        // {0, 7} fails on the marker number and {9, 0} on the plot. Neither may keep the valid {0,
        // 1} from being selected.
        QTest::newRow("missing markers and plots are skipped")
                << MarkerRefs{} << MarkerRefs{{0, 1}, {0, 7}, {9, 0}} << MarkerRefs{{0, 1}};
    }

    void markerSelectionIsSetExactly()
    {
        QFETCH(MarkerRefs, before);
        QFETCH(MarkerRefs, selection);
        QFETCH(MarkerRefs, selected);
        EditFixture e;
        QVERIFY(e.plotBoth());
        // The two calls run one after the other on the same plot, so the second one has a
        // selection to replace wherever the row's first column is not empty.
        e.f->plot->setMarkerSelection(e.selection(before));
        e.f->plot->setMarkerSelection(e.selection(selection));
        const MarkerSelection expected = e.selection(selected);
        // The marker manager learns the selection through the groups' reports.
        QCOMPARE(e.manager().plottableMarkers().selectedMarkers(), expected);
        // All four markers are visited, not just the expected ones, so a marker left selected by
        // mistake is found too.
        for (const quint32 tag : {0u, 1u})
            for (const quint32 number : {0u, 1u})
                QCOMPARE(e.marker(tag, number)->isSelected(),
                         expected.count(e.uid(tag, number)) > 0);
    }

    void aSelectionWhileOneIsHandedOutIsIgnored()
    {
        EditFixture e;
        QVERIFY(e.plotBoth());
        int nested = 0;
        // A table that answers the selection report with a selection of its own.
        QObject::connect(&e.manager(), &MarkerManager::markerSelectionChanged, e.f->plot.get(),
                         [&e, &nested] {
                             // Counted because the test would prove nothing if the handler never
                             // ran.
                             ++nested;
                             // The report arrives while the outer call is still handing out its
                             // selection, so this request for M1 of tag 1 is the one that must
                             // have no effect.
                             e.f->plot->setMarkerSelection(e.selection({{1, 1}}));
                         });
        e.f->plot->setMarkerSelection(e.selection({{0, 0}}));
        QVERIFY(nested > 0);
        QCOMPARE(e.manager().plottableMarkers().selectedMarkers(), e.selection({{0, 0}}));
        // The guard has to be released when the outer call is done, or every later selection would
        // be ignored as well.
        QVERIFY(!e.manager().plottableMarkers().isSelectionGuarded());
    }

    void setMarkerSelectedNeedsTheMarker()
    {
        EditFixture e;
        QVERIFY(e.plotBoth());
        QVERIFY(e.f->plot->setMarkerSelected(e.uid(1, 1), true));
        QVERIFY(e.marker(1, 1)->isSelected());
        // Deselecting returns true as well: the result says whether the marker was found, not
        // whether it is now selected.
        QVERIFY(e.f->plot->setMarkerSelected(e.uid(1, 1), false));
        QVERIFY(!e.marker(1, 1)->isSelected());
        // First an unknown number on a plot that exists, then a plot that does not exist.
        QVERIFY(!e.f->plot->setMarkerSelected(e.uid(1, 4), true));
        QVERIFY(!e.f->plot->setMarkerSelected(e.uid(9, 0), true));
    }

    void addDeltaMarker_data()
    {
        QTest::addColumn<MarkerRefs>("ends");
        QTest::addColumn<int>("type");
        // -1 stands for no identifier asked for, in which case the marker manager picks one.
        QTest::addColumn<int>("requestedId");
        QTest::addColumn<bool>("ok");
        QTest::newRow("M0 to M1") << MarkerRefs{{0, 0}, {0, 1}} << 3 << -1 << true;
        QTest::newRow("across plots, dy only")
                << MarkerRefs{{0, 0}, {1, 1}} << 0 << -1 << true;
        // Names M1 before M0 and asks for identifier 7 although no other connected marker exists,
        // so a manager that simply numbered from the start would fail here.
        QTest::newRow("restored identifier kept") << MarkerRefs{{1, 1}, {1, 0}} << 1 << 7 << true;
        QTest::newRow("second marker missing") << MarkerRefs{{0, 0}, {0, 5}} << 3 << -1 << false;
        QTest::newRow("first plot missing") << MarkerRefs{{9, 0}, {0, 1}} << 3 << -1 << false;
    }

    void addDeltaMarker()
    {
        QFETCH(MarkerRefs, ends);
        QFETCH(int, type);
        QFETCH(int, requestedId);
        QFETCH(bool, ok);
        EditFixture e;
        QVERIFY(e.plotBoth());
        // Left empty for -1, since an identifier is passed on only when the row asks for one.
        std::optional<Types::ConnectedMarkerID> id;
        if (requestedId >= 0)
            id = Types::ConnectedMarkerID(requestedId);
        QCOMPARE(e.f->plot->addDeltaMarker(e.uid(ends[0].first, ends[0].second),
                                           e.uid(ends[1].first, ends[1].second),
                                           Types::DeltaMarkerType(type), id),
                 ok);
        const auto &made = e.connected().markersById();
        // A refused request must leave no half-made marker behind, so the count is checked in the
        // failing rows too.
        QCOMPARE(made.size(), std::size_t(ok ? 1 : 0));
        if (!ok)
            return;
        if (id)
            QCOMPARE(made.begin()->first, *id);
        auto *delta = dynamic_cast<DeltaYXMarker *>(made.begin()->second);
        QVERIFY(delta);
        QCOMPARE(int(delta->type()), type);
        // A set compares which two markers are attached and says nothing about their order.
        const std::set<PlottableMarker *> attached{e.marker(ends[0].first, ends[0].second),
                                                   e.marker(ends[1].first, ends[1].second)};
        QCOMPARE(delta->attachedMarkers(), attached);
    }

    void addNoteMarker_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("moveLabel");
        QTest::addColumn<int>("requestedId");
        QTest::addColumn<bool>("ok");
        // The number is written 1u because a value streamed into a row must have exactly the type
        // of its column, here quint32.
        QTest::newRow("text, label where notes start") << 1u << "Pump on" << false << -1 << true;
        QTest::newRow("label moved, restored identifier")
                << 0u << "two\nlines" << true << 3 << true;
        QTest::newRow("marker missing") << 4u << "lost" << false << -1 << false;
    }

    void addNoteMarker()
    {
        QFETCH(quint32, number);
        QFETCH(QString, text);
        QFETCH(bool, moveLabel);
        QFETCH(int, requestedId);
        QFETCH(bool, ok);
        EditFixture e;
        QVERIFY(e.plotBoth());
        const QPointF moved(80, 25);
        // Without a value the label goes to defaultLineStartPos; with one it goes to the given
        // point.
        std::optional<QPointF> label;
        if (moveLabel)
            label = moved;
        std::optional<Types::ConnectedMarkerID> id;
        if (requestedId >= 0)
            id = Types::ConnectedMarkerID(requestedId);
        QCOMPARE(e.f->plot->addNoteMarker(e.uid(0, number), text, label, id), ok);
        const auto &made = e.connected().markersById();
        QCOMPARE(made.size(), std::size_t(ok ? 1 : 0));
        if (!ok)
            return;
        const Types::ConnectedMarkerID madeId = made.begin()->first;
        if (id)
            QCOMPARE(madeId, *id);
        auto *note = qobject_cast<NoteMarker *>(made.begin()->second);
        QVERIFY(note);
        QCOMPARE(note->text(), text);
        // The same expected point is compared twice, on the note and in its project element, so
        // the two cannot drift apart unnoticed.
        const QPointF expectedLabel = moveLabel ? moved : SingleLineConnectedMarker::defaultLineStartPos;
        QCOMPARE(note->lineStartPos(), expectedLabel);
        QCOMPARE(note->attachedMarkers(), std::set<PlottableMarker *>{e.marker(0, number)});
        // The project holds the note as it was asked for.
        QCOMPARE(e.noteValue<QString>(madeId, Ids::NoteMarkerText), text);
        QCOMPARE(e.noteValue<QPointF>(madeId, Ids::NoteMarkerPosition), expectedLabel);
    }

    void editNoteMarkers_data()
    {
        // Notes 0 ("first") and 1 ("second") and delta marker 2; 9 names nothing.
        QTest::addColumn<std::vector<quint32>>("selection");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("texts");
        // The editor opens with a note's own text only when that note is the whole selection.
        QTest::newRow("one note starts from its text")
                << std::vector<quint32>{0} << true << "first" << true
                << QStringList{"edited", "second"};
        // The result stays true after a cancel: it tells whether each identifier named a note, not
        // whether a text was changed.
        QTest::newRow("cancelled changes nothing")
                << std::vector<quint32>{0, 1} << false << "" << true
                << QStringList{"first", "second"};
        QTest::newRow("two notes start empty")
                << std::vector<quint32>{0, 1} << true << "" << true
                << QStringList{"edited", "edited"};
        // The delta marker makes the result false but does not stop the edit: note 1 still gets
        // the new text.
        QTest::newRow("a delta marker in the selection")
                << std::vector<quint32>{1, 2} << true << "" << false
                << QStringList{"first", "edited"};
        // The editor is opened even though there is no note to take the answer, so the offered
        // text is still recorded once.
        QTest::newRow("only a delta marker")
                << std::vector<quint32>{2} << true << "" << false
                << QStringList{"first", "second"};
        QTest::newRow("an identifier of nothing")
                << std::vector<quint32>{0, 9} << true << "" << false
                << QStringList{"edited", "second"};
    }

    void editNoteMarkers()
    {
        QFETCH(std::vector<quint32>, selection);
        QFETCH(bool, accept);
        QFETCH(QString, offered);
        QFETCH(bool, result);
        QFETCH(QStringList, texts);
        EditFixture e;
        QVERIFY(e.plotBoth());
        // The identifiers 0, 1 and 2 are asked for explicitly, because the rows select by these
        // numbers.
        QVERIFY(e.f->plot->addNoteMarker(e.uid(0, 0), QStringLiteral("first"), {}, 0));
        QVERIFY(e.f->plot->addNoteMarker(e.uid(1, 1), QStringLiteral("second"), {}, 1));
        QVERIFY(e.f->plot->addDeltaMarker(e.uid(0, 0), e.uid(0, 1), Types::DeltaMarkerType::Full,
                                          2));
        // Made after the fixture, so it is destroyed first and the editor is cleared while the
        // plot still exists.
        EditorAnswer editor(accept, QStringLiteral("edited"));
        const ConnectedMarkerSelection ids(selection.begin(), selection.end());
        QCOMPARE(e.f->plot->editNoteMarkers(ids), result);
        // A list with exactly one entry: the editor opens once per call, however many notes are
        // selected.
        QCOMPARE(editor.offered, QStringList{offered});
        QStringList now;
        for (const Types::ConnectedMarkerID id : {0u, 1u})
            now << qobject_cast<NoteMarker *>(e.connected().connectedMarker(id))->text();
        QCOMPARE(now, texts);
        QCOMPARE(e.noteValue<QString>(1, Ids::NoteMarkerText), texts.at(1));
    }

    void groupPlacesAndRefreshesMarkerHandles()
    {
        EditFixture e;
        QVERIFY(e.plotBoth());
        const UniqueMarkerID id = e.uid(0, 0);
        PlottableGroup *group = e.f->plot->findPlottableGroup(id.plottable.group);
        PlottableMarker *m = e.marker(0, 0);
        QVERIFY(group && m);
        AxisMarker &x = *m->horizontalMarker();
        AxisMarker &y = *m->verticalMarker();
        const int automatic = x.handle().position;

        MarkerHandlePosition chosen = x.handle();
        // Picks a place other than the automatic one, 1 if that is 2 and otherwise 2. An unchanged
        // place would make the call return false.
        chosen.position = automatic == 2 ? 1 : 2;
        QVERIFY(group->setMarkerHandlePosition(id, Direction::Horizontal, chosen,
                                               MarkerHandlePositionCommand::Override));
        QCOMPARE(x.handle().position, chosen.position);
        QCOMPARE(x.handle().overridden, 1);
        // The same place again changes nothing.
        QVERIFY(!group->setMarkerHandlePosition(id, Direction::Horizontal, x.handle(),
                                                MarkerHandlePositionCommand::Override));
        MarkerHandlePosition right = y.handle();
        right.position = y.handle().position == 1 ? 3 : 1;
        QVERIFY(group->setMarkerHandlePosition(id, Direction::Vertical, right,
                                               MarkerHandlePositionCommand::Override));
        QCOMPARE(y.handle().position, right.position);

        // Markers that are not the group's: another group's identifier, a missing number.
        UniqueMarkerID elsewhere = id;
        // Only the group differs; plottable and number still match M0. A group that compared just
        // those two would wrongly accept it.
        elsewhere.plottable.group = Types::PlottableGroupID(id.plottable.group.value() + 5);
        MarkerHandlePosition top = x.handle();
        top.position = 1;
        // The handle is overridden at this point, so top differs from it in any case. A false
        // result below therefore comes from the identifier and not from an unchanged handle.
        top.overridden = 0;
        QVERIFY(!group->setMarkerHandlePosition(elsewhere, Direction::Horizontal, top,
                                                MarkerHandlePositionCommand::Override));
        QVERIFY(!group->setMarkerHandlePosition(e.uid(0, 6), Direction::Horizontal, top,
                                                MarkerHandlePositionCommand::Override));
        // The override must survive a refresh meant for another group, which the next line checks.
        group->refreshMarkerHandle(elsewhere, MarkerHandlePositionCommand::ClearOverride);
        QCOMPARE(x.handle().overridden, 1);

        // Refreshing with ClearOverride gives the handle back to the automatic placement.
        group->refreshMarkerHandle(id, MarkerHandlePositionCommand::ClearOverride);
        QCOMPARE(x.handle().overridden, 0);
        QCOMPARE(x.handle().position, automatic);
    }

    void lineHandlesAreCopiedAndRefreshedThroughTheGroups_data()
    {
        QTest::addColumn<bool>("applying");
        QTest::newRow("at once") << false;
        // A project brings a line's members one at a time: the line is placed on a later turn.
        QTest::newRow("while a project is applied") << true;
    }

    void lineHandlesAreCopiedAndRefreshedThroughTheGroups()
    {
        QFETCH(bool, applying);
        EditFixture e;
        QVERIFY(e.plotBoth());
        AxisMarker &own = *e.marker(0, 0)->horizontalMarker();
        AxisMarker &other = *e.marker(1, 0)->horizontalMarker();
        const MarkerHandlePosition ownBefore = own.handle();
        const int automatic = other.handle().position;
        MarkerHandlePosition placed = other.handle();
        // Again a place that differs from the automatic one, so that both the copy and the later
        // refresh can be seen.
        placed.position = automatic == 2 ? 1 : 2;
        PlottableMarkerManager &markers = e.manager().plottableMarkers();
        // Only automatic placements are copied to the other members of the line.
        markers.processPlottableGroupMarkerHandlePositionChanged(
                Direction::Horizontal, placed, MarkerHandlePositionCommand::Override,
                e.uid(0, 0));
        QCOMPARE(other.handle().position, automatic);
        markers.processPlottableGroupMarkerHandlePositionChanged(
                Direction::Horizontal, placed, MarkerHandlePositionCommand::AutoPlace,
                e.uid(0, 0));
        QCOMPARE(other.handle().position, placed.position);
        // The copied place counts as an override on the receiving marker, and this is what the
        // refresh of the line takes back.
        QCOMPARE(other.handle().overridden, 1);
        // The marker that reported the change is left out of the copying; its handle was never
        // changed here.
        QVERIFY(own.handle().sameAs(ownBefore));
        e.f->project.config.project().setApplying(applying);
        markers.refreshLineMarkerHandles(0);
        if (applying) {
            // Straight after the call nothing has happened yet; the placement comes from the event
            // loop that QTRY_COMPARE runs. Applying is switched off only afterwards, so the line
            // is placed while the project still counts as being applied.
            QCOMPARE(other.handle().overridden, 1);
            QTRY_COMPARE(other.handle().overridden, 0);
            e.f->project.config.project().setApplying(false);
        }
        QCOMPARE(other.handle().overridden, 0);
        QCOMPARE(other.handle().position, automatic);
    }
};

QTEST_MAIN(TestPlotMarkerEdit)
#include "tst_plotmarkeredit.moc"
