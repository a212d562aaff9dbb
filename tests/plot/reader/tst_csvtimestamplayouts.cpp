// Conformance of the data file reader's times: every layout of the time columns the format
// knows, each a small file text with reader settings and the tags and samples it must give, and
// the century that two-digit years get.

#include "readerharness.h"

#include <QtTest>

using namespace ReaderHarness;
using namespace Zv::Plot;

// Feeds small data files as text through the reader harness and compares errors, tags and samples,
// written as strings, with the lists each row expects. The _data slots fill the rows and the slots
// of the same name without the suffix run once for each row. Expected local times start with L and
// are resolved only at comparison, so the time zone has to be set before any row runs. One pair of
// slots covers how time columns are declared, the other which century a two-digit year gets.
class TestCsvTimestampLayouts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first test function, so the local times in the rows mean Berlin
    // time whatever zone the machine has. 2021-02-03 04:05:06.789 is then 1612321506789 ms, one
    // hour ahead of UTC.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void readsEveryTimestampLayout_data();
    void readsEveryTimestampLayout();
    void decidesCenturyFromFirstDate_data();
    void decidesCenturyFromFirstDate();
};

// An expected tag reads index:name:kind:note and an expected sample reads time|tag index|value.
// The string t holds the shared time and its closing bar, so a row only appends the tag index and
// the value, as in t + "1|1".
void TestCsvTimestampLayouts::readsEveryTimestampLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("samples");

    const QString t = QStringLiteral("L2021-02-03T04:05:06.789|");
    // Meta tags with every date order.
    const char *orders[6] = {"YMD", "YDM", "MYD", "MDY", "DYM", "DMY"};
    // Each text is 3 February 2021 in the order at the same position above. Day and month both
    // stay valid when swapped, so a wrong order shows as 2 March in the samples and not as a
    // refused line.
    const char *dates[6]
            = {"2021-02-03", "2021-03-02", "02-2021-03", "02-03-2021", "03-2021-02", "03-02-2021"};
    // The position o is also the number the last row of the loop passes as order=, so the order
    // array must stay in the sequence of the setting's values.
    for (int o = 0; o < 6; ++o) {
        const QByteArray order(orders[o]);
        const QByteArray date(dates[o]);
        // The header is written in lower case to show that the keyword is found regardless of
        // case, while the tag keeps the name as the file spells it.
        QTest::newRow(QByteArray("DateTime_" + order).constData())
                << QByteArray("$datetime_" + order.toLower() + ",A\n" + date + "T04:05:06.789,1\n")
                << QString()
                << QStringList{"0:$datetime_" + QString(order.toLower())
                                       + ":4:MetaTag Timestamp DateTime",
                               "1:A:1:"}
                << QStringList{t + "1|1"};
        // Here the time stands before the date, and the name is wrapped in double and single
        // quotes. The expected tag has lost both kinds of quotes but keeps the text between
        // keyword and order.
        QTest::newRow(QByteArray("TimeDate_" + order).constData())
                << QByteArray("\"'$TimeDate (local) _" + order + "'\",A\n04:05:06.789 " + date
                              + ",1\n")
                << QString()
                << QStringList{"0:$TimeDate (local) _" + QString(order)
                                       + ":5:MetaTag Timestamp TimeDate",
                               "1:A:1:"}
                << QStringList{t + "1|1"};
        // Time and date come in two columns, time first and with a one-digit hour. Both columns
        // become tags, so the value column has index 2 and its sample joins the two parts into one
        // time.
        QTest::newRow(QByteArray("Date_" + order + " Time").constData())
                << QByteArray("$Time,$Date_" + order + ",A\n4:05:06.789," + date + ",1\n")
                << QString()
                << QStringList{"0:$Time:2:MetaTag Timestamp Time",
                               "1:$Date_" + QString(order) + ":3:MetaTag Timestamp Date", "2:A:1:"}
                << QStringList{t + "2|1"};
        // The header names no order, so only the setting can tell which part is the month. With o
        // = 3 the text 02-03-2021 is read as month, day, year.
        QTest::newRow(QByteArray("settings order " + order).constData())
                << QByteArray("$DateTime,A\n" + date + " 04:05:06.789,1\n")
                << QStringLiteral("order=%1").arg(o)
                << QStringList{"0:$DateTime:4:MetaTag Timestamp DateTime", "1:A:1:"}
                << QStringList{t + "1|1"};
    }
    // The numeric meta tags.
    QTest::newRow("AbsoluteMs") << QByteArray("$AbsoluteMs,A\n1612321506789,1\n") << QString()
                                << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                                               "1:A:1:"}
                                << QStringList{"1612321506789|0|1.61232152e+12",
                                               "1612321506789|1|1"};
    // 1.5 seconds become the time 1500 ms, while the column's own sample keeps the number as
    // written, 1.5. Numeric time columns give such a sample of their own; in the rows above, the
    // date columns beside a value give none.
    QTest::newRow("RelativeSec") << QByteArray("$relativesec,A\n1.5,1\n") << QString()
                                 << QStringList{"0:$relativesec:9:MetaTag Timestamp Relative Sec",
                                                "1:A:1:"}
                                 << QStringList{"1500|0|1.5", "1500|1|1"};

    // Files of timestamps only: every line is a sample, with or without a value.
    QTest::newRow("AbsoluteMs only") << QByteArray("$AbsoluteMs\n1000\n2000\n") << QString()
                                     << QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms"}
                                     << QStringList{"1000|0|1000", "2000|0|2000"};
    // A date has no number to store, so a line without values is kept as a NaN sample on the
    // timestamp's own tag. Without it the line would leave no trace in the samples.
    QTest::newRow("DateTime only")
            << QByteArray("$DateTime_YMD\n2021-02-03 04:05:06.789\n2021-02-03 04:05:07.789\n")
            << QString() << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime"}
            << QStringList{t + "0|nan", "L2021-02-03T04:05:07.789|0|nan"};
    // With two timestamp columns the line still gives one sample, and it goes to the second
    // column, index 1.
    QTest::newRow("Date and Time only")
            << QByteArray("$Date_MDY,$Time\n02-03-2021,04:05:06.789\n") << QString()
            << QStringList{"0:$Date_MDY:3:MetaTag Timestamp Date",
                           "1:$Time:2:MetaTag Timestamp Time"}
            << QStringList{t + "1|nan"};
    // The header has one column but the line has two, so the reader adds a tag named after its
    // index, Tag1. As the line now has a value, the NaN sample is not given.
    QTest::newRow("DateTime only, then a value in an undeclared column")
            << QByteArray("$DateTime_YMD\n2021-02-03 04:05:06.789,5\n") << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime", "1:Tag1:1:"}
            << QStringList{t + "1|5"};
    // A trailing separator opens an empty field. It must not create a tag, so the result equals
    // that of a line with the timestamp alone.
    QTest::newRow("DateTime only, then an empty field")
            << QByteArray("$DateTime_YMD\n2021-02-03 04:05:06.789,\n") << QString()
            << QStringList{"0:$DateTime_YMD:4:MetaTag Timestamp DateTime"}
            << QStringList{t + "0|nan"};

    // Layouts of the timestamp format when the header declares none.
    struct Layout
    {
        // Passed to the reader as tsfmt and used in the row's name, so it has to be unique in the
        // list.
        int format;
        QByteArray line;
        QStringList tags;
        QStringList samples;
    };
    // Marks a tag whose kind came from the settings. The rows above, whose headers declare the
    // kind, expect the note without it.
    const QString inferred = QStringLiteral(" (Inferred)");
    // Format 1 uses two columns for the time, which leaves only C for a value. Formats 4 and 5
    // read the same line and differ only in the tag's kind, as do 6 and 7, where 1 second becomes
    // 1000 ms. Formats 2 and 8 differ in the byte between date and time and give the same tags.
    const QList<Layout> layouts = {
            {1,
             "2021-02-03,04:05:06.789,1",
             {"0:A:3:MetaTag Timestamp Date" + inferred, "1:B:2:MetaTag Timestamp Time" + inferred,
              "2:C:1:"},
             {t + "2|1"}},
            {2,
             "2021-02-03 04:05:06.789,1,2",
             {"0:A:4:MetaTag Timestamp DateTime" + inferred, "1:B:1:", "2:C:1:"},
             {t + "1|1", t + "2|2"}},
            {3,
             "04:05:06.789 2021-02-03,1,2",
             {"0:A:5:MetaTag Timestamp TimeDate" + inferred, "1:B:1:", "2:C:1:"},
             {t + "1|1", t + "2|2"}},
            {4,
             "1000,1,2",
             {"0:A:6:MetaTag Timestamp Absolute Ms" + inferred, "1:B:1:", "2:C:1:"},
             {"1000|0|1000", "1000|1|1", "1000|2|2"}},
            {5,
             "1000,1,2",
             {"0:A:7:MetaTag Timestamp Relative Ms" + inferred, "1:B:1:", "2:C:1:"},
             {"1000|0|1000", "1000|1|1", "1000|2|2"}},
            {6,
             "1,1,2",
             {"0:A:8:MetaTag Timestamp Absolute Sec" + inferred, "1:B:1:", "2:C:1:"},
             {"1000|0|1", "1000|1|1", "1000|2|2"}},
            {7,
             "1,1,2",
             {"0:A:9:MetaTag Timestamp Relative Sec" + inferred, "1:B:1:", "2:C:1:"},
             {"1000|0|1", "1000|1|1", "1000|2|2"}},
            {8,
             "2021-02-03T04:05:06.789,1,2",
             {"0:A:4:MetaTag Timestamp DateTime" + inferred, "1:B:1:", "2:C:1:"},
             {t + "1|1", t + "2|2"}},
    };
    // The header A,B,C says nothing about time, so tsfmt alone decides the layout. The order 0 is
    // year, month, day, as in the array of orders above.
    for (const Layout &l : layouts) {
        QTest::newRow(qPrintable(QStringLiteral("format %1").arg(l.format)))
                << QByteArray("A,B,C\n" + l.line + "\n")
                << QStringLiteral("tsfmt=%1 order=0").arg(l.format) << l.tags << l.samples;
    }
}

