// The example data file that the run script opens loads without any error.

#include "readerharness.h"

#include <QtTest>

using namespace ReaderHarness;

class TestCsvExampleFile : public QObject
{
    Q_OBJECT

private slots:
    void loadsWithoutErrors()
    {
        // Set before the reader runs, so that the local time expected in the last check does not
        // depend on the machine's zone.
        setTimeZone("Europe/Berlin");
        CSVReaderSettings settings; // the program's defaults, detection included
        settings.path = QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv");
        // A failed check returns from the test here, so a missing example is not mistaken for a
        // parsing error.
        QVERIFY(QFileInfo::exists(settings.path));
        CSVFileTagReader reader(settings);
        Result r;
        // Must come before produce(), which fills r while it runs.
        collect(&reader, r);
        QCOMPARE(reader.produce(), TagProducerResult::Success);
        QCOMPARE(r.errorTexts(), QStringList());
        QCOMPARE(r.tags.size(), 6);
        QCOMPARE(r.tags.value(0).columnKind, Types::TagColumnKind::DateTime);
        QCOMPARE(r.tags.value(1).name, QStringLiteral("Temperature"));
        QCOMPARE(r.tags.value(1).description, QStringLiteral("Outside temperature [\u00B0C]"));
        // 1800 samples for six columns: the date-time column adds none. This check also guards
        // first() below against an empty list.
        QCOMPARE(r.samples.size(), 360 * 5);
        QCOMPARE(qint64(r.samples.first().timestamp), localMs("2024-05-06T08:00:00.000"));
    }
};

QTEST_GUILESS_MAIN(TestCsvExampleFile)
#include "tst_csvexamplefile.moc"
