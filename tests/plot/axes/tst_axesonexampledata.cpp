// The axes over the example data file, drawn on a surface of usual size: a time axis over the
// file's time span and two data axes. The tick labels of each axis must not overlap. With
// CURVALO_SHOT_DIR set, the drawn surface is saved there as axes-example.png for a look.

#include "axisfixture.h"

#include "../reader/readerharness.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;

namespace {

// The extent of each tick label along the axis, in pixels, and its centre.
struct LabelBox
{
    double centre;
    double extent;
    QString text;
};

QVector<LabelBox> labelBoxes(const Axis &axis)
{
    QCPAxis *impl = axis.impl();
    const bool selected = impl->selectedParts().testFlag(QCPAxis::spTickLabels);
    const QFontMetrics metrics(selected ? impl->selectedTickLabelFont() : impl->tickLabelFont());
    QVector<LabelBox> boxes;
    const QVector<double> ticks = impl->tickVector();
    const QVector<QString> labels = impl->tickVectorLabels();
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (labels.at(i).isEmpty())
            continue;
        const QRect r
                = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, labels.at(i));
        const double extent = impl->orientation() == Qt::Horizontal ? r.width() : r.height();
        boxes.append({impl->coordToPixel(ticks.at(i)), double(extent), labels.at(i)});
    }
    return boxes;
}

} // namespace

class TestAxesOnExampleData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDataSetMetaTypes(); }

    void tickLabelsOfTheExampleDataDoNotOverlap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("timeSelected");
        QTest::addColumn<int>("widthBefore"); // 0: drawn at its size from the start
        QTest::newRow("usual window") << QSize(1200, 700) << false << 0;
        QTest::newRow("small window") << QSize(640, 420) << false << 0;
        // A selected axis draws its labels bold, which takes more room.
        QTest::newRow("time axis selected") << QSize(640, 420) << true << 0;
        // The chart chooses its ticks before it lays itself out, for the length of the redraw
        // before; the axis asks for one more redraw when its length changed.
        QTest::newRow("shrunk") << QSize(740, 420) << true << 1400;
        QTest::newRow("grown") << QSize(640, 420) << true << 400;
        // The clock's steps (15, 30 minutes) can be shorter than the room asked for.
        QTest::newRow("between the clock's steps") << QSize(740, 420) << true << 0;
    }

    void tickLabelsOfTheExampleDataDoNotOverlap()
    {
        QFETCH(QSize, size);
        QFETCH(bool, timeSelected);
        QFETCH(int, widthBefore);
        ReaderHarness::setTimeZone("Europe/Berlin");
        CSVReaderSettings settings;
        settings.path = QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv");
        CSVFileTagReader reader(settings);
        ReaderHarness::Result read;
        ReaderHarness::collect(&reader, read);
        QCOMPARE(reader.produce(), TagProducerResult::Success);

        AxisSurface surface;
        surface.plot.resize(widthBefore > 0 ? QSize(widthBefore, size.height()) : size);
        surface.plot.show(); // a hidden widget hears of no resize
        QVERIFY(QTest::qWaitForWindowExposed(&surface.plot));
        // The plot shows its own axes only.
        for (QCPAxis *builtIn : surface.plot.axisRect()->axes())
            builtIn->setVisible(false);
        TagStorageStatistics statistics;
        DefaultTagDataSetImpl dataSet(nullptr, 1, Types::TagProduceInfo(settings.path, 1),
                                      &statistics);
        dataSet.addTagInfo(read.tagInfos);
        dataSet.addTagData(read.samples);

        auto time = surface.timeAxis(1);
        auto temperature = surface.dataAxis(1);
        auto pressure = surface.dataAxis(2);
        QVERIFY(time->addSource(UniqueSourceID(&dataSet, 1)));
        QVERIFY(temperature->addSource(UniqueSourceID(&dataSet, 1)));
        QVERIFY(pressure->addSource(UniqueSourceID(&dataSet, 2)));

        // Two curves so that the picture shows what the axes measure.
        const std::pair<Axis *, Types::TagIdxType> curves[]
                = {{temperature.get(), 1}, {pressure.get(), 2}};
        const QColor colours[] = {Qt::darkRed, Qt::darkBlue};
        int c = 0;
        for (const auto &curve : curves) {
            auto *graph = new QCPGraph(time->impl(), curve.first->impl());
            graph->setPen(QPen(colours[c++], 1.5));
            const AxisSource &timeSource = *time->sources().begin()->second;
            const AxisSource &values = *curve.first->sources().begin()->second;
            for (unsigned i = 0; i < timeSource.sampleCount(); ++i)
                graph->addData(timeSource.coordinateAt(i), values.coordinateAt(i));
        }
        temperature->setSelected(true); // shows its grid
        time->setSelected(timeSelected);

        QSignalSpy asked(time.get(), &Axis::redrawRequested);
        const auto redraw = [&] {
            asked.clear();
            surface.plot.replotNow();
            QCoreApplication::processEvents(); // the axis looks at its length after the redraw
        };
        redraw();
        if (widthBefore > 0) {
            surface.plot.resize(size);
            redraw();
        }
        if (!asked.isEmpty())
            redraw();
        QVERIFY(asked.isEmpty());
        const QImage image = surface.plot.grab().toImage();
        const QByteArray shotDir = qgetenv("CURVALO_SHOT_DIR");
        if (!shotDir.isEmpty())
            QVERIFY(image.save(QStringLiteral("%1/axes-example-%2x%3.png")
                                       .arg(QString::fromLocal8Bit(shotDir))
                                       .arg(size.width())
                                       .arg(size.height())));

        for (const Axis *axis :
             {static_cast<Axis *>(time.get()), static_cast<Axis *>(temperature.get()),
              static_cast<Axis *>(pressure.get())}) {
            const QVector<LabelBox> boxes = labelBoxes(*axis);
            QVERIFY2(boxes.size() >= 3, qPrintable(axis->name()));
            for (int i = 1; i < boxes.size(); ++i) {
                const double gap = std::abs(boxes.at(i).centre - boxes.at(i - 1).centre);
                const double needed = (boxes.at(i).extent + boxes.at(i - 1).extent) / 2;
                QVERIFY2(gap >= needed + 4, // a visible space between neighbours
                         qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" overlap")
                                            .arg(axis->name(), boxes.at(i - 1).text,
                                                 boxes.at(i).text)));
            }
        }
    }
};

QTEST_MAIN(TestAxesOnExampleData)
#include "tst_axesonexampledata.moc"
