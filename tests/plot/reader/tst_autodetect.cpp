// Separator and decimal-point detection before a read.

#include "readerharness.h"

#include <QHash>
#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

using namespace ReaderHarness;

// Approaches detection from two sides. Handwritten rows state the expected characters together
// with the samples of the read that follows, so a wrong choice also shows in the values. Generated
// files cover combinations nobody listed. The two tests in between call autoDetect() directly to
// look at the reader's state before a read.
class TestAutoDetect : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. The zone must be fixed because date-times without a zone
    // are read as local time, and the row with zoned date-times expects the two-hour summer offset
    // of Berlin.
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    void detectsSeparators_data();
    void detectsSeparators();
    void emptyInputKeepsSettings();
    void reportsNothingWhileDetecting();
    void readsGeneratedFiles();
};

void TestAutoDetect::detectsSeparators_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("columnSeparator");
    QTest::addColumn<char>("decimalPoint");
    // Expected separately from the column separator, since header and data may use different
    // characters.
    QTest::addColumn<char>("headerSeparator");
    // Written as Result::sampleTexts() gives them, "timestamp|tag index|value"; a leading "L"
    // marks a local date-time that the test converts to milliseconds.
    QTest::addColumn<QStringList>("samples"); // of the following read

    // Without a "$" column the first column serves as time in seconds and as tag 0: "1,5" gives
    // the timestamp 1500 and the sample 1.5.
    QTest::newRow("semicolons with decimal comma")
            << QByteArray("Time;Value\n1,5;2,25\n") << ';' << ',' << ';'
            << QStringList{"1500|0|1.5", "1500|1|2.25"};
    QTest::newRow("commas with decimal point") << QByteArray("a,b\n1.5,2.5\n") << ',' << '.' << ','
                                               << QStringList{"1500|0|1.5", "1500|1|2.5"};
    QTest::newRow("tabs") << QByteArray("1.5\t2.5\n3\t4\n") << '\t' << '.' << '\t'
                          << QStringList{"1500|0|1.5", "1500|1|2.5", "3000|0|3", "3000|1|4"};
    QTest::newRow("blanks") << QByteArray("1.5 2.5\n") << ' ' << '.' << ' '
                            << QStringList{"1500|0|1.5", "1500|1|2.5"};
    // Nothing here shows a fraction, and the commas must count as separators: three tags are
    // expected, not a number such as 1,2.
    QTest::newRow("integers only") << QByteArray("1,2,3\n") << ',' << '.' << ','
                                   << QStringList{"1000|0|1", "1000|1|2", "1000|2|3"};
    QTest::newRow("header with tabs, data with semicolons")
            << QByteArray("A\tB\n1;2,5\n") << ';' << ',' << '\t'
            << QStringList{"1000|0|1", "1000|1|2.5"};
    // $Date_DMY and $Time combine into one timestamp and deliver no samples themselves, yet they
    // occupy columns 0 and 1, so A has index 2.
    QTest::newRow("date columns and decimal comma")
            << QByteArray("$Date_DMY;$Time;A\n01.02.2021;10:00;1,5\n") << ';' << ',' << ';'
            << QStringList{"L2021-02-01T10:00:00.000|2|1.5"};

    // A date-time in ISO layout is one field, also without a header that names a separator.
    QTest::newRow("ISO date-times without a header")
            << QByteArray("2024-05-06 08:00,1.5\n2024-05-06 08:01,2.5\n") << ',' << '.' << ','
            << QStringList{"L2024-05-06T08:00:00.000|1|1.5", "L2024-05-06T08:01:00.000|1|2.5"};
    // The fraction of the seconds uses a point while the values use a comma; the ".5" must not
    // settle the decimal point.
    QTest::newRow("ISO date-times with fractions, semicolons and decimal commas")
            << QByteArray("2024-05-06T08:00:00.5;21,5\n2024-05-06T08:00:01.5;22\n") << ';' << ','
            << ';'
            << QStringList{"L2024-05-06T08:00:00.500|1|21.5", "L2024-05-06T08:00:01.500|1|22"};

    // Quoted fields, as spreadsheets write them: the quotes and what they hold separate
    // nothing.
    QTest::newRow("quoted fields, semicolons and decimal commas")
            << QByteArray("\"time\";\"Temp, out\"\n\"2024-05-06 08:00:00\";\"1,5\"\n"
                          "\"2024-05-06 08:00:01\";\"2,5\"\n")
            << ';' << ',' << ';'
            << QStringList{"L2024-05-06T08:00:00.000|1|1.5", "L2024-05-06T08:00:01.000|1|2.5"};
    QTest::newRow("quoted numbers, commas")
            << QByteArray("\"t\",\"v; w\"\n\"1\",\"2.5\"\n") << ',' << '.' << ','
            << QStringList{"1000|0|1", "1000|1|2.5"};
    // 06:00:00Z and 08:00:01+02:00 lie one second apart, and both are 08:00 local time in Berlin
    // in May.
    QTest::newRow("ISO date-times with a zone, semicolons and decimal commas")
            << QByteArray("time;v\n2024-05-06T06:00:00Z;1,5\n2024-05-06T08:00:01+02:00;2,5\n")
            << ';' << ',' << ';'
            << QStringList{"L2024-05-06T08:00:00.000|1|1.5", "L2024-05-06T08:00:01.000|1|2.5"};

    // Common files whose date-time blank or exponent must not decide the separators.
    QTest::newRow("date and time with a blank, decimal point")
            << QByteArray("$DateTime_YMD,A\n2024-01-01 00:00:00.000,1.5\n") << ',' << '.' << ','
            << QStringList{"L2024-01-01T00:00:00.000|1|1.5"};
    QTest::newRow("date and time with a blank, integers")
            << QByteArray("$DateTime_YMD,A,B\n2024-01-01 00:00:00,1,2\n2024-01-01 00:00:01,3,4\n")
            << ',' << '.' << ','
            << QStringList{"L2024-01-01T00:00:00.000|1|1", "L2024-01-01T00:00:00.000|2|2",
                           "L2024-01-01T00:00:01.000|1|3", "L2024-01-01T00:00:01.000|2|4"};
    QTest::newRow("time and date with a blank")
            << QByteArray("$TimeDate_YMD,A\n12:00:00.5 2021-02-01,1\n") << ',' << '.' << ','
            << QStringList{"L2021-02-01T12:00:00.500|1|1"};
    QTest::newRow("date and time with a blank, semicolons")
            << QByteArray("$DateTime_YMD;A\n2021-02-01 12:00:00;1,5\n") << ';' << ',' << ';'
            << QStringList{"L2021-02-01T12:00:00.000|1|1.5"};
    // Unlike a date-time column, $AbsoluteMs also delivers its own number as a sample, hence
    // "1000|0|1000". The "e-3" must be read as part of the number.
    QTest::newRow("exponent in the last field")
            << QByteArray("$AbsoluteMs,A\n1000,1e-3\n2000,2.5\n") << ',' << '.' << ','
            << QStringList{"1000|0|1000", "1000|1|0.00100000005", "2000|0|2000", "2000|1|2.5"};
    // The leading blank opens no empty field: the 1 is still column 0.
    QTest::newRow("blanks before the first field")
            << QByteArray(" 1 2 3\n 4 5 6\n") << ' ' << '.' << ' '
            << QStringList{"1000|0|1", "1000|1|2", "1000|2|3", "4000|0|4", "4000|1|5", "4000|2|6"};
    QTest::newRow("blank-separated header and data")
            << QByteArray("a b\n1 2\n") << ' ' << '.' << ' ' << QStringList{"1000|0|1", "1000|1|2"};

    // A field without a number, or a date and time followed by one value, leaves the decision to
    // the following values, lines and the header.
    QTest::newRow("nan before the first decimal comma")
            << QByteArray("$AbsoluteMs;A;B\n1000;nan;1,5\n") << ';' << ',' << ';'
            << QStringList{"1000|0|1000", "1000|1|nan", "1000|2|1.5"};
    // The empty field yields NaN and keeps its column, so B stays at index 2.
    QTest::newRow("empty field before the first decimal comma")
            << QByteArray("$AbsoluteMs;A;B\n1000;;1,5\n") << ';' << ',' << ';'
            << QStringList{"1000|0|1000", "1000|1|nan", "1000|2|1.5"};
    QTest::newRow("signed nan before the first decimal comma")
            << QByteArray("$AbsoluteMs;A;B\n1000;-nan;-1,5\n") << ';' << ',' << ';'
            << QStringList{"1000|0|1000", "1000|1|nan", "1000|2|-1.5"};
    QTest::newRow("date and time, one value with a decimal comma")
            << QByteArray("$DateTime_YMD;A\n2024-01-01 00:00:00.000;1,5\n") << ';' << ',' << ';'
            << QStringList{"L2024-01-01T00:00:00.000|1|1.5"};
    // Same layout as the row above but with a point in the value: semicolons alone do not imply a
    // decimal comma.
    QTest::newRow("date and time, one value with a decimal point, semicolons")
            << QByteArray("$DateTime_YMD;A\n2024-01-01 00:00:00.000;1.5\n") << ';' << '.' << ';'
            << QStringList{"L2024-01-01T00:00:00.000|1|1.5"};
    QTest::newRow("date and time, one value, tabs")
            << QByteArray("$DateTime_YMD\tA\n2024-01-01 00:00:00\t1.5\n") << '\t' << '.' << '\t'
            << QStringList{"L2024-01-01T00:00:00.000|1|1.5"};
    // The first data line says nothing about the decimal point, so detection has to go on to
    // "0,5". $AbsoluteSec scales the timestamp to 1000000 ms but leaves the sample at 1000.
    QTest::newRow("nan on the first line, decimal comma on the next, tabs")
            << QByteArray("$AbsoluteSec\tA\n1000\tnan\n1001\t0,5\n") << '\t' << ',' << '\t'
            << QStringList{"1000000|0|1000", "1000000|1|nan", "1001000|0|1001",
                           "1001000|1|0.5"};
    QTest::newRow("date and time columns, one value, tabs")
            << QByteArray("$Date_YMD\t$Time\tA\n2024-01-01\t10:00:00.5\t1\n") << '\t' << '.'
            << '\t' << QStringList{"L2024-01-01T10:00:00.500|2|1"};
    QTest::newRow("blank-separated tags with nan")
            << QByteArray("$AbsoluteMs A B\n1000 nan 1.5\n") << ' ' << '.' << ' '
            << QStringList{"1000|0|1000", "1000|1|nan", "1000|2|1.5"};
}

