// File › Abort Load on a wide file, end to end in the GUI program: whatever point the abort
// comes at, the dataset keeps whole rows only, and an export of them holds each row exactly as
// the file does. A project saved right after the abort names the whole file, says so, and opens
// again with every row.

#include "common/programrun.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/tagdataset.h"
#include "plot/types/csvtypes.h"

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;

namespace {

constexpr int abortedLoadTimeoutMs = 300000;
// A prime number of tags: the batches of a load (16384 samples) end inside a row unless a
// multiple of 19 of them is stored.
constexpr int abortedLoadTags = 19;
// Long enough for the last abort below to land well before the end of the file, also where a
// slice of the storage takes 100,000 rows.
constexpr int abortedLoadRows = 600000;

// The file's data lines, each as the export writes it: milliseconds, then digits.
QByteArray abortedLoadLine(int row)
{
    QByteArray line = QByteArray::number(qint64(1715000000000) + row);
    for (int tag = 0; tag < abortedLoadTags; ++tag)
        line += ',' + QByteArray::number((row * 7 + tag * 13) % 10);
    return line;
}

bool writeWideFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Room for a block and one line more, reserved once: an append reserves only what it needs,
    // and a block grown line by line would be copied at each line (by every realloc of the
    // sanitizer's build).
    constexpr int blockBytes = 1 << 20;
    QByteArray block;
    block.reserve(blockBytes + 1024);
    block += "$AbsoluteMs";
    for (int tag = 1; tag <= abortedLoadTags; ++tag)
        block += ",T" + QByteArray::number(tag);
    block += '\n';
    for (int row = 0; row < abortedLoadRows; ++row) {
        block += abortedLoadLine(row) + '\n';
        if (block.size() > blockBytes) {
            if (file.write(block) != block.size())
                return false;
            block.resize(0);
        }
    }
    return file.write(block) == block.size() && file.flush();
}

} // namespace

class TestGuiAbortedLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        m_file = m_dir.filePath("wide.csv");
        QVERIFY(writeWideFile(m_file));
    }
    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void abortedLoadKeepsWholeRows_data();
    void abortedLoadKeepsWholeRows();
    void projectSavedAfterAnAbortNamesTheWholeFile();

private:
    // Loads the file as File › Load does and aborts once the dataset holds at least the given
    // rows; false when the abort did not come.
    bool loadAndAbort(GuiSession::Program &program, quint32 rows);

    QTemporaryDir m_dir;
    QString m_file;
};

bool TestGuiAbortedLoad::loadAndAbort(GuiSession::Program &program, quint32 rows)
{
    System &system = program.window->system();
    const TagDataSets &datasets = system.tagStorage()->dataSets();
    // The abort is posted as the batch that reaches the rows is stored: the events the reader
    // posts would hold a timer back, often until the whole file is stored.
    QObject watch;
    bool asked = false;
    bool abortDone = false;
    bool aborted = false;
    connect(&datasets, &TagDataSets::dataSetsAdded, &watch,
            [&](Types::DataSetIdxType first, Types::DataSetIdxType) {
                connect(datasets.dataSet(first), &TagDataSet::timestampsAdded, &watch,
                        [&](Types::DataSetIdxType, Types::TimestampIdxType,
                            Types::TimestampIdxType last) {
                            if (asked || last + 1 < rows)
                                return;
                            asked = true;
                            QMetaObject::invokeMethod(
                                    &watch,
                                    [&] {
                                        aborted = system.abortDatasetLoad();
                                        abortDone = true;
                                    },
                                    Qt::QueuedConnection);
                        });
            });
    if (!program.window->loadDatasetFiles({m_file}, true, false))
        return false;
    return QTest::qWaitFor([&] { return abortDone && !system.isBusyProcessing(); },
                           abortedLoadTimeoutMs)
            && aborted;
}

void TestGuiAbortedLoad::abortedLoadKeepsWholeRows_data()
{
    QTest::addColumn<int>("atRows"); // the abort comes once the dataset holds this many rows
    QTest::newRow("once rows are stored") << 1;
    QTest::newRow("from 50,000 rows on") << 50000;
    QTest::newRow("from 200,000 rows on") << 200000;
}

