/*
 * Tests the default dataset: how samples become timestamps and tag columns, which errors, ranges
 * and signals result, and how times are searched, interpolated and compacted. Tests build a
 * TagDataSetFixture, feed it through addTagInfo and addTagData, and read back through accessors
 * and signal spies, which have to be connected before the data is added. Two data-driven tests
 * fill a pair of fixtures with the same samples in different ways and require equal results. For
 * that, contents() turns a dataset into text and DataSetSignalLog records its announcements in
 * order.
 */
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagnotifier.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/keptworkerthreads.h"
#include "plot/reader/producermetatypes.h"

#include <QRegExp>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace Zv::Plot;
using Types::TagColumnKind;

namespace {

// An aggregate, so that a test can write {1000, 0, 1} for tag 0 having the value 1 at time 1000.
struct Sample
{
    quint64 timestamp;
    quint32 tag;
    float value;
};

// Keeps the given order and sorts nothing, so tests can pass late, repeated or unknown samples on
// purpose.
QVector<TagData> batch(std::initializer_list<Sample> samples)
{
    QVector<TagData> result;
    for (const Sample &s : samples)
        result.append(TagData(s.timestamp, s.tag, s.value));
    return result;
}

// Errors as "code message column name timestamp" lines.
QStringList errorLines(const QSignalSpy &spy)
{
    QStringList lines;
    for (const QList<QVariant> &args : spy) {
        // The error is the first argument of the spied signal. A line ends with the source, which
        // is the file name without its directory: "10 Timestamp in the past|0|T0|1500|in.csv".
        const auto e = args.at(0).value<TagError>();
        lines.append(QStringLiteral("%1 %2|%3|%4|%5|%6")
                             .arg(int(e.code))
                             .arg(e.message)
                             .arg(e.column)
                             .arg(e.name)
                             .arg(e.timestamp)
                             .arg(e.source));
    }
    return lines;
}

// Rows of samples for the dense-path cases: rows x tags, one timestamp per row, values that
// rise and fall so that every block widens some range.
QVector<TagData> rowsOfSamples(int rows, int tags)
{
    QVector<TagData> samples;
    for (int row = 0; row < rows; ++row) {
        for (int tag = 0; tag < tags; ++tag) {
            // Even rows give values from -11 to 0 and odd rows from 0 to 33. Row 1, tag 1 is (7 +
            // 3) % 23 * 1.5 = 15; row 2, tag 0 is 14 * -0.5 = -7.
            const float value = float((row * 7 + tag * 3) % 23) * (row % 2 ? 1.5f : -0.5f);
            // Row 0 is at 1000, row 1 at 1010 and row 40 at 1400. The cases that move a row to
            // 1005 thus put it between the first two rows, in the past.
            samples.append(TagData(quint64(1000 + 10 * row), quint32(tag), value));
        }
    }
    return samples;
}

// rowsOfSamples for a file whose timestamp columns are declared as tags (timeColumns) and give
// no samples: each row has a sample of every other tag.
QVector<TagData> rowsAroundTimeColumns(int rows, int tags, const QVector<int> &timeColumns)
{
    // With 6 tags and time columns 0 and 3, a row keeps the samples of tags 1, 2, 4 and 5, with
    // the values they have in rowsOfSamples.
    QVector<TagData> samples;
    for (const TagData &sample : rowsOfSamples(rows, tags)) {
        if (!timeColumns.contains(int(sample.tagIndex)))
            samples.append(sample);
    }
    return samples;
}

// A dataset's contents as text, bit for bit: its timestamps, and per tag the range and every
// sample.
QStringList contents(const DefaultTagDataSetImpl &dataSet)
{
    QStringList lines;
    QStringList stamps;
    for (quint32 i = 0; i < dataSet.timestampCount(); ++i)
        stamps.append(QString::number(dataSet.timestamp(i)));
    lines.append(stamps.join(' '));
    for (quint32 tag = 0; tag < dataSet.tagCount(); ++tag) {
        // The range is written as a decimal number, unlike the samples below. Where the exact bits
        // of a range matter, the test compares them with floatBits.
        QStringList values{QString::number(dataSet.tagMinimum(tag)),
                           QString::number(dataSet.tagMaximum(tag))};
        // Reads each tag at every timestamp, also past the end of a short column, where value()
        // gives NaN. A short column and one padded with NaN may therefore look alike here.
        for (quint32 i = 0; i < dataSet.timestampCount(); ++i) {
            const float value = dataSet.value(i, tag);
            quint32 bits = 0;
            // Copying the bytes is the defined way to read a float's bits. Comparing floats
            // directly would not do, since NaN is not equal to itself and -0 equals 0.
            std::memcpy(&bits, &value, sizeof bits);
            values.append(QString::number(bits, 16));
        }
        lines.append(values.join(' '));
    }
    return lines;
}

// The bits of a value, so that -0 and 0 or two NaNs differ.
QString floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QString::number(bits, 16);
}

