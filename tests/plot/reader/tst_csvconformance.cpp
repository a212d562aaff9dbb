// Conformance of the data file reader: one row per behaviour of the file format, each a small
// file text with reader settings, and the tags, samples, errors and result it must give.

#include "readerharness.h"

#include <QtTest>

using namespace ReaderHarness;
using namespace Zv::Plot;

namespace {

// Description text of a first column taken as relative seconds without a header tag saying so. The
// rows put it after column kind 9, and such a column multiplies by 1000: a field of 1 gives the
// timestamp 1000.
const QString inferredSec = QStringLiteral("MetaTag Timestamp Relative Sec (Inferred)");
// What a file says of which not one line could be stored.
const QString noLineStored = QStringLiteral("14:-1:-1:No line of the file can be stored: not one "
                                            "of its data lines has a time that can be read");
// What a file says that has a header line but not one data line.
const QString noDataLine = QStringLiteral("14:-1:-1:No line of the file holds data: it has a "
                                          "header line but no data line");

} // namespace

// Feeds small texts held in memory to the reader and compares what comes out with texts written by
// hand. The large table of readsFileFormat_data covers whole results, each read with several block
// sizes; the other tests look at single properties that a table row cannot show, such as the
// column limit, the fields of an error object and the order in which tags and samples are
// delivered. All of them rely on the time zone that initTestCase sets first.
class TestCsvConformance : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the other tests. The expected numbers for local times hold only
    // in this zone: the epoch appears as 01:00, the year limit is one hour below the UTC value,
    // and the clock changes of 2024 fall on fixed dates.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void readsFileFormat_data();
    void readsFileFormat();
    void capsDeclaredColumns();
    void keepsNamesAsEncoded_data();
    void keepsNamesAsEncoded();
    void errorsCarryContext();
    void skippedDataHoldTheWholeField_data();
    void skippedDataHoldTheWholeField();
    void declaresTagsBeforeTheirSamples();
};

