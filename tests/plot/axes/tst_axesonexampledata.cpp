// The axes over the example data file, drawn on a surface of usual size: a time axis over the
// file's time span and two data axes. The tick labels of each axis must not overlap. With
// CURVALO_SHOT_DIR set, the drawn surface is saved there as axes-example.png for a look.

#include "axisfixture.h"

#include "../reader/readerharness.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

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
    const QFontMetrics metrics(impl->tickLabelFont());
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
        QTest::newRow("usual window") << QSize(1200, 700);
        QTest::newRow("small window") << QSize(640, 420);
    }

    void tickLabelsOfTheExampleDataDoNotOverlap()
    {
        QFETCH(QSize, size);
        ReaderHarness::setTimeZone("Europe/Berlin");
        CSVReaderSettings settings;
        settings.path = QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv");
        CSVFileTagReader reader(settings);
        ReaderHarness::Result read;
        ReaderHarness::collect(&reader, read);
        QCOMPARE(reader.produce(), TagProducerResult::Success);

        AxisSurface surface;
        surface.plot.resize(size);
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

        surface.plot.replotNow();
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
                QVERIFY2(gap > needed,
                         qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" overlap")
                                            .arg(axis->name(), boxes.at(i - 1).text,
                                                 boxes.at(i).text)));
            }
        }
    }
};

QTEST_MAIN(TestAxesOnExampleData)
#include "tst_axesonexampledata.moc"
