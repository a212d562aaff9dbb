// The bookkeeping of line markers across the plottables of a plot: members by number and by
// horizontal axis, the line numbers of each plottable, and the refresh each change asks for.

#include "../plot/requestfixture.h"

#include "plot/markers/currentmarkers.h"
#include "plot/markers/marker.h"
#include "plot/plot/plottable.h"

#include <QSignalSpy>
#include <QTest>

#include <set>
#include <vector>

using namespace Zv::Plot;
using Zv::Plot::Types::MarkerGroupType;
using Zv::Plot::Types::PlotRequestKind;

namespace {

// The plot's plottables, group by group.
std::vector<UniquePlottableID> plottablesOf(const Plot &plot)
{
    // The ids come in the iteration order of the groups, then of each group's plottables. The
    // tests index this list as 0 and 1, so they check its size first.
    std::vector<UniquePlottableID> ids;
    for (const auto &[group, plottableGroup] : plot.groups())
        for (const auto &entry : plottableGroup->plottables())
            ids.emplace_back(group, entry.first);
    return ids;
}

} // namespace

// CurrentMarkers is fed with bare ids here and no marker object is created, so the tests are free
// to use numbers such as 7 or 8.
class TestCurrentMarkers : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, so their types must be known to Qt's
    // meta-type system before a spy is made.
    void initTestCase() { registerMarkerMetaTypes(); }

    void linesAcrossPlottables()
    {
        TwoTagDataSet data(1, {1000, 2000}, {1, 2}, {3, 4});
        RequestPlotFixture f;
        Plot::ErrorList errors;
        QVERIFY(f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes,
                                    {data.tag(0), data.tag(1)}, {}, {}, errors));
        const std::vector<UniquePlottableID> plottables = plottablesOf(*f.plot);
        // Guards the two indexed reads below. The ids a.. belong to the first plottable, b.. to
        // the second.
        QCOMPARE(plottables.size(), std::size_t(2));
        const UniqueMarkerID a0{plottables[0], 0};
        const UniqueMarkerID b0{plottables[1], 0};
        const UniqueMarkerID b1{plottables[1], 1};
        // No line has the number 7, so looking it up among the lines later shows that points stay
        // out of that record.
        const UniqueMarkerID aPoint{plottables[0], 7};

        CurrentMarkers markers(*f.plot);
        // Attached before the first marker is added, so the count covers the three lines and would
        // also catch a request made for the point.
        QSignalSpy refresh(&markers, &CurrentMarkers::requestRefreshLineMarkerHandles);
        markers.addMarker(a0, MarkerGroupType::Line);
        markers.addMarker(b0, MarkerGroupType::Line);
        markers.addMarker(b1, MarkerGroupType::Line);
        markers.addMarker(aPoint, MarkerGroupType::Point);
        // Every line change asks for its handles to be placed again; points do not.
        QCOMPARE(refresh.count(), 3);
        // The argument is the number of the line, not its plottable: the third request came from
        // b1, which is number 1.
        QCOMPARE(refresh.at(2).at(0).value<Types::MarkerID>(), Types::MarkerID(1));

        // The types are recorded for points too: three lines and one point make four, while the
        // line records below leave the point out.
        QCOMPARE(markers.markerTypes().size(), std::size_t(4));
        QCOMPARE(markers.lineMembers().at(0), (MarkerSelection{a0, b0}));
        QCOMPARE(markers.lineMembers().count(7), std::size_t(0));
        // Both plottables lie on the one time axis.
        Axis *time = f.plot->findPlottable(b0.plottable.group, b0.plottable.plottable)
                             ->horizontalAxis();
        QVERIFY(time);
        QCOMPARE(markers.lineMembersByAxis().at(0).at(time), (MarkerSelection{a0, b0}));
        // The reverse lookup, from a single member to the axis it was filed under.
        QCOMPARE(markers.lineAxis().at(b1), time);
        QCOMPARE(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable),
                 (CurrentMarkers::LineIds{0, 1}));
        QCOMPARE(markers.lineMarkerIds(a0.plottable.group, a0.plottable.plottable),
                 (CurrentMarkers::LineIds{0}));

        markers.removeMarker(b0, MarkerGroupType::Line);
        markers.removeMarker(b1, MarkerGroupType::Line);
        // Three requests from adding plus two from removing. The removal of b1 counts although its
        // line no longer exists afterwards.
        QCOMPARE(refresh.count(), 5);
        QCOMPARE(markers.lineMembers().at(0), (MarkerSelection{a0}));
        // The entry itself must be gone, not left behind with an empty set; the same holds for the
        // record by axis.
        QCOMPARE(markers.lineMembers().count(1), std::size_t(0));
        QCOMPARE(markers.lineMembersByAxis().count(1), std::size_t(0));
        QCOMPARE(markers.lineAxis().count(b1), std::size_t(0));
        // A plottable without lines shares the one empty set.
        QVERIFY(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable).empty());
        // Compares addresses, so the method has to return a reference to one lasting object, for a
        // plottable whose lines were removed as well as for a group that never had markers.
        QCOMPARE(&markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable),
                 &markers.lineMarkerIds(Types::PlottableGroupID(99), b0.plottable.plottable));
    }

    // Markers removed together leave the same record as removed one by one, and each line that
    // lost members asks once for its handles.
    void manyRemovedAtOnce()
    {
        TwoTagDataSet data(1, {1000, 2000}, {1, 2}, {3, 4});
        RequestPlotFixture f;
        Plot::ErrorList errors;
        QVERIFY(f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes,
                                    {data.tag(0), data.tag(1)}, {}, {}, errors));
        const std::vector<UniquePlottableID> plottables = plottablesOf(*f.plot);
        QCOMPARE(plottables.size(), std::size_t(2));
        const UniqueMarkerID a0{plottables[0], 0};
        const UniqueMarkerID b0{plottables[1], 0};
        const UniqueMarkerID a1{plottables[0], 1};
        const UniqueMarkerID b1{plottables[1], 1};
        const UniqueMarkerID a2{plottables[0], 2};
        const UniqueMarkerID b2{plottables[1], 2};
        const UniqueMarkerID aPoint{plottables[0], 7};
        // Never added, so its removal must neither change the record nor ask for a refresh.
        const UniqueMarkerID unknown{plottables[1], 8};

        CurrentMarkers markers(*f.plot);
        // Line 0 is selected b0 first.
        for (const UniqueMarkerID &id : {b0, a0, a1, b1, a2, b2})
            markers.addMarker(id, MarkerGroupType::Line);
        markers.addMarker(aPoint, MarkerGroupType::Point);
        Axis *time = f.plot->findPlottable(b0.plottable.group, b0.plottable.plottable)
                             ->horizontalAxis();
        QVERIFY(time);

        // Created after the markers were added, so that it counts the removal alone.
        QSignalSpy refresh(&markers, &CurrentMarkers::requestRefreshLineMarkerHandles);
        markers.removeMarkers({a0, a1, b1, aPoint, unknown});
        // A set, because the order in which the lines ask does not matter. The count is checked as
        // well, since a set would hide a repeated request.
        std::set<Types::MarkerID> refreshed;
        for (const QList<QVariant> &arguments : refresh)
            refreshed.insert(arguments.at(0).value<Types::MarkerID>());
        QCOMPARE(refresh.count(), 2);
        QCOMPARE(refreshed, (std::set<Types::MarkerID>{0, 1}));

        // Seven markers were added and four of the five ids were on record, which leaves b0, a2
        // and b2.
        QCOMPARE(markers.markerTypes().size(), std::size_t(3));
        QCOMPARE(markers.markerTypes().count(aPoint), std::size_t(0));
        QCOMPARE(markers.lineMembers().size(), std::size_t(2));
        QCOMPARE(markers.lineMembers().at(0), (MarkerSelection{b0}));
        // The selection order is read apart from the sorted members: a0 came second in it and must
        // have left that list too.
        QCOMPARE(markers.lineMembers().at(0).selectionOrder(), (std::vector<UniqueMarkerID>{b0}));
        QCOMPARE(markers.lineMembers().count(1), std::size_t(0));
        // The untouched line keeps the order in which its markers were added.
        QCOMPARE(markers.lineMembers().at(2).selectionOrder(),
                 (std::vector<UniqueMarkerID>{a2, b2}));
        QCOMPARE(markers.lineMembersByAxis().at(0).at(time), (MarkerSelection{b0}));
        QCOMPARE(markers.lineMembersByAxis().count(1), std::size_t(0));
        QCOMPARE(markers.lineMembersByAxis().at(2).at(time), (MarkerSelection{a2, b2}));
        QCOMPARE(markers.lineAxis().size(), std::size_t(3));
        QCOMPARE(markers.lineAxis().count(a0), std::size_t(0));
        QCOMPARE(markers.lineMarkerIds(a0.plottable.group, a0.plottable.plottable),
                 (CurrentMarkers::LineIds{2}));
        QCOMPARE(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable),
                 (CurrentMarkers::LineIds{0, 2}));

        // The rest goes too: nothing is left on record.
        refresh.clear();
        markers.removeMarkers({b0, a2, b2});
        QCOMPARE(refresh.count(), 2);
        QVERIFY(markers.markerTypes().empty());
        QVERIFY(markers.lineMembers().empty());
        QVERIFY(markers.lineMembersByAxis().empty());
        QVERIFY(markers.lineAxis().empty());
        QVERIFY(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable).empty());
    }
};

QTEST_MAIN(TestCurrentMarkers)
#include "tst_currentmarkers.moc"