// QtTest calls this before readsFileFormat and then runs that test once per row. The values of a
// row must be streamed in the order of the columns declared here. Line numbers in expected errors
// count from 1 and include comments and empty lines; column numbers count from 0.
void TestCsvConformance::readsFileFormat_data()
{
    // The bytes of the file. Rows with a NUL byte pass the length as well, because a QByteArray
    // made from a plain literal ends at the first NUL.
    QTest::addColumn<QByteArray>("text");
    // Settings in the short notation that settingsFrom reads; an empty string leaves its defaults.
    QTest::addColumn<QString>("options");
    // One text per declared tag: column index, name, column kind and description, parted by
    // colons. The index is the column's place in the file, so it has a gap where a column has no
    // tag.
    QTest::addColumn<QStringList>("tags");
    // One text per sample: timestamp in milliseconds, tag index and value. A leading L marks a
    // local time that resolveLocal turns into milliseconds before the comparison.
    QTest::addColumn<QStringList>("samples");
    // One text per error: code, line, column and context. A value of -1 means that the error
    // belongs to no single line or column.
    QTest::addColumn<QStringList>("errors");
    // The numeric producer result. In these rows 0 can still come with warnings in the error list,
    // 1 goes with errors beside stored samples, and 6 goes with files of which no sample is
    // delivered.
    QTest::addColumn<int>("result");

    // The date-time column gives timestamps but no samples of its own, so index 0 is missing from
    // the samples. The last field holds only a blank and becomes NaN without an error. Values are
    // floats: 21.6 is printed with nine digits as 21.6000004.
    QTest::newRow("worked example")
            << QByteArray("$DateTime_DMY,Temp Outside temperature,Pressure\n"
                          "01.02.2021 12:00:00.5, 21.5, 1013\n"
                          "01.02.2021 12:00:01.5, 21.6, \n")
            << QString()
            << QStringList{"0:$DateTime_DMY:4:MetaTag Timestamp DateTime",
                           "1:Temp:1:Outside temperature", "2:Pressure:1:"}
            << QStringList{"L2021-02-01T12:00:00.500|1|21.5", "L2021-02-01T12:00:00.500|2|1013",
                           "L2021-02-01T12:00:01.500|1|21.6000004",
                           "L2021-02-01T12:00:01.500|2|nan"}
            << QStringList() << 0;

    // A first line that starts with a number is data, so the names are made up from the column
    // index. Unlike a date-time column, a numeric time column also delivers its number as a
    // sample: 1 gives timestamp 1000 and the value 1 for tag 0.
    QTest::newRow("no header line")
            << QByteArray("1,2.5,3\n2,4,5\n") << QString()
            << QStringList{"0:Timestamp:9:" + inferredSec, "1:Tag1:1:", "2:Tag2:1:"}
            << QStringList{"1000|0|1", "1000|1|2.5", "1000|2|3", "2000|0|2", "2000|1|4", "2000|2|5"}
            << QStringList() << 0;

    // Timestamp format Auto with no timestamp in the header: the first data line decides.
    const QString inferredDateTime = QStringLiteral("MetaTag Timestamp DateTime (Inferred)");
    // The header names stay as written although the first is no known time tag; only kind and
    // description come from the first data line.
    QTest::newRow("ISO date-times under Auto")
            << QByteArray("time,temperature,humidity\n2024-05-06 08:00:00,21.5,40\n"
                          "2024-05-06 08:00:01,21.75,41\n")
            << QString()
            << QStringList{"0:time:4:" + inferredDateTime, "1:temperature:1:", "2:humidity:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|21.5", "L2024-05-06T08:00:00.000|2|40",
                           "L2024-05-06T08:00:01.000|1|21.75", "L2024-05-06T08:00:01.000|2|41"}
            << QStringList() << 0;
    // The empty first line must neither count as a header nor decide the format. Digits after the
    // point are a fraction of a second, not a count of milliseconds: .25 is 250 ms and .5 is 500
    // ms.
    QTest::newRow("ISO date-times with T and fractions, no header, after an empty line")
            << QByteArray("\n2024-05-06T08:00:00.25,1\n2024-05-06T08:00:01.5,2\n") << QString()
            << QStringList{"0:Timestamp:4:" + inferredDateTime, "1:Tag1:1:"}
            << QStringList{"L2024-05-06T08:00:00.250|1|1", "L2024-05-06T08:00:01.500|1|2"}
            << QStringList() << 0;
    // The blank inside the date-time is the same character as the column separator. The time has
    // to take "2024-05-06 08:00" as one field and leave the next blank to separate the value 1.
    QTest::newRow("ISO date-times without seconds, blank separated")
            << QByteArray("time value\n2024-05-06 08:00 1\n2024-05-06 08:01 2\n")
            << QStringLiteral("sep=<space>")
            << QStringList{"0:time:4:" + inferredDateTime, "1:value:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|1", "L2024-05-06T08:01:00.000|1|2"}
            << QStringList() << 0;
    QTest::newRow("ISO date-time decides for the whole file")
            << QByteArray("t,v\n2024-05-06 08:00:00,1\n5,2\n") << QString()
            << QStringList{"0:t:4:" + inferredDateTime, "1:v:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|1"}
            << QStringList{"3:3:0:Expected Format: DateTime YMD"} << 1;
    // A time that cannot be read is never read in part ("2024" of a date as seconds): its line
    // is skipped with its reason, and a file of which no line remains is refused.
    QTest::newRow("a number on the first line decides for the whole file")
            << QByteArray("t,v\n1,1\n2024-05-06 08:00:00,2\n") << QString()
            << QStringList{"0:t:9:" + inferredSec, "1:v:1:"}
            << QStringList{"1000|0|1", "1000|1|1"}
            << QStringList{"3:3:0:Expected Format: Relative Sec"} << 1;
    // The same text as inferredDateTime, under a second name for the rows in which no line ever
    // decides the format. The time column is then still declared with kind 4.
    const QString timeStillUndecided = QStringLiteral("MetaTag Timestamp DateTime (Inferred)");
    // Builds the message for a time that no layout fits while the format is still open; the field
    // is quoted in it as the file has it, without surrounding quotes. Once a format is decided or
    // set, the error says "Expected Format" instead.
    const auto advice = [](const char *field) {
        return QStringLiteral("Timestamp '%1' is neither a number nor a date-time like "
                              "2024-05-06 08:00:00: choose the timestamp format with "
                              "--load-timestamp-fmt, in \"Load Dataset Custom...\" or with a $ "
                              "keyword in the header (for example $DateTime_DMY)")
                .arg(QLatin1String(field));
    };
    // Both times begin with digits that would pass as a number of seconds, 06 and 08, and must
    // not. Each line gets its own error, then the file gets one without line and column because
    // nothing was stored.
    QTest::newRow("other date layouts under Auto are named with the way out")
            << QByteArray("time,value\n06.05.2024 08:00:00,1\n08:00 May 6,2\n") << QString()
            << QStringList{"0:time:4:" + timeStillUndecided, "1:value:1:"} << QStringList()
            << QStringList{"3:2:0:" + advice("06.05.2024 08:00:00"),
                           "3:3:0:" + advice("08:00 May 6"), noLineStored}
            << 6;
    QTest::newRow("an unreadable time after good lines skips its line only")
            << QByteArray("t,v\n0,1\n01/01/2025 03:04:05,2\n2.5,3\n") << QString()
            << QStringList{"0:t:9:" + inferredSec, "1:v:1:"}
            << QStringList{"0|0|0", "0|1|1", "2500|0|2.5", "2500|1|3"}
            << QStringList{"3:3:0:Expected Format: Relative Sec"} << 1;
    QTest::newRow("a quoted time in another layout is named without its quotes")
            << QByteArray("t,v\n\"06.05.2024 08:00\",1\n5,2\n") << QString()
            << QStringList{"0:t:9:" + inferredSec, "1:v:1:"} << QStringList{"5000|0|5", "5000|1|2"}
            << QStringList{"3:2:0:" + advice("06.05.2024 08:00")} << 1;
    // Under Auto the first line whose time can be read chooses the layout; the lines before it
    // are skipped, each named with its own field.
    QTest::newRow("a first line in another layout leaves the choice to the next")
            << QByteArray("time,a,b\n03.02.2025 04:05:06,1,2\n2025-02-03 04:05:07.750,1.75,96.25\n"
                          "2025-02-03 04:05:08,2,97\n")
            << QString() << QStringList{"0:time:4:" + inferredDateTime, "1:a:1:", "2:b:1:"}
            << QStringList{"L2025-02-03T04:05:07.750|1|1.75", "L2025-02-03T04:05:07.750|2|96.25",
                           "L2025-02-03T04:05:08.000|1|2", "L2025-02-03T04:05:08.000|2|97"}
            << QStringList{"3:2:0:" + advice("03.02.2025 04:05:06")} << 1;
    QTest::newRow("no header: a first line in another layout, then ISO date-times")
            << QByteArray("03.02.2025 04:05:06,1\n2025-02-03 04:05:07,2\n") << QString()
            << QStringList{"0:Timestamp:4:" + inferredDateTime, "1:Tag1:1:"}
            << QStringList{"L2025-02-03T04:05:07.000|1|2"}
            << QStringList{"3:1:0:" + advice("03.02.2025 04:05:06")} << 1;
    // The century of two-digit years is decided by the first date that is stored: a refused
    // line in another layout ("03" read as the year) decides nothing.
    QTest::newRow("a refused first date does not decide the century")
            << QByteArray("$DateTime_YMD,a,b\n03.02.2025 04:05:06,1,2\n"
                          "2025-02-03 04:05:07.750,1.75,96.25\n")
            << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:a:1:", "2:b:1:"}
            << QStringList{"L2025-02-03T04:05:07.750|1|1.75", "L2025-02-03T04:05:07.750|2|96.25"}
            << QStringList{"3:2:0:Expected Format: DateTime YMD"} << 1;
    // With the format set by an option, the refused line gets the expected format as its message,
    // not the advice to choose one. The description still says "Inferred" because the header did
    // not declare the time.
    QTest::newRow("the same under ISO8601")
            << QByteArray("time,a,b\n03.02.2025 04:05:06,1,2\n2025-02-03 04:05:07.750,1.75,96.25\n")
            << QStringLiteral("tsfmt=8")
            << QStringList{"0:time:4:" + inferredDateTime, "1:a:1:", "2:b:1:"}
            << QStringList{"L2025-02-03T04:05:07.750|1|1.75", "L2025-02-03T04:05:07.750|2|96.25"}
            << QStringList{"3:2:0:Expected Format: DateTime YMD"} << 1;
    // The header fixes relative seconds, so a field that starts with 2024 must not pass as 2024
    // seconds. As the only data line is refused, the whole file is.
    QTest::newRow("a date-time the header declares is not guessed")
            << QByteArray("$RelativeSec,v\n2024-05-06 08:00:00,1\n") << QString()
            << QStringList{"0:$RelativeSec:9:MetaTag Timestamp Relative Sec", "1:v:1:"}
            << QStringList()
            << QStringList{"3:2:0:Expected Format: Relative Sec", noLineStored} << 6;
    // The same kind of field that decides for date-times under Auto is refused here, because this
    // option leaves no choice to the data.
    QTest::newRow("ISO date-time under another timestamp format")
            << QByteArray("t,v\n2024-05-06 08:00:00,1\n") << QStringLiteral("tsfmt=7")
            << QStringList{"0:t:9:" + inferredSec, "1:v:1:"} << QStringList()
            << QStringList{"3:2:0:Expected Format: Relative Sec", noLineStored} << 6;
    // A date-time has to fill its field. " CET" is not one of the zone forms the reader takes, and
    // storing the line without it could shift the time unnoticed.
    QTest::newRow("extra text after a date-time skips its line")
            << QByteArray("$DateTime_YMD,A\n2024-05-06 08:00:00 CET,1\n2024-05-06 08:00:01,2\n")
            << QString() << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"L2024-05-06T08:00:01.000|1|2"}
            << QStringList{"3:2:0:Expected Format: DateTime YMD"} << 1;
    QTest::newRow("a line that ends before its time is complete")
            << QByteArray("$Date_YMD,$Time,A\n2024-05-06\n2024-05-06,\n2024-05-06,08:00,1\n")
            << QString()
            << QStringList{"0:$Date_YMD:3:MetaTag Timestamp Date",
                           "1:$Time:2:MetaTag Timestamp Time", "2:A:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|2|1"}
            << QStringList{"3:2:1:Expected Format: Date YMD, Time",
                           "3:3:1:Expected Format: Date YMD, Time"}
            << 1;

    // Date-times with a zone name an instant, whatever the local time zone.
    QTest::newRow("ISO date-times with a zone under Auto")
            << QByteArray("time,v\n2025-01-02T03:04:00Z,1\n2025-01-02T03:04:00+01:00,2\n"
                          "2025-01-02 03:04:05.5-0530,3\n2025-01-02T03:04+02,4\n")
            << QString() << QStringList{"0:time:4:" + inferredDateTime, "1:v:1:"}
            << QStringList{"1735787040000|1|1", "1735783440000|1|2", "1735806845500|1|3",
                           "1735779840000|1|4"}
            << QStringList() << 0;
    // An offset is taken off the clock time: 03:04 at +01:00 is 02:04 UTC, or 1735783440000. The
    // samples therefore stand here without L. An offset of 24 hours, a single digit and letters
    // after Z each refuse their line.
    QTest::newRow("ISO date-times with a zone under ISO8601, and zones that are none")
            << QByteArray("t,v\n2025-01-02T03:04:00+01:00,1\n2025-01-02T03:04:00+24:00,2\n"
                          "2025-01-02T03:04:00+1,3\n2025-01-02T03:04:00Zulu,4\n")
            << QStringLiteral("tsfmt=8") << QStringList{"0:t:4:" + inferredDateTime, "1:v:1:"}
            << QStringList{"1735783440000|1|1"}
            << QStringList{"3:3:0:Expected Format: DateTime YMD",
                           "3:4:0:Expected Format: DateTime YMD",
                           "3:5:0:Expected Format: DateTime YMD"}
            << 1;

    // Input that is no text is refused whole: nothing of it is declared or delivered.
    const QString nulBytes = QStringLiteral(
            "14:-1:-1:The file is not text: it holds NUL bytes (binary data, or text in UTF-16)");
    // The length 16 takes in the bytes behind the NUL, up to but without the last line end. Two
    // good lines come before the NUL, yet neither tags nor samples may be delivered.
    QTest::newRow("NUL byte in a text file")
            << QByteArray("A,B\n1,2\n3,4\0\n5,6\n", 16) << QString() << QStringList()
            << QStringList() << QStringList{nulBytes} << 6;
    // The NUL stands behind 12004 good bytes, 4 of the header and 3000 lines of 4. With the small
    // block sizes of readsFileFormat it comes many blocks after the start, and still nothing of
    // the lines before it may go out.
    QTest::newRow("NUL byte far past the first read block")
            << (QByteArray("A,B\n") + QByteArray("1,2\n").repeated(3000) + QByteArray(1, '\0'))
            << QString() << QStringList() << QStringList() << QStringList{nulBytes} << 6;
    // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
    // become part of the escape. The length 20 keeps the NUL bytes.
    QTest::newRow("ELF header")
            << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) << QString()
            << QStringList() << QStringList() << QStringList{nulBytes} << 6;
    QTest::newRow("a header with bytes that are not UTF-8 loads with one warning")
            << QByteArray("$ Messung vom Fr\xFChling\nTemp\xB0,Druck \xB0" "C\n1,2\n") << QString()
            << QStringList{"0:Temp\uFFFD:9:" + inferredSec, "1:Druck:1:\uFFFDC"}
            << QStringList{"1000|0|1", "1000|1|2"}
            << QStringList{"6:2:-1:Line 2 holds bytes that are not UTF8 text, shown as \"\uFFFD\" "
                           "(choose the file's text encoding with --load-text-enc or in \"Load "
                           "Dataset Custom...\")"}
            << 0;
    // Latin-1 maps each byte to the code point of the same number, so B0 becomes U+00B0 and there
    // is nothing to warn about.
    QTest::newRow("the same header read as Latin-1")
            << QByteArray("Temp\xB0,Druck\n1,2\n") << QStringLiteral("enc=0")
            << QStringList{"0:Temp\u00B0:9:" + inferredSec, "1:Druck:1:"}
            << QStringList{"1000|0|1", "1000|1|2"} << QStringList() << 0;
    QTest::newRow("a comment in another encoding is no header")
            << QByteArray("$ Messung vom Fr\xFChling\nA,B\n1,2\n") << QString()
            << QStringList{"0:A:9:" + inferredSec, "1:B:1:"}
            << QStringList{"1000|0|1", "1000|1|2"} << QStringList() << 0;
    // The limit counts bytes, not characters: four letters and the first of the two bytes of the
    // degree sign make 5. The lone byte is shown as a replacement character, and the only message
    // is the one about the cut.
    QTest::newRow("a name cut inside a UTF-8 character")
            << QByteArray("Temp\xC2\xB0,B\n1,2\n") << QStringLiteral("maxname=5")
            << QStringList{"0:Temp\uFFFD:9:" + inferredSec, "1:B:1:"}
            << QStringList{"1000|0|1", "1000|1|2"}
            << QStringList{"16:1:0:Skipping additional characters"} << 0;

    // Lines with nothing but blanks or tabs are passed over without an error. replaceInStrings
    // rewrites the first text before the row is stored, so the expected kind is 9, not 4.
    QTest::newRow("blank and empty lines")
            << QByteArray("A,B\n\n   \n\t\n1,2\n") << QString()
            << QStringList{"0:A:4:MetaTag Timestamp DateTime (Inferred)", "1:B:1:"}
                       .replaceInStrings("0:A:4:MetaTag Timestamp DateTime (Inferred)",
                                         "0:A:9:" + inferredSec)
            << QStringList{"1000|0|1", "1000|1|2"} << QStringList() << 0;

    QTest::newRow("comment lines silent, invalid line after header")
            << QByteArray("$ a comment, with a comma\nA,B\n1,2\n$ another\nxyz,1\n3,4") << QString()
            << QStringList{"0:A:9:" + inferredSec, "1:B:1:"}
            << QStringList{"1000|0|1", "1000|1|2", "3000|0|3", "3000|1|4"}
            << QStringList{"6:5:-1:Skipped invalid line: 5"} << 0;

    // Without a blank after the $, the first column is taken as a misspelt time tag and not as a
    // comment. The whole line is dropped with a message, and the header is looked for on the next
    // line.
    QTest::newRow("unknown meta tag in first column discards the line")
            << QByteArray("$Foo,A\nX,Y\n1,2\n") << QString()
            << QStringList{"0:X:9:" + inferredSec, "1:Y:1:"} << QStringList{"1000|0|1", "1000|1|2"}
            << QStringList{"18:1:0:Invalid meta tag in 1st column. (Insert space after $ to make "
                           "comment)"}
            << 0;

    // Only the first column is checked this strictly. Further on, the $ stays part of an ordinary
    // name; the word after it is not expected as a description. Relative milliseconds are not
    // scaled: 5 stays 5.
    QTest::newRow("unknown meta tag in a later column is a data tag")
            << QByteArray("$RelativeMs,B,C,$Foo bar\n5,1,2,3\n") << QString()
            << QStringList{"0:$RelativeMs:7:MetaTag Timestamp Relative Ms",
                           "1:B:1:", "2:C:1:", "3:$Foo:1:"}
            << QStringList{"5|0|5", "5|1|1", "5|2|2", "5|3|3"} << QStringList() << 0;

    // The rows of header lines alone: a header without data lines is refused (noDataLine).
    QTest::newRow("duplicate names")
            << QByteArray("$AbsoluteMs,Temp,Temp,Temp,A,A.2,A\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:Temp:1:",
                           "2:Temp.2:1:",
                           "3:Temp.3:1:",
                           "4:A:1:",
                           "5:A.2:1:",
                           "6:A.2.2:1:"}
            << QStringList() << QStringList{noDataLine} << 6;

    // Two levels of quotes do two jobs. The double quotes keep the comma from ending the column;
    // the single quotes inside keep the blank from ending the name, so the rest becomes the
    // description.
    QTest::newRow("quoted name with separator and blank")
            << QByteArray("$AbsoluteMs,\"'Inlet, east' Inlet temperature\",B\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:Inlet, east:1:Inlet temperature", "2:B:1:"}
            << QStringList() << QStringList{noDataLine} << 6;

    // A backslash takes the next character literally: the comma does not end the column and the
    // quotes open nothing, but stay in the name.
    QTest::newRow("escaped separator and quote")
            << QByteArray("$AbsoluteMs,A\\,B,\\'C\\' d\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A,B:1:", "2:'C':1:d"}
            << QStringList() << QStringList{noDataLine} << 6;

    // One level of quotes protects the text from the column separator only. Inside it, the first
    // blank still parts the name "a" from the description "b c".
    QTest::newRow("both separators blank with quoted entry")
            << QByteArray("$AbsoluteMs 'a b c' Z\n") << QString("sep=<space>")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:a:1:b c", "2:Z:1:"}
            << QStringList() << QStringList{noDataLine} << 6;

    QTest::newRow("quote state resets per header line")
            << QByteArray("$Foo 'open\nA,B\n1,2\n") << QString()
            << QStringList{"0:A:9:" + inferredSec, "1:B:1:"} << QStringList{"1000|0|1", "1000|1|2"}
            << QStringList{"18:1:0:Invalid meta tag in 1st column. (Insert space after $ to make "
                           "comment)"}
            << 0;

    // An apostrophe opens a quote that runs to the end of the line, so the commas after it become
    // part of the name and only two columns are left. The quote must end with the line, or the
    // data would be lost as well.
    QTest::newRow("quote left open in a header line")
            << QByteArray("$AbsoluteMs,Operator's,B,C\n1,2\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:Operators,B,C:1:"}
            << QStringList{"1|0|1", "1|1|2"}
            << QStringList{"5:1:-1:Header line 1: quote not closed"} << 1;

    // The text after the blank is thrown away, but it still must not end up in the name.
    QTest::newRow("descriptions dropped")
            << QByteArray("$AbsoluteMs,A first,B second\n") << QString("nokeep")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:", "2:B:1:"}
            << QStringList() << QStringList{noDataLine} << 6;

    // With this option the first blank no longer ends the name, and the description stays empty.
    QTest::newRow("name and description combined")
            << QByteArray("$AbsoluteMs,A first one,B\n") << QString("combine")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A first one:1:", "2:B:1:"}
            << QStringList() << QStringList{noDataLine} << 6;

    // Three cases side by side: an empty field is NaN without an error, a field that does not
    // start with a number is NaN with one, and a number followed by other text keeps the number
    // and reports the rest.
    QTest::newRow("empty, invalid and extra fields")
            << QByteArray("$AbsoluteMs,A,B,C\n10,,abc,1.5abc\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A:1:", "2:B:1:", "3:C:1:"}
            << QStringList{"10|0|10", "10|1|nan", "10|2|nan", "10|3|1.5"}
            << QStringList{"6:2:2:", "20:2:3:Column Separator: ','"} << 1;

    // A digit is needed on both sides of the point and after the exponent sign. "1." is thus not
    // read as 1, although "1.5abc" above does give 1.5: there the number is complete before the
    // text begins.
    QTest::newRow("partial numbers are invalid data")
            << QByteArray("$AbsoluteMs,A,B,C,D\n10,1.,-,1e+,.5\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A:1:", "2:B:1:", "3:C:1:", "4:D:1:"}
            << QStringList{"10|0|10", "10|1|nan", "10|2|nan", "10|3|nan", "10|4|nan"}
            << QStringList{"6:2:1:", "6:2:2:", "6:2:3:", "6:2:4:"} << 1;

    // With inf=0 infinities are kept. 0e400 is 0 although its exponent is far beyond the range of
    // a float, and must not be reported as too large. "1.inf" and "nan" are accepted spellings and
    // give no error.
    QTest::newRow("numbers") << QByteArray(
            "$AbsoluteMs,A,B,C,D,E,F,G\n1,1.5E3,-2.5e-3,+7,1e0,0e400,1.inf,nan\n")
                             << QString("inf=0")
                             << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                                            "1:A:1:",
                                            "2:B:1:",
                                            "3:C:1:",
                                            "4:D:1:",
                                            "5:E:1:",
                                            "6:F:1:",
                                            "7:G:1:"}
                             << QStringList{"1|0|1",   "1|1|1500", "1|2|-0.00249999994",
                                            "1|3|7",   "1|4|1",    "1|5|0",
                                            "1|6|inf", "1|7|nan"}
                             << QStringList() << 0;

    // The comma can only be the decimal point because the column separator has been changed along
    // with it.
    QTest::newRow("decimal comma with semicolons")
            << QByteArray("$AbsoluteMs;A;B\n1;2,5;-0,25\n") << QString("sep=; dp=,")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:", "2:B:1:"}
            << QStringList{"1|0|1", "1|1|2.5", "1|2|-0.25"} << QStringList() << 0;

    // Two tabs in a row hold an empty field, which gives NaN. A blank still parts name and
    // description in the header, and one before a number is skipped.
    QTest::newRow("tab separated")
            << QByteArray("$AbsoluteMs\tA x\tB\n1\t 2\t3\n2\t\t4\n") << QString("sep=<tab>")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:x", "2:B:1:"}
            << QStringList{"1|0|1", "1|1|2", "1|2|3", "2|0|2", "2|1|nan", "2|2|4"} << QStringList()
            << 0;

    // The blank separates columns in the header and in the data alike: "1 2 3" gives three samples
    // at 1 ms.
    QTest::newRow("blank separated")
            << QByteArray("$AbsoluteMs A B\n1 2 3\n") << QString("sep=<space> ndsep=_")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:", "2:B:1:"}
            << QStringList{"1|0|1", "1|1|2", "1|2|3"} << QStringList() << 0;

    // CR, LF and CR LF each end a line, and the empty line between LF and CR is skipped. With
    // one-byte blocks the two characters of CR LF arrive in different blocks and still have to
    // count as one line end.
    QTest::newRow("line ends of old Macs, and mixed with CR LF")
            << QByteArray("$AbsoluteMs,A\r1,2\r3,4\r\n5,6\n\r7,8\r") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:"}
            << QStringList{"1|0|1", "1|1|2", "3|0|3", "3|1|4", "5|0|5", "5|1|6", "7|0|7", "7|1|8"}
            << QStringList() << 0;
    // The three bytes of the mark have to go before the first name is read; otherwise it would not
    // begin with $ and the time tag would not be known. Blocks of one and two bytes split the
    // mark.
    QTest::newRow("byte order mark and CR LF")
            << QByteArray("\xEF\xBB\xBF$AbsoluteMs,A\r\n1,2\r\n3,4\r\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:"}
            << QStringList{"1|0|1", "1|1|2", "3|0|3", "3|1|4"} << QStringList() << 0;

    // As a signed char this byte is -1, the usual value of EOF, so a reader that mixes up the two
    // would stop inside the name.
    QTest::newRow("0xFF inside the data is an ordinary byte")
            << QByteArray("$AbsoluteMs,Gr\xFF\xFFn\n1,2\n") << QString("enc=0")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           QStringLiteral("1:Gr\u00FF\u00FFn:1:")}
            << QStringList{"1|0|1", "1|1|2"} << QStringList() << 0;

    // A field beyond the columns the header names declares the tag Tag<n> on first sight and
    // keeps its data; a later shorter line misses data once, with empty values. An empty field
    // is no value wherever it stands.
    QTest::newRow("more fields than the header names, then fewer")
            << QByteArray("$AbsoluteMs,A,B\n1,2,3,4,5\n2,4\n3,5,6,,\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A:1:", "2:B:1:", "3:Tag3:1:", "4:Tag4:1:"}
            << QStringList{"1|0|1", "1|1|2", "1|2|3",   "1|3|4",   "1|4|5",
                           "2|0|2", "2|1|4", "2|2|nan", "2|3|nan", "2|4|nan",
                           "3|0|3", "3|1|5", "3|2|6",   "3|3|nan", "3|4|nan"}
            << QStringList{"8:3:2:Last Column: 4"} << 1;
    QTest::newRow("a column that first appears in the middle of the file")
            << QByteArray("time,A\n1,2\n2,3,4\n") << QString()
            << QStringList{"0:time:9:" + inferredSec, "1:A:1:", "2:Tag2:1:"}
            << QStringList{"1000|0|1", "1000|1|2", "2000|0|2", "2000|1|3", "2000|2|4"}
            << QStringList() << 0;
    // A separator at the end of a line announces one more field, which is empty and not missing.
    // That is why these lines give NaN without the error that a line with too few fields gets.
    QTest::newRow("empty fields in the middle and at the end")
            << QByteArray("time,A,B\n1,,2\n2,3,\n3, , \n") << QString()
            << QStringList{"0:time:9:" + inferredSec, "1:A:1:", "2:B:1:"}
            << QStringList{"1000|0|1", "1000|1|nan", "1000|2|2", "2000|0|2", "2000|1|3",
                           "2000|2|nan", "3000|0|3", "3000|1|nan", "3000|2|nan"}
            << QStringList() << 0;

    // Fields in double quotes, as spreadsheets write them, are read as their content.
    QTest::newRow("quoted fields")
            << QByteArray("\"time\",\"Temp, outside\",\"B\",C\n\"2024-05-06 08:00:00\",\"1.5\","
                          " \" -2 \" ,\"\"\n\"2024-05-06 08:00:01\",\"a, \"\"b\"\"\",\"3\"x,4\n")
            << QString()
            << QStringList{"0:time:4:" + inferredDateTime, "1:Temp, outside:1:", "2:B:1:",
                           "3:C:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|1.5", "L2024-05-06T08:00:00.000|2|-2",
                           "L2024-05-06T08:00:00.000|3|nan", "L2024-05-06T08:00:01.000|1|nan",
                           "L2024-05-06T08:00:01.000|2|3", "L2024-05-06T08:00:01.000|3|4"}
            << QStringList{"6:3:1:", "20:3:2:Column Separator: ','"} << 1;

    // A quoted field is one field up to its closing quote: a separator inside it separates
    // nothing, and a number followed by more is no number.
    QTest::newRow("quoted numbers that hold the column separator")
            << QByteArray("time,a,b,c\n2024-05-06 08:00:00,\"1,5\",\"2,25\",3\n"
                          "2024-05-06 08:00:01,\"1,000.5\",4,5\n")
            << QString()
            << QStringList{"0:time:4:" + inferredDateTime, "1:a:1:", "2:b:1:", "3:c:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|nan", "L2024-05-06T08:00:00.000|2|nan",
                           "L2024-05-06T08:00:00.000|3|3",   "L2024-05-06T08:00:01.000|1|nan",
                           "L2024-05-06T08:00:01.000|2|4",   "L2024-05-06T08:00:01.000|3|5"}
            << QStringList{"6:2:1:", "6:2:2:", "6:3:1:"} << 1;
    // With a comma as decimal point, the quoted "1,5" is the number 1.5. The quotes alone do not
    // make a field text. QtTest stores the plain literal of the options as a QString, which fits
    // the column type.
    QTest::newRow("quoted decimal commas in a semicolon file")
            << QByteArray("time;a;b\n2024-05-06 08:00:00;\"1,5\";\"2,25\"\n") << "sep=; dp=,"
            << QStringList{"0:time:4:" + inferredDateTime, "1:a:1:", "2:b:1:"}
            << QStringList{"L2024-05-06T08:00:00.000|1|1.5", "L2024-05-06T08:00:00.000|2|2.25"}
            << QStringList() << 0;
    // The comma in the quotes must not count when columns are numbered: 6 belongs to Tag3, not
    // Tag4. Tag2 is declared although its first value cannot be read.
    QTest::newRow("quoted numbers that hold the separator beyond the header")
            << QByteArray("$AbsoluteMs,A\n1,2,\"3,5\",6\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A:1:", "2:Tag2:1:", "3:Tag3:1:"}
            << QStringList{"1|0|1", "1|1|2", "1|2|nan", "1|3|6"} << QStringList{"6:2:2:"} << 1;

    // Lines after the header that begin with a letter are data lines whose time cannot be read;
    // a file of only such lines, or of a header without data lines, is refused.
    QTest::newRow("times that begin with a letter")
            << QByteArray("time,a\nfoo,1\nMon 08:00,3\n") << QString()
            << QStringList{"0:time:4:" + timeStillUndecided, "1:a:1:"} << QStringList()
            << QStringList{"6:2:-1:Skipped invalid line: 2", "6:3:-1:Skipped invalid line: 3",
                           noLineStored}
            << 6;
    // Empty lines and comments after the header are not data lines, so the message speaks of
    // missing data and not of unreadable times. The tags are declared nevertheless.
    QTest::newRow("a header line only")
            << QByteArray("time,A,B\n\n$ a comment\n") << QString()
            << QStringList{"0:time:4:" + timeStillUndecided, "1:A:1:", "2:B:1:"} << QStringList()
            << QStringList{noDataLine} << 6;

    // The line is given up at its time, so the missing field for B is not reported as well.
    QTest::newRow("a negative absolute ms refuses its line")
            << QByteArray("$AbsoluteMs,A,B\n-5,1\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:", "2:B:1:"}
            << QStringList() << QStringList{"3:2:0:Expected Format: Absolute Ms", noLineStored}
            << 6;

    // Such a large number is taken as milliseconds since the epoch; as seconds it would lie far
    // beyond year 9999. As floats both times print alike, because floats of this size are 131072
    // apart, while the timestamps keep their difference of 10.
    QTest::newRow("single number timestamp becomes absolute ms")
            << QByteArray("A,B\n1600000000000,1\n1600000000010,2\n") << QString()
            << QStringList{"0:A:6:MetaTag Timestamp Absolute Ms (Inferred)", "1:B:1:"}
            << QStringList{"1600000000000|0|1.59999997e+12", "1600000000000|1|1",
                           "1600000000010|0|1.59999997e+12", "1600000000010|1|2"}
            << QStringList() << 0;

    // Seconds are multiplied by 1000: 1600000000.5 gives 1600000000500, and 12.5 and 1.25e1 both
    // give 12500. Times that go backwards or repeat are stored as they come; only the negative one
    // is refused.
    QTest::newRow("absolute and relative seconds")
            << QByteArray("$AbsoluteSec,A\n1600000000.5,1\n12.5,2\n1.25e1,3\n-1,4\n") << QString()
            << QStringList{"0:$AbsoluteSec:8:MetaTag Timestamp Absolute Sec", "1:A:1:"}
            << QStringList{"1600000000500|0|1.6e+09",
                           "1600000000500|1|1",
                           "12500|0|12.5",
                           "12500|1|2",
                           "12500|0|12.5",
                           "12500|1|3"}
            << QStringList{"3:5:0:Expected Format: Absolute Sec"} << 1;

    // 9300000000000000 times 1000 is 9.3e18, more than a signed 64-bit integer holds (about
    // 9.22e18). The multiplication must be refused and not wrap round to some other time. The line
    // with $ after the header is skipped silently and declares nothing.
    QTest::newRow("timestamp arithmetic out of range")
            << QByteArray("$AbsoluteSec,A\n9300000000000000,1\n$RelativeMs,B\n") << QString()
            << QStringList{"0:$AbsoluteSec:8:MetaTag Timestamp Absolute Sec", "1:A:1:"}
            << QStringList() << QStringList{"3:2:0:Expected Format: Absolute Sec", noLineStored}
            << 6;

    // 1.5 is refused rather than cut to 1, which would silently move the sample.
    QTest::newRow("millisecond columns refuse fractions")
            << QByteArray("$RelativeMs,A\n1.5,1\n7,2\n") << QString()
            << QStringList{"0:$RelativeMs:7:MetaTag Timestamp Relative Ms", "1:A:1:"}
            << QStringList{"7|0|7", "7|1|2"}
            << QStringList{"3:2:0:Expected Format: Relative Ms"} << 1;

    // Two columns together make one timestamp, and neither gives samples of its own, so index 2 is
    // the only one. The seconds may be left out: 12:30 is 12:30:00.
    QTest::newRow("time column with date")
            << QByteArray("$Date_DMY,$Time,A\n01.02.2021,12:30,1\n01.02.2021,12:30:15.25,2\n")
            << QString()
            << QStringList{"0:$Date_DMY:3:MetaTag Timestamp Date",
                           "1:$Time:2:MetaTag Timestamp Time", "2:A:1:"}
            << QStringList{"L2021-02-01T12:30:00.000|2|1", "L2021-02-01T12:30:15.250|2|2"}
            << QStringList() << 0;

    // A date tag that does not define a full timestamp is reported once for the header, and the
    // column is then treated as undeclared: the 5 decides for relative seconds. As above,
    // replaceInStrings turns the expected kind from 4 to 9.
    QTest::newRow("incomplete timestamp definition")
            << QByteArray("$Date,A\n5,1\n") << QString()
            << QStringList{"0:$Date:4:MetaTag Timestamp DateTime (Inferred)", "1:A:1:"}
                       .replaceInStrings("0:$Date:4:MetaTag Timestamp DateTime (Inferred)",
                                         "0:$Date:9:" + inferredSec)
            << QStringList{"5000|0|5", "5000|1|1"} << QStringList{"4:1:-1:"} << 1;

    // The empty entry gets no tag, but its place counts: B keeps index 2, so header and data stay
    // aligned. The data under it are dropped with an error.
    QTest::newRow("empty header entry and superfluous data")
            << QByteArray("$AbsoluteMs,,B\n1,2,3\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "2:B:1:"}
            << QStringList{"1|0|1", "1|2|3"} << QStringList{"5:1:1:", "7:2:1:"} << 1;

    // The field before the time column is read before the timestamp of its line is known. A is
    // declared, but its 5 gives an error and no sample.
    QTest::newRow("data column among timestamp columns")
            << QByteArray("A,$AbsoluteMs,B\n5,1,7\n") << QString()
            << QStringList{"0:A:1:", "1:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "2:B:1:"}
            << QStringList{"1|1|1", "1|2|7"} << QStringList{"5:2:0:"} << 1;

    // Month 13 refuses its line and is not carried over into the next year. The line after it is
    // read as usual.
    QTest::newRow("invalid date and time")
            << QByteArray("$DateTime_YMD,A\n2021-13-01 10:00,1\n2021-01-01 10:00,2\n") << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"L2021-01-01T10:00:00.000|1|2"}
            << QStringList{"3:2:0:Expected Format: DateTime YMD"} << 1;

    // The date can be read, so the error points to column 1, while its text names the format of
    // both columns.
    QTest::newRow("invalid time after a date column")
            << QByteArray("$Date_YMD,$Time,A\n2021-01-01,25:00,1\n") << QString()
            << QStringList{"0:$Date_YMD:3:MetaTag Timestamp Date",
                           "1:$Time:2:MetaTag Timestamp Time", "2:A:1:"}
            << QStringList()
            << QStringList{"3:2:1:Expected Format: Date YMD, Time", noLineStored} << 6;

    // The limit is the epoch, given in local time: 01:00 in the zone set by initTestCase. Another
    // zone there would change this text.
    QTest::newRow("before the epoch")
            << QByteArray("$DateTime_YMD,A\n1969-12-31 00:00:00,1\n") << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList()
            << QStringList{"3:2:0:Earliest valid timestamp is 1970-01-01T01:00:00 (Unix epoch)",
                           noLineStored}
            << 6;

    // Of the 13 letters of the name 11 stay, and of the description 4. What is cut from the name
    // has to be read past up to the blank, so that the description still starts in the right
    // place.
    QTest::newRow("name and description too long")
            << QByteArray("$AbsoluteMs,Abcdefghijklm Description\n")
            << QString("maxname=11 maxdesc=4")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:Abcdefghijk:1:Desc"}
            << QStringList()
            << QStringList{"16:1:1:Skipping additional characters",
                           "17:1:1:Skipping additional characters", noDataLine}
            << 6;

    // Digits beyond those the reader takes in are skipped with a message. They are far below the
    // precision of a float, so the value is not harmed and the result stays 0.
    QTest::newRow("too many digits")
            << QByteArray("$AbsoluteMs,A\n1,0.12345678901234567890123\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:"}
            << QStringList{"1|0|1", "1|1|0.123456791"}
            << QStringList{"19:2:1:Skipping additional digits"} << 0;

    // 1e39 is beyond the largest float, about 3.4e38. Each number that is too large gives two
    // messages, first that it becomes an infinity and then that this is replaced by NaN. "-inf" is
    // no overflow and gives only the second.
    QTest::newRow("infinities replaced by NaN")
            << QByteArray("$AbsoluteMs,A,B,C,D\n1,1e39,-1e39,1e1024,-inf\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                           "1:A:1:", "2:B:1:", "3:C:1:", "4:D:1:"}
            << QStringList{"1|0|1", "1|1|nan", "1|2|nan", "1|3|nan", "1|4|nan"}
            << QStringList{"21:2:1:Data will be stored as positive infinity",
                           "24:2:1:Infinite values are replaced by NaNs. See settings.",
                           "22:2:2:Data will be stored as negative infinity",
                           "24:2:2:Infinite values are replaced by NaNs. See settings.",
                           "23:2:3:Data will probably be stored as positive infinity",
                           "24:2:3:Infinite values are replaced by NaNs. See settings.",
                           "24:2:4:Infinite values are replaced by NaNs. See settings."}
            << 0;

    // Without the replacement the overflow of 1e400 is still reported, but the message about NaN
    // is gone, and a written infinity passes in silence.
    QTest::newRow("infinities kept")
            << QByteArray("$AbsoluteMs,A,B\n1,1e400,-inf\n") << QString("inf=0")
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:", "2:B:1:"}
            << QStringList{"1|0|1", "1|1|inf", "1|2|-inf"}
            << QStringList{"21:2:1:Data will be stored as positive infinity"} << 0;

    // The other prefix takes over both roles of the $: directly before a known word it makes a
    // time tag, with a blank after it a comment. The tag's name shows the prefix from the file.
    QTest::newRow("other meta prefix")
            << QByteArray("#AbsoluteMs,A\n# comment\n1,2\n") << QString("prefix=#")
            << QStringList{"0:#AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:"}
            << QStringList{"1|0|1", "1|1|2"} << QStringList() << 0;

    // Text in an encoding the reader does not know is replaced by the word Error, in names and
    // descriptions alike. Equal names are then numbered as usual, hence Error.2.
    QTest::newRow("unknown text encoding")
            << QByteArray("$AbsoluteMs,A x\n") << QString("enc=7")
            << QStringList{"0:Error:4:MetaTag Timestamp DateTime (Inferred)", "1:Error.2:1:Error"}
            << QStringList() << QStringList{noDataLine} << 6;

    // Blanks before the first field never make a line a header line.
    for (const char *separator : {"<space>", "<tab>"}) {
        // The options name the separator in words, while the file text needs the character itself.
        // The cast to QByteArray makes this a comparison of texts and not of pointers.
        const QByteArray sep = QByteArray(separator) == "<tab>" ? "\t" : " ";
        // With a blank as separator, the leading blank must not open an empty first field either:
        // 1 stays the time and gives 1000.
        QTest::newRow(qPrintable(QStringLiteral("leading blanks, %1 separated").arg(separator)))
                << QByteArray(" 1" + sep + "2" + sep + "3\n 4" + sep + "5" + sep + "6\n")
                << QStringLiteral("sep=%1").arg(separator)
                << QStringList{"0:Timestamp:9:" + inferredSec, "1:Tag1:1:", "2:Tag2:1:"}
                << QStringList{"1000|0|1", "1000|1|2", "1000|2|3", "4000|0|4", "4000|1|5",
                               "4000|2|6"}
                << QStringList() << 0;
    }

    // The name ends at the blank, so the order of day and month can only be found at the end of
    // the description. 02-03-2024 is then 2 March; with the month first it would be 3 February.
    QTest::newRow("date order at the end of a meta tag's description")
            << QByteArray("$DateTime (local)_DMY,A\n02-03-2024 10:00:00,1\n") << QString()
            << QStringList{"0:$DateTime:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"L2024-03-02T10:00:00.000|1|1"} << QStringList() << 0;
    // Two orders contradict each other here, and the one in the name counts: 2024-03-02 is read
    // with the year first.
    QTest::newRow("date order in the name wins over the description")
            << QByteArray("$Date_YMD x_DMY,$Time,A\n2024-03-02,10:00:00,1\n") << QString()
            << QStringList{"0:$Date_YMD:3:MetaTag Timestamp Date", "1:$Time:2:MetaTag Timestamp Time",
                           "2:A:1:"}
            << QStringList{"L2024-03-02T10:00:00.000|2|1"} << QStringList() << 0;

    // The length 31 covers the whole literal, NUL included. Neither level of quotes protects the
    // byte: the file is refused before any name is declared.
    QTest::newRow("a NUL byte in a name makes the file no text")
            << QByteArray("$AbsoluteMs,\"'a \0b' x\",B\n1,2,3\n", 31) << QString()
            << QStringList() << QStringList()
            << QStringList{"14:-1:-1:The file is not text: it holds NUL bytes (binary data, or "
                           "text in UTF-16)"}
            << 6;
    // %1 is the place marker of QString::arg. If the number for a repeated name were filled in
    // after the name itself, the marker from the file would be replaced too; the names must come
    // out as %1.2 and %1.3.
    QTest::newRow("duplicate names holding a placeholder")
            << QByteArray("$AbsoluteMs,%1,%1,%1\n5,1,2,3\n") << QString()
            << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:%1:1:", "2:%1.2:1:",
                           "3:%1.3:1:"}
            << QStringList{"5|0|5", "5|1|1", "5|2|2", "5|3|3"} << QStringList() << 0;

    // Nothing after the last millisecond of 9999 (local time) can be shown or exported.
    QTest::newRow("numeric timestamps after year 9999")
            << QByteArray("$AbsoluteMs,A\n1700000000000000,1\n253402297199999,2\n"
                          "253402297200000,3\n")
            << QString() << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms", "1:A:1:"}
            << QStringList{"253402297199999|0|2.53402299e+14", "253402297199999|1|2"}
            << QStringList{"3:2:0:Latest valid timestamp is 9999-12-31T23:59:59.999",
                           "3:4:0:Latest valid timestamp is 9999-12-31T23:59:59.999"}
            << 1;
    // 300000000000 times 1000 is 3e14 and fits into 64 bits, but lies above the limit
    // 253402297199999. It therefore gets the message about the latest time, not the one for an
    // overflow.
    QTest::newRow("relative seconds beyond year 9999")
            << QByteArray("$RelativeSec,A\n300000000000,1\n") << QString()
            << QStringList{"0:$RelativeSec:9:MetaTag Timestamp Relative Sec", "1:A:1:"}
            << QStringList()
            << QStringList{"3:2:0:Latest valid timestamp is 9999-12-31T23:59:59.999", noLineStored}
            << 6;
    // The limit itself is still valid. In this zone it lies 3600000 ms before the end of year 9999
    // in UTC.
    QTest::newRow("the last valid local time")
            << QByteArray("$DateTime_YMD,A\n9999-12-31 23:59:59.999,1\n") << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"253402297199999|1|1"} << QStringList() << 0;
    // 4294967297 is 2 to the power of 32 plus 1. Cut to 32 bits it would be 1, a valid month, so
    // the range has to be checked before the number is narrowed.
    QTest::newRow("date and time fields beyond 32 bits")
            << QByteArray("$DateTime_YMD,A\n2024-01-01 9999999999999999:00:00,1\n"
                          "2024-01-01 00:9999999999999999:00,1\n"
                          "2024-01-01 00:00:9999999999999999,1\n"
                          "2024-4294967297-01 00:00:00,1\n")
            << QString() << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList()
            << QStringList{"3:2:0:Expected Format: DateTime YMD",
                           "3:3:0:Expected Format: DateTime YMD",
                           "3:4:0:Expected Format: DateTime YMD",
                           "3:5:0:Expected Format: DateTime YMD", noLineStored}
            << 6;

    // Clocks go back at 03:00 CEST on 2024-10-27: 02:00 to 03:00 comes twice and reads in
    // order; at 02:00 CET on 2024-03-31 they go forward and 02:30 does not exist.
    QTest::newRow("repeated hour when the clocks go back")
            << QByteArray("$DateTime_YMD,A\n2024-10-27 01:45:00,1\n2024-10-27 02:15:00,2\n"
                          "2024-10-27 02:45:00,3\n2024-10-27 02:15:00,4\n"
                          "2024-10-27 02:45:00,5\n2024-10-27 03:15:00,6\n")
            << QString() << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"1729986300000|1|1", "1729988100000|1|2", "1729989900000|1|3",
                           "1729991700000|1|4", "1729993500000|1|5", "1729995300000|1|6"}
            << QStringList() << 0;
    // The first 02:30 is taken as summer time. 02:20 comes after it in the file but would lie
    // before it, so it must belong to the second pass through the hour: the timestamps are 50
    // minutes apart, not 10 minutes back.
    QTest::newRow("repeated hour entered in its second occurrence")
            << QByteArray("$Date_YMD,$Time,A\n2024-10-27,02:30:00,1\n2024-10-27,02:20:00,2\n")
            << QString()
            << QStringList{"0:$Date_YMD:3:MetaTag Timestamp Date", "1:$Time:2:MetaTag Timestamp Time",
                           "2:A:1:"}
            << QStringList{"1729989000000|2|1", "1729992000000|2|2"} << QStringList() << 0;
    // 02:30 is refused with its own message and not moved to a neighbouring hour. The two stored
    // times are one second apart, although the clock shows an hour more.
    QTest::newRow("time skipped when the clocks go forward")
            << QByteArray("$DateTime_YMD,A\n2024-03-31 01:59:59,1\n2024-03-31 02:30:00,2\n"
                          "2024-03-31 03:00:00,3\n")
            << QString() << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:A:1:"}
            << QStringList{"L2024-03-31T01:59:59.000|1|1", "L2024-03-31T03:00:00.000|1|3"}
            << QStringList{"3:3:0:Local time 2024-03-31T02:30:00.000 does not exist: the clocks "
                           "were put forward"}
            << 1;
}

