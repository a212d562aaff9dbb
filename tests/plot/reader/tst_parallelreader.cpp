// Chunked parsing on worker threads must be invisible: for every input, the reader with
// workers delivers the same declarations, samples, errors, batches and counts, in the same
// order, as the reader on its own. Tiny read blocks and chunks put chunk boundaries everywhere.
// From a file, the workers read their chunks themselves.

#include "readerharness.h"

#include "plot/reader/csvchunk.h"
#include "plot/reader/csvchunkparser.h"
#include "plot/reader/randomaccessfile.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

using namespace ReaderHarness;

namespace {

// Everything a reader run shows from outside, in order.
struct Trace
{
    // One text per delivery: "I" for a declaration, "D" for a batch of samples, "E" for an error.
    // As texts in one list they can be compared by content and by their order among each other.
    QStringList events;
    TagProducerResult result = TagProducerResult::Success;
    qint32 linesRead = 0;
    qint32 lineNumber = 0;
    qint64 skippedBytes = 0;
    // The last value the reader reported by signal, zero if it reported none.
    qint32 columnErrors = 0;
    // Shows that a run delivered samples at all. It is not compared between runs, since the "D"
    // events already hold every sample.
    qint64 sampleCount = 0;
};

// Puts the error's position, counts, skipped bytes and separators into the text, so that a
// difference in one of them makes two traces differ. The skipped bytes are written in hex, as they
// may be no printable text.
QString errorText(const TagError &e)
{
    return QStringLiteral("E %1 line %2 col %3 name '%4' ts %5 skipped %6 '%7' msg '%8' %9%10")
            .arg(int(e.code))
            .arg(e.line)
            .arg(e.column)
            .arg(e.name)
            .arg(e.timestamp)
            .arg(e.skippedBytes)
            .arg(QString::fromLatin1(e.skippedData.toHex()))
            .arg(e.message)
            .arg(QLatin1Char(e.columnSeparator))
            .arg(QLatin1Char(e.decimalPoint));
}

// The form is timestamp, tag index and value, such as "9999|2|2". It must contain no blank,
// because traceSamples() splits a batch at blanks.
QString sampleText(const TagData &d)
{
    QString value;
    // NaN is unequal even to itself; as a word it compares equal between two runs.
    if (std::isnan(d.value))
        value = QStringLiteral("nan");
    else
        value = QString::number(double(d.value), 'g', 9);
    // Nine significant digits tell any two single-precision values apart, so rounding in the text
    // hides no difference between them.
    return QStringLiteral("%1|%2|%3").arg(qint64(d.timestamp)).arg(d.tagIndex).arg(value);
}

// The settings that decide how deliveries are cut. Both runs of a comparison need the same ones,
// since the borders of the batches are part of the trace.
CSVReaderSettings traceSettings(qint32 blockSize, qint32 batchSize)
{
    CSVReaderSettings settings = plainSettings();
    settings.blockSize = blockSize;
    settings.tagDataBatchSize = batchSize;
    settings.tagInfoBatchSize = 2;
    // Every delivery emits what was queued before it, so the order of batches and errors does
    // not depend on timing.
    settings.maxQueuedTagDataCount = 0;
    settings.maxQueuedTagInfoCount = 0;
    return settings;
}

// Runs one reader to its end and records what it delivers. With one worker it gives the sequential
// result the other runs are measured against. The caller must have made its own connections
// before, because the reader is finished on return.
Trace traceRun(CSVStreamTagReader &reader, int workers, qint64 chunkBytes)
{
    // A fixed day and reference time keep results that depend on the current date the same in each
    // run and on any day the test is started.
    reader.setTodayFunction([] { return QDate(2025, 6, 15); });
    reader.setReferenceTime(1600000000000);
    reader.setParallelParsing(workers, chunkBytes);
    Trace trace;
    // These connections have no receiver object, so the lambdas run directly inside the emitting
    // call. That keeps the events in the order of emission, and the trace is complete once
    // produce() returns.
    QObject::connect(&reader, &AbortableTagProducer::produceNewTagInfo,
                     [&trace](const QVector<TagInfo> &infos) {
                         for (const TagInfo &i : infos)
                             trace.events << QStringLiteral("I %1 %2 %3 '%4'")
                                                     .arg(i.tagIndex)
                                                     .arg(i.name)
                                                     .arg(int(i.columnKind))
                                                     .arg(i.description);
                     });
    QObject::connect(&reader, &AbortableTagProducer::produceNewTagData,
                     [&trace](const QVector<TagData> &data) {
                         QStringList samples;
                         for (const TagData &d : data)
                             samples << sampleText(d);
                         // One event per batch, not per sample: the same samples cut into other
                         // batches count as a difference.
                         trace.events << QStringLiteral("D ") + samples.join(QLatin1Char(' '));
                         trace.sampleCount += data.size();
                     });
    QObject::connect(&reader, &AbortableTagProducer::produceError,
                     [&trace](const TagError &e) { trace.events << errorText(e); });
    QObject::connect(&reader, &CSVStreamTagReader::columnErrorsProgress,
                     [&trace](ColumnCountType v) { trace.columnErrors = v.count; });
    trace.result = reader.produce();
    // The counters are read after produce(), when they hold their final values.
    trace.linesRead = reader.linesRead();
    trace.lineNumber = reader.lineNumber();
    trace.skippedBytes = reader.bytesSkipped().count;
    return trace;
}

// Reads the text from memory, so the workers have no file from which they could fetch their
// chunks.
Trace run(const QByteArray &text, int workers, qint64 chunkBytes, qint32 blockSize,
          qint32 batchSize)
{
    CSVBufferReaderSettings bufferSettings(traceSettings(blockSize, batchSize),
                                           text.toStdString());
    CSVBufferTagReader reader(bufferSettings);
    return traceRun(reader, workers, chunkBytes);
}

// The same for a file, where the workers read their chunks from the file themselves. setUp
// may connect to the reader before it runs.
Trace runFile(const QString &path, int workers, qint64 chunkBytes, qint32 blockSize,
              Types::TextEncoding encoding,
              const std::function<void(CSVFileTagReader &)> &setUp = {})
{
    CSVReaderSettings settings = traceSettings(blockSize, 16384);
    settings.path = path;
    settings.textEncoding = encoding;
    CSVFileTagReader reader(settings);
    // The caller's connections are made first. Qt calls slots in the order of connection, so
    // setUp's slot acts before the same signal is recorded in the trace.
    if (setUp)
        setUp(reader);
    return traceRun(reader, workers, chunkBytes);
}

// The samples of a trace's data events, in order.
QStringList traceSamples(const Trace &trace)
{
    QStringList samples;
    for (const QString &event : trace.events) {
        if (event.startsWith(QLatin1String("D ")))
            samples += event.mid(2).split(QLatin1Char(' '));
    }
    return samples;
}

// An earlier file at the path is replaced, whatever its length. The file is closed on return, so a
// reader opened next sees all the bytes.
bool writeChunkedFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size();
}