// Everything a dataset announces, in order, as lines: growth, range and tag changes, errors.
class DataSetSignalLog
{
public:
    // Declare the tags before making the log: range changes are followed through the notifiers of
    // the tags that exist at this moment.
    explicit DataSetSignalLog(DefaultTagDataSetImpl &dataSet)
    {
        // m_context lives in the test's thread, so a signal emitted there is logged at once and
        // the lines keep the order of emission.
        QObject::connect(&dataSet, &TagDataSet::timestampsAdded, &m_context,
                         [this](auto, quint32 first, quint32 last) {
                             // Both ends are included: a batch that adds just the timestamp at
                             // index 2 gives "timestamps 2-2".
                             lines.append(QStringLiteral("timestamps %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&dataSet, &TagDataSet::tagInfoChanged, &m_context,
                         [this](auto, quint32 first, quint32 last) {
                             lines.append(QStringLiteral("tags %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&dataSet, &TagDataSet::consumeError, &m_context,
                         [this](const TagError &e) {
                             lines.append(QStringLiteral("error %1 %2 %3 %4")
                                                  .arg(int(e.code))
                                                  .arg(e.message)
                                                  .arg(e.column)
                                                  .arg(e.timestamp));
                         });
        for (quint32 tag = 0; tag < dataSet.tagCount(); ++tag) {
            QObject::connect(dataSet.tagNotifier(tag), &TagNotifier::dataRangeChanged, &m_context,
                             [this, tag](float min, float max) {
                                 // Written as bits so that a range bound changing between 0 and -0
                                 // shows up in the comparison.
                                 lines.append(QStringLiteral("range %1 %2 %3")
                                                      .arg(tag)
                                                      .arg(floatBits(min), floatBits(max)));
                             });
        }
    }

    QStringList lines;

private:
    // Receiver of the connections, whose lambdas write to lines. As the last member it is
    // destroyed first, which ends the connections while lines still exists.
    QObject m_context;
};

// A dataset at index 3 whose tags T0, T1 and so on are already declared; with 0 tags a test
// declares its own. statistics stands before dataSet because the dataset is built with its
// address, and members are destroyed in reverse order.
struct TagDataSetFixture
{
    // The tags of timeColumns are the file's timestamp columns.
    explicit TagDataSetFixture(int tags = 2, const QVector<int> &timeColumns = {})
        : dataSet(nullptr, 3, Types::TagProduceInfo("/data/run/in.csv", 1), &statistics)
    {
        QVector<TagInfo> infos;
        for (int i = 0; i < tags; ++i)
            infos.append(TagInfo(quint32(i), QStringLiteral("T%1").arg(i), {},
                                 timeColumns.contains(i) ? TagColumnKind::DateTime
                                                         : TagColumnKind::Data));
        if (tags > 0)
            dataSet.addTagInfo(infos);
    }
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// Leaves at least count kept threads idle: the dataset's helpers only take idle ones. The jobs
// wait for each other, so that each runs on a thread of its own.
bool makeKeptThreadsIdle(int count)
{
    KeptWorkerThreads &threads = KeptWorkerThreads::shared();
    QSemaphore started;
    QSemaphore release;
    for (int i = 0; i < count; ++i) {
        if (!threads.tryStart([&] {
                started.release();
                release.acquire();
            }))
            return false;
    }
    // A started job keeps its thread blocked until the release, so count starts mean count
    // different threads.
    const bool all = started.tryAcquire(count, 5000);
    // Has to come after the wait. Released earlier, a thread could finish one job and take the
    // next, and fewer than count threads would be left.
    release.release(count);
    // The jobs return some time after the release, so the idle count is polled for up to five
    // seconds.
    return all && QTest::qWaitFor([&] { return threads.idleCount() >= count; }, 5000);
}

} // namespace

class TestTagDataSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first spy is made: QSignalSpy stores arguments as QVariants, which
        // requires their types to be known to Qt's meta-type system.
        registerProducerMetaTypes();
        registerDataSetMetaTypes();
    }

    void storesSamplesInRows()
    {
        TagDataSetFixture f;
        QSignalSpy added(&f.dataSet, &TagDataSet::timestampsAdded);
        QSignalSpy errors(&f.dataSet, &TagDataSet::consumeError);
        f.dataSet.addTagData(batch({{1000, 0, 1}, {1000, 1, 10}, {2000, 0, 2}, {2000, 1, 20}}));

        QCOMPARE(f.dataSet.timestampCount(), 2u);
        QCOMPARE(f.dataSet.timestamp(0), 1000ull);
        QCOMPARE(f.dataSet.timestamp(1), 2000ull);
        // Reading outside the data is allowed and has fixed answers: a timestamp past the end is
        // 0, and a value past the last timestamp or of an undeclared tag is NaN.
        QCOMPARE(f.dataSet.timestamp(2), 0ull);
        QCOMPARE(f.dataSet.value(1, 1), 20.0f);
        QCOMPARE(f.dataSet.value(0, 0), 1.0f);
        QVERIFY(std::isnan(f.dataSet.value(2, 0)));
        QVERIFY(std::isnan(f.dataSet.value(0, 2)));
        // One signal for the whole batch of four samples. Its arguments are the dataset index 3
        // and the first and last new timestamp index, 0 and 1.
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).at(0).toUInt(), 3u);
        QCOMPARE(added.at(0).at(1).toUInt(), 0u);
        QCOMPARE(added.at(0).at(2).toUInt(), 1u);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(f.dataSet.firstTimestamp(), 1000ull);
        QCOMPARE(f.dataSet.lastTimestamp(), 2000ull);
        QVERIFY(f.dataSet.isValidIndex(1, 1));
        QVERIFY(!f.dataSet.isValidIndex(2, 1));

        // The next batch continues at the last timestamp.
        f.dataSet.addTagData(batch({{3000, 0, 3}, {3000, 1, 30}}));
        QCOMPARE(added.size(), 2);
        QCOMPARE(added.at(1).at(1).toUInt(), 2u);
        QCOMPARE(added.at(1).at(2).toUInt(), 2u);
    }

    void dropsSamplesThatBreakTheOrder_data()
    {
        QTest::addColumn<QVector<TagData>>("first");
        QTest::addColumn<QVector<TagData>>("second");
        QTest::addColumn<QStringList>("expectedErrors");
        QTest::addColumn<quint32>("expectedTimestamps");

        // 1500 lies after the first timestamp but before the last one, 2000. It is refused rather
        // than inserted between them.
        QTest::newRow("timestamp in the past")
                << batch({{1000, 0, 1}, {1000, 1, 1}, {2000, 0, 2}, {2000, 1, 2}})
                << batch({{1500, 0, 9}}) << QStringList{"10 Timestamp in the past|0|T0|1500|in.csv"}
                << 2u;
        // Tag 0 comes twice at 1000. The 5 is dropped with an error, and the tag's first value 1
        // stays.
        QTest::newRow("second value for a timestamp")
                << batch({{1000, 0, 1}, {1000, 0, 5}, {1000, 1, 1}}) << QVector<TagData>()
                << QStringList{"10 Data already added for this timestamp|0|T0|1000|in.csv"} << 1u;
        // The last timestamp stays open for the next batch, but only for tags without a value
        // there; tag 0 already has one at 2000.
        QTest::newRow("second value after another timestamp")
                << batch({{1000, 0, 1}, {1000, 1, 1}, {2000, 0, 2}}) << batch({{2000, 0, 7}})
                << QStringList{"10 Data already added for this timestamp|0|T0|2000|in.csv"} << 2u;
        // The error for an undeclared tag has no message and no name, just the index 7. The sample
        // of tag 0 before it is still stored, hence one timestamp.
        QTest::newRow("unknown tag") << batch({{1000, 0, 1}, {1000, 7, 1}}) << QVector<TagData>()
                                     << QStringList{"11 |7||1000|in.csv"} << 1u;
        // No timestamp has been looked up yet, so the error shows -1. The dropped sample leaves no
        // timestamp behind either.
        QTest::newRow("unknown tag before any timestamp")
                << batch({{1000, 9, 1}}) << QVector<TagData>() << QStringList{"11 |9||-1|in.csv"}
                << 0u;
    }

    void dropsSamplesThatBreakTheOrder()
    {
        QFETCH(QVector<TagData>, first);
        QFETCH(QVector<TagData>, second);
        QFETCH(QStringList, expectedErrors);
        QFETCH(quint32, expectedTimestamps);

        TagDataSetFixture f;
        QSignalSpy errors(&f.dataSet, &TagDataSet::consumeError);
        f.dataSet.addTagData(first);
        if (!second.isEmpty())
            f.dataSet.addTagData(second);
        QCOMPARE(errorLines(errors), expectedErrors);
        QCOMPARE(f.dataSet.timestampCount(), expectedTimestamps);
        // The stored samples keep their first values.
        if (expectedTimestamps > 0)
            QCOMPARE(f.dataSet.value(0, 0), 1.0f);
    }

    // A tag that missed earlier timestamps reads NaN there and keeps its later data.
    void missingOlderDataIsPaddedWithNaN()
    {
        TagDataSetFixture f;
        QSignalSpy errors(&f.dataSet, &TagDataSet::consumeError);
        f.dataSet.addTagData(
                batch({{1000, 0, 1}, {2000, 0, 2}, {2000, 1, 20}, {3000, 0, 3}, {3000, 1, 30}}));
        // At 2000 the column of tag 1 is one value short, so a NaN fills index 0 and one error is
        // reported. At 3000 the column is level again and nothing more is said.
        QCOMPARE(errorLines(errors),
                 QStringList{"10 Missing data for older timestamp|1|T1|2000|in.csv"});
        QVERIFY(std::isnan(f.dataSet.value(0, 1)));
        QCOMPARE(f.dataSet.value(1, 1), 20.0f);
        QCOMPARE(f.dataSet.value(2, 1), 30.0f);
        // The NaN used as padding does not enter the range.
        QCOMPARE(f.dataSet.tagMinimum(1), 20.0f);
    }

    // Block copies give what the single reads give, past the end of a short tag column and of
    // the timestamps included.
    void blockCopiesMatchSingleReads_data()
    {
        QTest::addColumn<quint32>("tag");
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("count");
        // Tag 0 has a value at all five timestamps, tag 1 has two values, and tag 5 is not
        // declared.
        for (const quint32 tag : {0u, 1u, 5u}) {
            const QString name = QStringLiteral("tag %1: ").arg(tag);
            QTest::newRow(qPrintable(name + "all")) << tag << 0u << 5u;
            QTest::newRow(qPrintable(name + "middle")) << tag << 1u << 3u;
            // Indices 3 to 6 of five timestamps: two inside and two past the end.
            QTest::newRow(qPrintable(name + "over the end")) << tag << 3u << 4u;
            QTest::newRow(qPrintable(name + "after the end")) << tag << 7u << 2u;
            // With a count of 0 the two sentinels are neighbours, so a single written element
            // would be noticed.
            QTest::newRow(qPrintable(name + "none")) << tag << 2u << 0u;
        }
    }

    void blockCopiesMatchSingleReads()
    {
        QFETCH(quint32, tag);
        QFETCH(quint32, first);
        QFETCH(quint32, count);
        TagDataSetFixture f;
        // Tag 1 stops after the second timestamp: its column is shorter.
        f.dataSet.addTagData(batch({{1000, 0, 1}, {1000, 1, 10}, {2000, 0, 2}, {2000, 1, 20},
                                    {3000, 0, 3}, {4000, 0, 4}, {5000, 0, 5}}));
        QCOMPARE(f.dataSet.timestampCount(), 5u);
        // Sentinels around the block show that nothing outside it is written.
        std::vector<quint64> times(count + 2, 77);
        std::vector<float> samples(count + 2, 77.0f);
        f.dataSet.copyTimestamps(first, count, times.data() + 1);
        f.dataSet.copySamples(tag, first, count, samples.data() + 1);
        QCOMPARE(times.front(), quint64(77));
        QCOMPARE(times.back(), quint64(77));
        QCOMPARE(samples.front(), 77.0f);
        QCOMPARE(samples.back(), 77.0f);
        for (quint32 i = 0; i < count; ++i) {
            // Past the last timestamp the single read gives 0, and the block copy has to write
            // that 0 as well instead of leaving the 77.
            QCOMPARE(times[i + 1], f.dataSet.timestamp(first + i));
            // NaN needs a branch of its own because it does not compare equal to itself.
            const float single = f.dataSet.value(first + i, tag);
            if (std::isnan(single))
                QVERIFY(std::isnan(samples[i + 1]));
            else
                QCOMPARE(samples[i + 1], single);
        }
    }

    void wholeRowsAreStoredAsSampleBySample_data()
    {
        QTest::addColumn<int>("tags");
        QTest::addColumn<QVector<TagData>>("samples");
        QTest::addColumn<bool>("reserve");

        const QVector<TagData> plain = rowsOfSamples(100, 3);
        QTest::newRow("whole rows") << 3 << plain << false;
        QTest::newRow("whole rows in reserved columns") << 3 << plain << true;
        QTest::newRow("one tag") << 1 << rowsOfSamples(70, 1) << true;
        QTest::newRow("many tags") << 40 << rowsOfSamples(50, 40) << true;

        // Each case changes a copy of plain. Its rows have three samples, so the sample of a tag
        // is at s[row * 3 + tag].
        auto changed = [&](auto change) {
            QVector<TagData> samples = plain;
            change(samples);
            return samples;
        };
        const float nanValue = std::numeric_limits<float>::quiet_NaN();
        // Removes tag 1 of row 20. Its column is one value short when row 21 arrives, and the
        // samples after the gap move up by one.
        QTest::newRow("a tag missing in a row") << 3 << changed([](QVector<TagData> &s) {
            s.remove(20 * 3 + 1);
        }) << true;
        // Removes sample 95, the last one of row 31, so that row 32 starts while tag 2 is one
        // value behind.
        QTest::newRow("a tag missing before a block") << 3 << changed([](QVector<TagData> &s) {
            s.remove(31 * 3 + 2);
        }) << true;
        // Only the tag indices are exchanged, so row 33 comes as tags 1, 0, 2, and tags 0 and 1
        // also trade their values.
        QTest::newRow("tags out of order in a row") << 3 << changed([](QVector<TagData> &s) {
            std::swap(s[33 * 3].tagIndex, s[33 * 3 + 1].tagIndex);
        }) << true;
        QTest::newRow("a row in the past") << 3 << changed([](QVector<TagData> &s) {
            for (int tag = 0; tag < 3; ++tag)
                s[40 * 3 + tag].timestamp = 1005;
        }) << true;
        // Row 30 takes the time of row 29, 1290, where the three tags already have values.
        QTest::newRow("a repeated row") << 3 << changed([](QVector<TagData> &s) {
            for (int tag = 0; tag < 3; ++tag)
                s[30 * 3 + tag].timestamp = s[29 * 3].timestamp;
        }) << true;
        QTest::newRow("a row without timestamp") << 3 << changed([](QVector<TagData> &s) {
            for (int tag = 0; tag < 3; ++tag)
                s[50 * 3 + tag].timestamp = TagData::invalidTimestamp;
        }) << true;
        // Tag 2 of row 25 takes the time 1260. It then misses 1250 and opens 1260 ahead of tag 0,
        // and row 26's own sample of tag 2 becomes a second value.
        QTest::newRow("a row split over two timestamps") << 3 << changed([](QVector<TagData> &s) {
            s[25 * 3 + 2].timestamp = s[26 * 3].timestamp;
        }) << true;
        QTest::newRow("an unknown tag in a row") << 3 << changed([](QVector<TagData> &s) {
            s[18 * 3 + 2].tagIndex = 7;
        }) << true;
        // Covers the range: one NaN inside tag 0, one very large and one very small value, and
        // twenty rows at the end where tag 1 has nothing but NaN and its range has to stay as it
        // was.
        QTest::newRow("not-a-number and extremes") << 3 << changed([&](QVector<TagData> &s) {
            s[17 * 3].value = nanValue;
            s[64 * 3 + 1].value = 1e30f;
            s[65 * 3 + 2].value = -1e30f;
            for (int row = 80; row < 100; ++row)
                s[row * 3 + 1].value = nanValue;
        }) << true;
    }

    void wholeRowsAreStoredAsSampleBySample()
    {
        // Runs of whole rows take a path of their own; one sample at a time never does.
        QFETCH(int, tags);
        QFETCH(QVector<TagData>, samples);
        QFETCH(bool, reserve);
        TagDataSetFixture atOnce(tags);
        TagDataSetFixture oneByOne(tags);
        // Both datasets get the same reservation, so the way the samples are added is what
        // differs.
        if (reserve) {
            // Columns this large start on a huge page, where whole lines are streamed.
            atOnce.dataSet.reserveTimestamps(1 << 20);
            oneByOne.dataSet.reserveTimestamps(1 << 20);
        }
        QSignalSpy atOnceErrors(&atOnce.dataSet, &TagDataSet::consumeError);
        QSignalSpy oneByOneErrors(&oneByOne.dataSet, &TagDataSet::consumeError);

        atOnce.dataSet.addTagData(samples);
        for (const TagData &sample : samples)
            oneByOne.dataSet.addTagData({sample});

        QCOMPARE(contents(atOnce.dataSet), contents(oneByOne.dataSet));
        // An unknown tag's error carries the timestamp of the sample before it in its batch,
        // which a batch of one sample does not have.
        const auto comparable = [](QStringList lines) {
            // Gives "11 ", the start of an unknown tag's line. Of such a line the code, column and
            // name are kept: "11 |7||1000|in.csv" becomes "11 |7|".
            const QString unknownTag = QStringLiteral("%1 ").arg(int(TagErrorCode::UnknownTag));
            for (QString &line : lines) {
                if (line.startsWith(unknownTag))
                    line = line.section('|', 0, 2);
            }
            return lines;
        };
        QCOMPARE(comparable(errorLines(atOnceErrors)), comparable(errorLines(oneByOneErrors)));
        // Samples that were dropped must not be counted by one path and left out by the other.
        QCOMPARE(atOnce.statistics.dataPoints.total.value,
                 oneByOne.statistics.dataPoints.total.value);
    }

    void batchesTogetherAreStoredAsOneAfterTheOther_data()
    {
        QTest::addColumn<int>("tags");
        QTest::addColumn<QVector<TagData>>("before");
        QTest::addColumn<QVector<TagData>>("samples");
        QTest::addColumn<int>("batchSize");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<QVector<int>>("timeColumns");

        const QVector<TagData> plain = rowsOfSamples(100, 3);
        auto changed = [&](auto change) {
            QVector<TagData> samples = plain;
            change(samples);
            return samples;
        };
        const QVector<TagData> none;
        const QVector<int> noTime;
        // Seven samples are two rows and one sample more, so the place where a batch cuts a row
        // moves from batch to batch.
        QTest::newRow("batches cut inside rows") << 3 << none << plain << 7 << false << noTime;
        // Thirty samples are exactly ten rows, so each batch starts with tag 0.
        QTest::newRow("batches of whole rows") << 3 << none << plain << 30 << true << noTime;
        QTest::newRow("one tag") << 1 << none << rowsOfSamples(70, 1) << 16 << false << noTime;
        // Batches that begin and end inside one row, and rows cut at every tag in turn.
        QTest::newRow("batches shorter than a row")
                << 20 << none << rowsOfSamples(60, 20) << 7 << true << noTime;
        QTest::newRow("a row in the past inside a short batch")
                << 20 << none << [] {
                       // Row 33 starts at sample 660, in the middle of a batch of seven, and its
                       // twenty late samples spread over several batches.
                       QVector<TagData> s = rowsOfSamples(60, 20);
                       for (int tag = 0; tag < 20; ++tag)
                           s[33 * 20 + tag].timestamp = 1005;
                       return s;
                   }() << 7 << true << noTime;
        // Enough samples for helper threads to take batches of their own.
        QTest::newRow("large batches")
                << 20 << none << rowsOfSamples(5000, 20) << 16384 << true << noTime;
        // Ten batches of exactly 500 rows each, without reserved room, so the columns have to grow
        // while batches are being stored.
        QTest::newRow("large batches, columns growing")
                << 20 << none << rowsOfSamples(5000, 20) << 10000 << false << noTime;
        // The row at 500 lacks tag 2, and mid(2) makes the samples start with tag 2 at 1000. So
        // tag 2 misses 500, and tags 0 and 1 miss 1000.
        QTest::newRow("after an open row")
                << 3 << QVector<TagData>{TagData(500, 0, 1.f), TagData(500, 1, 2.f)}
                << plain.mid(2) << 7 << true << noTime;
        // Tag 0 has two values before the batches come, while tags 1 and 2 have none and first
        // need padding.
        QTest::newRow("after a tag missed a row")
                << 3 << QVector<TagData>{TagData(500, 0, 1.f), TagData(600, 0, 1.f)} << plain
                << 7 << true << noTime;
        QTest::newRow("a tag missing in a row") << 3 << none << changed([](QVector<TagData> &s) {
            s.remove(20 * 3 + 1);
        }) << 7 << true << noTime;
        // Samples 99 and 100 trade their tags. With batches of ten, one is the last of its batch
        // and the other the first of the next.
        QTest::newRow("tags out of order in a row") << 3 << none << changed([](QVector<TagData> &s) {
            std::swap(s[33 * 3].tagIndex, s[33 * 3 + 1].tagIndex);
        }) << 10 << true << noTime;
        // Row 40 starts at sample 120, which is the first of the fifth batch of 30.
        QTest::newRow("a row in the past at a batch start")
                << 3 << none << changed([](QVector<TagData> &s) {
                       for (int tag = 0; tag < 3; ++tag)
                           s[40 * 3 + tag].timestamp = 1005;
                   }) << 30 << true << noTime;
        // Row 30 starts at sample 90, so a batch begins by repeating the last timestamp of the
        // batch before it.
        QTest::newRow("a repeated row at a batch start")
                << 3 << none << changed([](QVector<TagData> &s) {
                       for (int tag = 0; tag < 3; ++tag)
                           s[30 * 3 + tag].timestamp = s[29 * 3].timestamp;
                   }) << 30 << true << noTime;
        // Sample 70 starts a batch of seven. That batch opens the time 1240 with tag 1, while tag
        // 0 of the same row stayed at 1230 in the batch before.
        QTest::newRow("a row split over two timestamps at a batch start")
                << 3 << none << changed([](QVector<TagData> &s) {
                       s[23 * 3 + 1].timestamp = s[24 * 3].timestamp;
                       s[23 * 3 + 2].timestamp = s[24 * 3].timestamp;
                   }) << 7 << true << noTime;
        // Samples 150 to 152 are the last three of their batch of nine, so a batch ends without a
        // usable timestamp.
        QTest::newRow("a row without timestamp") << 3 << none << changed([](QVector<TagData> &s) {
            for (int tag = 0; tag < 3; ++tag)
                s[50 * 3 + tag].timestamp = TagData::invalidTimestamp;
        }) << 9 << true << noTime;
        // Sample 56 is the first of its batch of eight, so the unknown tag has no earlier sample
        // in the batch whose timestamp its error could carry.
        QTest::newRow("an unknown tag") << 3 << none << changed([](QVector<TagData> &s) {
            s[18 * 3 + 2].tagIndex = 7;
        }) << 8 << true << noTime;
        const float nanValue = std::numeric_limits<float>::quiet_NaN();
        // 0 and -0 compare equal, so which sign ends up in the range depends on the order in which
        // values are seen. The result of batches stored together must keep the sign that one after
        // the other gives.
        QTest::newRow("zeros of both signs and not-a-number")
                << 2 << none << [&] {
                       QVector<TagData> s;
                       const float values[] = {nanValue, 0.f, -0.f, 0.f, nanValue, -0.f, -0.f, 0.f};
                       for (int row = 0; row < 8; ++row) {
                           s.append(TagData(quint64(100 + row), 0, values[row]));
                           // Tag 1 goes through the same values backwards, so it starts with a
                           // zero and ends with NaN, where tag 0 starts with NaN.
                           s.append(TagData(quint64(100 + row), 1, values[7 - row]));
                       }
                       return s;
                   }() << 3 << false << noTime;
        // A file's timestamp columns are tags without samples: the rows go around them, and a
        // sample of one of them, off the rows, is stored as it comes.
        QTest::newRow("a time column first, large batches")
                << 21 << none << rowsAroundTimeColumns(5000, 21, {0}) << 16384 << true
                << QVector<int>{0};
        // 60000 samples, twenty a row, in six batches of exactly 500 rows.
        QTest::newRow("a time column first, columns growing")
                << 21 << none << rowsAroundTimeColumns(3000, 21, {0}) << 10000 << false
                << QVector<int>{0};
        // A row has the four samples of tags 1, 2, 4 and 5, so batches of seven cut it at changing
        // places, also beside the gap at tag 3.
        QTest::newRow("time columns first and inside, batches cut inside rows")
                << 6 << none << rowsAroundTimeColumns(100, 6, {0, 3}) << 7 << true
                << QVector<int>{0, 3};
        // The open row at 500 has tags 1 and 2 but not tag 3; tag 0 is the time column.
        QTest::newRow("time columns, after an open row")
                << 4 << QVector<TagData>{TagData(500, 1, 1.f), TagData(500, 2, 2.f)}
                << rowsAroundTimeColumns(100, 4, {0}) << 7 << true << QVector<int>{0};
        QTest::newRow("a sample of a time column")
                << 4 << none << [] {
                       QVector<TagData> s = rowsAroundTimeColumns(100, 4, {0});
                       // With tag 0 as time column a row has three samples, so this puts a value
                       // of tag 0 in front of row 40, at that row's time 1400.
                       s.insert(40 * 3, TagData(s[40 * 3].timestamp, 0, 5.f));
                       return s;
                   }() << 9 << true << QVector<int>{0};
        // Neither tag is a data tag, so there is no row to go by and the samples are stored
        // singly, one per batch.
        QTest::newRow("only time columns")
                << 2 << none << QVector<TagData>{TagData(100, 0, 1.f), TagData(200, 1, 2.f)}
                << 1 << true << QVector<int>{0, 1};
    }

    void batchesTogetherAreStoredAsOneAfterTheOther()
    {
        // Batches of whole rows are stored side by side: the result and every announcement,
        // in its order, are those of the batches added one after the other.
        QFETCH(int, tags);
        QFETCH(QVector<TagData>, before);
        QFETCH(QVector<TagData>, samples);
        QFETCH(int, batchSize);
        QFETCH(bool, reserve);
        QFETCH(QVector<int>, timeColumns);
        std::vector<QVector<TagData>> batches;
        // mid() shortens the last batch when the samples do not divide evenly.
        for (int at = 0; at < samples.size(); at += batchSize)
            batches.push_back(samples.mid(at, batchSize));
        // Needed before the batches are added: helpers are taken from idle threads only, so
        // without idle ones the storing side by side would not be exercised.
        QVERIFY(makeKeptThreadsIdle(3));

        TagDataSetFixture together(tags, timeColumns);
        TagDataSetFixture oneByOne(tags, timeColumns);
        for (TagDataSetFixture *f : {&together, &oneByOne}) {
            // A row around a time column has fewer samples than there are tags, so the estimate
            // can be too small: 100000 / 21 + 10 is 4771 for 5000 rows. The columns then have to
            // cope with more rows than were reserved.
            if (reserve)
                f->dataSet.reserveTimestamps(quint32(samples.size() / tags + 10));
            if (!before.isEmpty())
                f->dataSet.addTagData(before);
        }
        // Connected after the earlier samples went in, so the logs hold just what the batches
        // announce.
        DataSetSignalLog togetherLog(together.dataSet);
        DataSetSignalLog oneByOneLog(oneByOne.dataSet);

        together.dataSet.addTagDataBatches(batches);
        for (const QVector<TagData> &b : batches)
            oneByOne.dataSet.addTagData(b);

        QCOMPARE(contents(together.dataSet), contents(oneByOne.dataSet));
        for (quint32 tag = 0; tag < quint32(tags); ++tag) {
            // contents() writes the range as a decimal number; this also compares the sign of a
            // zero.
            QCOMPARE(floatBits(together.dataSet.tagMinimum(tag)),
                     floatBits(oneByOne.dataSet.tagMinimum(tag)));
            QCOMPARE(floatBits(together.dataSet.tagMaximum(tag)),
                     floatBits(oneByOne.dataSet.tagMaximum(tag)));
            // A missing end of a column reads as NaN just as padding does, so contents() cannot
            // tell them apart and the lengths are compared separately.
            QCOMPARE(together.dataSet.sampleColumn(tag).size,
                     oneByOne.dataSet.sampleColumn(tag).size);
        }
        // The lines hold timestamps, tag changes, ranges and errors in one list, so a different
        // order between these kinds fails as well.
        QCOMPARE(togetherLog.lines, oneByOneLog.lines);
        QCOMPARE(together.statistics.timestamps.total.value,
                 oneByOne.statistics.timestamps.total.value);
        QCOMPARE(together.statistics.dataPoints.total.value,
                 oneByOne.statistics.dataPoints.total.value);
        QCOMPARE(together.statistics.processedDataPoints.total.value,
                 oneByOne.statistics.processedDataPoints.total.value);
        QCOMPARE(together.dataSet.storedValueCount(), oneByOne.dataSet.storedValueCount());
    }

    void samplesWithoutTimestampAreDropped()
    {
        TagDataSetFixture f;
        f.dataSet.addTagData(batch({{1000, 0, 1},
                                    {1000, 1, 1},
                                    {TagData::invalidTimestamp, 0, 5},
                                    {TagData::invalidTimestamp, 1, 5},
                                    {2000, 0, 2},
                                    {2000, 1, 2}}));
        // Two timestamps, not three: the marker for a missing time does not become a row, and the
        // samples at 2000 continue after 1000 as usual.
        QCOMPARE(f.dataSet.timestampCount(), 2u);
        QCOMPARE(f.dataSet.lastTimestamp(), 2000ull);
        QCOMPARE(f.dataSet.value(1, 1), 2.0f);
    }

    void inhibitedErrorsAreNotReported()
    {
        TagDataSetFixture f;
        QSignalSpy errors(&f.dataSet, &TagDataSet::consumeError);
        f.dataSet.setInhibitErrorsForType(TagErrorCode::NonConsecutiveTimestamp, true);
        // The sample at 1000 is late, but its kind of error is switched off. The unknown tag 5 is
        // of another kind and is still reported.
        f.dataSet.addTagData(batch({{2000, 0, 1}, {1000, 0, 1}, {2000, 5, 1}}));
        // The unknown tag carries the timestamp of the item looked up last.
        QCOMPARE(errorLines(errors), QStringList{"11 |5||1000|in.csv"});
        // The general switch silences both samples that follow, the late one and the unknown tag
        // 6, so the count stays at 1.
        f.dataSet.setInhibitErrors(true);
        f.dataSet.addTagData(batch({{1000, 0, 1}, {2000, 6, 1}}));
        QCOMPARE(errors.size(), 1);
        // The two switches are independent. Both have to be turned off before a late sample is
        // reported again.
        f.dataSet.setInhibitErrors(false);
        f.dataSet.setInhibitErrorsForType(TagErrorCode::NonConsecutiveTimestamp, false);
        f.dataSet.addTagData(batch({{1000, 0, 1}}));
        QCOMPARE(errors.size(), 2);
        // Nothing was stored by the dropped items.
        QCOMPARE(f.dataSet.timestampCount(), 1u);
    }

    void rangeChangesAreAnnouncedOncePerBatch()
    {
        TagDataSetFixture f(3);
        QSignalSpy range0(f.dataSet.tagNotifier(0), &TagNotifier::dataRangeChanged);
        QSignalSpy infoChanged(&f.dataSet, &TagDataSet::tagInfoChanged);
        f.dataSet.addTagData(batch({{1, 0, 5},
                                    {1, 1, 1},
                                    {1, 2, 1},
                                    {2, 0, -3},
                                    {2, 1, 1},
                                    {2, 2, 1},
                                    {3, 0, 9},
                                    {3, 1, NAN},
                                    {3, 2, 1}}));
        // Tag 0 takes the values 5, -3 and 9 in this batch, yet one signal comes at its end with
        // the final range, -3 to 9.
        QCOMPARE(range0.size(), 1);
        QCOMPARE(range0.at(0).at(0).toFloat(), -3.0f);
        QCOMPARE(range0.at(0).at(1).toFloat(), 9.0f);
        // Tags 0 to 2 changed: one signal for the run.
        QCOMPARE(infoChanged.size(), 1);
        QCOMPARE(infoChanged.at(0).at(1).toUInt(), 0u);
        QCOMPARE(infoChanged.at(0).at(2).toUInt(), 2u);

        // A batch inside the known range announces nothing.
        f.dataSet.addTagData(batch({{4, 0, 0}, {4, 1, 1}, {4, 2, 1}}));
        QCOMPARE(range0.size(), 1);
        QCOMPARE(infoChanged.size(), 1);
        // The NaN at time 3 left the range of tag 1 alone.
        QCOMPARE(f.dataSet.tagMinimum(1), 1.0f);
        QCOMPARE(f.dataSet.tagMaximum(1), 1.0f);
    }

    void nanSamplesLeaveTheRangeUnknown()
    {
        TagDataSetFixture f(1);
        f.dataSet.addTagData(batch({{1, 0, NAN}, {2, 0, NAN}}));
        QVERIFY(std::isnan(f.dataSet.value(0, 0)));
        // A range of NaN means that no value is known yet. An undeclared tag, here 5, gives the
        // same answer instead of failing.
        QVERIFY(std::isnan(f.dataSet.tagMinimum(0)));
        QVERIFY(std::isnan(f.dataSet.tagMaximum(0)));
        QVERIFY(std::isnan(f.dataSet.tagMinimum(5)));
    }

    void tagInfoDeclaresAndUpdatesTags()
    {
        TagDataSetFixture f(0);
        QSignalSpy tagsAdded(&f.dataSet, &TagDataSet::tagsAdded);
        QSignalSpy infoChanged(&f.dataSet, &TagDataSet::tagInfoChanged);
        // Indices 1 and 2 are skipped. Records are made for them too, so the dataset has four tags
        // and a single signal announces 0 to 3.
        f.dataSet.addTagInfo(
                {TagInfo(0, "Time", "", TagColumnKind::DateTime), TagInfo(3, "Flow", "m3/h")});
        QCOMPARE(f.dataSet.tagCount(), 4u);
        QCOMPARE(tagsAdded.size(), 1);
        QCOMPARE(tagsAdded.at(0).at(1).toUInt(), 0u);
        QCOMPARE(tagsAdded.at(0).at(2).toUInt(), 3u);
        QCOMPARE(infoChanged.size(), 0);
        // The placeholders count in the statistics as well.
        QCOMPARE(f.statistics.tags.current.value, 4);

        // Placeholders between declared tags.
        QCOMPARE(static_cast<int>(f.dataSet.tagColumnType(1)),
                 static_cast<int>(TagColumnKind::Unknown));
        QVERIFY(f.dataSet.tagName(1).isEmpty());
        // The flag tells declared tags from placeholders: it is false for 1 and true for 3.
        QVERIFY(!f.dataSet.tagFlag(1));
        QVERIFY(f.dataSet.tagFlag(3));
        QVERIFY(f.dataSet.isTimestampTag(0));
        QVERIFY(!f.dataSet.isTimestampTag(3));
        QVERIFY(!f.dataSet.isTimestampTag(99));
        // A placeholder of unknown kind is not a time column, so index 1 is already the first data
        // tag, before the declared tag 3.
        QCOMPARE(f.dataSet.firstDataTag().index, 1u);
        QVERIFY(f.dataSet.firstDataTag().found);
        QVERIFY(f.dataSet.tagName(99).isEmpty());
        QVERIFY(f.dataSet.tagNotifier(99) == nullptr);

        // A re-sent declaration updates kind and description of its tag.
        f.dataSet.addTagInfo({TagInfo(3, "Flow", "l/s", TagColumnKind::RelativeSec)});
        QCOMPARE(f.dataSet.tagCount(), 4u);
        QCOMPARE(f.dataSet.tagDescription(3), QStringLiteral("l/s"));
        QCOMPARE(static_cast<int>(f.dataSet.tagColumnType(3)),
                 static_cast<int>(TagColumnKind::RelativeSec));
        QCOMPARE(infoChanged.size(), 1);
        QCOMPARE(infoChanged.at(0).at(1).toUInt(), 3u);
        QCOMPARE(tagsAdded.size(), 1);

        // A new name for an existing index fills that record.
        f.dataSet.addTagInfo({TagInfo(1, "Level")});
        QCOMPARE(f.dataSet.tagName(1), QStringLiteral("Level"));
        QVERIFY(f.dataSet.tagFlag(1));
        QCOMPARE(infoChanged.size(), 2);

        Types::TagIdxType found = 0;
        QVERIFY(f.dataSet.findTag("Flow", found));
        QCOMPARE(found, 3u);
        // Names are compared with regard to case.
        QVERIFY(!f.dataSet.findTag("flow", found));
    }

    void timeOnlyDatasetHasNoDataTag()
    {
        TagDataSetFixture f(0);
        // Without a data tag the index is invalidTagIdx, so look at found before using it.
        QVERIFY(!f.dataSet.firstDataTag().found);
        QCOMPARE(f.dataSet.firstDataTag().index, Types::invalidTagIdx);
        f.dataSet.addTagInfo({TagInfo(0, "Time", "", TagColumnKind::AbsoluteMs)});
        QVERIFY(!f.dataSet.firstDataTag().found);
    }

    void duplicateNamesKeepARecordEach()
    {
        TagDataSetFixture f(0);
        // Tags are told apart by index, not by name: the second "P" is not merged into the first,
        // and samples reach each by its index.
        f.dataSet.addTagInfo({TagInfo(0, "P"), TagInfo(1, "P", "second")});
        QCOMPARE(f.dataSet.tagCount(), 2u);
        f.dataSet.addTagData(batch({{1, 0, 1}, {1, 1, 2}}));
        QCOMPARE(f.dataSet.value(0, 1), 2.0f);
        // Starts at 9 so that the 0 below is known to have been written by findTag, which picks
        // the lower index of the two equal names.
        Types::TagIdxType found = 9;
        QVERIFY(f.dataSet.findTag("P", found));
        QCOMPARE(found, 0u);
    }

    void findTagsMatchesWholeNamesInNameOrder()
    {
        TagDataSetFixture f(0);
        f.dataSet.addTagInfo(
                {TagInfo(0, "b1"), TagInfo(1, "a1"), TagInfo(2, "ab"), TagInfo(3, "c")});
        // The old entry 42 has to vanish: findTags replaces the content of the list instead of
        // adding to it.
        std::vector<Types::TagIdxType> tags{42};
        QVERIFY(f.dataSet.findTags(QRegExp("[ab]1"), false, tags));
        // "a1" comes before "b1" by name although its index is higher. "ab" does not match the
        // pattern.
        QCOMPARE(tags, (std::vector<Types::TagIdxType>{1, 0}));
        // With true as the second argument the search ends after the first match in name order.
        QVERIFY(f.dataSet.findTags(QRegExp("[ab]1"), true, tags));
        QCOMPARE(tags, std::vector<Types::TagIdxType>{1});
        // "a" occurs in "a1" and "ab" but is neither name in full, so nothing matches and the list
        // is left empty.
        QVERIFY(!f.dataSet.findTags(QRegExp("a"), false, tags));
        QVERIFY(tags.empty());
        // An invalid pattern counts as no match.
        QVERIFY(!f.dataSet.findTags(QRegExp("(("), false, tags));
    }

    void timestampSearches_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<int>("atOrAfter");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("atOrBefore");

        // Timestamps 1000, 2000, 3000 at indices 0, 1, 2; -1 means not found.
        QTest::newRow("before first") << 500ull << 0 << 0 << -1 << -1;
        QTest::newRow("on first") << 1000ull << 0 << 1 << -1 << 0;
        // Between two timestamps, including the time itself or not makes no difference: 1 is the
        // next index and 0 the previous.
        QTest::newRow("between") << 1500ull << 1 << 1 << 0 << 0;
        QTest::newRow("on middle") << 2000ull << 1 << 2 << 0 << 1;
        // Nothing follows the last timestamp, but it still finds itself and its predecessor.
        QTest::newRow("on last") << 3000ull << 2 << -1 << 1 << 2;
        // A time past the last timestamp finds nothing in any direction, not even the last
        // timestamp as the one before it.
        QTest::newRow("after last") << 3500ull << -1 << -1 << -1 << -1;
    }

    void timestampSearches()
    {
        QFETCH(quint64, time);
        QFETCH(int, atOrAfter);
        QFETCH(int, after);
        QFETCH(int, before);
        QFETCH(int, atOrBefore);

        TagDataSetFixture f(1);
        f.dataSet.addTagData(batch({{1000, 0, 1}, {2000, 0, 2}, {3000, 0, 3}}));
        // A failed search returns a default TimestampRef, so -1 is turned into one and the whole
        // result can be compared.
        const auto expect = [&](int index) {
            return index < 0 ? TimestampRef()
                             : TimestampRef(&f.dataSet, true, Types::TimestampIdxType(index));
        };
        QCOMPARE(f.dataSet.findTimestampAtOrAfter(time), expect(atOrAfter));
        QCOMPARE(f.dataSet.findTimestampAfter(time), expect(after));
        QCOMPARE(f.dataSet.findTimestampBefore(time), expect(before));
        QCOMPARE(f.dataSet.findTimestampAtOrBefore(time), expect(atOrBefore));
    }

    // Searches start from where a steady rate would put the time; on data whose spacing is far
    // from steady they must still agree with a plain binary search.
    void timestampSearchesOnIrregularSpacing_data()
    {
        QTest::addColumn<QVector<quint64>>("times");
        // 250 timestamps with an average step of about 4013. At a steady rate 1199 would be
        // expected at index 0, but it is at index 199.
        QVector<quint64> burst; // a dense burst, a long gap, a second burst
        for (quint64 t = 0; t < 200; ++t)
            burst.append(1000 + t);
        for (quint64 t = 0; t < 50; ++t)
            burst.append(1000000 + 7 * t);
        // Forty timestamps, 6, 7, 9, 13 and so on. Half of the time span lies in the last gap
        // alone.
        QVector<quint64> growing; // gaps that double
        for (quint64 t = 1; t < (1ull << 40); t *= 2)
            growing.append(t + 5);
        QVector<quint64> two{10, 1000};
        QTest::newRow("bursts") << burst;
        QTest::newRow("growing gaps") << growing;
        QTest::newRow("two") << two;
    }
    void timestampSearchesOnIrregularSpacing()
    {
        QFETCH(QVector<quint64>, times);
        TagDataSetFixture f(1);
        QVector<TagData> rows;
        for (quint64 t : times)
            rows.append(TagData(t, 0, 1.0f));
        f.dataSet.addTagData(rows);
        QCOMPARE(f.dataSet.timestampCount(), quint32(times.size()));
        // Probes the outside, both ends, and each timestamp with its two neighbours. The smallest
        // time in the data is 6, so subtracting 1 cannot wrap around.
        QVector<quint64> probes{0, times.front() - 1, times.back(), times.back() + 1};
        for (quint64 t : times) {
            probes.append(t);
            probes.append(t + 1);
            probes.append(t - 1);
        }
        for (quint64 probe : probes) {
            // The reference answer: lower_bound gives the first timestamp not less than the probe,
            // or the end when there is none.
            const auto at = std::lower_bound(times.begin(), times.end(), probe);
            const int expected = at == times.end() ? -1 : int(at - times.begin());
            const TimestampRef found = f.dataSet.findTimestampAtOrAfter(probe);
            QVERIFY2(found.valid == (expected >= 0), qPrintable(QString::number(probe)));
            if (expected >= 0)
                QVERIFY2(int(found.index) == expected, qPrintable(QString::number(probe)));
        }
    }

    void emptyDatasetFindsNothing()
    {
        TagDataSetFixture f(1);
        // Even the time 0 is not found, although firstTimestamp() reports 0 for an empty dataset.
        // That 0 alone does not prove there is data.
        QCOMPARE(f.dataSet.findTimestampAtOrAfter(0), TimestampRef());
        QCOMPARE(f.dataSet.findTimestampAtOrBefore(5), TimestampRef());
        QCOMPARE(f.dataSet.firstTimestamp(), 0ull);
        QCOMPARE(f.dataSet.lastTimestamp(), 0ull);
        InterpolatedValue out;
        QVERIFY(!f.dataSet.interpolate(0, 0, out));
    }

    void interpolation_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<bool>("found");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("interpolated");

        // Halfway from 1 at 1000 to 3 at 2000 is 1 + 2 * 0.5 = 2; at a quarter it is 1 + 2 * 0.25
        // = 1.5.
        QTest::newRow("half way") << 1500ull << true << 2.0f << true;
        QTest::newRow("a quarter") << 1250ull << true << 1.5f << true;
        // A time that is stored gives its own value, and the result is not marked as interpolated.
        QTest::newRow("exact") << 2000ull << true << 3.0f << false;
        // There is no extrapolation: one step outside the data on either side already finds
        // nothing.
        QTest::newRow("before first") << 999ull << false << 0.0f << false;
        QTest::newRow("after last") << 3001ull << false << 0.0f << false;
    }