// Reads the text of the row once per block size and compares everything the reader gave. QCOMPARE
// leaves the test at the first difference, so a wrong tag list hides later differences of the same
// row.
void TestCsvConformance::readsFileFormat()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, options);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, samples);
    QFETCH(QStringList, errors);
    QFETCH(int, result);

    // Tiny read blocks put every byte at a block end once; the result must not change.
    for (const int blockSize : {524288, 1, 2, 3, 7}) {
        // Made afresh in each round, so that only the block size differs between the readings.
        CSVReaderSettings settings = settingsFrom(options);
        settings.blockSize = blockSize;
        const Result r = readText(text, settings);
        QCOMPARE(r.tagTexts(), tags);
        // The order of the samples counts as well, since whole lists are compared. The expected
        // local times are resolved in the time zone of the process, the same one the reader works
        // in.
        QCOMPARE(r.sampleTexts(), resolveLocal(samples));
        QCOMPARE(r.errorTexts(), errors);
        QCOMPARE(int(r.result), result);
        // Exactly one end is reported for each reading, for refused files as well.
        QCOMPARE(r.finishedCount, 1);
    }
}

// Uses a line with two fields more than the reader declares, to show that the columns are capped
// and that each extra field is reported.
void TestCsvConformance::capsDeclaredColumns()
{
    // The time field. The loop adds maxColumns + 1 more, so the line has maxColumns + 2 fields.
    QByteArray line = "0";
    for (int i = 1; i < CSVStreamTagReader::maxColumns + 2; ++i)
        line += ",1";
    const Result r = readText(line + "\n");
    // The time column counts towards the limit.
    QCOMPARE(r.tags.size(), CSVStreamTagReader::maxColumns);
    QCOMPARE(r.errors.size(), 2);
    for (const TagError &e : r.errors)
        QCOMPARE(e.code, TagErrorCode::SuperfluousData);
    // Columns count from 0, so the last of maxColumns + 2 fields has the index maxColumns + 1.
    QCOMPARE(r.errors.last().column, CSVStreamTagReader::maxColumns + 1);
}

