// Times saved with the local UTC offset they had go back onto the same wall-clock time under
// another time zone, through the clock changes of both zones, and stay as they are where the
// offset still holds or none was saved; a dataset tells local date-times from instants by its
// timestamp columns.

#include "common/localtimezone.h"

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/localwallclock.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/types/uniquesourceid.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
using Kind = Types::TagColumnKind;

namespace {

qint64 wallClockUtcMs(const QString &isoUtc)
{
    return QDateTime::fromString(isoUtc, Qt::ISODate).toMSecsSinceEpoch();
}

QString wallClockUtcText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

// A timestamp column of a kind, possibly with its zone given.
struct WallClockColumn
{
    Kind kind;
    bool zoned;
};

} // namespace

Q_DECLARE_METATYPE(QVector<WallClockColumn>)

class TestLocalWallClock : public QObject
{
    Q_OBJECT

private slots:
    void savedInstantsComeBackOnTheirWallClockTime_data();
    void savedInstantsComeBackOnTheirWallClockTime();
    void coordinatesWithoutAUsableOffsetStay_data();
    void coordinatesWithoutAUsableOffsetStay();
    void offsetsSavedBesideTimeCoordinatesOnly();
    void theSameInstantFollowsAChangedZone();
    void datasetsTellLocalTimesFromInstants_data();
    void datasetsTellLocalTimesFromInstants();
};

void TestLocalWallClock::savedInstantsComeBackOnTheirWallClockTime_data()
{
    QTest::addColumn<QByteArray>("savedZone");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("openedZone");
    QTest::addColumn<QString>("expected");
    // 08:00 in the saving zone is 08:00 in the opening one.
    QTest::newRow("same zone") << QByteArray("UTC") << "2024-01-15T08:00:00Z" << QByteArray("UTC")
                               << "2024-01-15T08:00:00Z";
    QTest::newRow("UTC to New York, winter")
            << QByteArray("UTC") << "2024-01-15T08:00:00Z" << QByteArray("America/New_York")
            << "2024-01-15T13:00:00Z";
    QTest::newRow("UTC to New York, summer")
            << QByteArray("UTC") << "2024-07-15T08:00:00Z" << QByteArray("America/New_York")
            << "2024-07-15T12:00:00Z";
    QTest::newRow("New York summer to UTC")
            << QByteArray("America/New_York") << "2024-07-15T12:00:00Z" << QByteArray("UTC")
            << "2024-07-15T08:00:00Z";
    // Berlin is still on winter time, New York already on summer time.
    QTest::newRow("Berlin to New York between their clock changes")
            << QByteArray("Europe/Berlin") << "2024-03-20T07:00:00Z"
            << QByteArray("America/New_York") << "2024-03-20T12:00:00Z";
    // 01:30 comes twice in New York that night: the first one.
    QTest::newRow("into New York's repeated hour")
            << QByteArray("UTC") << "2024-11-03T01:30:00Z" << QByteArray("America/New_York")
            << "2024-11-03T05:30:00Z";
    // The second 01:30 in New York keeps its own offset there.
    QTest::newRow("second pass of the repeated hour, same zone")
            << QByteArray("America/New_York") << "2024-11-03T06:30:00Z"
            << QByteArray("America/New_York") << "2024-11-03T06:30:00Z";
    QTest::newRow("second pass of the repeated hour to UTC")
            << QByteArray("America/New_York") << "2024-11-03T06:30:00Z" << QByteArray("UTC")
            << "2024-11-03T01:30:00Z";
    // 02:30 never shows in New York that night: read as winter time, it is 03:30 summer time.
    QTest::newRow("into New York's skipped hour")
            << QByteArray("UTC") << "2024-03-10T02:30:00Z" << QByteArray("America/New_York")
            << "2024-03-10T07:30:00Z";
}

void TestLocalWallClock::savedInstantsComeBackOnTheirWallClockTime()
{
    QFETCH(QByteArray, savedZone);
    QFETCH(QString, saved);
    QFETCH(QByteArray, openedZone);
    QFETCH(QString, expected);
    TestCommon::LocalTimeZone zone(savedZone.constData());
    const qint64 instant = wallClockUtcMs(saved);
    const int offset = localUtcOffsetAt(instant);
    zone.set(openedZone.constData());
    QCOMPARE(wallClockUtcText(instantAtWallClock(instant, offset)), expected);
    // The coordinate form keeps what lies below the millisecond.
    const double coordinate = double(instant) / 1000.0 + 0.0004;
    const double moved = double(wallClockUtcMs(expected)) / 1000.0 + 0.0004;
    QCOMPARE(coordinateAtSavedWallClock(coordinate, offset), moved);
}

void TestLocalWallClock::coordinatesWithoutAUsableOffsetStay_data()
{
    QTest::addColumn<double>("coordinate");
    QTest::addColumn<double>("offset");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double winterMorning = double(wallClockUtcMs("2024-01-15T08:00:00Z")) / 1000.0;
    // A project written before the offsets were kept reads them as not a number.
    QTest::newRow("no offset saved") << winterMorning << nan;
    QTest::newRow("infinite offset") << winterMorning << std::numeric_limits<double>::infinity();
    QTest::newRow("offset of a day") << winterMorning << 86400.0;
    QTest::newRow("offset not in whole seconds") << winterMorning << 0.5;
    QTest::newRow("before the epoch") << -5.0 << 0.0;
    QTest::newRow("after year 9999") << 4.0e11 << 0.0;
    QTest::newRow("not a number") << nan << 0.0;
}

