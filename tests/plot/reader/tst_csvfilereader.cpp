// The file reader: opening, reference time, progress, abort and the end of every run.

#include "readerharness.h"

#include "plot/reader/tagproduceraborter.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>

using namespace ReaderHarness;

namespace {

class FlagAborter : public TagProducerAborter
{
public:
    std::atomic<bool> abort{false};
    bool isAbortRequested() const override { return abort; }
};

// Once armed, answers no to the first question and yes to every later one.
class SecondQuestionAborter : public TagProducerAborter
{
public:
    bool armed = false;
    bool isAbortRequested() const override { return armed && ++m_asked > 1; }

private:
    mutable int m_asked = 0;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

Result readFile(const QString &path, bool autoDetect = true)
{
    CSVReaderSettings settings;
    settings.autoDetect = autoDetect;
    settings.path = path;
    CSVFileTagReader reader(settings);
    Result r;
    collect(&reader, r);
    reader.produce();
    return r;
}

} // namespace

class TestCsvFileReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    void reportsMissingFile_data();
    void reportsMissingFile();
    void readsEmptyFile();
    void countsRelativeTimeFromModification();
    void readsDetectedFormat();
    void reportsProgress();
    void abortsMidFile();
    void abortInsideALineKeepsWholeLines_data();
    void abortInsideALineKeepsWholeLines();
    void describesItself();
};

void TestCsvFileReader::reportsMissingFile_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::newRow("short path") << 10;
    QTest::newRow("200 characters") << 200;
}

void TestCsvFileReader::reportsMissingFile()
{
    QFETCH(int, nameLength);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x"));
    path += QString(qMax(0, nameLength - path.size() - 4), QLatin1Char('d')) + ".csv";
    const Result r = readFile(path);
    QCOMPARE(r.errors.size(), 1); // no Auto Detect Failed for a file that does not open
    const TagError &e = r.errors.first();
    QCOMPARE(e.code, TagErrorCode::StreamNotOpen);
    QCOMPARE(e.source, QFileInfo(path).fileName());
    const QString shown = path.size() > 110 ? "..." + path.right(107) : path;
    QCOMPARE(e.message, QStringLiteral("Failed to open: %1").arg(shown));
    QCOMPARE(r.result, TagProducerResult::FileNotFound);
    QCOMPARE(r.finishedCount, 1);
}

void TestCsvFileReader::readsEmptyFile()
{
    QTemporaryDir dir;
    const Result r = readFile(writeFile(dir, "empty.csv", QByteArray()));
    QCOMPARE(r.result, TagProducerResult::Success);
    QVERIFY(r.tags.isEmpty());
    QVERIFY(r.samples.isEmpty());
    QVERIFY(r.errors.isEmpty());
    QCOMPARE(r.finishedCount, 1);
}

void TestCsvFileReader::countsRelativeTimeFromModification()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "rel.csv", "A,B\n12,1\n$RelativeMs,C\n");
    const QDateTime modified(QDate(2024, 5, 6), QTime(7, 8, 9, 250), Qt::LocalTime);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const Result r = readFile(path, false);
    QCOMPARE(r.samples.size(), 2);
    QCOMPARE(qint64(r.samples.first().timestamp), modified.toMSecsSinceEpoch() + 12000);
    QCOMPARE(r.tags.value(0).description,
             QStringLiteral("MetaTag Timestamp Relative Sec (Inferred)"));
}

void TestCsvFileReader::readsDetectedFormat()
{
    QTemporaryDir dir;
    const Result r = readFile(
            writeFile(dir, "semi.csv", "$RelativeSec;Flow m3/h;Level\r\n0,5;1,25;3\r\n1;2;4\r\n"));
    QCOMPARE(r.errorTexts(), QStringList());
    QCOMPARE(r.tagTexts(),
             (QStringList{"0:$RelativeSec:9:MetaTag Timestamp Relative Sec", "1:Flow:1:m3/h",
                          "2:Level:1:"}));
    QCOMPARE(r.samples.size(), 6);
    QCOMPARE(r.samples.at(1).value, 1.25f);
    QCOMPARE(r.result, TagProducerResult::Success);
}