// Three encodings of the same name, which must all end as the same Unicode text. The encoding is
// the number of the setting, cast to the enumeration in the test.
void TestCsvConformance::keepsNamesAsEncoded_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    QTest::newRow("UTF-8") << 2 << QByteArray("Temp\xC2\xB0") << QStringLiteral("Temp\u00B0");
    QTest::newRow("Latin-1") << 0 << QByteArray("Temp\xB0") << QStringLiteral("Temp\u00B0");
    // This row holds only where the test runs in a UTF-8 locale, because the local encoding comes
    // from the environment.
    QTest::newRow("local 8-bit (UTF-8 locale)")
            << 1 << QByteArray("Temp\xC2\xB0") << QStringLiteral("Temp\u00B0");
}

// The text is a header without data, so the reading itself ends as refused; the tags are declared
// all the same, and only the name is looked at.
void TestCsvConformance::keepsNamesAsEncoded()
{
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);

    CSVReaderSettings s = plainSettings();
    s.textEncoding = Types::TextEncoding(encoding);
    const Result r = readText("$AbsoluteMs," + bytes + "\n", s);
    // Index 1 follows the time column. value() gives an empty tag if there is none, so a missing
    // tag fails the comparison and does not read past the end of the list.
    QCOMPARE(r.tags.value(1).name, name);
}