void TestLocalWallClock::coordinatesWithoutAUsableOffsetStay()
{
    QFETCH(double, coordinate);
    QFETCH(double, offset);
    TestCommon::LocalTimeZone zone("America/New_York");
    const double result = coordinateAtSavedWallClock(coordinate, offset);
    QVERIFY(result == coordinate || (std::isnan(result) && std::isnan(coordinate)));
}

void TestLocalWallClock::offsetsSavedBesideTimeCoordinatesOnly()
{
    TestCommon::LocalTimeZone zone("America/New_York");
    const double winter = double(wallClockUtcMs("2024-01-15T13:00:00Z")) / 1000.0;
    const double summer = double(wallClockUtcMs("2024-07-15T12:00:00Z")) / 1000.0;
    QCOMPARE(utcOffsetToSave(winter, true), -18000.0);
    QCOMPARE(utcOffsetToSave(summer, true), -14400.0);
    QCOMPARE(utcOffsetToSave(summer, false), 0.0);
    QCOMPARE(utcOffsetToSave(std::numeric_limits<double>::quiet_NaN(), true), 0.0);
}

void TestLocalWallClock::theSameInstantFollowsAChangedZone()
{
    // The same instants asked again and again, as the markers of many plots ask them, under
    // zones set one after the other: each answer is the zone in force at the time of asking.
    const qint64 winter = wallClockUtcMs("2024-01-15T13:00:00Z");
    const qint64 summer = wallClockUtcMs("2024-07-15T12:00:00Z");
    struct Expected
    {
        const char *zone;
        int winter;
        int summer;
    };
    const Expected steps[] = {{"America/New_York", -18000, -14400}, {"Europe/Berlin", 3600, 7200},
                              {"America/New_York", -18000, -14400}, {"UTC", 0, 0},
                              {"Asia/Kolkata", 19800, 19800},       {"UTC", 0, 0}};
    TestCommon::LocalTimeZone zone("UTC");
    for (const Expected &step : steps) {
        zone.set(step.zone);
        for (int ask = 0; ask < 3; ++ask) {
            QCOMPARE(localUtcOffsetAt(winter), step.winter);
            QCOMPARE(localUtcOffsetAt(summer), step.summer);
            QCOMPARE(utcOffsetToSave(double(summer) / 1000.0, true), double(step.summer));
        }
    }
    // Unset, the process falls back on the system's zone, whatever it is: the answer is the
    // one the clock library gives at that time.
    qunsetenv("TZ");
    tzset();
    const int systemWinter = QDateTime::fromMSecsSinceEpoch(winter, Qt::LocalTime).offsetFromUtc();
    QCOMPARE(localUtcOffsetAt(winter), systemWinter);
    zone.set("Europe/Berlin");
    QCOMPARE(localUtcOffsetAt(winter), 3600);
}

void TestLocalWallClock::datasetsTellLocalTimesFromInstants_data()
{
    QTest::addColumn<QVector<WallClockColumn>>("columns");
    QTest::addColumn<bool>("instants");
    QTest::newRow("date-time") << QVector<WallClockColumn>{{Kind::DateTime, false}} << false;
    QTest::newRow("time and date") << QVector<WallClockColumn>{{Kind::TimeDate, false}} << false;
    QTest::newRow("date and time columns")
            << QVector<WallClockColumn>{{Kind::Date, false}, {Kind::Time, false}} << false;
    QTest::newRow("epoch milliseconds")
            << QVector<WallClockColumn>{{Kind::AbsoluteMs, false}} << true;
    QTest::newRow("epoch seconds") << QVector<WallClockColumn>{{Kind::AbsoluteSec, false}} << true;
    QTest::newRow("seconds after the file's time")
            << QVector<WallClockColumn>{{Kind::RelativeSec, false}} << true;
    QTest::newRow("milliseconds after the file's time")
            << QVector<WallClockColumn>{{Kind::RelativeMs, false}} << true;
    QTest::newRow("date-time with its zone")
            << QVector<WallClockColumn>{{Kind::DateTime, true}} << true;
    QTest::newRow("no timestamp column yet") << QVector<WallClockColumn>{} << false;
}

void TestLocalWallClock::datasetsTellLocalTimesFromInstants()
{
    QFETCH(QVector<WallClockColumn>, columns);
    QFETCH(bool, instants);
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("/data/run.csv", 1),
                                  &statistics);
    QVector<TagInfo> tags;
    for (const WallClockColumn &column : columns) {
        TagInfo tag(quint32(tags.size()), QStringLiteral("$t%1").arg(tags.size()), QString(),
                    column.kind);
        tag.zoned = column.zoned;
        tags << tag;
    }
    tags << TagInfo(quint32(tags.size()), QStringLiteral("A"));
    dataSet.addTagInfo(tags);
    QCOMPARE(dataSet.timestampsAreInstants(), instants);
    QCOMPARE(isLocalTimeSource(UniqueSourceID(&dataSet, Types::timestampsTagIndex)), !instants);
    // A tag's values are no times, whatever the timestamps are.
    QVERIFY(!isLocalTimeSource(UniqueSourceID(&dataSet, quint32(tags.size() - 1))));
    // A reader that meets the zone in the first line declares its columns again.
    if (!columns.isEmpty()) {
        tags.removeLast();
        for (TagInfo &tag : tags)
            tag.zoned = true;
        dataSet.addTagInfo(tags);
        QVERIFY(dataSet.timestampsAreInstants());
    }
}

QTEST_GUILESS_MAIN(TestLocalWallClock)
#include "tst_localwallclock.moc"
