// Date and time fields: separators, fractions of a second and range checks.

#include "readerharness.h"

#include <QtTest>

using namespace ReaderHarness;

// Checks how single date and time fields turn into timestamps, by placing each in a small file and
// reading it through the harness. Valid fields are compared as local times; invalid ones must give
// no sample, an InvalidTimestamp error and a refused file. Further tests cover clock changes, the
// machine's zone and zones written in the field. They share the process-wide time zone, which
// starts as Berlin, so a test that changes it has to set it back.
class TestDateTimeFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    void readsTimeFields_data();
    void readsTimeFields();
    void readsDateSeparators_data();
    void readsDateSeparators();
    void followsDaylightSavingChanges();
    void usesMachineTimeZone();
    void zoneNamesTheInstantInEveryTimeZone();
};

// Each field is read with the fixed date 2021-02-03, so the expected text only needs the time of
// day with milliseconds.
void TestDateTimeFields::readsTimeFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("expected"); // local time of day, or empty: invalid

    QTest::newRow("hours and minutes") << QByteArray("7:05") << "07:05:00.000";
    QTest::newRow("seconds") << QByteArray("12:30:15") << "12:30:15.000";
    QTest::newRow("quarter second") << QByteArray("12:30:15.25") << "12:30:15.250";
    QTest::newRow("one digit is tenths") << QByteArray("12:30:15.5") << "12:30:15.500";
    QTest::newRow("999 ms") << QByteArray("7:05:09.999") << "07:05:09.999";
    // Together with the rows around it this fixes the rounding to milliseconds: .9995 stays at 999
    // and .0004 falls to 0, while .0005 becomes 1.
    QTest::newRow(".9995 stays below") << QByteArray("7:05:09.9995") << "07:05:09.999";
    QTest::newRow(".0004 is zero") << QByteArray("7:05:09.0004") << "07:05:09.000";
    QTest::newRow(".0005 rounds up") << QByteArray("7:05:09.0005") << "07:05:09.001";
    // Dot, slash and backslash each separate parts here, and the last 5 is a fraction, so it means
    // 500 ms and not 5 ms.
    QTest::newRow("other separators") << QByteArray("7.05/09\\5") << "07:05:09.500";
    // 0.9996 s rounds to 1000 ms. This is not carried over to 07:05:10; the field is refused.
    QTest::newRow("fraction rounding to a full second") << QByteArray("7:05:09.9996") << "";
    QTest::newRow("hour 24") << QByteArray("24:00") << "";
    QTest::newRow("minute 60") << QByteArray("10:60") << "";
    QTest::newRow("no minutes") << QByteArray("10") << "";
    QTest::newRow("fraction without digit") << QByteArray("10:00:00.x") << "";
    // This row and the next belong together: the same minus is refused after colons but starts the
    // fraction after dots, where -5 gives 500 ms. What may stand before the fraction thus depends
    // on the separators already read.
    QTest::newRow("minus after a time with colons is no separator")
            << QByteArray("10:00:00-5") << "";
    QTest::newRow("minus between the parts of a time with dots")
            << QByteArray("10.00.00-5") << "10:00:00.500";
    QTest::newRow("text after the time") << QByteArray("10:00:00 h") << "";
}

void TestDateTimeFields::readsTimeFields()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, expected);

    const Result r = readText("$Date_YMD,$Time,A\n2021-02-03," + field + ",1\n");
    // An empty expected text marks a field that must be refused.
    if (expected.isEmpty()) {
        // The only line is skipped, so the file is refused after its error.
        QVERIFY(r.samples.isEmpty());
        QCOMPARE(r.errors.size(), 2);
        QCOMPARE(r.errors.first().code, TagErrorCode::InvalidTimestamp);
        // The expected format is built from the header's columns in their order, so it names the
        // date with its order and then the time.
        QCOMPARE(r.errors.first().message, QStringLiteral("Expected Format: Date YMD, Time"));
        QCOMPARE(r.result, TagProducerResult::FatalError);
    } else {
        QCOMPARE(r.errorTexts(), QStringList());
        QCOMPARE(r.samples.size(), 1);
        // The timestamp is unsigned, and the cast gives both sides of QCOMPARE one type.
        QCOMPARE(qint64(r.samples.first().timestamp), localMs("2021-02-03T" + expected));
    }
}

// The valid rows all spell the same instant, so the test needs only a flag and no expected time.
void TestDateTimeFields::readsDateSeparators_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dashes") << QByteArray("2021-02-03 04:05:06.789") << true;
    QTest::newRow("dots") << QByteArray("2021.02.03 04:05:06.789") << true;
    QTest::newRow("slashes and T") << QByteArray("2021/02/03T04:05:06.789") << true;
    QTest::newRow("colons and backslashes") << QByteArray("2021:02\\03 04:05:06.789") << true;
    // Date and time may be parted by more than one byte, here blank, minus, blank. Inside the date
    // a doubled separator is refused, as the last row shows.
    QTest::newRow("several separating bytes") << QByteArray("2021-02-03 - 04:05:06.789") << true;
    // Surplus leading zeros do not change a part: 02021 is still 2021 and 0003 is still 3.
    QTest::newRow("leading zeros") << QByteArray("02021-002-0003 04:05:06.789") << true;
    QTest::newRow("no time") << QByteArray("2021-02-03") << false;
    // Without a byte between them the day would run into the hour, 0304, so the field is refused.
    QTest::newRow("no separating byte") << QByteArray("2021-02-0304:05:06") << false;
    // The day is checked against its month, not just against 31.
    QTest::newRow("February 30") << QByteArray("2021-02-30 04:05:06") << false;
    QTest::newRow("two separators") << QByteArray("2021--02-03 04:05:06") << false;
}