// Checks the fields of the error object itself, which the short texts of the table do not show in
// full. The separators differ from the comma and point of the other tests, so values left at a
// default would be noticed.
void TestCsvConformance::errorsCarryContext()
{
    CSVReaderSettings s = plainSettings();
    // Header and data have a separator setting each; both must change, or one of the two lines
    // would stay a single column.
    s.columnSeparator = s.headerColumnSeparator = ';';
    s.decimalPoint = ',';
    const Result r = readText("$AbsoluteMs;Flow\n1000;abc def\n", s);
    // The count comes first because first() needs a list that is not empty.
    QCOMPARE(r.errors.size(), 1);
    const TagError &e = r.errors.first();
    QCOMPARE(e.code, TagErrorCode::InvalidData);
    QCOMPARE(e.line, 2);
    QCOMPARE(e.column, 1);
    QCOMPARE(e.name, QStringLiteral("Flow"));
    QCOMPARE(e.source, QStringLiteral("Memory Buffer"));
    // The error carries the time of its line, so it can be placed even though the value could not
    // be read.
    QCOMPARE(e.timestamp, 1000);
    // The field is kept whole, with the blank inside: 7 bytes, as the next check counts.
    QCOMPARE(e.skippedData, QByteArray("abc def"));
    QCOMPARE(e.skippedBytes, 7);
    QCOMPARE(e.columnSeparator, ';');
    QCOMPARE(e.decimalPoint, ',');
}

