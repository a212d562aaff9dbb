/*
 * Checks a time span kept as an unsigned number of milliseconds plus a sign and a valid flag.
 * Spans are split into parts, written as plain or compact text and read back from text. Every
 * plain text that is written must read back as an equal span, while reading also accepts looser
 * spellings that are then written in one fixed form. Refused text gives an invalid span of zero,
 * the same state as a default one.
 */
#include "base/util/timespan.h"

#include <QtTest>

using Zv::Base::Util::TimeSpan;

class TimeSpanTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsAndWritesPlainText_data();
    void splitsAndWritesPlainText();
    void readsValidTexts_data();
    void readsValidTexts();
    void refusesInvalidTexts_data();
    void refusesInvalidTexts();
    void writesCompactText_data();
    void writesCompactText();
    void defaultSpanIsInvalidZero();
};

// Each total is the sum of its parts, for example 86400000 + 3600000 + 60000 + 1000 + 1 = 90061001
// for one of each.
void TimeSpanTest::splitsAndWritesPlainText_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");

    QTest::newRow("all parts") << quint64(90061001) << false << "1d,1h,1m,1s,1ms" << quint64(1) << 1
                               << 1 << 1 << 1;
    // Parts that are zero are not written, so minutes and seconds are missing here.
    QTest::newRow("gaps left out")
            << quint64(3600005) << false << "1h,5ms" << quint64(0) << 1 << 0 << 0 << 5;
    // With every part zero, "0ms" is still written, as an empty text would be refused when read
    // back.
    QTest::newRow("zero") << quint64(0) << false << "0ms" << quint64(0) << 0 << 0 << 0 << 0;
    // The sign is kept apart from the number, so zero can be negative and keeps its minus.
    QTest::newRow("negative zero")
            << quint64(0) << true << "-0ms" << quint64(0) << 0 << 0 << 0 << 0;
    // The one sign in front covers all parts: this is minus 61 seconds, not -1m plus 1s.
    QTest::newRow("negative") << quint64(61000) << true << "-1m,1s" << quint64(0) << 0 << 1 << 1
                              << 0;
    QTest::newRow("ms only") << quint64(999) << false << "999ms" << quint64(0) << 0 << 0 << 0
                             << 999;
    // The product is 34560000000, too large for 32 bits, so the first factor is made 64 bits wide.
    QTest::newRow("many days") << quint64(400) * 86400000 << false << "400d" << quint64(400) << 0
                               << 0 << 0 << 0;
    // The largest total is 2^64 - 1. Its full days leave 51951615 ms, which is 14h, 25m, 51s and
    // 615ms.
    QTest::newRow("largest") << std::numeric_limits<quint64>::max() << false
                             << "213503982334d,14h,25m,51s,615ms" << quint64(213503982334) << 14
                             << 25 << 51 << 615;
}

void TimeSpanTest::splitsAndWritesPlainText()
{
    QFETCH(quint64, total);
    QFETCH(bool, negative);
    QFETCH(QString, text);
    QFETCH(quint64, days);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    const TimeSpan span(total, negative);
    QVERIFY(span.isValid());
    QCOMPARE(span.days(), days);
    // The int() gives QCOMPARE, which wants both sides of one type, the type of the fetched
    // column.
    QCOMPARE(int(span.hours()), hours);
    QCOMPARE(int(span.minutes()), minutes);
    QCOMPARE(int(span.seconds()), seconds);
    QCOMPARE(int(span.milliseconds()), milliseconds);
    QCOMPARE(span.toString(), text);
    // The written text reads back as the same span.
    QCOMPARE(TimeSpan::fromString(text), span);
}

