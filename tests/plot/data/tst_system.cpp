/*
 * Runs System end to end on CSV files: files are queued, read by the producer thread into datasets
 * of the tag storage, and exported again. The loading tests attach signal spies, queue a file and
 * wait for processingFinished; load() bundles these steps. Spies have to exist before the file is
 * queued, since the signals may come at any time after that. The later tests steer the producer
 * thread itself: they leave files queued, abort a load or hold the reader in its pause, and then
 * check what the storage contains.
 */
#include "plot/data/exporter.h"
#include "plot/data/producerpause.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/selftest/unittester.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <string>

#include <time.h>

using namespace Zv::Plot;

namespace {

constexpr int systemLoadTimeoutMs = 20000;

QString fixturePath(const QString &name)
{
    return QStringLiteral(CURVALO_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

// Copies a fixture into the folder, so that exports beside it land there.
QString copyFixture(const QTemporaryDir &dir, const QString &name)
{
    const QString target = dir.filePath(name);
    // QFile::copy() does not overwrite, so a copy left in the folder by an earlier test has to go
    // first.
    QFile::remove(target);
    QFile::copy(fixturePath(name), target);
    // The copy takes over the permissions of its source, so a read-only fixture would otherwise
    // give a read-only copy.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

// Exact comparison in which two NaNs count as equal, since NaN == NaN is false. Infinities equal
// themselves and need no extra case.
bool sameValue(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The data tags of a dataset (time columns left out) by name.
QMap<QString, Types::TagIdxType> dataTags(const TagDataSet &dataSet)
{
    // A QMap is sorted by name, so the keys of two datasets can be compared even if their columns
    // are in a different order. A name that occurs twice keeps its last tag.
    QMap<QString, Types::TagIdxType> result;
    for (Types::TagIdxType tag = 0; tag < dataSet.tagCount(); ++tag) {
        if (!dataSet.isTimestampTag(tag))
            result.insert(dataSet.tagName(tag), tag);
    }
    return result;
}

// Builds the command that exports all rows and all tags, time columns included. The dataset is
// named by its current index, so the command must run before datasets are removed or moved.
ExportCommand wholeDataSet(const TagDataSet &dataSet, const QString &output = QString())
{
    ExportCommand command;
    // A dataset without rows has no first and last time, so no range is claimed for it.
    command.hasTimeRange = dataSet.timestampCount() > 0;
    command.dataSetIdx = Types::DataSetIdxType(dataSet.index());
    command.firstTimestamp = dataSet.firstTimestamp();
    command.lastTimestamp = dataSet.lastTimestamp();
    for (Types::TagIdxType tag = 0; tag < dataSet.tagCount(); ++tag)
        command.tags.insert(tag);
    // If this is empty, the exporter chooses a name beside the input file, as
    // exportNamesBesideInput() shows.
    command.outputFile = output;
    return command;
}

// Loads one file through the system and waits until processing has finished.
bool load(System &system, const CSVReaderSettings &settings)
{
    QSignalSpy finished(&system, &System::processingFinished);
    if (!system.queueCsvFile(settings, true))
        return false;
    // The count covers a signal that arrived before wait() began to listen. True means only that
    // processing ended: a refused or faulty file ends it too.
    return finished.wait(systemLoadTimeoutMs) || finished.count() > 0;
}

} // namespace

class TestSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registersTestsAndVersion();
    void loadsFixtureThroughQueueFile();
    void exportReadsBackToSameData_data();
    void exportReadsBackToSameData();
    void exportNamesBesideInput();
    void abortWhenIdle();
    void busyProcessingSignalledOncePerChange();
    void queuedFilesRunInOrder();
    void errorsClearedWhenNextLoadStarts();
    void abortLeavesUnstartedFilesQueued();
    void refusedFileLeavesNoDataset_data();
    void refusedFileLeavesNoDataset();
    void heldPauseHoldsTheReader_data();
    void heldPauseHoldsTheReader();

private:
    // Shared by the tests and data rows that copy the fixture, so files of earlier rows may still
    // be there. Tests that need free file names make a folder of their own.
    QTemporaryDir m_dir;
};

void TestSystem::initTestCase()
{
    // Set before the first System exists, so that conversions between local time and milliseconds
    // do not depend on the machine's zone; tzset() makes the C library take up the new value.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QVERIFY(m_dir.isValid());
}

void TestSystem::registersTestsAndVersion()
{
    System system(nullptr, nullptr, nullptr, false);
    QCOMPARE(system.applicationName(), QStringLiteral("Curvalo"));
    QVERIFY(!system.versionInfo().fullText.isEmpty());
    QVERIFY(system.tagErrorModel());
    QVERIFY(system.tagStorage());
    QVERIFY(system.producerThread());
    QVERIFY(system.exporter());
    // The self tests sit above the data store: without an installed factory there is no registry.
    QVERIFY(!system.unitTester());
}

void TestSystem::loadsFixtureThroughQueueFile()
{
    const QString path = copyFixture(m_dir, QStringLiteral("system_sample.csv"));
    System system(nullptr, nullptr, nullptr, false);
    QSignalSpy added(&system, &System::datasetsAdded);
    QSignalSpy busy(&system, &System::isBusyProcessingChanged);
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(system.queueFile(path));
    QVERIFY(finished.wait(systemLoadTimeoutMs));

    QCOMPARE(added.count(), 1);
    QCOMPARE(busy.first().at(0).toBool(), true);
    QCOMPARE(busy.last().at(0).toBool(), false);
    const TagDataSet *dataSet = system.tagStorage()->dataSets().dataSet(0);
    QVERIFY(dataSet);
    QCOMPARE(dataSet->sourceName(), path);
    QCOMPARE(dataSet->timestampCount(), 4u);
    const auto tags = dataTags(*dataSet);
    QCOMPARE(tags.keys(), QStringList({"Flow-A", "Pressure", "Temp"}));
    QCOMPARE(dataSet->tagDescription(tags.value("Temp")), QStringLiteral("Outside temperature"));
    QCOMPARE(dataSet->timestamp(0), quint64(1614830767089));
    QCOMPARE(dataSet->value(1, tags.value("Temp")), -0.125f);
    QCOMPARE(dataSet->value(1, tags.value("Pressure")), 1e20f);
    QVERIFY(std::isnan(dataSet->value(0, tags.value("Flow-A"))));
    QVERIFY(std::isnan(dataSet->value(2, tags.value("Pressure"))));
    QVERIFY(!dataSet->isBeingProcessed());
}

void TestSystem::exportReadsBackToSameData_data()
{
    // The enum values travel as plain integers and are cast in the test. The row names show the
    // pairing: date format 0 is YMD and 5 is DMY, for example.
    QTest::addColumn<int>("timestampFormat");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<char>("columnSeparator");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<bool>("descriptions");
    QTest::addColumn<bool>("relative");

    QTest::newRow("two columns YMD") << 1 << 0 << ',' << '.' << true << false;
    QTest::newRow("two columns YDM") << 1 << 1 << ',' << '.' << true << false;
    QTest::newRow("two columns MYD") << 1 << 2 << ',' << '.' << true << false;
    QTest::newRow("auto MDY") << 0 << 3 << ',' << '.' << true << false;
    QTest::newRow("two columns DYM") << 1 << 4 << ',' << '.' << true << false;
    QTest::newRow("two columns DMY") << 1 << 5 << ',' << '.' << true << false;
    QTest::newRow("one column DMY") << 2 << 5 << ',' << '.' << true << false;
    QTest::newRow("time date YMD") << 3 << 0 << ',' << '.' << true << false;
    QTest::newRow("iso") << 8 << 3 << ',' << '.' << true << false;
    QTest::newRow("absolute ms") << 4 << 3 << ',' << '.' << false << false;
    QTest::newRow("absolute sec") << 6 << 3 << ',' << '.' << true << false;
    QTest::newRow("relative ms") << 5 << 3 << ',' << '.' << true << true;
    QTest::newRow("relative sec") << 7 << 3 << ',' << '.' << true << true;
    // A decimal comma needs another column separator, otherwise 1,25 would read as two cells.
    QTest::newRow("semicolon comma") << 1 << 5 << ';' << ',' << true << false;
    QTest::newRow("tab") << 2 << 0 << '\t' << '.' << true << false;
}

// Exports the loaded sample in the row's format, loads the result as a second dataset and compares
// tags, times and values. Both datasets live in the same System, at index 0 and 1.
void TestSystem::exportReadsBackToSameData()
{
    QFETCH(int, timestampFormat);
    QFETCH(int, dateFormat);
    QFETCH(char, columnSeparator);
    QFETCH(char, decimalPoint);
    QFETCH(bool, descriptions);
    QFETCH(bool, relative);

    const QString path = copyFixture(m_dir, QStringLiteral("system_sample.csv"));
    System system(nullptr, nullptr, nullptr, false);
    CSVReaderSettings loadSettings = system.loadSettingsFor(path);
    loadSettings.infToNan = false; // infinities stay infinities, without errors
    QVERIFY(load(system, loadSettings));
    const TagDataSet *original = system.tagStorage()->dataSets().dataSet(0);
    QVERIFY(original);

    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat(timestampFormat);
    settings.dateFormat = Types::CSVColumnDateFormat(dateFormat);
    settings.columnSeparator = columnSeparator;
    settings.headerColumnSeparator = columnSeparator;
    settings.decimalPoint = decimalPoint;
    settings.writeTagDescriptions = descriptions;
    const QString output = m_dir.filePath(QStringLiteral("roundtrip.csv"));
    // Each row writes to the same name, so an older file is removed to make sure that this row's
    // own export is read back.
    QFile::remove(output);
    QSignalSpy exportFinished(&system, &System::exportFinished);
    system.exporter()->runExport({wholeDataSet(*original, output)}, settings);
    // runExport() works synchronously: the signal is already there without any waiting.
    QCOMPARE(exportFinished.count(), 1);
    QCOMPARE(exportFinished.at(0).at(1).value<ExportResult>(), ExportResult::Success);
    // No value may lose precision in the text, or the exact comparison below could not hold.
    QCOMPARE(system.exporter()->status().total.inexactValues, quint64(0));

    CSVReaderSettings readBack = system.loadSettingsFor(output);
    // Detection is off so that the file is read with the separators it was written with, not with
    // guessed ones.
    readBack.autoDetect = false;
    readBack.columnSeparator = columnSeparator;
    readBack.headerColumnSeparator = columnSeparator;
    readBack.decimalPoint = decimalPoint;
    readBack.infToNan = false;
    QVERIFY(load(system, readBack));
    const TagDataSet *copy = system.tagStorage()->dataSets().dataSet(1);
    QVERIFY(copy);
    QCOMPARE(system.tagErrorModel()->errorCount(), quint64(0));

    const auto originalTags = dataTags(*original);
    // Tag indices may differ between the two datasets, because the number of time columns depends
    // on the format, so tags are matched by name.
    const auto copiedTags = dataTags(*copy);
    QCOMPARE(copiedTags.keys(), originalTags.keys());
    QCOMPARE(copy->timestampCount(), original->timestampCount());
    for (auto it = originalTags.cbegin(); it != originalTags.cend(); ++it) {
        const Types::TagIdxType copied = copiedTags.value(it.key());
        QCOMPARE(copy->tagDescription(copied),
                 descriptions ? original->tagDescription(it.value()) : QString());
        for (Types::TimestampIdxType row = 0; row < original->timestampCount(); ++row) {
            const float a = original->value(row, it.value());
            const float b = copy->value(row, copied);
            QVERIFY2(sameValue(a, b),
                     qPrintable(QStringLiteral("%1 row %2: %3 read back as %4")
                                        .arg(it.key())
                                        .arg(row)
                                        .arg(double(a))
                                        .arg(double(b))));
        }
    }
    for (Types::TimestampIdxType row = 0; row < original->timestampCount(); ++row) {
        // A relative export holds no absolute start time, so only the distance from the first row
        // can be compared; for row 0 that is 0 with 0.
        if (relative) {
            QCOMPARE(copy->timestamp(row) - copy->timestamp(0),
                     original->timestamp(row) - original->timestamp(0));
        } else {
            QCOMPARE(copy->timestamp(row), original->timestamp(row));
        }
    }
}

void TestSystem::exportNamesBesideInput()
{
    // A folder of its own, because in a shared one an export of the same name could exist already
    // and shift the numbering.
    QTemporaryDir dir;
    const QString path = copyFixture(dir, QStringLiteral("system_sample.csv"));
    System system(nullptr, nullptr, nullptr, false);
    QVERIFY(load(system, system.loadSettingsFor(path)));
    const TagDataSet *dataSet = system.tagStorage()->dataSets().dataSet(0);
    QSignalSpy finished(&system, &System::exportFinished);
    system.exporter()->runExport({wholeDataSet(*dataSet)}, CSVExportSettings());
    // The first export has taken system_sample-export.csv, so the second must move on to the name
    // with -2 instead of overwriting it.
    system.exporter()->runExport({wholeDataSet(*dataSet)}, CSVExportSettings());
    QVERIFY(QFile::exists(dir.filePath("system_sample-export.csv")));
    QVERIFY(QFile::exists(dir.filePath("system_sample-export-2.csv")));
    QCOMPARE(finished.count(), 2);
    // The exports land beside the input, so it is compared with the fixture byte for byte to show
    // that neither wrote into it.
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QFile fixture(fixturePath(QStringLiteral("system_sample.csv")));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(input.readAll(), fixture.readAll());
}

void TestSystem::abortWhenIdle()
{
    System system(nullptr, nullptr, nullptr, false);
    QSignalSpy started(&system, &System::abortDatasetLoadStarted);
    QSignalSpy completed(&system, &System::abortDatasetLoadCompleted);
    // With nothing to stop, both signals come during the call itself, so a listener that waits for
    // completion is not left hanging.
    QVERIFY(system.abortDatasetLoad());
    QCOMPARE(started.count(), 1);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).toBool(), true);
}

void TestSystem::busyProcessingSignalledOncePerChange()
{
    System system(nullptr, nullptr, nullptr, false);
    QSignalSpy busy(&system, &System::isBusyProcessingChanged);
    // The slots are called by name, so a renamed slot shows up as a failing check and not as a
    // compile error. The direct connection runs them at once in this thread.
    auto call = [&](const char *slot, bool value) {
        QVERIFY(QMetaObject::invokeMethod(&system, slot, Qt::DirectConnection, Q_ARG(bool, value)));
    };
    call("onProductionBusyChanged", true);
    call("onConsumptionBusyChanged", true);
    call("onProductionBusyChanged", false);
    // Busy means that production or consumption is busy. Of the first three calls only the first
    // changes that: the second adds consumption, and the third ends production while consumption
    // goes on. The last call turns it off and sends the second signal.
    QCOMPARE(busy.count(), 1);
    QVERIFY(system.isBusyProcessing());
    call("onConsumptionBusyChanged", false);
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
}

void TestSystem::queuedFilesRunInOrder()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.csv"));
    const QString second = dir.filePath(QStringLiteral("second.csv"));
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A\n1000,1\n2000,2\n");
    }
    System system(nullptr, nullptr, nullptr, false);
    QSignalSpy finished(&system, &System::processingFinished);
    // With false the file is only queued. Both must be in the queue before startIfIdle(), so that
    // queueSize() is certain to be 2 and one processingFinished covers them together.
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(first), false));
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(second), false));
    QCOMPARE(system.producerThread()->queueSize(), 2);
    system.producerThread()->startIfIdle();
    QVERIFY(finished.wait(systemLoadTimeoutMs));
    QCOMPARE(system.tagStorage()->dataSets().size(), 2);
    QCOMPARE(system.tagStorage()->dataSets().dataSet(0)->sourceName(), first);
    QCOMPARE(system.tagStorage()->dataSets().dataSet(1)->sourceName(), second);
}