// Compares two traces; false with the first difference in message.
bool sameTrace(const Trace &actual, const Trace &expected, const QString &where, QByteArray &message)
{
    // Only the events both traces have are compared one by one. If one trace is just longer, the
    // check of the sizes below finds it, and the message then names the run alone.
    for (int i = 0; i < qMin(actual.events.size(), expected.events.size()); ++i) {
        if (actual.events.at(i) != expected.events.at(i)) {
            message = (where + QStringLiteral(": event %1 is\n%2\ninstead of\n%3")
                                       .arg(i)
                                       .arg(actual.events.at(i), expected.events.at(i)))
                              .toUtf8();
            return false;
        }
    }
    message = where.toUtf8();
    return actual.events.size() == expected.events.size() && actual.result == expected.result
            && actual.linesRead == expected.linesRead && actual.lineNumber == expected.lineNumber
            && actual.skippedBytes == expected.skippedBytes
            && actual.columnErrors == expected.columnErrors;
}

// Builds rows that repeat their faults every 11 lines, with blank lines at other intervals, so
// that faults and chunk boundaries meet in many ways. Row 2 is "1020,2.5,-6,7e-3". With "\n" the
// header line is 18 bytes long, so callers use mid(18) to get the rows without it.
QByteArray numericRows(int rows, const char *lineEnd)
{
    QByteArray text = QByteArray("$AbsoluteMs,A,B,C") + lineEnd;
    for (int row = 0; row < rows; ++row) {
        QByteArray line = QByteArray::number(1000 + row * 10);
        switch (row % 11) {
        case 3:
            line += ",1.5,x7,2"; // invalid data
            break;
        case 5:
            line += ",2.25"; // missing data
            break;
        case 7:
            line += ", 3 ;4,5"; // missing separator, skipped bytes
            break;
        case 9:
            line += ",1e39,-1e39,123456789012345678901234"; // infinities, too many digits
            break;
        default:
            line += "," + QByteArray::number(row) + ".5,-" + QByteArray::number(row * 3)
                    + ",7e-3";
            break;
        }
        text += line + lineEnd;
        // 11, 13 and 17 share no factor, so the empty and blank lines follow a different kind of
        // row each time.
        if (row % 13 == 12)
            text += lineEnd; // an empty line
        if (row % 17 == 16)
            text += QByteArray("  \t") + lineEnd; // a line of blanks
    }
    return text;
}

} // namespace