    void interpolation()
    {
        QFETCH(quint64, time);
        QFETCH(bool, found);
        QFETCH(float, value);
        QFETCH(bool, interpolated);

        TagDataSetFixture f(1);
        f.dataSet.addTagData(batch({{1000, 0, 1}, {2000, 0, 3}, {3000, 0, NAN}}));
        InterpolatedValue out;
        QCOMPARE(f.dataSet.interpolate(time, 0, out), found);
        if (!found)
            return;
        QCOMPARE(out.value, value);
        QCOMPARE(out.interpolated, interpolated);
        QCOMPARE(out.timestamp, time);
        // The two neighbours are checked for interpolated results, and the timestamp index for
        // exact hits.
        if (interpolated) {
            QCOMPARE(out.earlierTimestamp, 1000ull);
            QCOMPARE(out.earlierValue, 1.0f);
            QCOMPARE(out.laterTimestamp, 2000ull);
            QCOMPARE(out.laterValue, 3.0f);
        } else {
            QCOMPARE(out.timestampIndex, 1u);
        }
    }

    void interpolationWithNaNNeighbourIsNaN()
    {
        TagDataSetFixture f(1);
        f.dataSet.addTagData(batch({{1000, 0, 1}, {2000, 0, NAN}}));
        InterpolatedValue out;
        // The return value says that the time lies inside the data. It stays true although the NaN
        // neighbour makes the value unknown.
        QVERIFY(f.dataSet.interpolate(1500, 0, out));
        QVERIFY(std::isnan(out.value));
    }

