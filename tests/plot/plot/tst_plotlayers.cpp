// The layer stack of a plot: the fixed layers in their order and the plottable layers created,
// raised and removed by plottable identity.

#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"

#include <QTest>

using namespace Zv::Plot;

namespace {

QStringList layerNames(const QCustomPlot &plot)
{
    QStringList names;
    for (int i = 0; i < plot.layerCount(); ++i)
        names.append(plot.layer(i)->name());
    return names;
}

UniquePlottableID plottable(unsigned group, unsigned tag)
{
    auto *set = reinterpret_cast<TagDataSet *>(quintptr(0x1000));
    return UniquePlottableID(Types::PlottableGroupID(group),
                             Types::PlottableID(UniqueSourceID(set, Types::timestampsTagIndex),
                                                UniqueSourceID(set, tag)));
}

// The tags of the plottables of group 0, topmost layer first, as the surface orders their
// layers; a layer the record does not know reads as 0.
QList<unsigned> plottableOrder(const QCustomPlot &plot, const PlotLayers &layers,
                               const QList<unsigned> &tags)
{
    QList<unsigned> order;
    for (int i = plot.layerCount() - 1; i >= 0; --i) {
        const QCPLayer *layer = plot.layer(i);
        if (!layer->name().startsWith(QLatin1String("plottable_")))
            continue;
        unsigned named = 0;
        for (const unsigned tag : tags)
            if (layers.layerOf(plottable(0, tag)) == layer)
                named = tag;
        order.append(named);
    }
    return order;
}

// A raise of the plottable of tag, or with a minus sign the removal of its layer.
void applyStep(PlotLayers &layers, int step)
{
    if (step < 0)
        QVERIFY(layers.removeLayerOf(plottable(0, unsigned(-step))));
    else
        layers.raiseLayerOf(plottable(0, unsigned(step)));
}

// A surface that tells how many pictures (paint buffers) of its own size it keeps.
class PictureCountingPlot : public FPSPlot
{
public:
    using FPSPlot::FPSPlot;
    int pictures() const { return int(mPaintBuffers.size()); }
};

} // namespace