void TestSystem::errorsClearedWhenNextLoadStarts()
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The x under A is no number and gives an error in each load of this file.
        file.write("$AbsoluteMs,A\n1000,1\n2000,x\n3000,3\n");
    }
    System system(nullptr, nullptr, nullptr, false);
    QVERIFY(load(system, system.loadSettingsFor(bad)));
    // Errors reach the model with a delay, so the check polls and runs the event loop meanwhile.
    QTRY_VERIFY(system.tagErrorModel()->errorCount() > 0);

    system.setClearErrorsOnProcessingStart(false);
    QVERIFY(load(system, system.loadSettingsFor(bad)));
    QTRY_VERIFY(system.tagErrorModel()->rowCount() >= 2); // accumulated

    system.setClearErrorsOnProcessingStart(true);
    QSignalSpy started(&system, &System::processingStarted);
    QVERIFY(system.queueFile(bad));
    QVERIFY(started.count() > 0 || started.wait(systemLoadTimeoutMs));
    // This has to follow the start signal directly: the new load meets the same x again and will
    // add its own error.
    QCOMPARE(system.tagErrorModel()->rowCount(), 0);
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(finished.wait(systemLoadTimeoutMs));
}

// Queues a big and a small file, aborts during the big one and checks that the abort ends just
// that load: the rows read so far stay as a dataset, and the small file waits in the queue for the
// next start.
void TestSystem::abortLeavesUnstartedFilesQueued()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    const QString small = dir.filePath(QStringLiteral("small.csv"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One buffer, reused: growing a fresh one line by line is slow under sanitizers.
        std::string block = "$AbsoluteMs,A,B,C\n";
        // A block is written once it passes 1 MiB, and a row adds 29 bytes, so a capacity of 2 MiB
        // is never outgrown.
        block.reserve(2 << 20);
        // 4000000 rows of 29 bytes make about 116 MB, so that the load lasts long enough for the
        // abort to reach it midway.
        for (int row = 0; row < 4000000; ++row) {
            block += std::to_string(1600000000000ll + row);
            block += ",1.25,2.5,-3.75\n";
            if (block.size() > (1 << 20)) {
                file.write(block.data(), qint64(block.size()));
                block.clear();
            }
        }
        file.write(block.data(), qint64(block.size()));
        QFile second(small);
        QVERIFY(second.open(QIODevice::WriteOnly));
        second.write("$AbsoluteMs,A\n1000,1\n");
    }
    System system(nullptr, nullptr, nullptr, false);
    QSignalSpy started(&system, &System::queuedProducerStarted);
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(big), false));
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(small), false));
    system.producerThread()->startIfIdle();
    // An abort before the producer runs would test only the idle case, which succeeds as well.
    QVERIFY(started.count() > 0 || started.wait(systemLoadTimeoutMs));
    QVERIFY(system.abortDatasetLoad());
    QVERIFY(finished.count() > 0 || finished.wait(systemLoadTimeoutMs));

    const TagDataSets &dataSets = system.tagStorage()->dataSets();
    QCOMPARE(dataSets.size(), 1);
    QVERIFY(dataSets.dataSet(0)->timestampCount() < 4000000u);
    QCOMPARE(dataSets.dataSet(0)->produceInfo().result, TagProducerResult::Aborted);
    QCOMPARE(system.producerThread()->queueSize(), 1);

    // The file left in the queue loads when processing is next started.
    system.producerThread()->startIfIdle();
    // The spy already holds the signal of the aborted load, so its count says nothing here and
    // only a new signal will do.
    QVERIFY(finished.wait(systemLoadTimeoutMs));
    QCOMPARE(dataSets.size(), 2);
    QCOMPARE(dataSets.dataSet(1)->sourceName(), small);
}

