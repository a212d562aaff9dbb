// The bookkeeping of line markers across the plottables of a plot: members by number and by
// horizontal axis, the line numbers of each plottable, and the refresh each change asks for.

#include "../plot/requestfixture.h"

#include "plot/markers/currentmarkers.h"
#include "plot/markers/marker.h"
#include "plot/plot/plottable.h"

#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Zv::Plot::Types::MarkerGroupType;
using Zv::Plot::Types::PlotRequestKind;

class TestCurrentMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMarkerMetaTypes(); }

    void linesAcrossPlottables()
    {
        TwoTagDataSet data(1, {1000, 2000}, {1, 2}, {3, 4});
        RequestPlotFixture f;
        Plot::ErrorList errors;
        QVERIFY(f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes,
                                    {data.tag(0), data.tag(1)}, {}, {}, errors));
        std::vector<UniquePlottableID> plottables;
        for (const auto &[group, plottableGroup] : f.plot->groups())
            for (const auto &entry : plottableGroup->plottables())
                plottables.emplace_back(group, entry.first);
        QCOMPARE(plottables.size(), std::size_t(2));
        const UniqueMarkerID a0{plottables[0], 0};
        const UniqueMarkerID b0{plottables[1], 0};
        const UniqueMarkerID b1{plottables[1], 1};
        const UniqueMarkerID aPoint{plottables[0], 7};

        CurrentMarkers markers(*f.plot);
        QSignalSpy refresh(&markers, &CurrentMarkers::requestRefreshLineMarkerHandles);
        markers.addMarker(a0, MarkerGroupType::Line);
        markers.addMarker(b0, MarkerGroupType::Line);
        markers.addMarker(b1, MarkerGroupType::Line);
        markers.addMarker(aPoint, MarkerGroupType::Point);
        // Every line change asks for its handles to be placed again; points do not.
        QCOMPARE(refresh.count(), 3);
        QCOMPARE(refresh.at(2).at(0).value<Types::MarkerID>(), Types::MarkerID(1));

        QCOMPARE(markers.markerTypes().size(), std::size_t(4));
        QCOMPARE(markers.lineMembers().at(0), (MarkerSelection{a0, b0}));
        QCOMPARE(markers.lineMembers().count(7), std::size_t(0));
        // Both plottables lie on the one time axis.
        Axis *time = f.plot->findPlottable(b0.plottable.group, b0.plottable.plottable)
                             ->horizontalAxis();
        QVERIFY(time);
        QCOMPARE(markers.lineMembersByAxis().at(0).at(time), (MarkerSelection{a0, b0}));
        QCOMPARE(markers.lineAxis().at(b1), time);
        QCOMPARE(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable),
                 (CurrentMarkers::LineIds{0, 1}));
        QCOMPARE(markers.lineMarkerIds(a0.plottable.group, a0.plottable.plottable),
                 (CurrentMarkers::LineIds{0}));

        markers.removeMarker(b0, MarkerGroupType::Line);
        markers.removeMarker(b1, MarkerGroupType::Line);
        QCOMPARE(refresh.count(), 5);
        QCOMPARE(markers.lineMembers().at(0), (MarkerSelection{a0}));
        QCOMPARE(markers.lineMembers().count(1), std::size_t(0));
        QCOMPARE(markers.lineMembersByAxis().count(1), std::size_t(0));
        QCOMPARE(markers.lineAxis().count(b1), std::size_t(0));
        // A plottable without lines shares the one empty set.
        QVERIFY(markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable).empty());
        QCOMPARE(&markers.lineMarkerIds(b0.plottable.group, b0.plottable.plottable),
                 &markers.lineMarkerIds(Types::PlottableGroupID(99), b0.plottable.plottable));
    }
};

QTEST_MAIN(TestCurrentMarkers)
#include "tst_currentmarkers.moc"
