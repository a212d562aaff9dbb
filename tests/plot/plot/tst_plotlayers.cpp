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
