// A graph and a curve of the example data file, drawn on surfaces of usual size, plain and
// highlighted: a highlighted plottable covers more of the plot than a plain one, and a curve
// shows its samples. With CURVALO_SHOT_DIR set, the pictures are saved there for a look.

#include "../axes/axisfixture.h"
#include "../reader/readerharness.h"

#include "plot/plot/curve.h"
#include "plot/plot/graph.h"
#include "plot/plot/plottable.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

#include <QPainter>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using State = Zv::Plot::Types::PlottableHighlightState;

namespace {

// Tags of the example file.
constexpr Types::TagIdxType temperatureTag = 1;
// The curve plots this tag as its key against temperature as its value.
constexpr Types::TagIdxType humidityTag = 3;

// Pixels inside the axis rect that are not the background.
int paintedPixels(const QImage &image, const QRect &rect)
{
    // Cutting the rect to the image keeps pixelColor() in range. The loops then leave out the
    // outermost row and column on every side, so a line drawn on the rect's border is not counted:
    // rows 10 to 19 give 11 to 18. An empty intersection counts as 0.
    const QRect inside = rect.intersected(image.rect());
    int painted = 0;
    for (int y = inside.top() + 1; y < inside.bottom(); ++y)
        for (int x = inside.left() + 1; x < inside.right(); ++x)
            painted += image.pixelColor(x, y) != QColor(Qt::white);
    return painted;
}

// The example file read into a dataset.
struct ExampleData
{
    // The dataset takes the address of statistics, which is declared before it and so is built
    // first and destroyed last. A failed read does not end the test here: the outcome is left in
    // produced, which a test checks before it uses the data.
    ExampleData()
        : dataSet(nullptr, 1, Types::TagProduceInfo(path(), 1), &statistics)
    {
        ReaderHarness::setTimeZone("Europe/Berlin");
        CSVReaderSettings settings;
        settings.path = path();
        CSVFileTagReader reader(settings);
        ReaderHarness::Result read;
        // The result is tied to the reader before produce() runs, because the tags and samples are
        // gathered during that call.
        ReaderHarness::collect(&reader, read);
        produced = reader.produce() == TagProducerResult::Success;
        dataSet.addTagInfo(read.tagInfos);
        dataSet.addTagData(read.samples);
    }