void TestSystem::refusedFileLeavesNoDataset_data()
{
    QTest::addColumn<QString>("kind"); // "<folder>", "<missing>" or a file's content
    QTest::addColumn<bool>("keepPlace");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason"); // the text of the first error
    // A header names tags: the dataset shows while the file is read, until its refusal.
    QTest::addColumn<bool>("namesTags");

    const QString nul = QStringLiteral("The file is not text: it holds NUL bytes");
    QTest::newRow("empty file") << QString() << false << true
                                << QStringLiteral("(the file is empty)") << false;
    QTest::newRow("comment lines only")
            << QStringLiteral("$ notes\n$ more notes\n") << false << true
            << QStringLiteral("(no line of it names a tag or holds data)") << false;
    QTest::newRow("binary") << QStringLiteral("ELF<nul>") << false << true << nul << false;
    QTest::newRow("folder") << QStringLiteral("<folder>") << false << true
                            << QStringLiteral("(it is a folder)") << false;
    QTest::newRow("missing") << QStringLiteral("<missing>") << false << true
                             << QStringLiteral("Failed to open") << false;
    QTest::newRow("header only")
            << QStringLiteral("time,A,B\n") << false << true
            << QStringLiteral("No line of the file holds data: it has a header line but no data "
                              "line")
            << true;
    QTest::newRow("times that begin with a letter")
            << QStringLiteral("time,A\nMon 08:00,1\nTue 08:00,2\n") << false << true
            << QStringLiteral("Skipped invalid line: 2") << true;
    // The same inputs as in the rows above, but with keepPlace: the refused file still leaves a
    // dataset, so 2 are expected instead of 1.
    QTest::newRow("a project's empty file keeps its place")
            << QString() << true << true << QStringLiteral("(the file is empty)") << false;
    QTest::newRow("a project's missing file keeps its place")
            << QStringLiteral("<missing>") << true << true << QStringLiteral("Failed to open")
            << false;
}