// The plan is the same in most tests: one run with a single worker gives the expected trace, then
// runs with more workers and several chunk sizes must repeat it. The first tests read from memory,
// the next ones from a file, also one that changes during the run, and the last test hands a chunk
// straight to the parser.
class TestParallelReader : public QObject
{
    Q_OBJECT

private slots:
    void sameAsSequential_data()
    {
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("numeric LF") << numericRows(120, "\n");
        QTest::newRow("numeric CR LF") << numericRows(120, "\r\n");
        // The end of the input has to end this line, although no line feed does.
        QTest::newRow("no LF after the last line") << numericRows(40, "\n") + "5000,1,2,3";
        // A CR stands before a CR LF, in the middle of a field and at the very end of the input.
        // Whether it belongs to a line end may depend on the next byte, which can lie in another
        // block.
        QTest::newRow("stray CR")
                << QByteArray("$AbsoluteMs,A\r\n1,2\r\r\n2,3\r\n3,\r4\r\n4,5\r\r\r\n5,6\r");
        // The line has five values for three declared columns. The rows after it start again at
        // 1000, so time also runs backwards here.
        QTest::newRow("extra columns mid-file")
                << numericRows(30, "\n") + "9000,1,2,3,4,5\n9010,1,2,3\n" + numericRows(30, "\n").mid(18);
        // From the second header on, lines have the columns P and Q, also in chunks cut long after
        // it. The last rows were made for three columns and so carry a value too many.
        QTest::newRow("header line mid-file")
                << numericRows(30, "\n") + "$AbsoluteMs,P,Q\n9000,1,2\nsome words\n9010,3,4\n"
                        + numericRows(20, "\n").mid(18);
        {
            QByteArray text = "$DateTime_YMD,A,B\n";
            for (int row = 0; row < 80; ++row) {
                QByteArray date = "2024-03-01 10:00:" + QByteArray::number(10 + row % 50) + ".250";
                // There is no month 13, and the date in the other branch lies before 1970, where
                // milliseconds since the epoch are negative.
                if (row % 9 == 4)
                    date = "2024-13-01 00:00:00.000";
                else if (row % 9 == 6)
                    date = "1969-12-31 23:59:59.000";
                text += date + "," + QByteArray::number(row) + ",-" + QByteArray::number(row) + "\n";
            }
            QTest::newRow("date-time column") << text;
        }
        {
            // The repeated hour when the clocks go back (the tests run in Europe/Berlin): which
            // occurrence a line means follows from the line before it, also across chunks.
            QByteArray text = "$DateTime_YMD,A\n";
            // Both passes write the same times, with values from 0 and from 100. The step back
            // from 02:56 to 02:00 is the only sign that the second occurrence has begun, and a
            // chunk may start right after it.
            for (int pass = 0; pass < 2; ++pass)
                for (int minute = 0; minute < 60; minute += 7)
                    text += "2024-10-27 02:" + QByteArray::number(minute).rightJustified(2, '0')
                            + ":00.000," + QByteArray::number(pass * 100 + minute) + "\n";
            text += "2024-10-27 03:00:00.000,999\n";
            QTest::newRow("repeated hour") << text;
        }
        {
            // The years 20, 21 and 22 take turns and no line names its century, so every chunk has
            // to settle on the one the sequential reader takes.
            QByteArray text = "$Date_DMY,$Time,A\n";
            for (int row = 0; row < 60; ++row)
                text += "1.2." + QByteArray::number(20 + row % 3) + ",10:00:0" + QByteArray::number(row % 10)
                        + "," + QByteArray::number(row) + "\n";
            QTest::newRow("two-digit years") << text;
        }
        {
            // Lines whose dates cannot be stored come first: the century waits for the first
            // stored date, and the layout of an undeclared leading column for the first time that
            // can be read.
            QByteArray years = "$Date_DMY,$Time,A\n";
            QByteArray layout = "time,A\n";
            // The first three rows are the misleading ones: month 13 with year 99 in one text,
            // day-first times in the other. From row 3 on the texts hold "1.2.20" and "2025-02-03
            // 04:03:00".
            for (int row = 0; row < 60; ++row) {
                const QByteArray n = QByteArray::number(row);
                const QByteArray date = row < 3
                        ? QByteArray("31.13.99")
                        : QByteArray("1.2." + QByteArray::number(20 + row % 3));
                years += date + ",10:00:0" + QByteArray::number(row % 10) + "," + n + "\n";
                const QByteArray time = row < 3
                        ? QByteArray("03.02.2025 04:05:0" + n)
                        : QByteArray("2025-02-03 04:" + n.rightJustified(2, '0') + ":00");
                layout += time + "," + n + "\n";
            }
            QTest::newRow("two-digit years after refused dates") << years;
            QTest::newRow("ISO date-times after lines in another layout") << layout;
        }
        {
            // With no header to declare anything, the columns follow from the first lines, which a
            // later chunk does not contain.
            QByteArray text;
            for (int row = 0; row < 60; ++row)
                text += QByteArray::number(12 + row) + "," + QByteArray::number(row) + ",1\n";
            QTest::newRow("no header, number timestamp") << text;
        }
        {
            // After the header line the kind of the first column is decided by the next line.
            QByteArray text = numericRows(30, "\n") + "P,Q,R\n";
            // The first three numbers are of the size of milliseconds since the epoch, the later
            // ones start at 43. A chunk that holds only small numbers must still use the kind
            // chosen at the first line.
            for (int row = 0; row < 60; ++row)
                text += QByteArray::number(qint64(row < 3 ? 1600000000000 + row : 40 + row)) + ",1,"
                        + QByteArray::number(row) + "\n";
            QTest::newRow("header without timestamp mid-file") << text;
        }
        {
            // Each line has two fields that are no number, 300 in all, so errors far outnumber the
            // good fields.
            QByteArray text = "$AbsoluteMs,A,B\n";
            for (int row = 0; row < 150; ++row)
                text += QByteArray::number(row) + ",n/a,n/a\n";
            QTest::newRow("error flood") << text;
        }
        {
            // Timestamp format Auto: the first data line (after an empty one) decides that the
            // leading column holds ISO date-times, for every chunk of the file.
            QByteArray text = "time,A,B\n\n";
            for (int row = 0; row < 80; ++row)
                text += "2024-03-01T10:" + QByteArray::number(10 + row % 50) + ":00.5,"
                        + QByteArray::number(row) + "," + QByteArray::number(row % 7) + "\n";
            QTest::newRow("ISO date-times without a declared timestamp") << text;
        }
        // There is no line feed in the whole text, so nothing that looks for LF alone finds a line
        // start.
        QTest::newRow("old Mac line ends") << numericRows(120, "\r");
        {
            // Quoted fields (with separators inside), empty fields in the middle and at the
            // end, fields beyond the header, times with zones and times that cannot be read.
            QByteArray text = "time,\"A, first\",B\n";
            for (int row = 0; row < 90; ++row) {
                const QByteArray second = QByteArray::number(row % 60).rightJustified(2, '0');
                QByteArray line = "2024-03-01T10:" + QByteArray::number(10 + row / 60) + ":"
                        + second;
                // Case 1 has a zone and an empty last field, case 2 another zone and an empty
                // middle one. Case 3 switches to a day-first time, case 4 has two fields beyond
                // the header, and case 5 puts quotes around every field, the empty one too.
                switch (row % 7) {
                case 1:
                    line += "Z,\"" + QByteArray::number(row) + "\",";
                    break;
                case 2:
                    line += "+01:00,,1";
                    break;
                case 3:
                    line = "01.03.2024 10:00:" + second + ",1,2";
                    break;
                case 4:
                    line += ",\"x, y\",2,3,4";
                    break;
                case 5:
                    line = "\"" + line + "\",\" -1.5 \",\"\"";
                    break;
                default:
                    line += "," + QByteArray::number(row) + "," + QByteArray::number(row % 5);
                    break;
                }
                text += line + "\n";
            }
            QTest::newRow("quoted, empty and extra fields, zones and unreadable times") << text;
        }

    }