    void tagsOfAReservedLoadTakeTheirRoomAtOnce()
    {
        // Declared before any sample, the columns of a load with a size estimate get the room
        // of the timestamps at once; without an estimate they grow with their samples.
        TagDataSetFixture reserved(0);
        reserved.dataSet.reserveTimestamps(5000);
        reserved.dataSet.addTagInfo({TagInfo(0, "a"), TagInfo(1, "b")});
        // 5000 timestamps of 8 bytes and two columns of 5000 floats: 40000 + 40000 = 80000 bytes
        // with no sample stored.
        QCOMPARE(reserved.dataSet.storageBytes(), quint64(5000 * 8 + 2 * 5000 * 4));
        // A tag declared later gets its full column at once too, another 20000 bytes.
        reserved.dataSet.addTagInfo({TagInfo(2, "c")});
        QCOMPARE(reserved.dataSet.storageBytes(), quint64(5000 * 8 + 3 * 5000 * 4));

        TagDataSetFixture unreserved(0);
        unreserved.dataSet.addTagInfo({TagInfo(0, "a"), TagInfo(1, "b")});
        QCOMPARE(unreserved.dataSet.storageBytes(), quint64(0));
    }

    void postProcessingCompactsOneTagPerStep()
    {
        TagDataSetFixture f(3);
        // One batch per timestamp makes the columns grow in many small steps, which leaves spare
        // room for the compaction to remove.
        for (quint64 t = 1; t <= 100; ++t)
            f.dataSet.addTagData(batch({{t, 0, 1}, {t, 1, 2}, {t, 2, 3}}));
        QVERIFY(f.dataSet.storageBytes() > 100 * (8 + 3 * 4));

        QList<QPair<qulonglong, qulonglong>> steps;
        qulonglong done = 0;
        qulonglong total = 0;
        bool finished = false;
        for (int i = 0; i < 3; ++i) {
            // Each call handles one tag and reports how far it is; true comes with the last tag,
            // not with an extra call after it.
            finished = f.dataSet.postProcessStep(done, total);
            steps.append({done, total});
            QCOMPARE(finished, i == 2);
        }
        QCOMPARE(steps, (QList<QPair<qulonglong, qulonglong>>{{1, 3}, {2, 3}, {3, 3}}));
        // At rest: 8 bytes per timestamp and 4 per value.
        QCOMPARE(f.dataSet.storageBytes(), quint64(100 * 8 + 300 * 4));
        QCOMPARE(f.dataSet.value(99, 2), 3.0f);

        // The position starts over.
        QVERIFY(!f.dataSet.postProcessStep(done, total));
        QCOMPARE(done, 1ull);
        // One step is already done, so without the reset the next call would report 2 instead of
        // 1.
        f.dataSet.resetPostProcessing();
        QVERIFY(!f.dataSet.postProcessStep(done, total));
        QCOMPARE(done, 1ull);
    }