void TestSystem::refusedFileLeavesNoDataset()
{
    QFETCH(QString, kind);
    QFETCH(bool, keepPlace);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    QFETCH(bool, namesTags);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.csv"));
    const QString path = dir.filePath(QStringLiteral("input.csv"));
    {
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A\n1000,1\n2000,2\n");
    }
    // The folder gets the name of the input file, so the path exists but cannot be read as a file.
    // For the missing file nothing is created.
    if (kind == QLatin1String("<folder>")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("input.csv")));
    } else if (kind != QLatin1String("<missing>")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind.toUtf8().replace("<nul>", QByteArray(1, '\0')));
    }

    System system(nullptr, nullptr, nullptr, false);
    QVERIFY(load(system, system.loadSettingsFor(good)));
    const TagDataSets &dataSets = system.tagStorage()->dataSets();
    QCOMPARE(dataSets.size(), 1);

    // Created after the good file was loaded, so that its dataset is not counted.
    QSignalSpy added(&system, &System::datasetsAdded);
    QSignalSpy refusals(&system, &System::loadRefused);
    CSVReaderSettings settings = system.loadSettingsFor(path);
    settings.keepPlaceWhenRefused = keepPlace;
    QVERIFY(load(system, settings));
    // Hands over the errors that are still queued, so that the model can be read at once.
    system.tagErrorModel()->processQueueNow();

    QCOMPARE(refusals.count(), refused ? 1 : 0);
    // A missing file, for example, gives size 1 and no added signal. A file with only a header
    // gives size 1 as well, but one signal, since its dataset appeared and was taken back. With
    // keepPlace the size is 2, with one signal.
    const int expected = refused && !keepPlace ? 1 : 2;
    QCOMPARE(dataSets.size(), expected);
    // A file that names no tag never shows a dataset, not even for a moment.
    QCOMPARE(added.count(), refused && !keepPlace && !namesTags ? 0 : 1);
    // The earlier dataset got nothing of it.
    QCOMPARE(dataSets.dataSet(0)->sourceName(), good);
    QCOMPARE(dataSets.dataSet(0)->timestampCount(), 2u);
    QCOMPARE(dataSets.dataSet(0)->tagCount(), 2u);
    if (!reason.isEmpty()) {
        QVERIFY(system.tagErrorModel()->rowCount() > 0);
        const TagError &first = system.tagErrorModel()->errorAt(0);
        QVERIFY2(first.message.contains(reason), qPrintable(first.message));
    }
}