// The last column is the text written after reading, which shows how loose input is brought into
// the fixed form.
void TimeSpanTest::readsValidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("written");

    QTest::newRow("comma list") << "1d,2h" << quint64(93600000) << false << "1d,2h";
    QTest::newRow("blank separated") << "1d 2h" << quint64(93600000) << false << "1d,2h";
    QTest::newRow("no separator") << "1d2h" << quint64(93600000) << false << "1d,2h";
    // Must not be taken as 5 minutes followed by a stray s.
    QTest::newRow("ms is one unit") << "5ms" << quint64(5) << false << "5ms";
    QTest::newRow("minutes then seconds") << "5m 5s" << quint64(305000) << false << "5m,5s";
    QTest::newRow("any order") << "1ms,1s,1m,1h,1d" << quint64(90061001) << false
                               << "1d,1h,1m,1s,1ms";
    // A part may exceed its usual range when read: 90 minutes are 5400000 ms and are written as
    // 1h,30m.
    QTest::newRow("carried over") << "90m" << quint64(5400000) << false << "1h,30m";
    // Blanks may stand around the sign, the numbers and the units. The minus applies to the whole
    // 3602 seconds.
    QTest::newRow("spaces everywhere") << "  - 1 h , 2 s  " << quint64(3602000) << true << "-1h,2s";
    QTest::newRow("negative zero") << "-0ms" << quint64(0) << true << "-0ms";
    QTest::newRow("leading zeros") << "007s" << quint64(7000) << false << "7s";
}

void TimeSpanTest::readsValidTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(quint64, total);
    QFETCH(bool, negative);
    const TimeSpan span = TimeSpan::fromString(text);
    QVERIFY(span.isValid());
    QCOMPARE(span.totalMilliseconds(), total);
    QCOMPARE(span.isNegative(), negative);
    QCOMPARE(span.toString(), written);
}

void TimeSpanTest::refusesInvalidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("number without unit") << "5";
    QTest::newRow("unit without number") << "h";
    QTest::newRow("unit twice") << "1h,1h";
    QTest::newRow("unknown unit") << "1x";
    QTest::newRow("upper case unit") << "1H";
    QTest::newRow("trailing comma") << "1h,";
    // There are five units and none may repeat, so a sixth part cannot be valid.
    QTest::newRow("six parts") << "1d,1h,1m,1s,1ms,1ms";
    QTest::newRow("fraction") << "1.5s";
    QTest::newRow("sign inside") << "1h,-2m";
    // Exactly 2^64, one more than the largest number that fits.
    QTest::newRow("number beyond 64 bits") << "18446744073709551616ms";
    // The number itself fits, but times 86400000 it passes 2^64 - 1. It is one day more than the
    // "largest" row above, so the multiplication has to be checked too.
    QTest::newRow("total beyond 64 bits") << "213503982335d";
}

// Nothing read before the error may remain: after "1h,-2m" the total is zero, and after "-" the
// span is not negative.
void TimeSpanTest::refusesInvalidTexts()
{
    QFETCH(QString, text);
    const TimeSpan span = TimeSpan::fromString(text);
    QVERIFY(!span.isValid());
    QVERIFY(!span.isNegative());
    QCOMPARE(span.totalMilliseconds(), quint64(0));
    QCOMPARE(span.days(), quint64(0));
}

// Without days, every part has two digits; from one day on, none is padded.
void TimeSpanTest::writesCompactText_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << false << "00s";
    // Milliseconds are cut off, not rounded: 1999 ms stay at one second.
    QTest::newRow("milliseconds dropped") << quint64(1999) << false << "01s";
    QTest::newRow("minutes") << quint64(65000) << false << "01m,05s";
    QTest::newRow("hours") << quint64(3725000) << false << "01h,02m,05s";
    QTest::newRow("days unpadded") << quint64(90061000) << false << "1d,1h,1m,1s";
    QTest::newRow("negative") << quint64(65000) << true << "-01m,05s";
}

void TimeSpanTest::writesCompactText()
{
    QFETCH(quint64, total);
    QFETCH(bool, negative);
    QFETCH(QString, text);
    QCOMPARE(TimeSpan(total, negative).toShortString(), text);
}

void TimeSpanTest::defaultSpanIsInvalidZero()
{
    const TimeSpan span;
    QVERIFY(!span.isValid());
    QCOMPARE(span.totalMilliseconds(), quint64(0));
    // Both totals are zero, so the valid flag must take part in the comparison.
    QVERIFY(span != TimeSpan(0, false));
}

QTEST_GUILESS_MAIN(TimeSpanTest)
#include "tst_timespan.moc"