void TestAutoDetect::detectsSeparators()
{
    QFETCH(QByteArray, text);
    QFETCH(char, columnSeparator);
    QFETCH(char, decimalPoint);
    QFETCH(char, headerSeparator);
    QFETCH(QStringList, samples);

    CSVBufferReaderSettings settings(plainSettings(), text.toStdString());
    // Detection then runs as part of produce(), and the getters return the characters it chose.
    settings.autoDetect = true;
    CSVBufferTagReader reader(settings);
    Result r;
    collect(&reader, r);
    reader.produce();
    QCOMPARE(reader.columnSeparator(), columnSeparator);
    QCOMPARE(reader.decimalPoint(), decimalPoint);
    QCOMPARE(reader.headerColumnSeparator(), headerSeparator);
    // Same conversion as resolveLocal(), done in place on the copy that QFETCH made for this row.
    for (QString &s : samples) {
        if (s.startsWith(QLatin1Char('L')))
            s = QString::number(localMs(s.section(QLatin1Char('|'), 0, 0).mid(1)))
                    + QLatin1Char('|') + s.section(QLatin1Char('|'), 1);
    }
    QCOMPARE(r.sampleTexts(), samples);
    QCOMPARE(r.errorTexts(), QStringList());
}

void TestAutoDetect::emptyInputKeepsSettings()
{
    // Two line breaks hold no field to judge by. Column separator and decimal point keep their
    // values, but the header separator does not: it was ',' and ends up as the column separator
    // ';'.
    CSVReaderSettings settings = plainSettings();
    settings.columnSeparator = ';';
    settings.headerColumnSeparator = ',';
    settings.decimalPoint = ',';
    CSVBufferTagReader reader{CSVBufferReaderSettings(settings, std::string("\n\n"))};
    // autoDetect() is called here without produce(), so the test hands over the text itself.
    reader.setBuffer("\n\n");
    // Finding nothing to decide on still counts as success.
    QVERIFY(reader.autoDetect(1000));
    QCOMPARE(reader.columnSeparator(), ';');
    QCOMPARE(reader.decimalPoint(), ',');
    QCOMPARE(reader.headerColumnSeparator(), ';');
}

