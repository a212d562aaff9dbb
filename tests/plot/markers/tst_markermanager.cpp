// The marker manager of a plot: the default markers M0 and M1 and when they stop, lines that
// spread over the plottables, creating and deleting markers, and which single marker set gets
// the mouse when notes lie over plottable markers.

#include "../plot/requestfixture.h"

#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/markers/plotmarkerparts.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/fpsplot.h"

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
};

QTEST_MAIN(TestMarkerManager)
#include "tst_markermanager.moc"