// The expected bytes are those of the first error of each text.
void TestCsvConformance::skippedDataHoldTheWholeField_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("skipped");

    // Not only what followed the number read from the field's front.
    QTest::newRow("a time in another layout: the line from its field on")
            << QByteArray("time,a,b\n03.02.2025 04:05:06,1.25,100.0\n2,1,2\n")
            << int(TagErrorCode::InvalidTimestamp) << QByteArray("03.02.2025 04:05:06,1.25,100.0");
    // The quotes that enclose the field are not part of it. The 1 before the comma must not be
    // missing from the skipped data, although it can be read as a number.
    QTest::newRow("a quoted field that is no number: its whole content")
            << QByteArray("$AbsoluteMs,A,B\n1,\"1,000.5\",2\n") << int(TagErrorCode::InvalidData)
            << QByteArray("1,000.5");
}

// Reads the text and looks at the first error only. The byte count must match the data kept, which
// holds for texts as short as these.
void TestCsvConformance::skippedDataHoldTheWholeField()
{
    QFETCH(QByteArray, text);
    QFETCH(int, code);
    QFETCH(QByteArray, skipped);
    const Result r = readText(text);
    QVERIFY(!r.errors.isEmpty());
    QCOMPARE(int(r.errors.first().code), code);
    QCOMPARE(r.errors.first().skippedData, skipped);
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(r.errors.first().skippedBytes, qint64(skipped.size()));
}