void TestAutoDetect::reportsNothingWhileDetecting()
{
    // Detection reads an overlong number; its report is inhibited, the read itself reports.
    CSVReaderSettings settings = plainSettings();
    settings.autoDetect = true;
    const QByteArray text = "1,99999999999999999999999999999\n";
    CSVBufferTagReader reader{CSVBufferReaderSettings(settings, text.toStdString())};
    QStringList detectionErrors;
    // Listens during detection alone; it is disconnected before the read, whose errors go to the
    // Result instead.
    auto connection = QObject::connect(&reader, &AbortableTagProducer::produceError,
                                       [&](const TagError &e) { detectionErrors << e.message; });
    reader.setBuffer(text.toStdString());
    QVERIFY(reader.autoDetect(1000));
    QCOMPARE(detectionErrors, QStringList());
    // Errors are still inhibited after autoDetect() returns; produce() has to lift that, as the
    // check after the read confirms.
    QVERIFY(reader.inhibitAllErrors());
    QObject::disconnect(connection);
    Result r;
    collect(&reader, r);
    reader.produce();
    QVERIFY(!reader.inhibitAllErrors());
    // Exactly one report is expected although produce() has detection switched on too: the
    // overlong number is reported by the read and not a second time by the detection.
    QCOMPARE(r.errorTexts(), QStringList{"19:1:1:Skipping additional digits"});
}