void TestSystem::heldPauseHoldsTheReader_data()
{
    QTest::addColumn<bool>("abort");
    QTest::newRow("released: the whole file loads") << false;
    QTest::newRow("aborted: the load ends there") << true;
}

// Holds the reader in the pause, then ends this in one of two ways: by a release, after which all
// rows must arrive, or by an abort while the pause is still held.
void TestSystem::heldPauseHoldsTheReader()
{
    QFETCH(bool, abort);
    constexpr unsigned rows = 300000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        std::string block = "$AbsoluteMs,A,B\n";
        for (unsigned row = 0; row < rows; ++row) {
            block += std::to_string(1600000000000ll + row);
            block += ",1.25,2.5\n";
        }
        QVERIFY(file.write(block.data(), qint64(block.size())) == qint64(block.size()));
    }
    System system(nullptr, nullptr, nullptr, false);
    ProducerPause &pause = system.producerThread()->pause();
    QSignalSpy finished(&system, &System::processingFinished);
    // Held before the file is queued, otherwise the reader could be through the file before the
    // hold takes effect.
    pause.hold();
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(path), true));
    // Held from its start, the reader stands still in the pause, short of the end of the file.
    QTRY_VERIFY_WITH_TIMEOUT(pause.hasWaitingProducer(), systemLoadTimeoutMs);
    QVERIFY(finished.isEmpty());
    const TagDataSets &dataSets = system.tagStorage()->dataSets();
    // Counts the rows stored so far, with 0 as long as the header has not yet made a dataset.
    const auto stored = [&] {
        const TagDataSet *dataSet = dataSets.size() > 0 ? dataSets.dataSet(0) : nullptr;
        return dataSet ? dataSet->timestampCount() : 0u;
    };
    QVERIFY2(stored() < rows, qPrintable(QString::number(stored())));

    if (abort) {
        // The abort does not wait for the pause to end.
        QVERIFY(system.abortDatasetLoad());
        // The signal must come while the pause is still held; releasing it first would hide an
        // abort that waits for the release.
        QVERIFY(finished.count() > 0 || finished.wait(systemLoadTimeoutMs));
        pause.release();
        // A slow start may be held before the header made the dataset: the abort then leaves
        // none. Either way nothing after the abort is read.
        QVERIFY(dataSets.size() <= 1);
        if (dataSets.size() == 1)
            QCOMPARE(dataSets.dataSet(0)->produceInfo().result, TagProducerResult::Aborted);
        QVERIFY(stored() < rows);
    } else {
        pause.release();
        QVERIFY(finished.count() > 0 || finished.wait(systemLoadTimeoutMs));
        QCOMPARE(dataSets.size(), 1);
        QCOMPARE(dataSets.dataSet(0)->produceInfo().result, TagProducerResult::Success);
        // After the release the reader goes on from where it stood: exactly 300000 rows means that
        // the hold neither dropped nor doubled any.
        QCOMPARE(stored(), rows);
    }
}

QTEST_GUILESS_MAIN(TestSystem)
#include "tst_system.moc"