class TestPlotLayers : public QObject
{
    Q_OBJECT

private slots:
    void arrangesTheFixedLayers()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        QCOMPARE(layerNames(plot),
                 (QStringList{"background", "grid", "main", "axes", "markers", "items", "legend",
                              "markers_selected", "markers_focused",
                              "markers_focused_selected", "overlay"}));
        // Buffered only once they hold something.
        for (QCPLayer *layer : {layers.markers(), layers.items(), layers.markersSelected(),
                                layers.markersFocused(), layers.markersFocusedSelected()})
            QCOMPARE(layer->mode(), QCPLayer::lmLogical);
        QCOMPARE(layers.main()->mode(), QCPLayer::lmLogical);
        QCOMPARE(layers.axes()->name(), QStringLiteral("axes"));
        QCOMPARE(layers.legend()->name(), QStringLiteral("legend"));
    }

    // The surface keeps a picture of its own size for every buffered layer: an empty plot keeps
    // two (what lies below the overlay, and the overlay), not one more per empty marker layer.
    // A layer that gains an item gets its picture at the next redraw, and loses it with it.
    void emptyMarkerLayersKeepNoPicture()
    {
        PictureCountingPlot plot(nullptr);
        PlotLayers layers(plot);
        plot.setLayers(&layers);
        plot.resize(1000, 600);
        plot.replotNow();
        QCOMPARE(plot.pictures(), 2);
        for (QCPLayer *layer : {layers.markers(), layers.markersFocused()}) {
            auto *line = new QCPItemStraightLine(&plot);
            QVERIFY(line->setLayer(layer));
            plot.replotNow();
            QCOMPARE(layer->mode(), QCPLayer::lmBuffered);
            // Its own picture, and one for what lies between it and the next buffered layer.
            QCOMPARE(plot.pictures(), 4);
            QVERIFY(plot.removeItem(line));
            plot.replotNow();
            QCOMPARE(layer->mode(), QCPLayer::lmLogical);
            QCOMPARE(plot.pictures(), 2);
        }
    }

    void newPlottablesAreDrawnAboveTheExistingOnes()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        QCPLayer *first = layers.createLayerFor(plottable(0, 1));
        QVERIFY(first);
        QCOMPARE(first->index(), layers.main()->index() + 1);
        QCPLayer *second = layers.createLayerFor(plottable(0, 2));
        QCOMPARE(second->index(), first->index() + 1);
        QCPLayer *third = layers.createLayerFor(plottable(1, 1));
        QCOMPARE(third->index(), second->index() + 1);
        QCOMPARE(layers.axes()->index(), third->index() + 1);
        QCOMPARE(layers.plottableLayerOrder(), (std::list<QCPLayer *>{third, second, first}));
        QCOMPARE(layers.layerOf(plottable(0, 2)), second);
        QCOMPARE(layers.layerOf(plottable(0, 3)), nullptr);

        // Asking again gives the same layer and adds nothing.
        const int count = plot.layerCount();
        QCOMPARE(layers.createLayerFor(plottable(0, 1)), first);
        QCOMPARE(plot.layerCount(), count);
    }

    void raisingPutsALayerAboveAllPlottables()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        QCPLayer *lower = layers.createLayerFor(plottable(0, 1));
        QCPLayer *upper = layers.createLayerFor(plottable(0, 2));
        layers.raiseLayerOf(plottable(0, 1));
        QCOMPARE(lower->index(), upper->index() + 1);
        QCOMPARE(layers.plottableLayerOrder().front(), lower);
        QCOMPARE(layers.axes()->index(), lower->index() + 1);

        const QStringList before = layerNames(plot);
        layers.raiseLayerOf(plottable(0, 1)); // already on top
        layers.raiseLayerOf(plottable(5, 5)); // has no layer
        QCOMPARE(layerNames(plot), before);
    }

    // Raises collected in a batch end as the same raises made one by one: the layers raised,
    // the last on top, above the others in their order, in the surface and in the record.
    void batchedRaisesEndAsRaisesOneByOne_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QList<unsigned>>("expected");
        // Plottables 1 to 5 are created in turn: 5 starts on top.
        QTest::newRow("none") << QList<int>{} << QList<unsigned>{5, 4, 3, 2, 1};
        QTest::newRow("in the order of creation")
                << QList<int>{1, 2, 3, 4, 5} << QList<unsigned>{5, 4, 3, 2, 1};
        QTest::newRow("against the order of creation")
                << QList<int>{5, 4, 3, 2, 1} << QList<unsigned>{1, 2, 3, 4, 5};
        QTest::newRow("some, the others keep their order")
                << QList<int>{2, 4} << QList<unsigned>{4, 2, 5, 3, 1};
        QTest::newRow("the last raise of a plottable counts")
                << QList<int>{1, 3, 1, 2} << QList<unsigned>{2, 1, 3, 5, 4};
        QTest::newRow("the topmost one") << QList<int>{5} << QList<unsigned>{5, 4, 3, 2, 1};
        QTest::newRow("one without a layer is passed over")
                << QList<int>{2, 9, 1} << QList<unsigned>{1, 2, 5, 4, 3};
        QTest::newRow("a raised layer removed meanwhile")
                << QList<int>{1, 3, -3, 2} << QList<unsigned>{2, 1, 5, 4};
    }

    void batchedRaisesEndAsRaisesOneByOne()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<unsigned>, expected);
        const QList<unsigned> tags{1, 2, 3, 4, 5};

        FPSPlot alone(nullptr);
        PlotLayers aloneLayers(alone);
        FPSPlot batched(nullptr);
        PlotLayers batchedLayers(batched);
        for (const unsigned tag : tags) {
            QVERIFY(aloneLayers.createLayerFor(plottable(0, tag)));
            QVERIFY(batchedLayers.createLayerFor(plottable(0, tag)));
        }
        for (const int step : steps)
            applyStep(aloneLayers, step);
        {
            const PlotLayers::RaiseBatch outer(&batchedLayers);
            const PlotLayers::RaiseBatch inner(&batchedLayers);
            for (const int step : steps)
                applyStep(batchedLayers, step);
        }

        QCOMPARE(plottableOrder(alone, aloneLayers, tags), expected);
        QCOMPARE(plottableOrder(batched, batchedLayers, tags), expected);
        QCOMPARE(layerNames(batched), layerNames(alone));
        // The record's order is the surface's.
        std::list<QCPLayer *> shown;
        for (int i = batched.layerCount() - 1; i >= 0; --i)
            if (batched.layer(i)->name().startsWith(QLatin1String("plottable_")))
                shown.push_back(batched.layer(i));
        QCOMPARE(batchedLayers.plottableLayerOrder(), shown);
        // The surface numbers its layers by their new places.
        for (int i = 0; i < batched.layerCount(); ++i)
            QCOMPARE(batched.layer(i)->index(), i);
    }

    // The surface puts the layers it is given into the places they hold, in the given order,
    // and refuses a layer not its own or given twice.
    void reorderingLayersKeepsTheOtherLayersInPlace()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        FPSPlot other(nullptr);
        const QStringList before = layerNames(plot);

        QVERIFY(!plot.reorderLayers({layers.axes(), other.layer(QStringLiteral("grid"))}));
        QVERIFY(!plot.reorderLayers({layers.axes(), layers.main(), layers.axes()}));
        QVERIFY(!plot.reorderLayers({layers.axes(), nullptr}));
        QCOMPARE(layerNames(plot), before);

        // Bottom to top: legend, main, axes into the places of main, axes and legend.
        QVERIFY(plot.reorderLayers({layers.legend(), layers.main(), layers.axes()}));
        QCOMPARE(layerNames(plot),
                 (QStringList{"background", "grid", "legend", "main", "markers", "items", "axes",
                              "markers_selected", "markers_focused",
                              "markers_focused_selected", "overlay"}));
        for (int i = 0; i < plot.layerCount(); ++i)
            QCOMPARE(plot.layer(i)->index(), i);
    }

    void removingTheLastPlottableOfAGroupDropsTheGroup()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        QCPLayer *a = layers.createLayerFor(plottable(0, 1));
        layers.createLayerFor(plottable(1, 1));
        const int count = plot.layerCount();
        QVERIFY(layers.removeLayerOf(plottable(1, 1)));
        QCOMPARE(plot.layerCount(), count - 1);
        QCOMPARE(layers.layerOf(plottable(1, 1)), nullptr);
        QCOMPARE(layers.plottableLayerOrder(), (std::list<QCPLayer *>{a}));
        QVERIFY(!layers.removeLayerOf(plottable(1, 1)));

        // A new plottable in that group gets a fresh layer above the remaining one.
        QCPLayer *again = layers.createLayerFor(plottable(1, 1));
        QVERIFY(again);
        QCOMPARE(again->index(), a->index() + 1);
    }

    void aPlottablesObjectsMoveOntoItsLayer()
    {
        FPSPlot plot(nullptr);
        PlotLayers layers(plot);
        QCPGraph *graph = plot.addGraph();
        QCPLayer *layer = layers.createLayerFor(plottable(0, 1));
        QVERIFY(graph->setLayer(layer));
        QVERIFY(layers.removeLayerOf(plottable(0, 1)));
        // The surface moves what lay on a removed layer to the layer below it.
        QCOMPARE(graph->layer(), layers.main());
    }
};

QTEST_MAIN(TestPlotLayers)
#include "tst_plotlayers.moc"