namespace {

// A valid data file with the values it holds, as a seeded generator writes it.
struct GeneratedFile
{
    QByteArray text;
    char columnSeparator = ',';
    char decimalPoint = '.';
    // Also the tag index of the first value: 1 after a single timestamp column, 2 when date and
    // time have a column each.
    int firstValueColumn = 1;
    QVector<qint64> timestamps; // per row
    QVector<QVector<double>> values; // per row, per tag; NaN for "nan" and empty fields
    QString description() const
    {
        // Cuts the text to 600 bytes to keep a failure message readable.
        return QStringLiteral("separator '%1', decimal point '%2':\n%3")
                .arg(QChar::fromLatin1(columnSeparator), QChar::fromLatin1(decimalPoint),
                     QString::fromUtf8(text.left(600)));
    }
};

// Draws separator, decimal point, layout and size first, then writes the rows while storing the
// timestamp and values each one stands for. The stored numbers come from the drawn integers, not
// from parsing the text, so they are an independent reference for the reader.
GeneratedFile generateFile(std::mt19937 &random)
{
    // Returns 0 to n - 1, so n must be positive. All draws share one engine: adding, removing or
    // moving a pick() changes everything generated after it.
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    static const char separators[] = {',', ';', '\t', ' '};
    GeneratedFile file;
    file.columnSeparator = separators[pick(4)];
    // With commas as separators the decimal point must be '.', otherwise "1,5" would be two
    // fields. The other separators allow both characters.
    file.decimalPoint = file.columnSeparator == ',' ? '.' : (pick(2) ? ',' : '.');
    const char sep = file.columnSeparator;
    // LayoutCount has to stay last, as pick(LayoutCount) chooses among the entries before it.
    enum Layout { AbsoluteMs, AbsoluteSec, DateTime, DateTimeMs, DateAndTime, LayoutCount };
    const int layout = pick(LayoutCount);
    const int tags = 1 + pick(5);
    const int rows = 1 + pick(6);

    QByteArray header;
    switch (layout) {
    case AbsoluteMs: header = "$AbsoluteMs"; break;
    case AbsoluteSec: header = "$AbsoluteSec"; break;
    case DateTime:
    case DateTimeMs: header = "$DateTime_YMD"; break;
    default: header = QByteArray("$Date_YMD") + sep + "$Time"; file.firstValueColumn = 2; break;
    }
    for (int t = 0; t < tags; ++t)
        header += sep + QByteArray("T") + QByteArray::number(t + 1);
    file.text = header + '\n';

    // Winter dates: no clock change inside a file.
    const QDateTime start(QDate(2024, 1, 1 + pick(28)), QTime(pick(20), pick(60), pick(60)),
                          Qt::LocalTime);
    // The start is at most 19:59:59 and six rows add at most 600 seconds, so a file also stays
    // within one day.
    qint64 ms = start.toMSecsSinceEpoch();
    for (int r = 0; r < rows; ++r) {
        // Layouts that write milliseconds advance by 1 to 100000 ms, the others by 1 to 100 whole
        // seconds, because their text cannot hold a fraction. The step is never zero, so
        // timestamps strictly increase and each row has its own key in compareWithGenerated().
        ms += layout == DateTimeMs || layout == DateAndTime || layout == AbsoluteMs
                ? 1 + pick(100000)
                : 1000 * (1 + pick(100));
        if (layout == AbsoluteSec || layout == DateTime)
            ms -= ms % 1000;
        QByteArray line;
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
        switch (layout) {
        case AbsoluteMs: line = QByteArray::number(ms); break;
        case AbsoluteSec: line = QByteArray::number(ms / 1000); break;
        // When the separator is a blank, the text between date and time equals the separator. The
        // reader must still take both as one field, since firstValueColumn remains 1.
        case DateTime: line = time.toString("yyyy-MM-dd hh:mm:ss").toLatin1(); break;
        case DateTimeMs: line = time.toString("yyyy-MM-dd hh:mm:ss.zzz").toLatin1(); break;
        default: line = time.toString("yyyy-MM-dd").toLatin1() + sep
                        + time.toString("hh:mm:ss.zzz").toLatin1(); break;
        }
        QVector<double> rowValues;
        for (int t = 0; t < tags; ++t) {
            QByteArray field;
            // Stays NaN for the "nan" and empty fields; the number branches overwrite it.
            double value = std::numeric_limits<double>::quiet_NaN();
            // Out of ten, 0 gives a NaN text, 1 an empty field, 2 and 3 an integer and the rest a
            // fraction. Where an empty field is not allowed, 1 falls through to the integer
            // branch.
            const int kind = pick(10);
            if (kind == 0) {
                field = pick(2) ? "nan" : "-nan";
            } else if (kind == 1 && sep != ' ' && t + 1 < tags) {
                // An empty field; blank-separated files have none, and an empty last field is
                // reported as missing data.
            } else if (kind < 4) {
                const int whole = pick(2000) - 1000;
                field = QByteArray::number(whole);
                value = whole;
            } else {
                // One to four decimals, so scale runs from 10 to 10000 and the number is scaled /
                // scale.
                const int digits = 1 + pick(4);
                int scale = 1;
                for (int d = 0; d < digits; ++d)
                    scale *= 10;
                const qint64 scaled = qint64(pick(2000000)) - 1000000;
                // Splitting works on the magnitude, and the sign is added later from scaled. Taken
                // from the quotient, it would be lost for numbers between -1 and 0.
                const qint64 magnitude = scaled < 0 ? -scaled : scaled;
                QByteArray fraction = QByteArray::number(magnitude % scale);
                // Restores the leading zeros that the remainder lost. With scaled = -50 and three
                // digits, the remainder 50 becomes "050" and the field "-0.050"; without the
                // padding it would read as -0.50.
                fraction = QByteArray(digits - fraction.size(), '0') + fraction;
                field = (scaled < 0 ? "-" : "") + QByteArray::number(magnitude / scale)
                        + file.decimalPoint + fraction;
                value = double(scaled) / scale;
            }
            // The separator goes before each field, so an empty one leaves two separators in a
            // row, or a separator right after the timestamp.
            line += sep + field;
            rowValues << value;
        }
        file.text += line + '\n';
        file.timestamps << ms;
        file.values << rowValues;
    }
    return file;
}

// Compares what a read delivered with what the generator wrote; empty when they agree.
QString compareWithGenerated(const GeneratedFile &file, const Result &r)
{
    // Looking samples up by timestamp and tag index makes their order irrelevant. Samples the
    // generator did not list, such as those of the $AbsoluteMs column at index 0, are ignored.
    QHash<QPair<qint64, int>, float> read;
    for (const TagData &d : r.samples)
        read.insert(qMakePair(qint64(d.timestamp), int(d.tagIndex)), d.value);
    for (int row = 0; row < file.timestamps.size(); ++row) {
        for (int tag = 0; tag < file.values[row].size(); ++tag) {
            const auto key = qMakePair(file.timestamps[row], file.firstValueColumn + tag);
            const double expected = file.values[row][tag];
            const auto it = read.constFind(key);
            // An empty field may deliver no sample: it reads as NaN.
            const double actual = it == read.cend() ? std::numeric_limits<double>::quiet_NaN()
                                                    : double(*it);
            // NaN matches NaN alone, so a missing sample fails where a number was written. Numbers
            // may differ by 1e-6, relative to the expected value once that exceeds 1, because
            // samples are compared as floats: near 100000 the limit is 0.1, while a float is off
            // by less than 0.01.
            const bool same = std::isnan(expected)
                    ? std::isnan(actual)
                    : std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
            if (!same)
                return QStringLiteral("row %1, tag %2: read %3, written %4")
                        .arg(row + 1)
                        .arg(tag + 1)
                        .arg(actual, 0, 'g', 9)
                        .arg(expected, 0, 'g', 9);
        }
    }
    return QString();
}

} // namespace

