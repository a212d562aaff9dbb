// Axis sources: conversions between raw values and coordinates, texts, data ranges, sample
// searches, values at a key and the relayed dataset signals.

#include "base/util/timespan.h"
#include "plot/axes/axisdatasource.h"
#include "plot/axes/axismetatypes.h"
#include "plot/axes/axistimesource.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/project/displayformats.h"
#include "plot/data/tagnotifier.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/producermetatypes.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;

namespace {

// NaN is unequal even to itself, so the tests check for it with std::isnan() and use this constant
// only as input.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Local milliseconds of a date-time text (the tests run in Europe/Berlin).
quint64 localMs(const char *text)
{
    // The text carries no offset from UTC, so Qt reads it as local time; the expected date texts
    // therefore hold in the tests' time zone.
    return quint64(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs)
                           .toMSecsSinceEpoch());
}

// A dataset with tags "Speed" (0) and "Gaps" (1, every value missing) and the given times;
// Speed's value at the i-th time is 10 * (i + 1).
struct Fixture
{
    // The default times are unevenly spaced, with no sample at 3 s, which gives the search and
    // interpolation tests a gap to aim at.
    explicit Fixture(const std::vector<quint64> &times = {1000, 2000, 4000})
        : dataSet(nullptr, 2, Types::TagProduceInfo("/data/run.csv", 1), &statistics)
    {
        dataSet.addTagInfo({TagInfo(0, QStringLiteral("Speed"), QStringLiteral("Wheel speed")),
                            TagInfo(1, QStringLiteral("Gaps"))});
        QVector<TagData> rows;
        // Only tag 0 gets values, 10, 20 and 30 for the default times. Tag 1 is known to the
        // dataset but has none, so its samples read as NaN.
        for (std::size_t i = 0; i < times.size(); ++i)
            rows.append(TagData(times[i], 0, float(10 * (i + 1))));
        if (!rows.isEmpty())
            dataSet.addTagData(rows);
    }
    // Must stay declared before the dataset: members are built in this order, and the dataset's
    // constructor is handed a pointer to it. It is also destroyed after the dataset.
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// Sets all three switches by position: the two-line axis layout, the format fitted to the source's
// time span, and the reading of the coordinate as a duration instead of a date.
AxisValueTextOptions options(bool axisFormat, bool adaptToSpan, bool asDuration)
{
    AxisValueTextOptions o;
    o.axisFormat = axisFormat;
    o.adaptToSpan = adaptToSpan;
    o.asDuration = asDuration;
    return o;
}

} // namespace