// Errors are compared first because a failed QCOMPARE leaves the function, so a refused file shows
// its error text and not just a missing tag.
void TestCsvTimestampLayouts::readsEveryTimestampLayout()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, options);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, samples);

    const Result r = readText(text, settingsFrom(options));
    QCOMPARE(r.errorTexts(), QStringList());
    QCOMPARE(r.tagTexts(), tags);
    QCOMPARE(r.sampleTexts(), resolveLocal(samples));
}

// Each row holds dates separated by line feeds, the day taken as today, and the samples expected
// from them. A date that falls before 1970 gives no sample, which is how a row shows that the
// 1900s were chosen.
void TestCsvTimestampLayouts::decidesCenturyFromFirstDate_data()
{
    QTest::addColumn<QByteArray>("dates");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("samples");

    // 99 lies after 25, so it belongs to the 1900s. That choice holds for the rest of the file: 00
    // becomes 1900, not 2000, and its line gives no sample.
    QTest::newRow("99 in 2025 is 1999") << QByteArray("31-12-99\n01-01-00\n") << QDate(2025, 6, 1)
                                        << QStringList{"L1999-12-31T00:00:00.000|2|1"};
    // The current year itself still counts as the 2000s; the next row shows that one year more
    // does not.
    QTest::newRow("25 in 2025 is 2025")
            << QByteArray("01.01.25\n02.01.25\n") << QDate(2025, 6, 1)
            << QStringList{"L2025-01-01T00:00:00.000|2|1", "L2025-01-02T00:00:00.000|2|1"};
    QTest::newRow("26 in 2025 is 1926, before the epoch")
            << QByteArray("01.01.26\n") << QDate(2025, 6, 1) << QStringList();
    // Month 13 makes the first date invalid, so its 99 must not fix the 1900s. The first accepted
    // date, with the year 2021, decides instead, and the later 22 is not turned into 2022.
    QTest::newRow("a refused first date decides nothing")
            << QByteArray("31-13-99\n01-01-2021\n01-01-22\n") << QDate(2025, 6, 1)
            << QStringList{"L2021-01-01T00:00:00.000|2|1"};
    // Had 26 fixed the 1900s, the second line would be 1925 and be dropped as well. Its sample in
    // 2025 proves that the decision was left to the second date.
    QTest::newRow("a first date before the epoch decides nothing")
            << QByteArray("01.01.26\n01.01.25\n") << QDate(2025, 6, 1)
            << QStringList{"L2025-01-01T00:00:00.000|2|1"};
    QTest::newRow("four-digit first year keeps later years")
            << QByteArray("01.01.2021\n01.01.22\n") << QDate(2025, 6, 1)
            << QStringList{"L2021-01-01T00:00:00.000|2|1"};
}

// Builds one file from the row's dates, since the century is decided once for a file and the order
// of the lines matters.
void TestCsvTimestampLayouts::decidesCenturyFromFirstDate()
{
    QFETCH(QByteArray, dates);
    QFETCH(QDate, today);
    QFETCH(QStringList, samples);

    QByteArray text = "$Date_DMY,$Time,A\n";
    for (const QByteArray &d : dates.split('\n')) {
        // A closing line feed makes split return an empty last part, which would otherwise become
        // a line without a date.
        if (!d.isEmpty())
            text += d + ",00:00,1\n";
    }
    // Today is passed in, so the rows do not change their outcome when the machine's clock reaches
    // another year.
    const Result r = readText(text, plainSettings(), today);
    // Only the samples are compared, because several rows contain lines that are meant to be
    // dropped.
    QCOMPARE(r.sampleTexts(), resolveLocal(samples));
}

// The class is declared in a source file, so the moc include has to follow it; without it the meta
// object that Qt Test uses to find the slots is not linked.
QTEST_MAIN(TestCsvTimestampLayouts)
#include "tst_csvtimestamplayouts.moc"
