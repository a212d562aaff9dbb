// The drawing surface's chart items: removal held over a redraw, the places the chart's own
// calls give items, places kept on a layer for items made later, and the legend's entries.

#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"

#include <QPointer>
#include <QTest>

using namespace Zv::Plot;

class TestFPSPlotItems : public QObject
{
    Q_OBJECT

private slots:
    // Items removed while removal is held stay listed until the last hold ends; then exactly
    // they are deleted, whatever the order of the removals, and the items left keep their
    // places in the chart's and their layers' lists.
    void heldItemRemovalDeletesWhenTheLastHoldEnds_data()
    {
        QTest::addColumn<int>("holds");
        QTest::addColumn<QList<int>>("removed"); // item indices, in the order they are removed
        QTest::newRow("not held") << 0 << QList<int>{4, 1};
        QTest::newRow("oldest first") << 1 << QList<int>{0, 1, 2};
        QTest::newRow("newest first") << 1 << QList<int>{5, 3, 1};
        QTest::newRow("interleaved") << 2 << QList<int>{2, 5, 0, 3};
        QTest::newRow("twice the same") << 1 << QList<int>{4, 4};
        QTest::newRow("every item") << 2 << QList<int>{3, 0, 5, 1, 4, 2};
    }

    void heldItemRemovalDeletesWhenTheLastHoldEnds()
    {
        QFETCH(int, holds);
        QFETCH(QList<int>, removed);
        FPSPlot surface(nullptr);
        PlotLayers layers(surface);
        surface.setLayers(&layers);
        // Alternating between two layers, so that each layer's list holds kept and removed items.
        QList<QPointer<QCPItemLine>> items;
        for (int i = 0; i < 6; ++i) {
            auto *item = new QCPItemLine(&surface);
            item->setLayer(i % 2 ? layers.markers() : layers.markersSelected());
            items << item;
        }
        const int baseItems = surface.itemCount() - items.size();
        const int baseOnMarkers = layers.markers()->children().size() - 3;
        const int baseOnSelected = layers.markersSelected()->children().size() - 3;

        for (int h = 0; h < holds; ++h)
            surface.holdItemRemoval();
        for (const int index : removed)
            surface.removeChartItem(items[index]);
        for (int h = 0; h < holds; ++h) {
            if (h > 0)
                surface.releaseItemRemoval();
            for (const auto &item : items)
                QVERIFY(item);
            QCOMPARE(surface.itemCount(), baseItems + items.size());
        }
        if (holds > 0)
            surface.releaseItemRemoval();

        QList<QCPAbstractItem *> kept;
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].isNull(), removed.contains(i));
            if (!removed.contains(i))
                kept << items[i].data();
        }
        QCOMPARE(surface.itemCount(), baseItems + kept.size());
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(surface.item(baseItems + i), kept[i]);
        int onMarkers = 0;
        for (QCPAbstractItem *item : kept) {
            QVERIFY(item->layer()->children().contains(item));
            onMarkers += item->layer() == layers.markers() ? 1 : 0;
        }
        QCOMPARE(layers.markers()->children().size(), baseOnMarkers + onMarkers);
        QCOMPARE(layers.markersSelected()->children().size(),
                 baseOnSelected + kept.size() - onMarkers);
    }

    // Items made and moved by the surface take the places the chart's own calls give them: the
    // same order in the chart's list and in every layer's children, the same layer for each,
    // and the chart's current layer kept. The script names steps: "+L" makes an item on layer
    // L, ">iL" moves item i to L; L is m (markers), s (markers_selected, both layers of
    // addItemLayer) or p (main, a plain layer).
    void chartItemsTakeTheChartsOwnPlaces_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("made on one layer") << QStringLiteral("+m +m +m");
        QTest::newRow("made on several layers") << QStringLiteral("+m +s +p +m +s +p");
        QTest::newRow("moved away and back") << QStringLiteral("+m +m +m >0s >0m >1p >1m");
        QTest::newRow("moved to its own layer") << QStringLiteral("+m +s >0m >1s >0m");
        QTest::newRow("made after moves") << QStringLiteral("+m +m >0s +s +m >1s +p >4s");
    }

    void chartItemsTakeTheChartsOwnPlaces()
    {
        QFETCH(QString, script);
        const auto run = [&script](FPSPlot &surface, PlotLayers &layers, bool bySurface) {
            surface.setLayers(&layers);
            const auto layerOf = [&layers](QChar name) {
                if (name == QLatin1Char('m'))
                    return layers.markers();
                return name == QLatin1Char('s') ? layers.markersSelected() : layers.main();
            };
            // One item the chart's way on each marker layer first: the lists are not empty.
            QList<QCPAbstractItem *> items;
            for (QCPLayer *layer : {layers.markers(), layers.markersSelected()}) {
                auto *item = new QCPItemLine(&surface);
                item->setLayer(layer);
                items << item;
            }
            for (const QString &step : script.split(QLatin1Char(' '))) {
                QCPLayer *layer = layerOf(step.back());
                if (step.startsWith(QLatin1Char('+'))) {
                    QCPAbstractItem *item = nullptr;
                    if (bySurface) {
                        item = surface.addChartItem<QCPItemText>(layer);
                    } else {
                        item = new QCPItemText(&surface);
                        item->setLayer(layer);
                    }
                    items << item;
                    continue;
                }
                QCPAbstractItem *item = items.at(2 + step.mid(1, step.size() - 2).toInt());
                if (bySurface)
                    surface.moveChartItem(item, layer);
                else
                    item->setLayer(layer);
            }
            // Items by their number, other layerables by their class.
            const auto name = [&items](QCPLayerable *layerable) {
                const int index = items.indexOf(qobject_cast<QCPAbstractItem *>(layerable));
                return index >= 0 ? QString::number(index)
                                  : QString::fromLatin1(layerable->metaObject()->className());
            };
            QStringList description;
            for (int i = 0; i < surface.itemCount(); ++i)
                description << name(surface.item(i));
            for (QCPLayer *layer : {layers.markers(), layers.markersSelected(), layers.main()}) {
                description << QStringLiteral("|") + layer->name() + QLatin1Char(':');
                for (QCPLayerable *child : layer->children())
                    description << name(child);
            }
            for (QCPAbstractItem *item : items)
                description << item->layer()->name();
            description << QStringLiteral("current:") + surface.currentLayer()->name();
            return description;
        };
        FPSPlot chartWay(nullptr);
        PlotLayers chartLayers(chartWay);
        FPSPlot surfaceWay(nullptr);
        PlotLayers surfaceLayers(surfaceWay);
        QCOMPARE(run(surfaceWay, surfaceLayers, true), run(chartWay, chartLayers, false));
    }

    // An item made at a place kept on a layer is drawn where it would lie had it been made when
    // the place was put there: the places are moved as the items would have been. The script
    // names steps: "+L" makes an item on layer L (made at once), "*L" keeps a place on L for an
    // item made later ("=i" makes item i at its place), ">iL" moves item i (or its place) to L;
    // L is m (markers) or s (markers_selected).
    void itemsMadeAtPlacesDrawWhereTheyWereKept_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("kept between others") << QStringLiteral("+m *m +m =1");
        QTest::newRow("kept while others move") << QStringLiteral("*m +m *m >1s >1m =0 =2");
        QTest::newRow("moved while kept") << QStringLiteral("*m +m *m >0s +s >0m +m =0 =2");
        QTest::newRow("made on another layer") << QStringLiteral("*m *s +s +m >0s =0 =1");
        QTest::newRow("made then moved") << QStringLiteral("*m +m =0 >0s *s >1s =2");
    }

    void itemsMadeAtPlacesDrawWhereTheyWereKept()
    {
        QFETCH(QString, script);
        // The chart's way makes every item at once; the surface's way keeps places for "*".
        const auto run = [&script](FPSPlot &surface, PlotLayers &layers, bool withPlaces) {
            surface.setLayers(&layers);
            const auto layerOf = [&layers](QChar name) {
                return name == QLatin1Char('m') ? layers.markers() : layers.markersSelected();
            };
            QList<QCPAbstractItem *> items;
            QList<QCPLayerable *> places;
            for (const QString &step : script.split(QLatin1Char(' '))) {
                const QChar kind = step.front();
                if (kind == QLatin1Char('+') || kind == QLatin1Char('*')) {
                    QCPLayer *layer = layerOf(step.back());
                    const bool later = withPlaces && kind == QLatin1Char('*');
                    places << (later ? surface.addItemPlace(layer) : nullptr);
                    if (later && !places.back())
                        return QStringList{QStringLiteral("no place")};
                    items << (later ? nullptr : surface.addChartItem<QCPItemText>(layer));
                    continue;
                }
                const int index = step.mid(1, kind == QLatin1Char('=') ? -1 : step.size() - 2).toInt();
                if (kind == QLatin1Char('=')) {
                    if (QCPLayerable *place = places[index]) {
                        items[index] = surface.addChartItemAt<QCPItemText>(*place);
                        surface.removeItemPlace(place);
                        places[index] = nullptr;
                    }
                } else if (places[index]) {
                    surface.moveItemPlace(places[index], layerOf(step.back()));
                } else {
                    surface.moveChartItem(items[index], layerOf(step.back()));
                }
            }
            QStringList description;
            for (QCPLayer *layer : {layers.markers(), layers.markersSelected()}) {
                description << QStringLiteral("|") + layer->name() + QLatin1Char(':');
                for (QCPLayerable *child : layer->children()) {
                    const int index = items.indexOf(qobject_cast<QCPAbstractItem *>(child));
                    description << (index >= 0 ? QString::number(index) : QStringLiteral("?"));
                }
            }
            return description;
        };
        FPSPlot chartWay(nullptr);
        PlotLayers chartLayers(chartWay);
        FPSPlot surfaceWay(nullptr);
        PlotLayers surfaceLayers(surfaceWay);
        QCOMPARE(run(surfaceWay, surfaceLayers, true), run(chartWay, chartLayers, false));
    }

    // Places go with the items while removal is held, each off its own layer, and are never
    // drawn; a plain layer takes none.
    void itemPlacesGoWithHeldItemRemoval()
    {
        FPSPlot surface(nullptr);
        PlotLayers layers(surface);
        surface.setLayers(&layers);
        QVERIFY(!surface.addItemPlace(layers.main()));
        QList<QCPLayerable *> places;
        for (int i = 0; i < 6; ++i) {
            places << surface.addItemPlace(i % 2 ? layers.markers() : layers.markersSelected());
            QVERIFY(places.back());
            QVERIFY(!places.back()->realVisibility());
        }
        auto *item = surface.addChartItem<QCPItemLine>(layers.markers());
        surface.holdItemRemoval();
        for (const int index : {4, 1, 2})
            surface.removeItemPlace(places[index]);
        surface.removeChartItem(item);
        QCOMPARE(layers.markers()->children().size(), 4);
        surface.releaseItemRemoval();
        QCOMPARE(layers.markers()->children(), (QList<QCPLayerable *>{places[3], places[5]}));
        QCOMPARE(layers.markersSelected()->children(), QList<QCPLayerable *>{places[0]});
        // Not held: at once.
        surface.removeItemPlace(places[5]);
        QCOMPARE(layers.markers()->children(), QList<QCPLayerable *>{places[3]});
        // Still held when the surface goes: deleted with it.
        surface.holdItemRemoval();
        surface.removeItemPlace(places[3]);
    }

    // Cleared, the legend has no entry and no empty cell left: the next plottable's entry is its
    // first. The plottables stay.
    void clearedLegendTakesNewEntriesFromTheStart_data()
    {
        QTest::addColumn<int>("graphs");
        QTest::newRow("empty") << 0;
        QTest::newRow("one entry") << 1;
        QTest::newRow("several entries") << 5;
    }

    void clearedLegendTakesNewEntriesFromTheStart()
    {
        QFETCH(int, graphs);
        FPSPlot surface(nullptr);
        QList<QPointer<QCPAbstractLegendItem>> entries;
        for (int i = 0; i < graphs; ++i) {
            surface.addGraph();
            entries << surface.legend->item(surface.legend->itemCount() - 1);
        }
        QCOMPARE(surface.legend->itemCount(), graphs);

        surface.clearLegendItems();

        QCOMPARE(surface.legend->itemCount(), 0);
        for (const auto &entry : entries)
            QVERIFY(entry.isNull());
        QCOMPARE(surface.graphCount(), graphs);
        QCPGraph *next = surface.addGraph();
        QCOMPARE(surface.legend->itemCount(), 1);
        auto *first = qobject_cast<QCPPlottableLegendItem *>(surface.legend->item(0));
        QVERIFY(first);
        QCOMPARE(first->plottable(), next);
    }
};

QTEST_MAIN(TestFPSPlotItems)
#include "tst_fpsplotitems.moc"