class TestAxisSources : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all other tests, so the producer, dataset and axis types are known to Qt's
    // meta-type system before signals carry them.
    void initTestCase()
    {
        registerProducerMetaTypes();
        registerDataSetMetaTypes();
        registerAxisMetaTypes();
    }

    void timeSourceConvertsBetweenMillisecondsAndSeconds_data()
    {
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<double>("raw");
        // Coordinates are seconds and raw values whole milliseconds, rounded to the nearest:
        // 1.0005 s is 1000.5 ms and becomes 1001. Halves go away from zero, so the negative row
        // gives -1001.
        QTest::newRow("half up") << 1.0005 << 1001.0;
        QTest::newRow("half away from zero") << -1.0005 << -1001.0;
        QTest::newRow("below half") << 2.0004 << 2000.0;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void timeSourceConvertsBetweenMillisecondsAndSeconds()
    {
        QFETCH(double, coordinate);
        QFETCH(double, raw);
        Fixture f;
        AxisTimeSource source(f.dataSet);
        const Types::DoubleValue result = source.toRawValue(coordinate);
        QVERIFY(result.valid);
        QCOMPARE(result.value, raw);
    }

    void timeSourceTruncatesRawValuesToWholeMilliseconds()
    {
        Fixture f;
        AxisTimeSource source(f.dataSet);
        // This direction cuts the fraction off instead of rounding: 1999.9 ms becomes 1999 ms, or
        // 1.999 s. The cut goes toward zero, so the negative value gives -1.999 and not -2.
        QCOMPARE(source.toCoordinate(1999.9).value, 1.999);
        QCOMPARE(source.toCoordinate(-1999.9).value, -1.999);
        QVERIFY(source.toCoordinate(1999.9).valid);
        QCOMPARE(source.coordinateAt(2), 4.0);
        QCOMPARE(source.rawValueAt(2), 4000.0);
        QCOMPARE(source.sampleCount(), 3u);
        QCOMPARE(source.sourceType(), SourceType(1, 1));
        // Timestamps are not a tag, so the source identifies itself by the dataset and the
        // reserved timestamp index in place of a tag number.
        QCOMPARE(source.id(), UniqueSourceID(&f.dataSet, Types::timestampTagIdx));
    }

    void timeSourceFindsSamplesAroundACoordinate_data()
    {
        QTest::addColumn<int>("search"); // 0 before, 1 at or before, 2 at or after, 3 after
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<int>("index"); // -1: nothing found
        // The samples lie at 1, 2 and 4 s with the indexes 0, 1 and 2. "Before" and "after" are
        // strict, so a search from a sample's own time skips that sample.
        QTest::newRow("before on a sample") << 0 << 2.0 << 0;
        QTest::newRow("before between") << 0 << 3.0 << 1;
        QTest::newRow("before the first") << 0 << 1.0 << -1;
        QTest::newRow("at or before on a sample") << 1 << 2.0 << 1;
        // The coordinate is rounded to milliseconds before the search: 1.9996 s becomes 2000 ms
        // and so hits the sample at index 1.
        QTest::newRow("at or before, rounded to the sample") << 1 << 1.9996 << 1;
        QTest::newRow("at or after between") << 2 << 2.5 << 2;
        QTest::newRow("at or after past the end") << 2 << 4.001 << -1;
        QTest::newRow("after on a sample") << 3 << 2.0 << 2;
        QTest::newRow("after the last") << 3 << 4.0 << -1;
        // Timestamps are unsigned, so a negative time needs its own handling: nothing lies before
        // it, and every sample lies after it, which makes index 0 the answer of both forward
        // searches.
        QTest::newRow("before a negative time") << 0 << -5.0 << -1;
        QTest::newRow("at or before a negative time") << 1 << -5.0 << -1;
        QTest::newRow("at or after a negative time") << 2 << -5.0 << 0;
        QTest::newRow("after a negative time") << 3 << -5.0 << 0;
        // The dataset finds nothing at or before a time past its last timestamp.
        QTest::newRow("at or before past the end") << 1 << 5.0 << -1;
        // Neither this value nor NaN fits into an integer of milliseconds, so the search has to
        // give up before converting.
        QTest::newRow("beyond the millisecond range") << 2 << 1e300 << -1;
        QTest::newRow("notANumber") << 2 << notANumber << -1;
    }
    void timeSourceFindsSamplesAroundACoordinate()
    {
        QFETCH(int, search);
        QFETCH(double, coordinate);
        QFETCH(int, index);
        Fixture f;
        AxisTimeSource source(f.dataSet);
        AxisSampleRef found;
        switch (search) {
        case 0: found = source.findBefore(coordinate); break;
        case 1: found = source.findAtOrBefore(coordinate); break;
        case 2: found = source.findAtOrAfter(coordinate); break;
        default: found = source.findAfter(coordinate); break;
        }
        // "Nothing found" is a default-made reference, so source and index are both compared. A
        // hit must name the searched source itself, since callers can hold references into several
        // sources.
        if (index < 0) {
            QCOMPARE(found, AxisSampleRef());
        } else {
            QCOMPARE(found.source, &source);
            QCOMPARE(int(found.index), index);
        }
    }

    void dataSourceFindsNothingByCoordinate()
    {
        Fixture f;
        AxisDataSource source(f.dataSet, 0);
        QCOMPARE(source.findBefore(3.0), AxisSampleRef());
        QCOMPARE(source.findAtOrBefore(3.0), AxisSampleRef());
        // Every Speed value lies above 0, and still nothing is found: a data source does not
        // search its samples by value, so only time sources answer these calls.
        QCOMPARE(source.findAtOrAfter(0.0), AxisSampleRef());
        QCOMPARE(source.findAfter(0.0), AxisSampleRef());
    }

    void dataRangesFollowTheData()
    {
        Fixture f;
        AxisTimeSource time(f.dataSet);
        AxisDataSource speed(f.dataSet, 0);
        AxisDataSource gaps(f.dataSet, 1);
        // The time range is given in seconds, converted from 1000 to 4000 ms, while a tag's range
        // holds its values unchanged.
        QVERIFY(time.dataRange() == Range(1.0, 4.0));
        QVERIFY(speed.dataRange() == Range(10.0, 30.0));
        QVERIFY(!gaps.dataRange().valid); // a tag without values

        // The spelled-out type picks the constructor with an empty list, which leaves a dataset
        // that knows its tags but holds no samples. Its ranges must be invalid rather than 0 to 0.
        Fixture empty(std::vector<quint64>{});
        QVERIFY(!AxisTimeSource(empty.dataSet).dataRange().valid);
        QVERIFY(!AxisDataSource(empty.dataSet, 0).dataRange().valid);
    }

    void dataSourceReadsValuesAndNames()
    {
        Fixture f;
        AxisDataSource speed(f.dataSet, 0);
        AxisDataSource gaps(f.dataSet, 1);
        QCOMPARE(speed.coordinateAt(1), 20.0);
        QCOMPARE(speed.rawValueAt(1), 20.0);
        QVERIFY(std::isnan(gaps.coordinateAt(1)));
        // NaN passes the conversions as a valid number.
        QVERIFY(speed.toCoordinate(notANumber).valid);
        QVERIFY(std::isnan(speed.toRawValue(notANumber).value));
        QCOMPARE(speed.sourceType(), SourceType(0, 0));
        // The brackets hold the dataset's index, 2 from the fixture, and the tag's index. A time
        // source has no tag, so it shows the dataset's index alone.
        QCOMPARE(speed.displayName(), QStringLiteral("Speed [2.0]"));
        QCOMPARE(speed.description(), QStringLiteral("Wheel speed"));
        QCOMPARE(AxisTimeSource(f.dataSet).displayName(), QStringLiteral("Time [2]"));
        QVERIFY(AxisTimeSource(f.dataSet).description().isEmpty());
    }

    void dataSourceWritesNumbers_data()
    {
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<QString>("text");
        QTest::newRow("a hair above a whole number") << 3.0000000000001 << "3";
        QTest::newRow("a hair below stays") << 2.9999999 << "3";
        QTest::newRow("fraction") << 2.5 << "2.5";
        // Numbers with a fraction get seven significant digits, so the fraction is rounded away
        // here. With one digit more before the point, as in the row for 12345678.5, the text
        // changes to exponent form.
        QTest::newRow("seven digits") << 1234567.8 << "1234568";
        // Integral values, counts above all, are written in full, without fraction.
        QTest::newRow("whole, eight digits") << 12345679.0 << "12345679";
        QTest::newRow("whole, trailing zeros") << 40000000.0 << "40000000";
        QTest::newRow("whole, nine digits") << 123456789.0 << "123456789";
        QTest::newRow("negative whole") << -1234567890.0 << "-1234567890";
        QTest::newRow("negative zero") << -0.0 << "0";
        // This is 2 to the power of 53, up to which a double holds every whole number exactly. The
        // next row is whole too but lies beyond it, so it is written with an exponent.
        QTest::newRow("largest exact whole") << 9007199254740992.0 << "9007199254740992";
        QTest::newRow("beyond the exact wholes") << 1e20 << "1e+20";
        QTest::newRow("large with fraction") << 12345678.5 << "1.234568e+07";
        QTest::newRow("negative fraction") << -0.25 << "-0.25";
    }
    void dataSourceWritesNumbers()
    {
        QFETCH(double, coordinate);
        QFETCH(QString, text);
        Fixture f;
        AxisDataSource source(f.dataSet, 0);
        // All three switches are on, and the expected texts are still plain numbers: date layout,
        // span and duration leave no trace in a data source's text.
        QCOMPARE(source.valueText(coordinate, options(true, true, true)), text);
    }

    void timeSourceWritesDatesAndDurations_data()
    {
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<bool>("axisFormat");
        QTest::addColumn<bool>("asDuration");
        QTest::addColumn<QString>("text");
        // A time coordinate in seconds, built from local time so that the texts below can spell
        // out the same clock time.
        const double t = double(localMs("2024-03-05T14:07:09.250")) / 1000.0;
        QTest::newRow("single line") << t << false << false << "2024-Mar-05 14:07:09.250";
        QTest::newRow("axis format") << t << true << false << "14:07:09.250\n2024-Mar-05";
        // The expected text is made by TimeSpan itself, from 90 s as 90000 ms, so the row checks
        // the conversion and not the wording of a duration.
        QTest::newRow("duration") << 90.0 << false << true
                                  << Zv::Base::Util::TimeSpan(90000, false).toString();
        // The sign is put in front of the text for the positive duration. The negative date
        // further down works the same way: it shows the mirrored date with a minus, not a date
        // before 1970.
        QTest::newRow("negative duration")
                << -90.0 << false << true
                << "-" + Zv::Base::Util::TimeSpan(90000, false).toString();
        QTest::newRow("duration rounds to milliseconds")
                << 1.0006 << false << true << Zv::Base::Util::TimeSpan(1001, false).toString();
        QTest::newRow("negative date") << -t << false << false << "-2024-Mar-05 14:07:09.250";
    }
    void timeSourceWritesDatesAndDurations()
    {
        QFETCH(double, coordinate);
        QFETCH(bool, axisFormat);
        QFETCH(bool, asDuration);
        QFETCH(QString, text);
        Fixture f;
        AxisTimeSource source(f.dataSet);
        QCOMPARE(source.valueText(coordinate, options(axisFormat, false, asDuration)), text);
    }

    void timeSourceAdaptsTheFormatToItsSpan_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("text"); // of the coordinate of "first"
        // What counts is the largest calendar unit that differs between the ends, not the length
        // of the span. These are only two hours apart but cross a year, so the full date is shown.
        QTest::newRow("years") << "2023-12-31T23:00:00.000" << "2024-01-01T01:00:00.000"
                               << "2023-Dec-31 23:00:00.000";
        QTest::newRow("months") << "2024-01-31T10:00:00.000" << "2024-02-01T10:00:00.000"
                                << "Jan-31 10:00:00.000";
        // Within one month the weekday is enough to tell the days apart; on a single day, as in
        // the rows after this one, the date is left out entirely.
        QTest::newRow("days") << "2024-02-01T10:00:00.000" << "2024-02-02T10:00:00.000"
                              << "Thu 10:00:00.000";
        QTest::newRow("hours") << "2024-02-01T10:00:00.000" << "2024-02-01T11:00:00.000"
                               << "10:00:00.000";
        QTest::newRow("seconds") << "2024-02-01T10:00:00.000" << "2024-02-01T10:00:30.000"
                                 << "10:00:00.000";
        QTest::newRow("one second") << "2024-02-01T10:00:00.100" << "2024-02-01T10:00:00.900"
                                    << "10:00:00.100";
    }
    void timeSourceAdaptsTheFormatToItsSpan()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, text);
        const quint64 a = localMs(first.toLatin1().constData());
        const quint64 b = localMs(last.toLatin1().constData());
        // The format depends on the data range of the source, so the dataset gets exactly the two
        // ends of the span as its samples.
        Fixture f({a, b});
        AxisTimeSource source(f.dataSet);
        QCOMPARE(source.valueText(double(a) / 1000.0, options(false, true, false)), text);
    }

    void timeSourceSpanFormatsFollowTheirTableEntries()
    {
        // Seconds and milliseconds spans use entries 10 and 11, which may differ from 8.
        Fixture f({localMs("2024-02-01T10:00:00.000"), localMs("2024-02-01T10:00:30.000")});
        AxisTimeSource source(f.dataSet);
        DisplayFormats &formats = displayFormats();
        // The format table is shared by the whole program, so the test works on the live table and
        // keeps a copy to put back.
        const DisplayFormats saved = formats;
        formats[10] = QStringLiteral("'s' ss");
        formats[8] = QStringLiteral("'m' mm");
        // The last sample is at 10:00:30, so entry 10 gives "s 30"; had entry 8 been used, the
        // text would be "m 00".
        const QString text = source.valueText(source.dataRange().upper, options(false, true, false));
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the changed formats to the tests that follow.
        formats = saved;
        QCOMPARE(text, QStringLiteral("s 30"));
    }

    void dataSourceReadsTheValueAtATimeKey_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("interpolated");
        QTest::addColumn<double>("value");
        QTest::newRow("on a sample") << 2.0 << true << false << 20.0;
        // The value is taken on the straight line between the neighbours: 3 s lies halfway between
        // 20 at 2 s and 30 at 4 s, which gives 25.
        QTest::newRow("between samples") << 3.0 << true << true << 25.0;
        // Keys outside the sampled times give no value; the line is not continued past the first
        // or last sample.
        QTest::newRow("before the first") << 0.5 << false << false << 0.0;
        QTest::newRow("after the last") << 4.5 << false << false << 0.0;
        QTest::newRow("negative key") << -2.0 << false << false << 0.0;
    }
    void dataSourceReadsTheValueAtATimeKey()
    {
        QFETCH(double, key);
        QFETCH(bool, found);
        QFETCH(bool, interpolated);
        QFETCH(double, value);
        Fixture f;
        AxisTimeSource time(f.dataSet);
        AxisDataSource speed(f.dataSet, 0);
        AxisKeyedValue out;
        QCOMPARE(speed.valueAtKey(time, key, out), found);
        AxisKeyedValue unused;
        QVERIFY(!time.valueAtKey(time, key, unused)); // timestamps have no value at a key
        // The output is checked only after a hit, so the value column of the rows without one is
        // just a filler.
        if (!found)
            return;
        QVERIFY(out.key.valid);
        QCOMPARE(out.key.value, key);
        QCOMPARE(out.value.value, value);
        QCOMPARE(out.interpolated, interpolated);
        // An interpolated result also carries the two samples it was drawn from, in key order. An
        // exact hit names its sample by index instead, 1 for the one at 2 s.
        if (interpolated) {
            QCOMPARE(out.key0.value, 2.0);
            QCOMPARE(out.value0.value, 20.0);
            QCOMPARE(out.key1.value, 4.0);
            QCOMPARE(out.value1.value, 30.0);
        } else {
            QCOMPARE(out.index, 1u);
        }
    }

    void relaysTheDataSetsChanges()
    {
        Fixture f;
        AxisTimeSource time(f.dataSet);
        AxisDataSource speed(f.dataSet, 0);
        // The test itself links the tag's notifier to the data source, which then passes the new
        // range on. The time source gets no such link here and still reports its range below.
        connect(f.dataSet.tagNotifier(0), &TagNotifier::dataRangeChanged, &speed,
                &AxisDataSource::onDataRangeChanged);

        QList<QPair<uint32_t, uint32_t>> timeAdded;
        int speedAdded = 0;
        connect(&time, &AxisSource::dataAdded, this,
                [&](uint32_t first, uint32_t last) { timeAdded.append({first, last}); });
        connect(&speed, &AxisSource::dataAdded, this, [&](uint32_t, uint32_t) { ++speedAdded; });
        QList<Range> timeRanges;
        QList<Range> speedRanges;
        connect(&time, &AxisSource::dataRangeChanged, this,
                [&](AxisSource &source, Range range) {
                    // QCOMPARE returns on failure, but here only from the lambda. The range is
                    // then not recorded, and the count checked later fails as well.
                    QCOMPARE(&source, &time);
                    timeRanges.append(range);
                });
        connect(&speed, &AxisSource::dataRangeChanged, this,
                [&](AxisSource &, Range range) { speedRanges.append(range); });

        // Two rows in one call follow the three samples already there, so they get the indexes 3
        // and 4. The values 99 and 1 move both ends of Speed's range, from 10 to 30 out to 1 to
        // 99.
        f.dataSet.addTagData({TagData(5000, 0, 99.0f), TagData(6000, 0, 1.0f)});
        // One call gives one signal covering the whole batch, not one signal per sample.
        QCOMPARE(timeAdded.size(), 1);
        QCOMPARE(timeAdded.at(0).first, 3u);
        QCOMPARE(timeAdded.at(0).second, 4u);
        QCOMPARE(speedAdded, 1);
        QCOMPARE(timeRanges.size(), 1);
        QVERIFY(timeRanges.last() == Range(1.0, 6.0));
        // How often the tag's range is reported while the batch is taken in is left open; only the
        // last report has to be the full range.
        QVERIFY(!speedRanges.isEmpty());
        QVERIFY(speedRanges.last() == Range(1.0, 99.0));

        int refreshes = 0;
        connect(&speed, &AxisSource::refreshRequested, this, [&](AxisSource &) { ++refreshes; });
        // The dataset's index is part of the display name, so a change of it must ask for a
        // refresh even though no data changed.
        f.dataSet.setIndex(5);
        QCOMPARE(refreshes, 1);
        QCOMPARE(speed.displayName(), QStringLiteral("Speed [5.0]"));

        int invalidated = 0;
        connect(&time, &AxisSource::aboutToBeInvalidated, this,
                [&](AxisSource &source) {
                    QCOMPARE(&source, &time);
                    ++invalidated;
                });
        // The signal is sent by hand and the dataset stays alive, so the check can run while the
        // source and dataset still exist. The source must name itself in the signal it passes on.
        emit f.dataSet.aboutToBeDeleted();
        QCOMPARE(invalidated, 1);
    }

};

// Sources, datasets and texts need only Qt's core event handling, so the tests run without a GUI
// application.
QTEST_GUILESS_MAIN(TestAxisSources)
#include "tst_axissources.moc"