void TestDateTimeFields::readsDateSeparators()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, valid);
    const Result r = readText("$DateTime_YMD,A\n" + field + ",1\n");
    if (valid) {
        QCOMPARE(r.errorTexts(), QStringList());
        QCOMPARE(r.samples.size(), 1);
        QCOMPARE(qint64(r.samples.first().timestamp), localMs("2021-02-03T04:05:06.789"));
    } else {
        QVERIFY(r.samples.isEmpty());
        // Two errors are expected: the one for the line, and the one for a file left without any
        // usable line.
        QCOMPARE(r.errors.size(), 2);
        QCOMPARE(r.errors.first().code, TagErrorCode::InvalidTimestamp);
        QCOMPARE(r.errors.first().message, QStringLiteral("Expected Format: DateTime YMD"));
        QCOMPARE(r.result, TagProducerResult::FatalError);
    }
}

// The lines are read in one file, so an offset found for one line must not be carried to a line on
// the other side of a change.
void TestDateTimeFields::followsDaylightSavingChanges()
{
    // 2021-03-28 02:00 CET jumps to 03:00 CEST; 2021-10-31 03:00 CEST goes back to 02:00 CET.
    const Result r = readText("$DateTime_YMD,A\n"
                              "2021-03-28 01:30:00,1\n"
                              "2021-03-28 03:30:00,2\n"
                              "2021-03-29 00:00:00,3\n"
                              "2021-10-31 01:30:00,4\n"
                              "2021-10-31 04:00:00,5\n");
    QCOMPARE(r.errorTexts(), QStringList());
    QCOMPARE(r.samples.size(), 5);
    // The clock shows two hours between 01:30 and 03:30, but the hour from 02:00 was skipped, so
    // only 3600000 ms have passed.
    QCOMPARE(r.samples.at(1).timestamp - r.samples.at(0).timestamp, quint64(3600000));
    // The day after the change starts with the summer offset.
    QCOMPARE(qint64(r.samples.at(2).timestamp), localMs("2021-03-29T00:00:00.000"));
    // From 01:30 to 04:00 the clock shows 2.5 hours, but one hour ran twice, so 3.5 hours have
    // passed.
    QCOMPARE(r.samples.at(4).timestamp - r.samples.at(3).timestamp, quint64(3 * 3600000 + 1800000));
}

// The same text as in the Berlin rows gives 1612325106789 in UTC, which is 3600000 ms more than
// 1612321506789 in Berlin.
void TestDateTimeFields::usesMachineTimeZone()
{
    setTimeZone("UTC");
    const Result r = readText("$DateTime_YMD,A\n2021-02-03 04:05:06.789,1\n");
    // Set back before the checks, because a failing check leaves the function and later tests
    // would then run in UTC.
    setTimeZone("Europe/Berlin");
    QCOMPARE(r.samples.size(), 1);
    QCOMPARE(r.samples.first().timestamp, quint64(1612325106789));
}

void TestDateTimeFields::zoneNamesTheInstantInEveryTimeZone()
{
    // 2021-02-03T03:05:06.789Z, written in three zones; on a day the clocks change too.
    const QByteArray text = "$DateTime_YMD,A\n2021-02-03T03:05:06.789Z,1\n"
                            "2021-02-03T04:05:06.789+01:00,2\n2021-02-02 22:05:06.789-0500,3\n"
                            "2021-03-28T02:30:00+02:00,4\n";
    // The zones lie on both sides of UTC and one is off by half an hour, so a local offset that
    // slipped into the result would show in at least one of them.
    for (const char *zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata"}) {
        setTimeZone(zone);
        const Result r = readText(text);
        QCOMPARE(r.errorTexts(), QStringList());
        // The first three lines are the same instant; 22:05 on the day before at -0500 is 03:05
        // UTC. The last is 00:30 UTC. Its 02:30 does not exist on a Berlin clock that night, so
        // the written offset has to be used without passing through local time.
        QCOMPARE(r.sampleTexts(),
                 QStringList({"1612321506789|1|1", "1612321506789|1|2", "1612321506789|1|3",
                              "1616891400000|1|4"}));
    }
    setTimeZone("Europe/Berlin");
}

// The tests need no windows, so this main creates only a core application and runs without a
// display.
QTEST_GUILESS_MAIN(TestDateTimeFields)
#include "tst_datetimefields.moc"
