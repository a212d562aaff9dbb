// The line and label of an axis marker are made when the marker is first shown; they must be
// drawn exactly where they would have been had they been made with the marker.

#include "markerfixture.h"

#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// Markers selected (true) and deselected, by index, in order.
using SelectionSteps = QVector<QPair<int, bool>>;

// The y value handle shows at the left edge in every display state.
bool showValueHandles(MarkerFixture &f)
{
    for (Types::ProjectNodeID id : {Ids::MarkerValueDefaultPos, Ids::MarkerValueDefaultPosSelected})
        if (!f.surface.setOption(id, QStringLiteral("left")))
            return false;
    return true;
}

// The y value handle stays hidden while a marker is selected (and unfocused).
bool hideSelectedValueHandles(MarkerFixture &f)
{
    return f.surface.setOption(Ids::MarkerValueDefaultPosSelected, QStringLiteral("off"))
            && f.surface.setOption(Ids::MarkerValueAltPosSelected, QStringLiteral("off"));
}

// Markers close together, so that their y labels overlap: the later drawn covers the other.
std::vector<std::unique_ptr<PlottableMarker>> makeOverlappingMarkers(MarkerFixture &f)
{
    std::vector<std::unique_ptr<PlottableMarker>> markers;
    for (int i = 0; i < 4; ++i)
        markers.push_back(f.marker(1.2 + 0.4 * i, 40 + 3 * i, Types::MarkerID(i)));
    return markers;
}

void applySelections(std::vector<std::unique_ptr<PlottableMarker>> &markers,
                     const SelectionSteps &steps)
{
    for (const auto &[index, selected] : steps)
        markers[std::size_t(index)]->setSelected(selected);
}

QImage grabOf(MarkerFixture &f)
{
    f.surface.plot.replotNow();
    return f.surface.plot.grab().toImage();
}

} // namespace

