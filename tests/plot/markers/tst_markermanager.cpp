// The marker manager of a plot: the default markers M0 and M1 and when they stop, lines that
// spread over the plottables (a slice at once, the rest on later turns), creating and deleting
// markers, and which single marker set gets the mouse when notes lie over plottable markers.

#include "../plot/requestfixture.h"
#include "markermetatypes.h"

#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/defaultmarkershold.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plotmarkerparts.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/redrawhold.h"
#include "plot/schema/projectnodemarkers.h"
#include "plot/types/nodeids.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Plot::Types::PlotRequestKind;

namespace {

// A plot with the marker parts the program gives every plot.
struct ManagerFixture
{
    ManagerFixture()
        : data(1, {1000, 2000, 3000, 4000}, {0, 100, 0, 100}, {5, 6, 7, 8})
    {
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<PlotMarkerParts>();
            parts = made.get();
            return made;
        });
        f = std::make_unique<RequestPlotFixture>();
        Plot::setPartsFactory({});
    }

    MarkerManager &manager() const { return *parts->manager(); }
    PlottableMarkerManager &plottableMarkers() const { return manager().plottableMarkers(); }

    Plottable *plot(quint32 tag)
    {
        Plot::ErrorList errors;
        if (!f->plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(tag)}, {}, {},
                                  errors))
            return nullptr;
        for (const auto &[id, group] : f->plot->groups())
            for (const auto &entry : group->plottables())
                if (entry.first.vertical == data.tag(tag))
                    return entry.second.get();
        return nullptr;
    }

    // The x positions of the plottable's markers by number.
    static std::map<Types::MarkerID, double> markerXs(const Plottable &plottable)
    {
        std::map<Types::MarkerID, double> xs;
        for (const auto &[number, marker] : plottable.markers())
            xs[number] = marker->position().x;
        return xs;
    }

    TwoTagDataSet data;
    PlotMarkerParts *parts = nullptr;
    std::unique_ptr<RequestPlotFixture> f;
};

using Xs = std::map<Types::MarkerID, double>;

// Lets the calls planned for the next turns of the event loop run.
void runPendingTurns()
{
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Both tags of `datasets` datasets (samples at 1 ... 4 s) in one plot, whose lines reach
// `slice` more plottables on each turn of the event loop.
struct SpreadFixture
{
    SpreadFixture(int datasets, int slice)
    {
        m.plottableMarkers().setSpreadSlice({slice, 0});
        SourceSelection sources;
        for (int i = 0; i < datasets; ++i) {
            data.push_back(std::make_unique<TwoTagDataSet>(
                    quint32(10 + i), std::vector<quint64>{1000, 2000, 3000, 4000},
                    std::vector<float>{0, 100, 0, 100}, std::vector<float>{5, 6, 7, 8}));
            sources.insert(data.back()->tag(0));
            sources.insert(data.back()->tag(1));
        }
        Plot::ErrorList errors;
        m.f->plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
        for (const auto &[id, group] : m.f->plot->groups())
            for (const auto &entry : group->plottables())
                plottables.push_back(entry.second.get());
    }

    PlottableMarkerManager &markers() const { return m.plottableMarkers(); }

    // The plottables carrying marker `number`, and where.
    std::vector<double> placesOf(Types::MarkerID number) const
    {
        std::vector<double> xs;
        for (const Plottable *p : plottables)
            if (const MarkerOnPlottable *marker = p->findMarker(number))
                xs.push_back(marker->position().x);
        return xs;
    }

    // Every plottable with M0 and M1 only, and no line still spreading.
    bool defaultsDone() const
    {
        for (const Plottable *p : plottables)
            if (ManagerFixture::markerXs(*p) != Xs{{0, 1.0}, {1, 4.0}})
                return false;
        return !markers().isSpreading();
    }

    // Declared first: the datasets outlive the plot.
    std::vector<std::unique_ptr<TwoTagDataSet>> data;
    ManagerFixture m;
    std::vector<Plottable *> plottables;
};

} // namespace