// Random valid files of every separator, decimal point and timestamp layout, with NaN and empty
// fields: read with detection, every value is the one written. The same files read with their
// characters given show that the files themselves are valid.
void TestAutoDetect::readsGeneratedFiles()
{
    // The fixed seed makes a failure repeatable. File i depends on the draws of all files before
    // it, so it cannot be generated alone from the seed.
    std::mt19937 random(20261214);
    for (int i = 0; i < 2000; ++i) {
        const GeneratedFile file = generateFile(random);
        CSVReaderSettings given = plainSettings();
        given.columnSeparator = file.columnSeparator;
        given.headerColumnSeparator = file.columnSeparator;
        given.decimalPoint = file.decimalPoint;
        const Result fixed = readText(file.text, given);
        const QString fixedMismatch = compareWithGenerated(file, fixed);
        // A failed QVERIFY2 leaves the test function, so detection is tried just on files that
        // read correctly with known characters. An error report fails the file even if all values
        // match.
        QVERIFY2(fixedMismatch.isEmpty() && fixed.errors.isEmpty(),
                 qPrintable(QStringLiteral("file %1 with its characters given: %2 %3\n%4")
                                    .arg(i)
                                    .arg(fixedMismatch, fixed.errorTexts().join('\n'),
                                         file.description())));

        // Starts again from the plain settings, so nothing about this file's characters reaches
        // the reader except through its text.
        CSVReaderSettings detecting = plainSettings();
        detecting.autoDetect = true;
        const Result detected = readText(file.text, detecting);
        const QString mismatch = compareWithGenerated(file, detected);
        QVERIFY2(mismatch.isEmpty() && detected.errors.isEmpty(),
                 qPrintable(QStringLiteral("file %1 with detection: %2 %3\n%4")
                                    .arg(i)
                                    .arg(mismatch, detected.errorTexts().join('\n'),
                                         file.description())));
    }
}

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAutoDetect)
#include "tst_autodetect.moc"