void TestCsvFileReader::reportsProgress()
{
    QTemporaryDir dir;
    QByteArray text = "$AbsoluteMs,A,B\n";
    text.reserve(1000 * 12);
    for (int i = 0; i < 1000; ++i)
        text += QByteArray::number(i) + ",1,x\n";
    const QString path = writeFile(dir, "progress.csv", text);
    CSVReaderSettings settings;
    settings.path = path;
    CSVFileTagReader reader(settings);
    QCOMPARE(reader.bytesTotal(), ByteCountType::of(0));
    ByteCountType lastRead, lastTotal, lastSkipped;
    LineCountType lastLines;
    ColumnCountType columns, columnErrors;
    ProgressType done, total;
    QList<bool> problems;
    connect(&reader, &StreamTagReader::bytesReadProgress, [&](ByteCountType v) { lastRead = v; });
    connect(&reader, &StreamTagReader::bytesTotalProgress, [&](ByteCountType v) { lastTotal = v; });
    connect(&reader, &StreamTagReader::bytesSkippedProgress,
            [&](ByteCountType v) { lastSkipped = v; });
    connect(&reader, &TextStreamTagReader::linesReadProgress,
            [&](LineCountType v) { lastLines = v; });
    connect(&reader, &CSVStreamTagReader::columnsCountedProgress,
            [&](ColumnCountType v) { columns = v; });
    connect(&reader, &CSVStreamTagReader::columnErrorsProgress,
            [&](ColumnCountType v) { columnErrors = v; });
    connect(&reader, &AbortableTagProducer::produceProgress, [&](ProgressType d, ProgressType t) {
        done = d;
        total = t;
    });
    connect(&reader, &AbortableTagProducer::problemsFoundChanged,
            [&](bool found) { problems << found; });
    QCOMPARE(reader.produce(), TagProducerResult::ParseError);
    QCOMPARE(lastTotal, ByteCountType::of(text.size()));
    QCOMPARE(lastRead, ByteCountType::of(text.size()));
    QCOMPARE(lastSkipped, ByteCountType::of(1000));
    QCOMPARE(lastLines, LineCountType::of(1001));
    QCOMPARE(columns, ColumnCountType::of(3));
    QCOMPARE(columnErrors, ColumnCountType::of(1000));
    QCOMPARE(done, ProgressType::of(quint64(text.size())));
    QCOMPARE(total, ProgressType::of(quint64(text.size())));
    QCOMPARE(problems, QList<bool>{true});
}

void TestCsvFileReader::abortsMidFile()
{
    QTemporaryDir dir;
    QByteArray text = "$AbsoluteMs,A\n";
    // Far more than the parallel reader has in flight (its chunks and the batches made from
    // them), so that a busy machine cannot have parsed the whole file before the abort.
    constexpr int lines = 2000000;
    // Reserved: appending a concatenation reserves just the new size, which would copy the
    // whole text on every line.
    text.reserve(lines * 10);
    for (int i = 0; i < lines; ++i)
        text += QByteArray::number(i) + ",1\n";
    CSVReaderSettings settings;
    settings.path = writeFile(dir, "abort.csv", text);
    settings.tagDataBatchSize = 100;
    settings.flushIntervalMs = 0;
    CSVFileTagReader reader(settings);
    FlagAborter aborter;
    reader.setAborter(&aborter);
    Result r;
    collect(&reader, r);
    // The consumer is slow once; meanwhile the user asks to stop.
    connect(&reader, &AbortableTagProducer::produceNewTagData,
            [&aborter](const QVector<TagData> &) {
                if (!aborter.abort) {
                    aborter.abort = true;
                    QThread::msleep(600);
                }
            });
    QCOMPARE(reader.produce(), TagProducerResult::Aborted);
    QCOMPARE(r.result, TagProducerResult::Aborted);
    QCOMPARE(r.finishedCount, 1);
    QVERIFY(!r.samples.isEmpty());
    QVERIFY(r.samples.size() < 2 * lines);
    // What was produced is delivered in order.
    for (int i = 1; i < r.samples.size(); ++i)
        QVERIFY(r.samples.at(i - 1).timestamp <= r.samples.at(i).timestamp);
}