class TestMarkerItemPlaces : public QObject
{
    Q_OBJECT

private slots:
    void hiddenHandlesHaveNoItems()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        auto mouse = f.mouseMarker();
        // The x handle shows at once; the y value of an unfocused marker and the mouse marker
        // (no mouse yet) do not.
        QVERIFY(m->horizontalMarker()->isVisible());
        QVERIFY(m->horizontalMarker()->label() && m->horizontalMarker()->line());
        QCOMPARE(m->horizontalMarker()->items().size(), std::size_t(2));
        for (const AxisMarker *hidden :
             {m->verticalMarker(), mouse->horizontalMarker(), mouse->verticalMarker()}) {
            QVERIFY(!hidden->isVisible());
            QVERIFY(!hidden->label() && !hidden->line());
            QVERIFY(hidden->items().empty());
        }
        QVERIFY(m->pointMarker()->circle() && m->pointMarker()->anchor());
        QVERIFY(!mouse->pointMarker()->circle() && !mouse->pointMarker()->anchor());
        // Shown, the y value gets its items, with its text and the marker's look.
        m->setSelected(true);
        const AxisMarker &y = *m->verticalMarker();
        QVERIFY(y.isVisible());
        QVERIFY(y.label() && y.line());
        QVERIFY(y.label()->visible() && y.line()->visible());
        QVERIFY(y.label()->text().endsWith(QStringLiteral("50")));
        QVERIFY(y.label()->font().bold());
        QCOMPARE(y.label()->layer(), m->horizontalMarker()->label()->layer());
        QVERIFY(!y.label()->selectable());
        // Hidden again, they stay.
        m->setSelected(false);
        QVERIFY(y.label() && !y.label()->visible());
    }

    // The mouse marker places its handles off its point while nothing of it is made: the point
    // is where its tracer will be.
    void pointIsPlacedBeforeItsItemsAreMade()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto mouse = f.mouseMarker();
        PointMarker &point = *mouse->pointMarker();
        QVERIFY(!point.anchor() && !point.circle());
        QVERIFY(point.items().empty());
        point.setPos(Types::PointF(3, 20, true));
        point.updateItems();
        QVERIFY(!point.anchor());
        const QPointF kept = point.anchorPixel();
        QCOMPARE(kept.toPoint(), f.pointPixel(3, 20));
        // Asked for its anchor, it makes its items there.
        QCPItemPosition *made = point.positionAnchor();
        QVERIFY(made && point.anchor() && point.circle());
        QCOMPARE(point.items().size(), std::size_t(2));
        QCOMPARE(made->pixelPosition(), kept);
        QCOMPARE(point.anchorPixel(), kept);
        QCOMPARE(point.circle()->layer(), point.layer());
        QVERIFY(!point.circle()->visible());
    }

    void madeItemsDrawWhereTheyWereKept_data()
    {
        QTest::addColumn<SelectionSteps>("selections");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("never moved") << SelectionSteps{} << false;
        QTest::newRow("moved while hidden")
                << SelectionSteps{{1, true}, {0, true}, {3, true}, {1, false}} << false;
        QTest::newRow("all moved, in another order")
                << SelectionSteps{{2, true}, {0, true}, {3, true}, {1, true}} << false;
        QTest::newRow("stacked time axis")
                << SelectionSteps{{1, true}, {2, true}, {1, false}} << true;
    }

    void madeItemsDrawWhereTheyWereKept()
    {
        QFETCH(SelectionSteps, selections);
        QFETCH(bool, stacked);
        // Made with the markers: the y values show from the start.
        MarkerFixture atOnce;
        QVERIFY(atOnce.settle(stacked));
        QVERIFY(showValueHandles(atOnce));
        auto madeAtOnce = makeOverlappingMarkers(atOnce);
        for (const auto &m : madeAtOnce)
            QVERIFY(m->verticalMarker()->label());
        applySelections(madeAtOnce, selections);

        // Made later: hidden through the same steps, then shown.
        MarkerFixture later;
        QVERIFY(later.settle(stacked));
        QVERIFY(hideSelectedValueHandles(later));
        auto madeLater = makeOverlappingMarkers(later);
        applySelections(madeLater, selections);
        for (const auto &m : madeLater)
            QVERIFY(!m->verticalMarker()->label());
        QVERIFY(showValueHandles(later));
        QVERIFY(later.surface.setOption(Ids::MarkerValueAltPosSelected, QStringLiteral("right")));
        QVERIFY(atOnce.surface.setOption(Ids::MarkerValueAltPosSelected, QStringLiteral("right")));

        // The same items in the same order on every marker layer, and the same picture.
        for (std::size_t i = 0; i < madeLater.size(); ++i) {
            const PlottableMarker &a = *madeAtOnce[i];
            const PlottableMarker &b = *madeLater[i];
            QVERIFY(b.verticalMarker()->label() && b.verticalMarker()->label()->visible());
            QCOMPARE(b.verticalMarker()->label()->text(), a.verticalMarker()->label()->text());
        }
        const auto order = [](MarkerFixture &f,
                              const std::vector<std::unique_ptr<PlottableMarker>> &markers) {
            // Each child a (marker, item) pair, the marker by its index.
            QStringList drawn;
            for (QCPLayer *layer : {f.surface.layers.markers(), f.surface.layers.markersSelected()}) {
                for (QCPLayerable *child : layer->children()) {
                    for (std::size_t i = 0; i < markers.size(); ++i) {
                        const PlottableMarker &m = *markers[i];
                        const struct
                        {
                            const Marker *part;
                            const char *name;
                        } parts[] = {{m.pointMarker(), "point"},
                                     {m.verticalMarker(), "y"},
                                     {m.horizontalMarker(), "x"}};
                        for (const auto &part : parts) {
                            const auto &items = part.part->items();
                            const auto at = std::find(items.begin(), items.end(), child);
                            if (at != items.end())
                                drawn << QStringLiteral("%1:%2:%3:%4")
                                                 .arg(layer->name())
                                                 .arg(i)
                                                 .arg(QLatin1String(part.name))
                                                 .arg(at - items.begin());
                        }
                    }
                }
            }
            return drawn;
        };
        QCOMPARE(order(later, madeLater), order(atOnce, madeAtOnce));
        QCOMPARE(grabOf(later), grabOf(atOnce));
    }
};

QTEST_MAIN(TestMarkerItemPlaces)
#include "tst_markeritemplaces.moc"