// Listens to the signals of the reader directly, because lists collected by kind would lose the
// order between declarations and samples.
void TestCsvConformance::declaresTagsBeforeTheirSamples()
{
    // Columns appear mid-file and the timestamp column changes its kind on the first line;
    // with one-sample batches every declaration must still come before its samples.
    CSVReaderSettings s = plainSettings();
    // With batches of one, each tag and each sample is handed on by itself. Larger batches could
    // hide a wrong order.
    s.tagDataBatchSize = 1;
    s.tagInfoBatchSize = 1;
    s.flushIntervalMs = 0;
    // Lines of 2, 3 and 5 fields: tag 2 first appears on the second line, tags 3 and 4 on the
    // third.
    const QByteArray text = "1,2\n2,3,4\n3,4,5,6,7\n";
    CSVBufferTagReader reader{CSVBufferReaderSettings(s, text.toStdString())};
    // The kind last declared for each tag. A tag declared again replaces its entry, so the map
    // shows what a receiver knows at that moment.
    QMap<quint32, Types::TagColumnKind> declared;
    int samples = 0;
    // Connected before produce() is called, so no declaration is missed. A connection to a lambda
    // without a context object calls it directly from the emitting code, which keeps the order in
    // which the signals were sent.
    connect(&reader, &AbortableTagProducer::produceNewTagInfo, [&](const QVector<TagInfo> &infos) {
        for (const TagInfo &i : infos)
            declared[i.tagIndex] = i.columnKind;
    });
    connect(&reader, &AbortableTagProducer::produceNewTagData, [&](const QVector<TagData> &data) {
        for (const TagData &d : data) {
            // A failure here leaves only the lambda: it is recorded, but the reader runs on.
            QVERIFY2(declared.contains(d.tagIndex), qPrintable(QString::number(d.tagIndex)));
            // A sample of the time column may come only after the column has been declared with
            // its final kind.
            if (d.tagIndex == 0)
                QCOMPARE(declared.value(0), Types::TagColumnKind::RelativeSec);
            // Counted so that the test cannot pass merely because no sample arrived and nothing
            // was checked.
            ++samples;
        }
    });
    QCOMPARE(reader.produce(), TagProducerResult::Success);
    // 2 + 3 + 5 fields, the time column included, as its numbers are samples too.
    QCOMPARE(samples, 10);
    QCOMPARE(declared.size(), 5);
}

// Runs the private slots without a graphical application. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCsvConformance)
#include "tst_csvconformance.moc"