// An abort that the reader sees inside a data line leaves the samples it hands on in whole lines:
// the line is taken back while none of it has been handed on, else read to its end; a short line
// gets its empty values first.
void TestCsvFileReader::abortInsideALineKeepsWholeLines_data()
{
    QTest::addColumn<int>("fields"); // per data line, of the header's 100
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<int>("keptLines");
    QTest::newRow("line held whole: taken back") << 100 << 16384 << 0;
    QTest::newRow("line partly handed on: read to its end") << 100 << 20 << 1;
    QTest::newRow("short line: its empty values follow") << 10 << 16384 << 1;
}

void TestCsvFileReader::abortInsideALineKeepsWholeLines()
{
    QFETCH(int, fields);
    QFETCH(int, batchSize);
    QFETCH(int, keptLines);
    constexpr int columns = 100;
    QByteArray text = "$AbsoluteMs";
    for (int column = 1; column < columns; ++column)
        text += ",V" + QByteArray::number(column);
    text += '\n';
    for (int line = 0; line < 50; ++line) {
        text += QByteArray::number(1000 + line);
        for (int field = 1; field < fields; ++field)
            text += ',' + QByteArray::number(line * 1000 + field);
        text += '\n';
    }
    CSVReaderSettings settings = plainSettings();
    settings.tagDataBatchSize = batchSize;
    CSVBufferTagReader reader{CSVBufferReaderSettings(settings, text.toStdString())};
    // Every check asks. The first question after the header line is the check at its end; the
    // abort, given from the next one on, is seen at the first check inside the first data line
    // (for the short line, at its end).
    reader.setAbortRefreshInterval(0);
    SecondQuestionAborter aborter;
    reader.setAborter(&aborter);
    Result r;
    collect(&reader, r);
    connect(&reader, &AbortableTagProducer::produceNewTagInfo,
            [&aborter](const QVector<TagInfo> &) { aborter.armed = true; });
    QCOMPARE(reader.produce(), TagProducerResult::Aborted);

    // A line is a sample of every column, the millisecond column's own number first.
    QCOMPARE(r.samples.size(), keptLines * columns);
    for (int i = 0; i < r.samples.size(); ++i) {
        const int line = i / columns;
        const int column = i % columns;
        const TagData &sample = r.samples.at(i);
        QCOMPARE(sample.timestamp, quint64(1000 + line));
        QCOMPARE(sample.tagIndex, quint32(column));
        if (column == 0)
            QCOMPARE(sample.value, float(1000 + line));
        else if (column < fields)
            QCOMPARE(sample.value, float(line * 1000 + column));
        else
            QVERIFY(std::isnan(sample.value));
    }
}

void TestCsvFileReader::describesItself()
{
    CSVReaderSettings settings;
    settings.path = QStringLiteral("/no/such/dir/data.csv");
    CSVFileTagReader reader(settings);
    QCOMPARE(reader.produceInfo().sourceName, settings.path);
    QVERIFY(reader.produceInfo().isFile());
    reader.produce();
    QCOMPARE(reader.produceInfo().result, TagProducerResult::FileNotFound);

    CSVBufferTagReader buffer{CSVBufferReaderSettings(plainSettings(), std::string())};
    QCOMPARE(buffer.produce(), TagProducerResult::FatalError);
    QCOMPARE(buffer.produceInfo().sourceName, QStringLiteral("Memory Buffer"));
    QCOMPARE(buffer.produceInfo().result, TagProducerResult::Success);
}

QTEST_GUILESS_MAIN(TestCsvFileReader)
#include "tst_csvfilereader.moc"