    void sameAsSequential()
    {
        QFETCH(QByteArray, text);
        // With batches of 5, batch borders fall inside lines and chunks; with 16384, batches are
        // seldom cut by their size.
        for (const qint32 batchSize : {16384, 5}) {
            // Blocks of 7 bytes are shorter than the header line, so even that has to be put
            // together from several reads.
            const Trace expected = run(text, 1, 1 << 20, 7, batchSize);
            // Two empty traces would be equal and prove nothing.
            QVERIFY(expected.sampleCount > 0);
            for (const int workers : {2, 3}) {
                // The sizes run from a single byte up to 1 << 20, which is more than any of these
                // texts, so the last one leaves the input in one piece.
                for (const qint64 chunkBytes : {1, 2, 5, 13, 64, 1 << 20}) {
                    const Trace actual = run(text, workers, chunkBytes, 7, batchSize);
                    const QByteArray where = QStringLiteral("%1 workers, chunks of %2, batches of %3")
                                                     .arg(workers)
                                                     .arg(chunkBytes)
                                                     .arg(batchSize)
                                                     .toLatin1();
                    // Going event by event names the first difference. A comparison of the whole
                    // lists would only say that they differ.
                    for (int i = 0; i < qMin(actual.events.size(), expected.events.size()); ++i) {
                        const QByteArray message = where + ": event " + QByteArray::number(i)
                                + " is\n" + actual.events.at(i).toLatin1() + "\ninstead of\n"
                                + expected.events.at(i).toLatin1();
                        QVERIFY2(actual.events.at(i) == expected.events.at(i), message.constData());
                    }
                    QVERIFY2(actual.events.size() == expected.events.size(), where.constData());
                    QVERIFY2(actual.result == expected.result, where.constData());
                    QVERIFY2(actual.linesRead == expected.linesRead, where.constData());
                    QVERIFY2(actual.lineNumber == expected.lineNumber, where.constData());
                    QVERIFY2(actual.skippedBytes == expected.skippedBytes, where.constData());
                    QVERIFY2(actual.columnErrors == expected.columnErrors, where.constData());
                }
            }
        }
    }