void TestGuiAbortedLoad::abortedLoadKeepsWholeRows()
{
    QFETCH(int, atRows);
    GuiSession::Program program({});
    QVERIFY(program.window);
    QVERIFY(program.settled(0, 0, abortedLoadTimeoutMs));
    QVERIFY(loadAndAbort(program, quint32(atRows)));
    const TagDataSet *dataSet = program.window->system().tagStorage()->dataSets().dataSet(0);
    QVERIFY(dataSet->wasLoadAborted());
    const quint32 kept = dataSet->timestampCount();
    QVERIFY(kept >= quint32(atRows));
    QVERIFY(kept < quint32(abortedLoadRows));
    qInfo("aborted at %u of %d rows", kept, abortedLoadRows);

    // Every kept row, exported with every tag, is the file's row.
    ExportCommand command;
    command.dataSetIdx = 0;
    command.hasTimeRange = true;
    command.firstTimestamp = dataSet->timestamp(0);
    command.lastTimestamp = dataSet->timestamp(kept - 1);
    for (quint32 tag = 0; tag < dataSet->tagCount(); ++tag)
        command.tags.insert(Types::TagIdxType(tag));
    command.outputFile = m_dir.filePath(QStringLiteral("kept-%1.csv").arg(atRows));
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::AbsoluteMs;
    bool done = false;
    ExportResult result = ExportResult::Failed;
    QVERIFY(program.window->startExport({command}, settings,
                                        [&](const ExportStatus &, ExportResult outcome) {
                                            result = outcome;
                                            done = true;
                                        }));
    QTRY_VERIFY_WITH_TIMEOUT(done, abortedLoadTimeoutMs);
    QCOMPARE(result, ExportResult::Success);
    const QList<QByteArray> lines = TestCommon::readFile(command.outputFile).split('\n');
    // The header, the rows and the empty text after the last line end.
    QCOMPARE(lines.size(), int(kept) + 2);
    QVERIFY(lines.last().isEmpty());
    for (int row = 0; row < int(kept); ++row) {
        if (lines.at(row + 1) != abortedLoadLine(row))
            QFAIL(qPrintable(QStringLiteral("row %1 of %2: '%3', the file has '%4'")
                                     .arg(row)
                                     .arg(kept)
                                     .arg(QString::fromLatin1(lines.at(row + 1)),
                                          QString::fromLatin1(abortedLoadLine(row)))));
    }
}

void TestGuiAbortedLoad::projectSavedAfterAnAbortNamesTheWholeFile()
{
    const QString project = m_dir.filePath("aborted.zvp");
    {
        GuiSession::Program program({});
        QVERIFY(program.window);
        QVERIFY(program.settled(0, 0, abortedLoadTimeoutMs));
        QVERIFY(loadAndAbort(program, 1));
        const TagDataSet *dataSet = program.window->system().tagStorage()->dataSets().dataSet(0);
        QVERIFY(dataSet->wasLoadAborted());
        program.window->setProjectFileChooser(
                [&project](const QString &, bool, const QString &) { return project; });
        QVERIFY(program.window->saveProject(true));
        // The save says what opening the project will load.
        QCOMPARE(program.window->statusBar()->currentMessage(),
                 QStringLiteral("Project saved. The load of 'wide.csv' was aborted: the project "
                                "names the whole file, and opening it loads all its rows."));
    }
    GuiSession::Program program({project});
    QVERIFY(program.window);
    QVERIFY(program.settled(1, 1, abortedLoadTimeoutMs));
    const TagDataSet *dataSet = program.window->system().tagStorage()->dataSets().dataSet(0);
    QVERIFY(!dataSet->wasLoadAborted());
    QCOMPARE(dataSet->timestampCount(), quint32(abortedLoadRows));
}

QTEST_MAIN(TestGuiAbortedLoad)
#include "tst_guiabortedload.moc"