    void postProcessingWithoutTagsFinishesAtOnce()
    {
        TagDataSetFixture f(0);
        // Starting from 7 shows that both numbers are written even when there is nothing to do.
        qulonglong done = 7;
        qulonglong total = 7;
        QVERIFY(f.dataSet.postProcessStep(done, total));
        QCOMPARE(done, 0ull);
        QCOMPARE(total, 0ull);
    }

    void batchesCountIntoTheStatistics()
    {
        TagDataSetFixture f;
        f.dataSet.addTagData(batch({{1000, 0, 1}, {1000, 1, 1}, {900, 0, 1}, {2000, 0, 2}}));
        // The sample at 900 is late and dropped: two timestamps, three stored values, but four
        // processed ones, as dropped samples count as processed.
        QCOMPARE(f.statistics.timestamps.current.value, 2);
        QCOMPARE(f.statistics.dataPoints.current.value, qint64(3));
        QCOMPARE(f.statistics.processedDataPoints.current.value, qint64(4));
        QCOMPARE(f.statistics.dataPoints.total.value, qint64(3));
        QVERIFY(f.statistics.hasChanged());
    }

    void indexAndProcessingMarkAreSignalled()
    {
        TagDataSetFixture f;
        QSignalSpy index(&f.dataSet, &TagDataSet::indexChanged);
        QSignalSpy processing(&f.dataSet, &TagDataSet::beingProcessedChanged);
        f.dataSet.setIndex(3);
        // The fixture already has index 3, so setting it again is no change and sends nothing.
        QCOMPARE(index.size(), 0);
        f.dataSet.setIndex(1);
        QCOMPARE(index.size(), 1);
        // The new index comes first, then the old one.
        QCOMPARE(index.at(0).at(0).toInt(), 1);
        QCOMPARE(index.at(0).at(1).toInt(), 3);
        f.dataSet.setBeingProcessed(true);
        f.dataSet.setBeingProcessed(true);
        QCOMPARE(processing.size(), 1);
        // Setting the mark twice gives one signal, and it carries the dataset's current index, 1.
        QCOMPARE(processing.at(0).at(0).toUInt(), 1u);
        QVERIFY(f.dataSet.isBeingProcessed());
    }
};

QTEST_GUILESS_MAIN(TestTagDataSet)
#include "tst_tagdataset.moc"