    static QString path() { return QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv"); }

    bool produced = false;
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// One plottable alone on a surface, fully fed and laid out.
struct Picture
{
    // The source ids are made from the address of data's dataset, so data must outlive the
    // picture. Both kinds of plottable show temperature on the vertical axis and differ in their
    // keys: humidity for a curve, the timestamps for a graph.
    Picture(ExampleData &data, bool curve)
    {
        surface.plot.resize(900, 420);
        // A hidden widget gets its resize event when it is first grabbed.
        surface.plot.grab();
        for (QCPAxis *builtIn : surface.plot.axisRect()->axes())
            builtIn->setVisible(false);
        vertical = surface.dataAxis(1);
        const UniqueSourceID values(&data.dataSet, temperatureTag);
        vertical->addSource(values);
        const PlottableContext context{&surface.config, nullptr, Types::PlottableGroupID(0)};
        if (curve) {
            const UniqueSourceID keys(&data.dataSet, humidityTag);
            horizontal = surface.dataAxis(1, Types::AxisDirection::Horizontal);
            horizontal->addSource(keys);
            plottable = std::make_unique<Curve>(context, Types::PlottableID(keys, values), nullptr,
                                                horizontal.get(), keys, vertical.get(), values,
                                                &surface.layers);
        } else {
            const UniqueSourceID keys(&data.dataSet, Types::timestampsTagIndex);
            horizontal = surface.timeAxis(1);
            horizontal->addSource(keys);
            plottable = std::make_unique<Graph>(context, Types::PlottableID(keys, values), nullptr,
                                                horizontal.get(), keys, vertical.get(), values,
                                                &surface.layers);
        }
        plottable->setColor(QColor(20, 90, 200));
    }

    // The replot comes before the grab, so a state set just before is in the picture. RGB32 has no
    // alpha, so the comparison with white in paintedPixels() rests on colour alone.
    QImage grab()
    {
        surface.plot.replotNow();
        return surface.plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The declaration order matters: members are destroyed in reverse, so the plottable goes
    // before the axes it was given, and the axes before the surface with its chart, configuration
    // and layers.
    AxisSurface surface;
    std::unique_ptr<Axis> horizontal;
    std::unique_ptr<Axis> vertical;
    std::unique_ptr<Plottable> plottable;
};

void saveShot(const QString &name, const QImage &plain, const QImage &highlighted)
{
    const QByteArray shotDir = qgetenv("CURVALO_SHOT_DIR");
    if (shotDir.isEmpty())
        return;
    // Two pictures of 900 by 420 pixels give a canvas of 900 by 840, the plain one on top.
    QImage both(plain.width(), plain.height() + highlighted.height(), QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, plain);
    painter.drawImage(0, plain.height(), highlighted);
    painter.end();
    // A failed save fails the test but returns from this helper alone, so the caller still goes on
    // to its pixel checks.
    QVERIFY(both.save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(shotDir), name)));
}

} // namespace

class TestPlottablesOnExampleData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDataSetMetaTypes();
        registerPlottableMetaTypes();
    }

    void highlightedGraphCoversMoreOfThePlot()
    {
        ExampleData data;
        QVERIFY(data.produced);
        Picture picture(data, false);
        auto &graph = static_cast<Graph &>(*picture.plottable);
        // Feeding needs the event loop, which QTRY_VERIFY keeps running. Waiting for pending()
        // alone would not do, as it is also 0 before samples are reported.
        QTRY_VERIFY(graph.feed().fedCount() == data.dataSet.timestampCount()
                    && graph.feed().pending() == 0);
        QVERIFY(graph.chartGraph()->dataCount() > 100);
        const QImage plain = picture.grab();
        const QRect rect = picture.surface.plot.axisRect()->rect();
        // With on true and toggle false the two calls add up, so fill and line end up highlighted
        // together.
        QVERIFY(graph.setHighlightState(State::Fill, true, false));
        QVERIFY(graph.setHighlightState(State::Line, true, false));
        const QImage highlighted = picture.grab();
        saveShot(QStringLiteral("p23-graph-plain-then-highlighted"), plain, highlighted);

        const int plainPixels = paintedPixels(plain, rect);
        // With no plain pixels the limit below would be 0 and a single painted pixel would pass.
        // For 2000 plain pixels the highlighted picture needs more than 8000.
        QVERIFY(plainPixels > 0);
        // The fill reaches down to the zero line, far below the line itself.
        QVERIFY2(paintedPixels(highlighted, rect) > 4 * plainPixels,
                 qPrintable(QStringLiteral("%1 / %2").arg(paintedPixels(highlighted, rect))
                                    .arg(plainPixels)));
    }

    void curveShowsItsSamplesAndTheirHighlight()
    {
        ExampleData data;
        QVERIFY(data.produced);
        Picture picture(data, true);
        auto &curve = static_cast<Curve &>(*picture.plottable);
        QTRY_VERIFY(curve.feed().fedCount() == data.dataSet.timestampCount()
                    && curve.feed().pending() == 0);
        const QImage plain = picture.grab();
        const QRect rect = picture.surface.plot.axisRect()->rect();
        QVERIFY(curve.setHighlightState(State::Samples, true, false));
        curve.setSelected(true);
        const QImage highlighted = picture.grab();
        saveShot(QStringLiteral("p23-curve-plain-then-highlighted-selected"), plain, highlighted);

        QVERIFY(paintedPixels(plain, rect) > 100);
        // Strictly more is enough here; the factor of four belongs to the graph, whose highlight
        // fills an area.
        QVERIFY(paintedPixels(highlighted, rect) > paintedPixels(plain, rect));
    }
};

QTEST_MAIN(TestPlottablesOnExampleData)
#include "tst_plottablesonexampledata.moc"