class TestMarkerManager : public QObject
{
    Q_OBJECT

private slots:
    void defaultMarkersOnEveryPlottable()
    {
        ManagerFixture m;
        Plottable *a = m.plot(0);
        QVERIFY(a);
        QTRY_COMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 4.0}}));
        Plottable *b = m.plot(1);
        QVERIFY(b);
        QTRY_COMPARE(ManagerFixture::markerXs(*b), (Xs{{0, 1.0}, {1, 4.0}}));
        QCOMPARE(m.plottableMarkers().currentMarkers().lineMembers().at(0).size(), std::size_t(2));
    }

    void defaultMarkersWaitForTheEndOfAHold()
    {
        // A request that plots in slices holds the default markers: they are made once, on
        // every plot, when the last hold ends.
        ManagerFixture m;
        Plottable *a = nullptr;
        Plottable *b = nullptr;
        {
            const DefaultMarkersHold outer;
            a = m.plot(0);
            {
                const DefaultMarkersHold inner;
                b = m.plot(1);
            }
            QVERIFY(a && b);
            m.plottableMarkers().updateDefaultMarkersNow();
            QVERIFY(a->markers().empty());
            QVERIFY(b->markers().empty());
        }
        QTRY_COMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 4.0}}));
        QCOMPARE(ManagerFixture::markerXs(*b), (Xs{{0, 1.0}, {1, 4.0}}));
        QCOMPARE(m.plottableMarkers().currentMarkers().lineMembers().size(), std::size_t(2));
        QCOMPARE(m.plottableMarkers().nextFreeLineMarkerId(), Types::MarkerID(2));
    }

    void deletingADefaultMarkerStopsThem_data()
    {
        QTest::addColumn<Types::MarkerID>("deleted");
        QTest::addColumn<bool>("off");
        QTest::newRow("M0") << Types::MarkerID(0) << true;
        QTest::newRow("M1") << Types::MarkerID(1) << true;
        QTest::newRow("M2") << Types::MarkerID(2) << false;
    }

    void deletingADefaultMarkerStopsThem()
    {
        QFETCH(Types::MarkerID, deleted);
        QFETCH(bool, off);
        ManagerFixture m;
        Plottable *a = m.plot(0);
        QVERIFY(a);
        QTRY_COMPARE(a->markers().size(), std::size_t(2));
        QVERIFY(m.plottableMarkers().createMarkers({}, Types::MarkerGroupType::Line,
                                                   PlottableMarkerManager::GivenX,
                                                   Types::PointF(2.5, 0, true)));
        QCOMPARE(a->markers().size(), std::size_t(3));
        m.plottableMarkers().deleteMarkers({a->uniqueMarkerId(deleted)}, false);
        QVERIFY(!a->findMarker(deleted));
        QCOMPARE(m.plottableMarkers().defaultMarkersOff(), off);
        m.plottableMarkers().updateDefaultMarkersNow();
        // Nothing comes back: a deleted M0/M1 stops the defaults, M2 was never one of them.
        QCOMPARE(a->markers().size(), std::size_t(2));
        QVERIFY(!a->findMarker(deleted));
    }

    void newLineSpreadsOverThePlottables()
    {
        ManagerFixture m;
        Plottable *a = m.plot(0);
        Plottable *b = m.plot(1);
        QVERIFY(a && b);
        QTRY_COMPARE(b->markers().size(), std::size_t(2));
        // Between two samples: interpolated, on every plottable with the same number.
        QVERIFY(m.plottableMarkers().createMarkers({}, Types::MarkerGroupType::Line,
                                                   PlottableMarkerManager::GivenX,
                                                   Types::PointF(2.5, 0, true)));
        QVERIFY(a->findMarker(2) && b->findMarker(2));
        QCOMPARE(a->findMarker(2)->position().x, 2.5);
        QCOMPARE(b->findMarker(2)->position().x, 2.5);
        QCOMPARE(int(b->findMarker(2)->positionType()),
                 int(Types::MarkerPositionType::OnInterpolatedData));
        QCOMPARE(m.plottableMarkers().nextFreeLineMarkerId(), Types::MarkerID(3));
    }

    void defaultMarkersSpreadAtOnce()
    {
        // However small the slices of a user's line, a default marker reaches every plottable
        // in the turn it is made: a plot request of thousands of plots would otherwise let
        // every table follow each slice. A plottable it had not reached yet would get defaults
        // of its own, under the next free numbers.
        SpreadFixture s(3, 1);
        QCOMPARE(s.plottables.size(), std::size_t(6));
        std::vector<std::size_t> reachedWhenMade;
        connect(&s.markers(), &PlottableMarkerManager::defaultMarkersCreated, this,
                [&] { reachedWhenMade.push_back(s.placesOf(0).size()); });
        QTRY_VERIFY(s.defaultsDone());
        QCOMPARE(reachedWhenMade, std::vector<std::size_t>{6});
        QCOMPARE(s.markers().currentMarkers().lineMembers().size(), std::size_t(2));
        QCOMPARE(s.markers().nextFreeLineMarkerId(), Types::MarkerID(2));
        QVERIFY(!RedrawHold::isActive());
    }

    void lineSpreadsInSlices_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<std::vector<double>>("expected");
        const std::vector<double> everywhere(6, 2.5);
        QTest::newRow("nothing") << QString() << everywhere;
        // A deleted line spreads no further.
        QTest::newRow("deleted") << QStringLiteral("delete") << std::vector<double>{};
        // Made again at another place, it starts over: the plottables its first members were
        // deleted from get it again.
        QTest::newRow("made again") << QStringLiteral("remake") << std::vector<double>(6, 3.5);
    }

    void lineSpreadsInSlices()
    {
        QFETCH(QString, meanwhile);
        QFETCH(std::vector<double>, expected);
        SpreadFixture s(3, 2);
        QCOMPARE(s.plottables.size(), std::size_t(6));
        QTRY_VERIFY(s.defaultsDone());
        QVERIFY(!RedrawHold::isActive());
        const Types::MarkerID line = 2;
        QVERIFY(s.markers().createMarkers({}, Types::MarkerGroupType::Line,
                                          PlottableMarkerManager::GivenX,
                                          Types::PointF(2.5, 0, true), line));
        // The first member and the first slice at once; the rest later, with redraws held.
        QCOMPARE(s.placesOf(line), std::vector<double>(3, 2.5));
        QVERIFY(s.markers().isSpreading());
        QVERIFY(RedrawHold::isActive());
        if (!meanwhile.isEmpty()) {
            s.markers().deleteMarkers(s.markers().currentMarkers().lineMembers().at(line), false);
            QVERIFY(s.placesOf(line).empty());
        }
        if (meanwhile == QLatin1String("remake"))
            QVERIFY(s.markers().createMarkers({}, Types::MarkerGroupType::Line,
                                              PlottableMarkerManager::GivenX,
                                              Types::PointF(3.5, 0, true), line));
        QTRY_VERIFY(!s.markers().isSpreading());
        QCOMPARE(s.placesOf(line), expected);
        QVERIFY(!RedrawHold::isActive());
        // The defaults are not disturbed.
        for (const Plottable *p : s.plottables)
            QCOMPARE(p->markers().size(), std::size_t(2) + (expected.empty() ? 0 : 1));
    }

    void aSpreadingLineIsReportedOncePerSlice_data()
    {
        QTest::addColumn<int>("slice");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<int>("mostReports");
        // The first slice comes with the first member, then one report per slice of the other
        // plottables.
        QTest::newRow("one per turn") << 1 << false << 5;
        QTest::newRow("two per turn") << 2 << false << 3;
        QTest::newRow("all in one turn") << 16 << false << 1;
        // Members that are selected as they come are reported added before they are reported
        // selected, however many reports that takes.
        QTest::newRow("selected, one per turn") << 1 << true << 6;
    }

    void aSpreadingLineIsReportedOncePerSlice()
    {
        // The tables hear of a spreading line's members a slice at a time, never of a member
        // as changed (placing it moves it) or selected before they heard of it as added.
        QFETCH(int, slice);
        QFETCH(bool, selectFirst);
        QFETCH(int, mostReports);
        const Types::MarkerID line = 2;
        // Declared first: the plot reports its markers' removal when it goes.
        MarkerSelection added;
        int reports = 0;
        int selections = 0;
        QStringList faults;
        SpreadFixture s(3, slice);
        QCOMPARE(s.plottables.size(), std::size_t(6));
        QTRY_VERIFY(s.defaultsDone());
        connect(&s.m.manager(), &MarkerManager::markersChanged, this,
                [&](const MarkerSelection &in, const MarkerSelection &out,
                    const MarkerSelection &changed) {
                    for (const UniqueMarkerID &id : out)
                        if (id.markerId == line)
                            faults << QStringLiteral("removed");
                    for (const UniqueMarkerID &id : changed)
                        if (id.markerId == line && !added.count(id))
                            faults << QStringLiteral("changed before added");
                    if (in.empty())
                        return;
                    ++reports;
                    added.insert(in.begin(), in.end());
                });
        connect(&s.m.manager(), &MarkerManager::markerSelectionChanged, this,
                [&](const MarkerSelection &selected, const MarkerSelection &) {
                    for (const UniqueMarkerID &id : selected) {
                        ++selections;
                        if (!added.count(id))
                            faults << QStringLiteral("selected before added");
                    }
                });
        QVERIFY(s.markers().createMarkers({}, Types::MarkerGroupType::Line,
                                          PlottableMarkerManager::GivenX,
                                          Types::PointF(2.5, 0, true), line));
        const MarkerSelection &members = s.markers().currentMarkers().lineMembers().at(line);
        if (selectFirst) {
            // The members that sort after it are selected as they come.
            QVERIFY(s.m.f->plot->setMarkerSelected(*members.begin(), true));
            QVERIFY(s.markers().isSpreading());
        }
        QTRY_VERIFY(!s.markers().isSpreading());
        QCOMPARE(faults.join(QLatin1Char(',')), QString());
        QCOMPARE(added.size(), s.plottables.size());
        QVERIFY(added == members);
        QVERIFY2(reports <= mostReports, qPrintable(QString::number(reports)));
        if (selectFirst)
            QVERIFY(selections >= 1);
    }

    void closingThePlotWhileALineSpreadsReleasesTheRedraws()
    {
        {
            SpreadFixture s(3, 2);
            QTRY_VERIFY(s.defaultsDone());
            QVERIFY(s.markers().createMarkers({}, Types::MarkerGroupType::Line,
                                              PlottableMarkerManager::GivenX,
                                              Types::PointF(2.5, 0, true)));
            QVERIFY(s.markers().isSpreading());
            QVERIFY(RedrawHold::isActive());
        }
        QVERIFY(!RedrawHold::isActive());
        // The rest of the line, planned for a later turn, went with the plot.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QVERIFY(!RedrawHold::isActive());
    }

    void lineAtTheMouseSpreadsFromTheFirstPlottable()
    {
        // Every plottable shows its mouse marker, the first at 2 s and the others at 3 s. The
        // line is made at the first and spreads from there, also to the plottables it reaches
        // on later turns: they do not get it at their own mouse markers.
        SpreadFixture s(3, 2);
        QCOMPARE(s.plottables.size(), std::size_t(6));
        QTRY_VERIFY(s.defaultsDone());
        MouseMarkerManager &mouse = s.m.manager().mouseMarkers();
        for (const Plottable *p : s.plottables) {
            MouseMarkerPosition at;
            at.position = Types::PointF(p == s.plottables.front() ? 2.0 : 3.0, 0, true);
            at.valid = true;
            mouse.processMouseMarkerChanged(p->groupId(), p->id(), at);
        }
        QVERIFY(s.markers().createMarkerAtMousePos(Types::MarkerGroupType::Line));
        QVERIFY(s.markers().isSpreading());
        QTRY_VERIFY(!s.markers().isSpreading());
        QCOMPARE(s.placesOf(2), std::vector<double>(6, 2.0));
        QVERIFY(s.placesOf(3).empty());
    }

    void defaultsOfAPlotMadeDuringALoadFollowItsEnd_data()
    {
        // How the user placed A's M1 during the load; where A's and B's M1 are after it.
        QTest::addColumn<QString>("placed");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("b1");
        QTest::newRow("not at all") << QString() << 8.0 << 8.0;
        QTest::newRow("set-position dialog") << QStringLiteral("dialog") << 2.0 << 4.0;
        QTest::newRow("project edit") << QStringLiteral("node") << 3.0 << 4.0;
        QTest::newRow("set where it was") << QStringLiteral("same") << 4.0 << 4.0;
    }

    void defaultsOfAPlotMadeDuringALoadFollowItsEnd()
    {
        // A and B are plotted while their file loads, its first 4 s read: M0 and M1 come at 1
        // and 4 s. When the load ends at 8 s, M1 is at the last sample, as on a plot made after
        // the load, unless the user placed it: then the whole line stays where it is.
        QFETCH(QString, placed);
        QFETCH(double, a1);
        QFETCH(double, b1);
        ManagerFixture m;
        m.data.dataSet.setBeingProcessed(true);
        Plottable *a = m.plot(0);
        Plottable *b = m.plot(1);
        QVERIFY(a && b);
        QTRY_COMPARE(ManagerFixture::markerXs(*b), (Xs{{0, 1.0}, {1, 4.0}}));
        QCOMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 4.0}}));
        MarkerOnPlottable *m1 = a->findMarker(1);
        QVERIFY(m1);
        if (placed == QLatin1String("dialog") || placed == QLatin1String("same")) {
            QVERIFY(a->moveMarker(*m1, Types::PointF(a1, 0, true), false));
        } else if (placed == QLatin1String("node")) {
            ProjectNode *plotNode = a->plotNode();
            auto *markers = plotNode ? qobject_cast<ProjectNodeMarkers *>(plotNode->findNode(
                                               Types::NodeIds::PlotMarkers, false))
                                     : nullptr;
            ProjectNode *element = markers ? markers->elementByUid(QStringLiteral("1")) : nullptr;
            QVERIFY(element);
            QVERIFY(element->setValue<QPointF>(Types::NodeIds::MarkerPosition, QPointF(a1, 0)));
        }
        QCOMPARE(m1->position().x, placed.isEmpty() ? 4.0 : a1);

        QVector<TagData> rest;
        for (quint64 s = 5; s <= 8; ++s)
            rest << TagData(s * 1000, 0, float(s)) << TagData(s * 1000, 1, float(s));
        m.data.dataSet.addTagData(rest);
        QSignalSpy reports(&m.plottableMarkers(), &PlottableMarkerManager::markersChanged);
        m.data.dataSet.setBeingProcessed(false);
        QTRY_COMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, a1}}));
        runPendingTurns();
        QCOMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, a1}}));
        QCOMPARE(ManagerFixture::markerXs(*b), (Xs{{0, 1.0}, {1, b1}}));
        QCOMPARE(int(a->findMarker(1)->positionType()), int(Types::MarkerPositionType::OnData));
        // The tables and statistics hear of the moves once, together.
        const MarkerSelection moved{a->uniqueMarkerId(1), b->uniqueMarkerId(1)};
        QCOMPARE(reports.count(), placed.isEmpty() ? 1 : 0);
        if (placed.isEmpty())
            QCOMPARE(reports.at(0).at(2).value<MarkerSelection>(), moved);

        // Placed once, the line is the user's: a later load end leaves it alone.
        if (placed.isEmpty()) {
            QVERIFY(a->moveMarker(*a->findMarker(1), Types::PointF(6, 0, true), false));
            m.data.dataSet.setBeingProcessed(true);
            m.data.dataSet.setBeingProcessed(false);
            runPendingTurns();
            QCOMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 6.0}}));
            QCOMPARE(ManagerFixture::markerXs(*b), (Xs{{0, 1.0}, {1, 8.0}}));
        }
    }

    void aPlotMadeBeforeTheFirstSamplesGetsItsDefaultsWhenTheLoadEnds()
    {
        TwoTagDataSet loading(2, {}, {}, {});
        loading.dataSet.setBeingProcessed(true);
        ManagerFixture m;
        Plot::ErrorList errors;
        QVERIFY(m.f->plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {loading.tag(0)}, {},
                                       {}, errors));
        runPendingTurns();
        const Plottable *plottable = m.f->plot->groups().begin()->second->plottables().begin()
                                             ->second.get();
        QVERIFY(plottable->markers().empty());
        QVector<TagData> rows;
        for (quint64 s = 1; s <= 5; ++s)
            rows << TagData(s * 1000, 0, float(s));
        loading.dataSet.addTagData(rows);
        loading.dataSet.setBeingProcessed(false);
        QTRY_COMPARE(ManagerFixture::markerXs(*plottable), (Xs{{0, 1.0}, {1, 5.0}}));
    }

    void creatingNeedsSamples()
    {
        // The dataset outlives the plot that shows it.
        TwoTagDataSet empty(2, {}, {}, {});
        ManagerFixture m;
        Plot::ErrorList errors;
        QVERIFY(m.f->plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {empty.tag(0)}, {},
                                       {}, errors));
        QVERIFY(!m.plottableMarkers().createMarkers({}, Types::MarkerGroupType::Line,
                                                    PlottableMarkerManager::FirstSample));
    }

    void clickGoesToOneMarkerSet_data()
    {
        QTest::addColumn<bool>("noteSelected");
        QTest::addColumn<bool>("noteWins");
        // The selected note lies on a higher layer than the unselected plottable marker.
        QTest::newRow("note above") << true << true;
        // Both unselected, on one layer: the plottable marker takes the press and the click.
        QTest::newRow("same layer") << false << false;
    }

    void clickGoesToOneMarkerSet()
    {
        QFETCH(bool, noteSelected);
        QFETCH(bool, noteWins);
        ManagerFixture m;
        Plottable *a = m.plot(0);
        QVERIFY(a);
        QTRY_COMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 4.0}}));
        // Shown, the plot lays its axes out over its full size: hidden, M0 and M1 would lie a
        // few pixels apart and both be under the mouse.
        m.f->plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.f->plot.get()));
        m.f->plot->surface()->replotNow();
        auto *m0 = dynamic_cast<PlottableMarker *>(&a->findMarker(0)->marker());
        QVERIFY(m0);
        auto note = std::make_shared<NoteMarker>(&m.f->project.config.options(),
                                                 m.f->plot->layers(), *m0, a->uniqueMarkerId(0));
        QVERIFY(m.manager().addConnectedMarker(note).first);
        note->setSelected(noteSelected);
        const QPointF centre = m0->connectionAnchor()->pixelPosition();
        MousePos pos;
        pos.x = int(centre.x()) + note->connectionPointRadius();
        pos.y = int(centre.y());
        pos.valid = true;
        m.manager().setMousePos(pos);
        // A press goes to the winner only, and changes no selection.
        MousePos press = pos;
        press.leftPressed = true;
        press.buttons = Qt::LeftButton;
        m.manager().setMousePos(press);
        QCOMPARE(note->pressPoint().valid, noteWins);
        QCOMPARE(m0->pressPoint().valid, !noteWins);
        QCOMPARE(note->isSelfSelected(), noteSelected);
        pos.leftClicked = true;
        m.manager().setMousePos(pos);
        QVERIFY(!note->pressPoint().valid && !m0->pressPoint().valid);
        QCOMPARE(m0->isSelected(), !noteWins);
        // A click on the note toggles its own selection. A plottable marker that the click
        // selects selects its notes for good through the project (they stay selected after it
        // is deselected).
        QCOMPARE(note->isSelfSelected(), noteWins ? !noteSelected : true);
    }

    // A plot that goes reports the markers of each group's plots in one go, and each group's
    // plots in one go: a report per plot would walk the marker table and managers again each.
    void aPlotThatGoesReportsItsMarkersOncePerGroup()
    {
        registerMarkerMetaTypes();
        SpreadFixture s(3, 16);
        QTRY_VERIFY(s.defaultsDone());
        const int groups = int(s.m.f->plot->groups().size());
        QVERIFY(groups > 0);
        MarkerSelection all;
        for (const Plottable *p : s.plottables)
            for (const auto &entry : p->markers())
                all.insert(p->uniqueMarkerId(entry.first));
        QCOMPARE(all.size(), 2 * s.plottables.size());
        QSignalSpy markers(&s.m.manager(), &MarkerManager::markersChanged);
        QSignalSpy plots(s.m.f->plot.get(), &Plot::plottablesChanged);

        s.m.f->plot.reset();

        QCOMPARE(markers.count(), groups);
        MarkerSelection removed;
        for (const QList<QVariant> &signal : markers) {
            QVERIFY(signal.at(0).value<MarkerSelection>().empty());
            const auto gone = signal.at(1).value<MarkerSelection>();
            removed.insert(gone.begin(), gone.end());
        }
        QVERIFY(removed == all);
        QCOMPARE(plots.count(), groups);
        std::size_t plotsGone = 0;
        for (const QList<QVariant> &signal : plots)
            plotsGone += signal.at(2).value<PlottableIDSet>().size();
        QCOMPARE(plotsGone, s.plottables.size());
    }

    // The hit records of a mouse move name markers by address; removed markers leave them.
    void removedMarkersLeaveTheHitRecords()
    {
        ManagerFixture m;
        Plottable *a = m.plot(0);
        QVERIFY(a);
        QTRY_COMPARE(ManagerFixture::markerXs(*a), (Xs{{0, 1.0}, {1, 4.0}}));
        MousePos pos;
        pos.x = 1;
        pos.y = 1;
        pos.valid = true;
        m.manager().setMousePos(pos);
        QVERIFY(!m.plottableMarkers().missedMarkers().empty());

        a->removeMarkers({}, true);

        QVERIFY(a->markers().empty());
        QVERIFY(m.plottableMarkers().missedMarkers().empty());
        bool dragging = true;
        PlottableMarkerManager::MarkerSet hit;
        m.plottableMarkers().collectHitMarkers(hit, dragging);
        QVERIFY(hit.empty());
    }
};

QTEST_MAIN(TestMarkerManager)
#include "tst_markermanager.moc"