    void largeFileInDefaultChunks()
    {
        // Several chunks of the default size with the default block size.
        const QByteArray text = numericRows(150000, "\r\n");
        // Guards the purpose of the test: with less text, too few chunks would exist for the
        // workers to overlap.
        QVERIFY(text.size() > 3 * CSVStreamTagReader::defaultChunkBytes);
        const Trace expected = run(text, 1, CSVStreamTagReader::defaultChunkBytes, 524288, 16384);
        const Trace actual = run(text, 4, CSVStreamTagReader::defaultChunkBytes, 524288, 16384);
        QCOMPARE(actual.events.size(), expected.events.size());
        QVERIFY(actual.events == expected.events);
        QCOMPARE(actual.linesRead, expected.linesRead);
        // The faulty rows of numericRows() make this the right result, not a failed run.
        QCOMPARE(actual.result, TagProducerResult::ParseError);
    }

    // A file's workers read the bytes of their chunks themselves, in ranges that start and end
    // at line starts: lines that span ranges, CR LF, header lines and line numbers come out as
    // the stream alone gives them.
    void fileRangesSameAsStream_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("encoding");

        const int utf8 = int(Types::TextEncoding::Utf8);
        QTest::newRow("numeric LF") << numericRows(120, "\n") << utf8;
        QTest::newRow("numeric CR LF") << numericRows(120, "\r\n") << utf8;
        QTest::newRow("no LF after the last line") << numericRows(40, "\n") + "5000,1,2,3" << utf8;
        // The input ends in a CR with no LF to follow, so the last byte may be half a line end or
        // part of the line.
        QTest::newRow("CR LF, no LF after the last line")
                << numericRows(40, "\r\n") + "5000,1,2,3\r" << utf8;
        QTest::newRow("stray CR")
                << QByteArray("$AbsoluteMs,A\r\n1,2\r\r\n2,3\r\n3,\r4\r\n4,5\r\r\r\n5,6\r") << utf8;
        QTest::newRow("old Mac line ends") << numericRows(120, "\r") << utf8;
        // The first LF comes after more than a hundred lines that end in CR alone, far behind the
        // place where small ranges would be cut.
        QTest::newRow("old Mac line ends, then LF")
                << numericRows(120, "\r") + "9000,1,2,3\n" + numericRows(20, "\n").mid(18) << utf8;
        // These 22 bytes fit into one block of 100, so the first read takes the whole file and
        // leaves nothing for a range. With blocks of 7 some of it is left.
        QTest::newRow("tiny") << QByteArray("$AbsoluteMs,A\n1,2\n3,4\n") << utf8;
        QTest::newRow("header only") << QByteArray("$AbsoluteMs,A,B\n") << utf8;
        QTest::newRow("header line mid-file")
                << numericRows(30, "\n") + "$AbsoluteMs,P,Q\n9000,1,2\nsome words\n9010,3,4\n"
                        + numericRows(20, "\n").mid(18)
                << utf8;
        // The name "P\nQ" has a line feed inside its quotes. A search for LF takes it for a line
        // end, yet the result must be the one the stream gives.
        QTest::newRow("quoted names")
                << QByteArray("$AbsoluteMs,\"A,1\",\"B \"\"x\"\"\"\n1,2,3\n2,4,5\n")
                        + "$AbsoluteMs,\"P\nQ\",R\n3,6,7\n4,\"8\",9\n"
                << utf8;
        {
            // The line has 4 + 300 * 5 = 1504 bytes, so with chunks of 64 it covers more than 23
            // of them, and those in its middle contain no line start.
            QByteArray longLine = "9000";
            for (int i = 0; i < 300; ++i)
                longLine += ",1.25";
            QTest::newRow("a line longer than many ranges")
                    << numericRows(20, "\n") + longLine + "\n" + numericRows(20, "\n").mid(18) << utf8;
        }
        // The last line has 1100005 bytes and no line feed, more than the largest chunk size
        // tried, 1 << 20 = 1048576.
        QTest::newRow("last line longer than the search for it")
                << numericRows(20, "\n") + "9000," + QByteArray(1100000, '7') << utf8;
        // The bytes E9 and FC are not valid UTF-8 where they stand. The names come out right only
        // if the chosen encoding is applied to the second header too, which may lie in a worker's
        // range.
        QTest::newRow("Latin-1 names")
                << QByteArray("$AbsoluteMs,Temp\xe9rature\n1,2\n2,3\n$AbsoluteMs,D\xfcse\n3,4\n")
                        + numericRows(20, "\n").mid(18)
                << int(Types::TextEncoding::Latin1);
    }

    void fileRangesSameAsStream()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        QVERIFY(writeChunkedFile(path, text));
        const auto textEncoding = Types::TextEncoding(encoding);
        for (const qint32 blockSize : {7, 100}) {
            // The number of samples is not checked here, because the text with nothing but a
            // header has none.
            const Trace expected = runFile(path, 1, 1 << 20, blockSize, textEncoding);
            for (const int workers : {2, 3}) {
                for (const qint64 chunkBytes : {1, 2, 5, 13, 64, 1 << 20}) {
                    // A megabyte line read in bytes takes long and shows nothing new.
                    if (chunkBytes < 13 && text.size() > (1 << 20))
                        continue;
                    const Trace actual = runFile(path, workers, chunkBytes, blockSize, textEncoding);
                    QByteArray message;
                    const QString where = QStringLiteral("blocks of %1, %2 workers, chunks of %3")
                                                  .arg(blockSize)
                                                  .arg(workers)
                                                  .arg(chunkBytes);
                    QVERIFY2(sameTrace(actual, expected, where, message), message.constData());
                }
            }
        }
    }

    // A file that grows or shrinks once the run has started: the workers' ranges and the
    // stream after them read what the stream alone reads.
    void fileChangedWhileRead_data()
    {
        QTest::addColumn<QByteArray>("appended");
        // A negative length means that the file is not shortened but gets the appended bytes.
        QTest::addColumn<qint64>("shortenedTo");

        // The appended rows come without a header, and the last one without a line feed. Its time,
        // 9999, marks the new end of the file.
        QTest::newRow("grows") << numericRows(50, "\n").mid(18) + "9999,1,2" << qint64(-1);
        QTest::newRow("shrinks mid-line") << QByteArray() << qint64(1203);
        // The block size in this test is 100, so the file ends up shorter than the block already
        // read from it.
        QTest::newRow("shrinks to its first block") << QByteArray() << qint64(90);
    }

    void fileChangedWhileRead()
    {
        QFETCH(QByteArray, appended);
        QFETCH(qint64, shortenedTo);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        const QByteArray text = numericRows(100, "\n");
        // Changes the file by its path through a QFile of its own, apart from the one the reader
        // has open. That QFile is closed when the lambda ends, so the appended bytes are in the
        // file before the run goes on.
        const auto change = [&] {
            QFile file(path);
            if (shortenedTo >= 0) {
                QVERIFY(file.resize(shortenedTo));
            } else {
                QVERIFY(file.open(QIODevice::Append));
                QCOMPARE(file.write(appended), qint64(appended.size()));
            }
        };
        // When the run starts, the file has been opened and its first block read.
        const auto changeAtStart = [&](CSVFileTagReader &reader) {
            QObject::connect(&reader, &AbortableTagProducer::produceStarted, change);
        };
        QVERIFY(writeChunkedFile(path, text));
        const Trace expected
                = runFile(path, 1, 1 << 20, 100, Types::TextEncoding::Utf8, changeAtStart);
        QVERIFY(expected.sampleCount > 0);
        // Makes sure the growth was seen: the appended line "9999,1,2" gives tag 2 the value 2.
        // Otherwise the comparison could pass with the new rows missing from both traces.
        if (shortenedTo < 0)
            QVERIFY(expected.events.join(QLatin1Char(' ')).contains(QStringLiteral("9999|2|2")));
        for (const qint64 chunkBytes : {1, 13, 1 << 20}) {
            // The run before has changed the file, so each run needs the first content again.
            QVERIFY(writeChunkedFile(path, text));
            const Trace actual
                    = runFile(path, 3, chunkBytes, 100, Types::TextEncoding::Utf8, changeAtStart);
            QByteArray message;
            QVERIFY2(sameTrace(actual, expected, QStringLiteral("chunks of %1").arg(chunkBytes),
                               message),
                     message.constData());
        }
    }

    // A file cut short once the workers read it: the run ends in a read error, after the
    // samples and errors of the lines before the cut, in their order.
    void fileShortenedUnderTheWorkers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        const QByteArray text = numericRows(3000, "\n");
        QVERIFY(writeChunkedFile(path, text));
        // The whole file is read by one worker before anything is cut. Its samples and errors are
        // the lists that the shortened run must begin with.
        const Trace whole = runFile(path, 1, 1 << 20, 100, Types::TextEncoding::Utf8);
        const QStringList wholeSamples = traceSamples(whole);
        QStringList wholeErrors = whole.events.filter(QRegularExpression(QStringLiteral("^E ")));

        // The first error (on the fourth data line) comes with the first chunks: only the
        // chunks of the ring have been handed out by then.
        bool shortened = false;
        // The flag keeps the cut to a single one, though many errors follow, and shows afterwards
        // that it took place. Half of the text lies hundreds of chunks of 64 bytes behind the
        // first error, so there is still plenty to read.
        const auto shortenOnFirstError = [&](CSVFileTagReader &reader) {
            QObject::connect(&reader, &AbortableTagProducer::produceError, [&] {
                if (!shortened)
                    shortened = QFile(path).resize(text.size() / 2);
            });
        };
        const Trace cut = runFile(path, 3, 64, 100, Types::TextEncoding::Utf8, shortenOnFirstError);
        QVERIFY(shortened);
        QCOMPARE(int(cut.result), int(TagProducerResult::FatalError));
        // The read error has to be the last event: everything parsed before the cut is delivered
        // first.
        QVERIFY2(cut.events.constLast().contains(QStringLiteral("Read error")),
                 qPrintable(cut.events.constLast()));
        const QStringList cutSamples = traceSamples(cut);
        QVERIFY(!cutSamples.isEmpty());
        QVERIFY(cutSamples.size() < wholeSamples.size());
        // How many samples come before the cut is left open. They must only be an unbroken start
        // of the full list, with nothing missing, doubled or out of order.
        QVERIFY(cutSamples == wholeSamples.mid(0, cutSamples.size()));
        QStringList cutErrors = cut.events.filter(QRegularExpression(QStringLiteral("^E ")));
        // The last error is the read error, which the uncut run does not have.
        cutErrors.removeLast();
        QVERIFY(cutErrors == wholeErrors.mid(0, cutErrors.size()));
    }

    // A worker that finds its range no longer in the file says so and keeps nothing of it.
    void rangeBeyondTheEndOfTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        QVERIFY(writeChunkedFile(path, "1,2\r\n3,4\r\n"));
        RandomAccessFile file;
        QVERIFY(file.open(path));
        QCOMPARE(file.size(), qint64(10));

        CSVChunkParser parser(plainSettings());
        CSVChunk chunk;
        chunk.snapshot = std::make_shared<CSVChunkSnapshot>();
        // A chunk can already hold bytes when it gets a range. The bytes from the file are put
        // behind them, so these four must come first in the result.
        chunk.bytes.assign({'0', ',', '1', '\n'});
        chunk.size = 4;
        chunk.rangeFile = &file;
        chunk.rangeOffset = 0;
        chunk.rangeLength = 10;
        const std::atomic<bool> cancel{false};
        parser.parse(chunk, cancel);
        QVERIFY(!chunk.inputFailed);
        // Four bytes were there, ten come from the file and two CRs are dropped: 4 + 10 - 2 = 12.
        QCOMPARE(chunk.size, qint64(12));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(chunk.bytes.data()), int(chunk.size)),
                 QByteArray("0,1\n1,2\n3,4\n"));
        // The marker stands right behind the last byte and is not counted in size, so the buffer
        // must be at least one byte longer than that.
        QCOMPARE(chunk.bytes[12], StreamTagReader::endMarker);
        // Once the range is read, the chunk lets go of the file. To be used again it needs the
        // file set anew, as is done below.
        QVERIFY(chunk.rangeFile == nullptr);

        chunk.bytes.assign({'0', ',', '1', '\n'});
        chunk.size = 4;
        chunk.rangeFile = &file;
        // The range would end at 6 + 10 = 16, but the file has 10 bytes. Four of the bytes asked
        // for do exist, and they must not be used either.
        chunk.rangeOffset = 6;
        chunk.rangeLength = 10;
        parser.parse(chunk, cancel);
        QVERIFY(chunk.inputFailed);
        // The four bytes that were in the chunk beforehand are given up as well, so no line from a
        // failed chunk can reach the output.
        QCOMPARE(chunk.size, qint64(0));
        QVERIFY(chunk.samples.isEmpty());
        QVERIFY(chunk.errors.empty());
    }
};

QTEST_GUILESS_MAIN(TestParallelReader)
#include "tst_parallelreader.moc"
