/*
 * Runs the CSV exporter against small datasets and compares the files it writes byte for byte with
 * expected lines. A Fixture feeds a storage the way a reader would, command() describes one
 * output, and runExport() writes it before it returns, so files, status and recorded signals can
 * be checked right after the call. The tests share one temporary folder, so file names matter
 * wherever a test depends on what is already there. Number formatting is checked on its own
 * against Qt. Time zone and signal types are set up once before the first test.
 */
#include "common/shortwrite.h"
#include "plot/data/exporter.h"
#include "plot/data/exportrequest.h"
#include "plot/data/floattextformatter.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <thread>

#include <time.h>

using namespace Zv::Plot;

namespace {

constexpr float nanValue = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// 2021-03-04 05:06:07.089 in Europe/Berlin (UTC+1).
constexpr quint64 t0 = 1614830767089ull;

// The storage of the live fixture.
TagStorage *currentStorage = nullptr;

// A storage with one dataset per call of addDataSet.
class Fixture
{
public:
    // Makes its storage the one command() looks up time ranges in. A second fixture alive at the
    // same time would take that place over, and the end of either would leave none.
    explicit Fixture(const QString &directory)
        : m_directory(directory)
    {
        currentStorage = &storage;
    }
    ~Fixture() { currentStorage = nullptr; }

    // Adds a dataset read from "<name>" in the fixture's folder (the file is created so that
    // derived export names can be chosen) with the given tags and rows.
    Types::DataSetIdxType addDataSet(const QString &name, const QVector<TagInfo> &tags,
                                     const QVector<QVector<float>> &values,
                                     quint64 firstTimestamp = t0, quint64 step = 1000)
    {
        // The folder outlives the fixture, so a file of that name may be there from an earlier
        // test. It is then kept as it is; tests that check the input for damage expect exactly
        // "source\n".
        const QString path = m_directory + QLatin1Char('/') + name;
        QFile file(path);
        if (!QFile::exists(path) && file.open(QIODevice::WriteOnly))
            file.write("source\n");
        // A dataset without tags and rows exists only as a project's placeholder, which keeps
        // its place; any other load that gives nothing leaves no dataset.
        const quint32 flags = Types::TagProduceInfo::SourceIsFile
                | (tags.isEmpty() && values.isEmpty() ? Types::TagProduceInfo::KeepsPlace : 0U);
        const Types::TagProduceInfo info(path, flags);
        // The order is that of a load: the tags have to be known before the data, because each
        // TagData names its tag by position only.
        storage.startConsume();
        storage.startSubConsume(info);
        storage.consumeNewTagInfo(tags);
        QVector<TagData> data;
        for (int row = 0; row < values.size(); ++row) {
            // All values of a row share one timestamp. With the default step, row 2 lies at t0 +
            // 2000 ms.
            for (int tag = 0; tag < values.at(row).size(); ++tag)
                data.append(TagData(firstTimestamp + quint64(row) * step, quint32(tag),
                                    values.at(row).at(tag)));
        }
        storage.consumeNewTagData(data);
        storage.finishSubConsume(info);
        // The new dataset is the last one in the storage, which gives its index.
        return Types::DataSetIdxType(storage.dataSets().size() - 1);
    }

    QString path(const QString &name) const { return m_directory + QLatin1Char('/') + name; }

    // Exporters are given its address, so a test declares its exporter after the fixture; it is
    // then destroyed first.
    TagStorage storage{nullptr};

private:
    QString m_directory;
};

// Zero for first and last: the whole time range of the dataset in the fixture's storage.
ExportCommand command(Types::DataSetIdxType dataSet, const std::set<Types::TagIdxType> &tags,
                      const QString &output, quint64 first = 0, quint64 last = 0)
{
    // Only zero for both ends stands for the whole range. If there is no fixture or no such
    // dataset, both stay zero.
    if (first == 0 && last == 0 && currentStorage) {
        if (const TagDataSet *set = currentStorage->dataSets().dataSet(dataSet)) {
            first = set->firstTimestamp();
            last = set->lastTimestamp();
        }
    }
    ExportCommand result;
    result.dataSetIdx = dataSet;
    result.tags = tags;
    result.outputFile = output;
    result.firstTimestamp = first;
    result.lastTimestamp = last;
    // Set even when the range could not be looked up, so the exporter gets explicit ends in every
    // command.
    result.hasTimeRange = true;
    return result;
}

// A file that cannot be opened gives a marker text instead of nothing, so a missing file does not
// pass for an empty one. Through lines() it counts as one line.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QList<QByteArray> lines(const QString &path)
{
    QList<QByteArray> result = readAll(path).split('\n');
    // The newline at the end of the last line leaves an empty piece after the split. Only that one
    // is removed: "a\nb\n" gives two lines, while an additional blank line would still be counted.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// Needs at least one recorded exportFinished, since last() may not be called on an empty list. The
// result is the signal's second argument.
ExportResult lastRunResult(const QSignalSpy &finished)
{
    return finished.last().at(1).value<ExportResult>();
}

} // namespace

class TestExporter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before all other slots. A slot whose name ends in _data supplies the
    // rows for the slot named before that ending, which then runs once per row.
    void initTestCase();
    void formatterMatchesQt();
    void floatToTextWorksBeforeFirstRun();
    void floatToText_data();
    void floatToText();
    void headerTimeColumns_data();
    void headerTimeColumns();
    void headerTagColumns_data();
    void headerTagColumns();
    void rowTimeTexts_data();
    void rowTimeTexts();
    void localTimeFollowsDaylightSaving();
    void decimalPointSwapKeepsSecondsFullStop();
    void derivedOutputNames();
    void refusesToOverwriteInputOrEarlierOutput();
    void refusesDecimalPointEqualToSeparator();
    void failedWritesNameTheirReasonAndKeepTheTarget_data();
    void failedWritesNameTheirReasonAndKeepTheTarget();
    void replacesThroughASymbolicLink();
    void removesWhatKilledExportsLeft();
    void rangeEdges();
    void leavesOutTimeColumnsAndWritesUnknownTags();
    void skipsLinesWithNanButCountsThem();
    void emptyCommandList();
    void abortFromFirstStatus();
    void abortFromAnotherThreadStopsTheRows();
    void valuesTotalSumsPerCommand();
    void statusSignalsStayFewWithoutDataColumns();
    void exportRequestCollectsRangesAndTags();
    void workerThreadsWriteTheSameBytes_data();
    void workerThreadsWriteTheSameBytes();

private:
    // Shared by all tests and removed at the end. Outputs of earlier tests are still in it when
    // later ones run.
    QTemporaryDir m_dir;
};

void TestExporter::initTestCase()
{
    // The expected local times hold for this zone only. It has to be set before the first
    // conversion, and tzset() makes the C library take it over.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QVERIFY(m_dir.isValid());
    // Registered so that signal spies can store these argument types and tests can read them back
    // with value().
    qRegisterMetaType<ExportResult>();
    qRegisterMetaType<ExportStatus>();
    qRegisterMetaType<ExportCommand>();
}

void TestExporter::formatterMatchesQt()
{
    // Ties round away from zero as in Qt, not to even as in the C library.
    std::mt19937 random(12345);
    // Shared by both checks below. The formatter returns a length, and only that many characters
    // are compared.
    char buffer[FloatTextFormatter::BufferSize];
    auto check = [&](double value, int digits) {
        const int length = FloatTextFormatter::formatG(value, digits, buffer);
        const QByteArray expected = QString::number(value, 'g', digits).toLatin1();
        if (QByteArray(buffer, length) != expected) {
            QFAIL(qPrintable(QStringLiteral("%1 with %2 digits: %3, expected %4")
                                     .arg(value, 0, 'a')
                                     .arg(digits)
                                     .arg(QString::fromLatin1(buffer, length),
                                          QString::fromLatin1(expected))));
        }
    };
    // The same comparison for the variant that takes a float. Widening to double is exact, so Qt
    // formats the very same value.
    auto checkFloat = [&](float value, int digits = 9) {
        const int length = FloatTextFormatter::formatFloat(value, digits, buffer);
        const QByteArray expected = QString::number(double(value), 'g', digits).toLatin1();
        if (QByteArray(buffer, length) != expected) {
            QFAIL(qPrintable(QStringLiteral("float %1 with %2 digits: %3, expected %4")
                                     .arg(double(value), 0, 'a')
                                     .arg(digits)
                                     .arg(QString::fromLatin1(buffer, length),
                                          QString::fromLatin1(expected))));
        }
    };
    // Random bit patterns rather than random numbers: they spread over all exponents and also hit
    // NaN, infinities and subnormals.
    for (int i = 0; i < 1000000; ++i) {
        const uint32_t bits = random();
        float value;
        // Copies the bits; a cast would convert the number instead.
        std::memcpy(&value, &bits, sizeof value);
        check(double(value), 9);
        // 5 to 9 digits here, 1 to 9 in the float check below, so that rounding is met at many
        // positions.
        check(double(value), 5 + i % 5);
        checkFloat(value);
        checkFloat(value, 1 + i % 9);
    }
    // These values sit at the edges of the notation. The largest float below 1e9 is 999999936,
    // which nine digits still write in full, while 999999999.0f becomes 1e9 as a float and is
    // written as 1e+09.
    for (const float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(), 1e9f, 999999999.0f,
                              999999940.0f, 1e-35f, 1e-36f, 1e-38f, 0.5f, -0.0f, inf, nanValue}) {
        for (int digits = 1; digits <= 9; ++digits) {
            checkFloat(value, digits);
            // The negated value also covers the sign of zero, infinity and NaN.
            checkFloat(-value, digits);
        }
    }
    for (int i = 0; i < 100000; ++i) {
        // For i = 1 this is 0.125 with two digits, halfway between 0.12 and 0.13: away from zero
        // gives 0.13, to even would give 0.12.
        check(double(i) / 8.0, 1 + i % 9); // exact ties
        check(double(float(i) * 0.125f), 9);
        checkFloat(float(i) * 0.125f, 1 + i % 9); // exact ties
        // Sums of at most 268.75 need fewer than seven digits, so trailing zeros have to be
        // dropped.
        checkFloat(float(i % 1000) * 0.25f + float(i % 20), 7);
    }
    // 0.0001 is the smallest power of ten written without an exponent; 1e-5 becomes 1e-05. Rounded
    // to nine digits, 999999999.5 carries into a tenth digit and so changes to 1e+09.
    for (const double special : {0.0, -0.0, 1e10, 1e9, 1e-5, 0.0001, 123456789.0, 999999999.5,
                                 double(inf), double(-inf), double(nanValue), -double(nanValue)}) {
        // Doubles are checked up to 17 digits, the number that tells any two doubles apart.
        for (int digits = 1; digits <= 17; ++digits)
            check(special, digits);
    }
}

void TestExporter::floatToTextWorksBeforeFirstRun()
{
    // The self tests format numbers on a fresh start, before anything was exported.
    Exporter exporter(nullptr, nullptr);
    QByteArray text;
    int digits = 0;
    // There is neither a storage nor an earlier run here, so the call has to get along without
    // both.
    QVERIFY(exporter.floatToText(0.1f, CSVExportSettings(), text, digits));
    // Nine digits tell any two floats apart. They also show that 0.1f is not exactly 0.1.
    QCOMPARE(text, QByteArray("0.100000001"));
    QCOMPARE(digits, 9);
    CSVExportSettings infToNan;
    infToNan.infToNan = true;
    QVERIFY(exporter.floatToText(-std::numeric_limits<float>::infinity(), infToNan, text, digits));
    // The sign goes with the infinity: both infinities become a plain "nan".
    QCOMPARE(text, QByteArray("nan"));
    QVERIFY(exporter.floatToText(std::numeric_limits<float>::infinity(), CSVExportSettings(), text,
                                 digits));
    QCOMPARE(text, QByteArray("inf"));
}

void TestExporter::floatToText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("infToNan");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("0.1") << 0.1f << false << '.' << QByteArray("0.100000001");
    QTest::newRow("1e10") << 1e10f << false << '.' << QByteArray("1e+10");
    // The nearest float lies a little below 2.5e-7 in size, which shows in the ninth digit.
    QTest::newRow("negative small") << -2.5e-7f << false << '.' << QByteArray("-2.49999999e-07");
    QTest::newRow("integer") << 42.0f << false << '.' << QByteArray("42");
    QTest::newRow("zero") << 0.0f << false << '.' << QByteArray("0");
    QTest::newRow("nan") << nanValue << false << '.' << QByteArray("nan");
    QTest::newRow("inf") << inf << false << '.' << QByteArray("inf");
    QTest::newRow("-inf") << -inf << false << '.' << QByteArray("-inf");
    QTest::newRow("inf as nan") << inf << true << '.' << QByteArray("nan");
    QTest::newRow("-inf as nan") << -inf << true << '.' << QByteArray("nan");
    QTest::newRow("comma") << 1.5f << false << ',' << QByteArray("1,5");
    // Only the point in the mantissa is swapped; the exponent stays as it is. The value is 2 to
    // the power of -20 and is cut to nine digits.
    QTest::newRow("comma exponent")
            << 9.5367431640625e-07f << false << ',' << QByteArray("9,53674316e-07");
    QTest::newRow("largest") << std::numeric_limits<float>::max() << false << '.'
                             << QByteArray("3.40282347e+38");
    QTest::newRow("smallest denormal") << std::numeric_limits<float>::denorm_min() << false << '.'
                                       << QByteArray("1.40129846e-45");
}

void TestExporter::floatToText()
{
    QFETCH(float, value);
    QFETCH(bool, infToNan);
    QFETCH(char, decimalPoint);

    Fixture fixture(m_dir.path());
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.infToNan = infToNan;
    settings.decimalPoint = decimalPoint;
    // Must differ from the decimal point, which is a comma in some rows; a run with both equal is
    // refused, as refusesDecimalPointEqualToSeparator shows.
    settings.columnSeparator = ';';
    exporter.runExport({}, settings); // creates the converter of the run

    QByteArray text;
    int digits = 0;
    QVERIFY(exporter.floatToText(value, settings, text, digits));
    QTEST(text, "text");
    // The digits asked for are reported, not those left after trailing zeros were dropped: "42"
    // gives 9 as well.
    QCOMPARE(digits, 9);
}

void TestExporter::headerTimeColumns_data()
{
    // Both formats are given as the numbers of their enumerators and cast in the test, so
    // reordering either enumeration changes what these rows mean.
    QTest::addColumn<int>("timestampFormat");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<char>("headerSeparator");
    QTest::addColumn<QByteArray>("header");

    // Format 0 writes the same two columns as format 1.
    QTest::newRow("auto MDY") << 0 << 3 << ',' << QByteArray("$Date_MDY,$Time,A");
    QTest::newRow("two columns DMY") << 1 << 5 << ';' << QByteArray("$Date_DMY;$Time;A");
    QTest::newRow("one column YDM") << 2 << 1 << ',' << QByteArray("$DateTime_YDM,A");
    QTest::newRow("time date MYD") << 3 << 2 << ',' << QByteArray("$TimeDate_MYD,A");
    QTest::newRow("absolute ms") << 4 << 3 << ',' << QByteArray("$AbsoluteMs,A");
    QTest::newRow("relative ms") << 5 << 3 << ',' << QByteArray("$RelativeMs,A");
    QTest::newRow("absolute sec") << 6 << 3 << ',' << QByteArray("$AbsoluteSec,A");
    QTest::newRow("relative sec") << 7 << 3 << ',' << QByteArray("$RelativeSec,A");
    // The date order 4 asked for here is not used: ISO times are written year first in any case.
    QTest::newRow("iso forces YMD") << 8 << 4 << ',' << QByteArray("$DateTime_YMD,A");
    QTest::newRow("DYM") << 1 << 4 << ',' << QByteArray("$Date_DYM,$Time,A");
    QTest::newRow("YMD") << 1 << 0 << ',' << QByteArray("$Date_YMD,$Time,A");
}

void TestExporter::headerTimeColumns()
{
    QFETCH(int, timestampFormat);
    QFETCH(int, dateFormat);
    QFETCH(char, headerSeparator);

    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("h.csv"), {TagInfo(0, "A")}, {{1.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat(timestampFormat);
    settings.dateFormat = Types::CSVColumnDateFormat(dateFormat);
    // The header has a separator of its own; both are set alike so that the file uses one
    // throughout.
    settings.headerColumnSeparator = headerSeparator;
    settings.columnSeparator = headerSeparator;
    const QString output
            = fixture.path(QStringLiteral("header-%1.csv").arg(QTest::currentDataTag()));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    // value(0) gives an empty text for a file without lines, so the comparison fails instead of an
    // index going out of range.
    QTEST(lines(output).value(0), "header");
}

void TestExporter::headerTagColumns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("writeDescriptions");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<QByteArray>("column");

    QTest::newRow("plain") << "Temp1"
                           << "" << true << false << QByteArray("Temp1");
    // A dash calls for quotes around the name but needs no escape.
    QTest::newRow("dash quoted") << "Flow-A"
                                 << "" << true << false << QByteArray("\"Flow-A\"");
    // Inside the quotes a blank that belongs to the name is escaped, because an unescaped one
    // separates the name from its description.
    QTest::newRow("blank escaped") << "Temp 1"
                                   << "" << true << false << QByteArray("\"Temp\\ 1\"");
    QTest::newRow("quote escaped") << "a\"b"
                                   << "" << true << false << QByteArray("\"a\\\"b\"");
    // The first unescaped blank ends the name; the blank within the description stays as it is.
    QTest::newRow("description") << "Temp1"
                                 << "Boiler temperature" << true << false
                                 << QByteArray("\"Temp1 Boiler temperature\"");
    QTest::newRow("description not written")
            << "Temp1"
            << "Boiler temperature" << false << false << QByteArray("Temp1");
    // When a description follows, the outer quotes hold both, so a name that needs quoting gets
    // single quotes inside them.
    QTest::newRow("quoted name with description")
            << "Flow-A"
            << "Main flow" << true << false << QByteArray("\"'Flow-A' Main flow\"");
    // The apostrophe makes the description need quoting too. Within its single quotes both the
    // apostrophe and the blank are escaped, unlike the blank in "Boiler temperature" above.
    QTest::newRow("special description")
            << "T"
            << "it's hot" << true << false << QByteArray("\"T 'it\\'s\\ hot'\"");
    // Combined, name and description form one long name, so all its blanks are escaped and nothing
    // is left to read as a description.
    QTest::newRow("combined") << "Temp1"
                              << "Boiler temperature" << true << true
                              << QByteArray("\"Temp1\\ Boiler\\ temperature\"");
    // A letter outside ASCII calls for quotes and is written as its two UTF-8 bytes.
    QTest::newRow("umlaut quoted")
            << QString::fromUtf8("Tür") << "" << true << false << QByteArray("\"T\xc3\xbcr\"");
}

void TestExporter::headerTagColumns()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, writeDescriptions);
    QFETCH(bool, combine);

    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("n.csv"),
                                            {TagInfo(0, name, description)}, {{1.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    // This format has a single time column, so the tag's column is all that follows the first
    // comma.
    settings.timestampFormat = Types::TimestampFormat::AbsoluteMs;
    settings.writeTagDescriptions = writeDescriptions;
    settings.combineNameAndDescription = combine;
    const QString output = fixture.path(QStringLiteral("names.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    QByteArray expected("$AbsoluteMs,");
    QFETCH(QByteArray, column);
    expected += column;
    QCOMPARE(lines(output).value(0), expected);
}

void TestExporter::rowTimeTexts_data()
{
    QTest::addColumn<int>("timestampFormat");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<QByteArray>("secondRow");

    // The second row lies 1.5 s after the first.
    QTest::newRow("YMD two columns") << 1 << 0 << QByteArray("2021-03-04,05:06:08.589,2");
    // Day 4 and month 3 differ, so a swapped order shows up in the text.
    QTest::newRow("YDM") << 1 << 1 << QByteArray("2021-04-03,05:06:08.589,2");
    QTest::newRow("MYD") << 1 << 2 << QByteArray("03-2021-04,05:06:08.589,2");
    QTest::newRow("MDY auto") << 0 << 3 << QByteArray("03-04-2021,05:06:08.589,2");
    QTest::newRow("DYM") << 1 << 4 << QByteArray("04-2021-03,05:06:08.589,2");
    QTest::newRow("DMY") << 1 << 5 << QByteArray("04-03-2021,05:06:08.589,2");
    QTest::newRow("one column") << 2 << 5 << QByteArray("04-03-2021 05:06:08.589,2");
    QTest::newRow("time date") << 3 << 0 << QByteArray("05:06:08.589 2021-03-04,2");
    // Date order 5 is ignored here as in the header, and a T joins date and time.
    QTest::newRow("iso") << 8 << 5 << QByteArray("2021-03-04T05:06:08.589,2");
    QTest::newRow("absolute ms") << 4 << 3 << QByteArray("1614830768589,2");
    // Relative times count from the first exported row, which lies 1500 ms earlier.
    QTest::newRow("relative ms") << 5 << 3 << QByteArray("1500,2");
    QTest::newRow("absolute sec") << 6 << 3 << QByteArray("1614830768.589,2");
    // Seconds always show three decimals in these rows, so 1.5 s is written as 1.500.
    QTest::newRow("relative sec") << 7 << 3 << QByteArray("1.500,2");
}

void TestExporter::rowTimeTexts()
{
    QFETCH(int, timestampFormat);
    QFETCH(int, dateFormat);

    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("t.csv"), {TagInfo(0, "A")},
                                            {{1.0f}, {2.0f}}, t0, 1500);
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat(timestampFormat);
    settings.dateFormat = Types::CSVColumnDateFormat(dateFormat);
    // Each data row writes to the same name again; a named output that exists is replaced.
    const QString output = fixture.path(QStringLiteral("times.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    const QList<QByteArray> written = lines(output);
    QCOMPARE(written.size(), 3);
    QTEST(written.at(2), "secondRow");
}

void TestExporter::localTimeFollowsDaylightSaving()
{
    // 2021-03-28 01:59:59.500 CET; one second later it is 03:00:00.500 CEST.
    Fixture fixture(m_dir.path());
    // An offset taken once from the first row would put the second at 02:00:00.500, an hour that
    // does not exist on that day. The offset therefore has to change between two rows of one
    // export.
    const auto dataSet = fixture.addDataSet(QStringLiteral("dst.csv"), {TagInfo(0, "A")},
                                            {{1.0f}, {2.0f}}, 1616893199500ull, 1000);
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::ISO8601;
    const QString output = fixture.path(QStringLiteral("dst-out.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    const QList<QByteArray> expected
            = {"$DateTime_YMD,A", "2021-03-28T01:59:59.500,1", "2021-03-28T03:00:00.500,2"};
    QCOMPARE(lines(output), expected);
}

void TestExporter::decimalPointSwapKeepsSecondsFullStop()
{
    Fixture fixture(m_dir.path());
    const auto dataSet
            = fixture.addDataSet(QStringLiteral("d.csv"), {TagInfo(0, "A"), TagInfo(1, "B")},
                                 {{1.5f, -0.25f}, {nanValue, 1e20f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::AbsoluteSec;
    // The semicolon leaves the comma free for the decimals.
    settings.columnSeparator = ';';
    settings.headerColumnSeparator = ';';
    settings.decimalPoint = ',';
    const QString output = fixture.path(QStringLiteral("decimal.csv"));
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    exporter.runExport({command(dataSet, {0, 1}, output)}, settings);
    QCOMPARE(lastRunResult(finished), ExportResult::Success);
    // The swap touches values only: the seconds keep their full stop, "nan" has none to swap, and
    // the exponent of 1,00000002e+20 is left alone.
    const QList<QByteArray> expected
            = {"$AbsoluteSec;A;B", "1614830767.089;1,5;-0,25", "1614830768.089;nan;1,00000002e+20"};
    QCOMPARE(lines(output), expected);
}

void TestExporter::derivedOutputNames()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("run.csv"), {TagInfo(0, "A")}, {{1.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);

    // Without an output name the file goes beside the source, with "-export" added to its name.
    // Nothing else in the shared folder may use these names, or the numbers checked below would
    // shift.
    exporter.runExport({command(dataSet, {0}, QString())}, CSVExportSettings());
    QVERIFY(QFile::exists(fixture.path("run-export.csv")));
    exporter.runExport({command(dataSet, {0}, QString())}, CSVExportSettings());
    // A derived name never replaces a file: the first is taken, so the second run moves on to
    // "-2".
    QVERIFY(QFile::exists(fixture.path("run-export-2.csv")));
    // The list of outputs starts afresh with each run, so the file of the run before is not in it.
    QCOMPARE(exporter.status().outputFiles.size(), size_t(1));
    QCOMPARE(*exporter.status().outputFiles.begin(), fixture.path("run-export-2.csv"));

    // Several commands for one source are told apart by a number from 1 on, placed before
    // "-export".
    exporter.runExport({command(dataSet, {0}, QString()), command(dataSet, {0}, QString())},
                       CSVExportSettings());
    QVERIFY(QFile::exists(fixture.path("run-1-export.csv")));
    QVERIFY(QFile::exists(fixture.path("run-2-export.csv")));
    QCOMPARE(lastRunResult(finished), ExportResult::Success);
    QCOMPARE(readAll(fixture.path("run.csv")), QByteArray("source\n"));
}

void TestExporter::refusesToOverwriteInputOrEarlierOutput()
{
    Fixture fixture(m_dir.path());
    const auto dataSet
            = fixture.addDataSet(QStringLiteral("keep.csv"), {TagInfo(0, "A")}, {{1.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy commandFinished(&exporter, &Exporter::exportCommandFinished);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);

    const QString output = fixture.path(QStringLiteral("once.csv"));
    // The first command aims at the dataset's own source, the second is in order, and the third
    // names the output just written by the second.
    exporter.runExport({command(dataSet, {0}, fixture.path("keep.csv")),
                        command(dataSet, {0}, output), command(dataSet, {0}, output)},
                       CSVExportSettings());
    // A refused command does not end the run: the ones after it are still carried out.
    QCOMPARE(commandFinished.count(), 3);
    QCOMPARE(commandFinished.at(0).at(1).value<ExportResult>(), ExportResult::OpenFailed);
    QCOMPARE(commandFinished.at(1).at(1).value<ExportResult>(), ExportResult::Success);
    QCOMPARE(commandFinished.at(2).at(1).value<ExportResult>(), ExportResult::OpenFailed);
    // One failed command is enough to make the whole run fail, even though another succeeded.
    QCOMPARE(lastRunResult(finished), ExportResult::Failed);
    QCOMPARE(readAll(fixture.path("keep.csv")), QByteArray("source\n"));
    // Header and one row, as the second command wrote them.
    QCOMPARE(lines(output).size(), 2);
}

// Each case names an output that cannot take the export. The run fails with the reason in
// the status and the log, and whatever was under the target's name stays as it was.
void TestExporter::failedWritesNameTheirReasonAndKeepTheTarget_data()
{
    QTest::addColumn<QString>("target"); // "<dir>/" is the test folder
    QTest::addColumn<bool>("diskFillsUp"); // a write is cut short, the ones after it fail
    QTest::addColumn<QString>("reason");

    // Linux provides this device; it can be opened, but every write to it reports a full disk.
    QTest::newRow("device with no space")
            << "/dev/full" << false << "Cannot write '/dev/full': No space left on device";
    QTest::newRow("missing folder")
            << "<dir>/missing/out.csv" << false << "No such file or directory";
    QTest::newRow("a folder") << "<dir>/folder" << false << "Is a directory";
    // The link has another path than the input but is the same file, so comparing names would not
    // notice it.
    QTest::newRow("hard link to the input")
            << "<dir>/link.csv" << false << "Export refused: '<dir>/link.csv' is the input file";
    // This target exists with content of its own, which has to survive a write that fails halfway.
    QTest::newRow("a disk that fills up within a write")
            << "<dir>/earlier.csv" << true
            << "Cannot write '<dir>/earlier.csv': No space left on device";
}

void TestExporter::failedWritesNameTheirReasonAndKeepTheTarget()
{
    QFETCH(QString, target);
    QFETCH(bool, diskFillsUp);
    QFETCH(QString, reason);
    Fixture fixture(m_dir.path());
    QFile earlier(fixture.path(QStringLiteral("earlier.csv")));
    // Written anew for each row, so that the check at the end does not depend on the row before.
    QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    earlier.write("earlier\n");
    earlier.close();
    target.replace(QLatin1String("<dir>"), m_dir.path());
    reason.replace(QLatin1String("<dir>"), m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("in.csv"), {TagInfo(0, "A")}, {{1.0f}});
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    // link() fails if the name exists, and the row before has left one.
    QFile::remove(fixture.path("link.csv"));
    // A hard link is needed here; QFile::link() would make a symbolic one.
    QVERIFY(::link(QFile::encodeName(fixture.path("in.csv")).constData(),
                   QFile::encodeName(fixture.path("link.csv")).constData())
            == 0);

    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy commandFinished(&exporter, &Exporter::exportCommandFinished);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    {
        // Lives only as long as the run, so that the simulated full disk does not reach the file
        // access of the checks below.
        std::unique_ptr<TestCommon::ShortWrite> fillsUp;
        if (diskFillsUp)
            fillsUp = std::make_unique<TestCommon::ShortWrite>(TestCommon::ShortWrite::NoSpace);
        exporter.runExport({command(dataSet, {0}, target)}, CSVExportSettings());
    }
    // The same result stands for a refused target, one that cannot be opened and a write that
    // fails; the error text tells them apart.
    QCOMPARE(commandFinished.at(0).at(1).value<ExportResult>(), ExportResult::OpenFailed);
    QCOMPARE(lastRunResult(finished), ExportResult::Failed);
    // Some rows give only the system's part of the message, so the text is searched rather than
    // compared.
    QVERIFY2(exporter.status().current.errorText.contains(reason),
             qPrintable(exporter.status().current.errorText));
    QCOMPARE(readAll(fixture.path("in.csv")), QByteArray("source\n"));
    QCOMPARE(readAll(fixture.path("earlier.csv")), QByteArray("earlier\n"));
    QVERIFY(QFileInfo(fixture.path("folder")).isDir());
    // The exporter does not create the missing folder to make the target possible.
    QVERIFY(!QFile::exists(fixture.path("missing")));
    // Temporary files start with a dot, so they are listed only with QDir::Hidden.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
             QStringList());
}

// The file a link names gets the export; the link stays a link.
void TestExporter::replacesThroughASymbolicLink()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("src.csv"), {TagInfo(0, "A")}, {{1.0f}});
    const QString real = fixture.path(QStringLiteral("real.csv"));
    const QString link = fixture.path(QStringLiteral("alias.csv"));
    // Both names are cleared first, since QFile::link() does not replace a file that exists.
    QFile::remove(real);
    QFile::remove(link);
    {
        QFile old(real);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    QVERIFY(QFile::link(real, link));
    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    exporter.runExport({command(dataSet, {0}, link)}, CSVExportSettings());
    QCOMPARE(lastRunResult(finished), ExportResult::Success);
    // Moving the finished file onto the link's own name would turn the link into a plain file and
    // leave the old content in the real one.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(lines(real).size(), 2);
    // The default settings write the date month first, the time in a second column, and commas
    // between them.
    QVERIFY(lines(real).at(0).startsWith("$Date_MDY,$Time,A"));
}

// A killed export leaves its temporary file beside the target; the next export of that target
// removes it, but not one a live export still writes.
void TestExporter::removesWhatKilledExportsLeft()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("k.csv"), {TagInfo(0, "A")}, {{1.0f}});
    const QString output = fixture.path(QStringLiteral("killed.csv"));
    // Both names follow the pattern of the exporter's temporary files: a dot, the target's name,
    // six hexadecimal digits and ".tmp".
    const QString stale = fixture.path(QStringLiteral(".killed.csv.0a1b2c.tmp"));
    const QString live = fixture.path(QStringLiteral(".killed.csv.00beef.tmp"));
    for (const QString &path : {stale, live}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("partial");
    }
    // The two files differ only in that this one is held open for writing, and it stays open
    // during the whole export.
    QFile writing(live);
    QVERIFY(writing.open(QIODevice::WriteOnly | QIODevice::Append));

    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    exporter.runExport({command(dataSet, {0}, output)}, CSVExportSettings());
    QCOMPARE(lastRunResult(finished), ExportResult::Success);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(live));
    QCOMPARE(lines(output).size(), 2);
    // Removed by hand, because other tests check that the shared folder holds no temporary file.
    writing.close();
    QVERIFY(QFile::remove(live));
}

void TestExporter::refusesDecimalPointEqualToSeparator()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("sep.csv"), {TagInfo(0, "A")}, {{1.5f}});
    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    CSVExportSettings settings;
    // The column separator is a comma by default, so 1.5 would be written as "1,5" and read as two
    // columns. The run fails before any file appears.
    settings.decimalPoint = ',';
    const QString output = fixture.path(QStringLiteral("clash.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    QCOMPARE(lastRunResult(finished), ExportResult::Failed);
    QVERIFY(!QFile::exists(output));
}

void TestExporter::rangeEdges()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("r.csv"), {TagInfo(0, "A")},
                                            {{1.0f}, {2.0f}, {3.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::RelativeMs;
    // The three rows lie at t0, t0 + 1000 and t0 + 2000, so this is the time of the last one.
    const quint64 last = t0 + 2000;

    struct Case
    {
        const char *file;
        quint64 first;
        quint64 last;
        int rows;
    };
    // The first range falls between two rows. The second ends 1 ms after the last row and gives no
    // rows at all; it is not cut down to the three that exist. Both ends belong to the range, so
    // equal ends select one row. A reversed range is empty, not an error.
    const Case cases[] = {{"none.csv", t0 + 10, t0 + 20, 0},
                          {"after-last.csv", t0, last + 1, 0},
                          {"exact.csv", t0, last, 3},
                          {"single.csv", t0 + 1000, t0 + 1000, 1},
                          {"reversed.csv", last, t0, 0}};
    for (const Case &c : cases) {
        const ExportCommand cmd = command(dataSet, {0}, fixture.path(c.file), c.first, c.last);
        // The count made in advance has to agree with the rows the run then writes.
        QCOMPARE(int(exporter.countRows(cmd)), c.rows);
        exporter.runExport({cmd}, settings);
        // An export without rows still writes its header, hence the one line added.
        QCOMPARE(lines(fixture.path(c.file)).size(), 1 + c.rows);
        QCOMPARE(exporter.status().total.rowsDone, quint64(c.rows));
    }
    // Relative time starts at the first exported row and not at the start of the dataset, so the
    // row at t0 + 1000 is written as 0.
    QCOMPARE(lines(fixture.path("single.csv")).value(1), QByteArray("0,2"));
}

void TestExporter::leavesOutTimeColumnsAndWritesUnknownTags()
{
    Fixture fixture(m_dir.path());
    // Tag 0 holds the time of the source. Asking for it gives no column, because the export writes
    // time columns of its own.
    const auto dataSet = fixture.addDataSet(
            QStringLiteral("k.csv"),
            {TagInfo(0, "Time", {}, Types::TagColumnKind::DateTime), TagInfo(1, "A")},
            {{0.0f, 1.0f}, {0.0f, 2.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::RelativeMs;
    const QString output = fixture.path(QStringLiteral("kinds.csv"));
    // The dataset has no tag 7. Its column is kept with an empty title and "nan" in each row, so
    // the columns after an unknown tag would not move.
    exporter.runExport({command(dataSet, {0, 1, 7}, output)}, settings);
    const QList<QByteArray> expected = {"$RelativeMs,A,", "0,1,nan", "1000,2,nan"};
    QCOMPARE(lines(output), expected);
}

void TestExporter::skipsLinesWithNanButCountsThem()
{
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(QStringLiteral("s.csv"), {TagInfo(0, "A")},
                                            {{1.0f}, {nanValue}, {inf}, {4.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat::RelativeMs;
    // The two switches are separate: the first drops the row with NaN at 1000 ms, the second the
    // row with infinity at 2000 ms.
    settings.skipNanLines = true;
    settings.skipInfLines = true;
    const QString output = fixture.path(QStringLiteral("skip.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, settings);
    const QList<QByteArray> expected = {"$RelativeMs,A", "0,1", "3000,4"};
    QCOMPARE(lines(output), expected);
    // Rows left out count as done, and so do their values; the progress therefore still reaches
    // its total.
    QCOMPARE(exporter.status().total.rowsDone, quint64(4));
    QCOMPARE(exporter.status().total.valuesDone, quint64(4));
}

void TestExporter::emptyCommandList()
{
    // No storage is needed as long as there is no command that reads from it.
    Exporter exporter(nullptr, nullptr);
    QSignalSpy started(&exporter, &Exporter::exportStarted);
    QSignalSpy status(&exporter, &Exporter::exportStatusChanged);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    QVERIFY(exporter.runExport({}, CSVExportSettings()));
    QCOMPARE(started.count(), 1);
    // The signal carries the number of commands.
    QCOMPARE(started.at(0).at(0).toInt(), 0);
    QCOMPARE(status.count(), 2); // at the start and at the end of the run
    QCOMPARE(lastRunResult(finished), ExportResult::Success);
}

void TestExporter::abortFromFirstStatus()
{
    Fixture fixture(m_dir.path());
    const auto dataSet
            = fixture.addDataSet(QStringLiteral("a.csv"), {TagInfo(0, "A")}, {{1.0f}, {2.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    // Sender and receiver live in the same thread, so abort() runs inside the first status signal,
    // before the exporter goes on.
    connect(&exporter, &Exporter::exportStatusChanged, &exporter, &Exporter::abort);
    QSignalSpy commandStarted(&exporter, &Exporter::exportCommandStarted);
    QSignalSpy commandFinished(&exporter, &Exporter::exportCommandFinished);
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    const QString first = fixture.path(QStringLiteral("abort1.csv"));
    const QString second = fixture.path(QStringLiteral("abort2.csv"));
    exporter.runExport({command(dataSet, {0}, first), command(dataSet, {0}, second)},
                       CSVExportSettings());
    // An aborted export leaves no partial file, nor its temporary file.
    QVERIFY(!QFile::exists(first));
    QVERIFY(!QFile::exists(second));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
             QStringList());
    // The first command had started and is reported as aborted; the second is never started.
    QCOMPARE(commandStarted.count(), 1);
    QCOMPARE(commandFinished.at(0).at(1).value<ExportResult>(), ExportResult::Aborted);
    QCOMPARE(lastRunResult(finished), ExportResult::Aborted);
}

void TestExporter::abortFromAnotherThreadStopsTheRows()
{
    // Ctrl-C in the console program reaches the exporter on the signal thread while the rows
    // are being written on the main thread.
    constexpr int rowCount = 1000000;
    Fixture fixture(m_dir.path());
    const QString source = fixture.path(QStringLiteral("long.csv"));
    // Only creates the source, since the dataset is declared as read from a file.
    QFile(source).open(QIODevice::WriteOnly);
    const Types::TagProduceInfo info(source, Types::TagProduceInfo::SourceIsFile);
    fixture.storage.startConsume();
    fixture.storage.startSubConsume(info);
    fixture.storage.consumeNewTagInfo({TagInfo(0, "A")});
    QVector<TagData> data;
    data.reserve(rowCount);
    // One value per millisecond, added straight to one list; addDataSet would need a vector for
    // each of the million rows.
    for (int row = 0; row < rowCount; ++row)
        data.append(TagData(t0 + quint64(row), 0, float(row)));
    fixture.storage.consumeNewTagData(data);
    fixture.storage.finishSubConsume(info);

    Exporter exporter(nullptr, &fixture.storage);
    std::thread aborter;
    // The command's start is signalled on the exporting thread, which starts the second thread
    // there and goes on to write rows while abort() comes in.
    connect(&exporter, &Exporter::exportCommandStarted, &exporter,
            [&] { aborter = std::thread([&exporter] { exporter.abort(); }); });
    QSignalSpy finished(&exporter, &Exporter::exportFinished);
    const QString output = fixture.path(QStringLiteral("long-out.csv"));
    // The storage is new, so the dataset loaded above has index 0.
    exporter.runExport({command(0, {0}, output)}, CSVExportSettings());
    // The thread uses the exporter, so it must end before the exporter is destroyed. A std::thread
    // that is still joinable when destroyed would also end the program.
    if (aborter.joinable())
        aborter.join();

    QVERIFY(exporter.isAbortRequested());
    QCOMPARE(lastRunResult(finished), ExportResult::Aborted);
    // A complete export has 1,000,001 lines. A file that is not there counts as one line, so the
    // check also holds when nothing is left behind.
    QVERIFY(lines(output).size() < rowCount + 1);
}

void TestExporter::valuesTotalSumsPerCommand()
{
    Fixture fixture(m_dir.path());
    const auto small = fixture.addDataSet(QStringLiteral("v1.csv"), {TagInfo(0, "A")},
                                          {{1.0f}, {2.0f}, {3.0f}});
    // Another width than the first dataset, so that a total made from all rows and all columns at
    // once would differ: 4 x 4 = 16 instead of 6.
    const auto wide = fixture.addDataSet(QStringLiteral("v2.csv"),
                                         {TagInfo(0, "A"), TagInfo(1, "B"), TagInfo(2, "C")},
                                         {{1.0f, 2.0f, 3.0f}});
    Exporter exporter(nullptr, &fixture.storage);
    exporter.runExport({command(small, {0}, fixture.path("v1-out.csv")),
                        command(wide, {0, 1, 2}, fixture.path("v2-out.csv"))},
                       CSVExportSettings());
    // 3 rows x 1 column + 1 row x 3 columns.
    QCOMPARE(exporter.status().total.valuesTotal, quint64(6));
    QCOMPARE(exporter.status().total.valuesDone, quint64(6));
    // Small whole numbers are written without loss, so all six values count as exact.
    QCOMPARE(exporter.status().total.exactValues, quint64(6));
    // Rows are summed over the commands as well: 3 + 1.
    QCOMPARE(exporter.status().total.rowsTotal, quint64(4));
}

void TestExporter::statusSignalsStayFewWithoutDataColumns()
{
    Fixture fixture(m_dir.path());
    QVector<QVector<float>> values(20000, QVector<float>{0.0f});
    // The only tag is a time column and gets no column in the export, so no values are written at
    // all. The pace of the status signals cannot hang on the number of values alone.
    const auto dataSet = fixture.addDataSet(
            QStringLiteral("time-only.csv"),
            {TagInfo(0, "Time", {}, Types::TagColumnKind::AbsoluteMs)}, values);
    Exporter exporter(nullptr, &fixture.storage);
    QSignalSpy status(&exporter, &Exporter::exportStatusChanged);
    const QString output = fixture.path(QStringLiteral("time-only-out.csv"));
    exporter.runExport({command(dataSet, {0}, output)}, CSVExportSettings());
    // The header and all 20,000 rows are written even though they hold nothing but the time.
    QCOMPARE(lines(output).size(), 20001);
    QVERIFY2(status.count() < 20, qPrintable(QString::number(status.count())));
}

void TestExporter::exportRequestCollectsRangesAndTags()
{
    Fixture fixture(m_dir.path());
    const auto single = fixture.addDataSet(QStringLiteral("q1.csv"),
                                           {TagInfo(0, "A"), TagInfo(1, "B")}, {{1.0f, 2.0f}});
    // With neither tags nor rows the fixture loads this as a placeholder, which keeps an index in
    // the storage.
    const auto empty = fixture.addDataSet(QStringLiteral("q2.csv"), {}, {});
    const TagDataSet &singleSet = *fixture.storage.dataSets().dataSet(single);
    const TagDataSet &emptySet = *fixture.storage.dataSets().dataSet(empty);

    ExportRequest request;
    request.addAllTags(emptySet);
    request.addFullTimeRange(emptySet);
    QVERIFY(request.isEmpty()); // nothing to export, no entry

    // Tags are gathered per dataset. Number 7 is accepted although the dataset has only 0 and 1,
    // which fits the exporter's column for unknown tags.
    request.addTags(single, {1});
    request.addTag(singleSet, 7);
    request.setTimeRange(single, 5, 9);
    QCOMPARE(request.entries().at(single).tags, (std::set<Types::TagIdxType>{1, 7}));
    // Replaces the range 5 to 9 set before; ranges are not merged.
    request.addFullTimeRange(singleSet);
    request.addAllTags(singleSet);
    const ExportRequest::Entry &entry = request.entries().at(single);
    QVERIFY(entry.hasTimeRange);
    QCOMPARE(entry.dataSetIdx, single);
    QCOMPARE(entry.firstTimestamp, t0);
    // The dataset has a single row, so its range starts and ends at t0.
    QCOMPARE(entry.lastTimestamp, t0);
    // Adding all tags joins them to those already chosen and keeps 7.
    QCOMPARE(entry.tags, (std::set<Types::TagIdxType>{0, 1, 7}));
    // All calls for the same dataset went into one entry, and the empty dataset has none.
    QCOMPARE(request.entries().size(), size_t(1));
}

void TestExporter::workerThreadsWriteTheSameBytes_data()
{
    QTest::addColumn<int>("timestampFormat");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<bool>("skipNanLines");
    QTest::newRow("absolute ms") << int(Types::TimestampFormat::AbsoluteMs) << '.' << false;
    // The decimal comma makes the workers swap characters in the values, and the time needs two
    // columns of text.
    QTest::newRow("date and time, decimal comma")
            << int(Types::TimestampFormat::DateTime2Column) << ',' << false;
    // Rows that are left out make the pieces of the output differ in length, which must not
    // disturb their order.
    QTest::newRow("relative seconds, NaN lines skipped")
            << int(Types::TimestampFormat::RelativeSec) << '.' << true;
}

void TestExporter::workerThreadsWriteTheSameBytes()
{
    QFETCH(int, timestampFormat);
    QFETCH(char, decimalPoint);
    QFETCH(bool, skipNanLines);
    // Values of every kind: random bit patterns (NaN, infinities, subnormals included), short
    // decimals that need fewer than 9 digits, and integers.
    constexpr int rowCount = 30000;
    // A fixed seed gives the same rows in every run, so a failure can be repeated.
    std::mt19937 random(7);
    QVector<QVector<float>> rows;
    for (int row = 0; row < rowCount; ++row) {
        const quint32 bits = random();
        float any = 0;
        std::memcpy(&any, &bits, sizeof any);
        // The last column is NaN in every 97th row, which makes 310 of the 30,000 rows. With
        // skipNanLines they are left out, as are rows whose random first value is NaN.
        rows.append({any, float(row % 1000) / 10.0f, float(row) * 1000.0f,
                     row % 97 == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.001f * row});
    }
    Fixture fixture(m_dir.path());
    const auto dataSet = fixture.addDataSet(
            QStringLiteral("threads.csv"),
            {TagInfo(0, "A"), TagInfo(1, "B"), TagInfo(2, "C"), TagInfo(3, "D")}, rows, t0, 10);
    CSVExportSettings settings;
    settings.timestampFormat = Types::TimestampFormat(timestampFormat);
    settings.decimalPoint = decimalPoint;
    settings.columnSeparator = ';';
    settings.headerColumnSeparator = ';';
    settings.skipNanLines = skipNanLines;

    QByteArray outputs[2];
    ExportProgress totals[2];
    // One worker gives the reference, four have to match it.
    const int workerCounts[2] = {1, 4};
    for (int i = 0; i < 2; ++i) {
        // A new exporter for each pass, so the second starts without any state of the first.
        Exporter exporter(nullptr, &fixture.storage);
        exporter.setWorkerCount(workerCounts[i]);
        const QString output
                = fixture.path(QStringLiteral("threads-out-%1.csv").arg(workerCounts[i]));
        QFile::remove(output);
        exporter.runExport({command(dataSet, {0, 1, 2, 3}, output)}, settings);
        outputs[i] = readAll(output);
        totals[i] = exporter.status().total;
    }
    // Rules out that two missing or nearly empty files pass as equal: 30,000 rows have to give
    // more than 600,000 bytes.
    QVERIFY(outputs[0].size() > rowCount * 20);
    QVERIFY(outputs[0] == outputs[1]);
    // Holds for the row that skips NaN lines too, because rows left out count as done.
    QCOMPARE(totals[1].rowsDone, quint64(rowCount));
    QCOMPARE(totals[1].rowsDone, totals[0].rowsDone);
    QCOMPARE(totals[1].valuesDone, totals[0].valuesDone);
    // Each worker sees only part of the values, so these counts and the extremes below are right
    // only if the parts are put together completely.
    QCOMPARE(totals[1].exactValues, totals[0].exactValues);
    QCOMPARE(totals[1].inexactValues, totals[0].inexactValues);
    QCOMPARE(totals[1].fewestDigits, totals[0].fewestDigits);
    QCOMPARE(totals[1].mostDigits, totals[0].mostDigits);
    // The mean is a floating-point number whose last bits may depend on the order of summing, so
    // it is compared with a tolerance.
    QVERIFY(qFuzzyCompare(totals[1].meanDigits, totals[0].meanDigits));
    // The reported size covers the whole file, header included.
    QCOMPARE(totals[1].bytesWritten, quint64(outputs[1].size()));
}

QTEST_GUILESS_MAIN(TestExporter)
#include "tst_exporter.moc"
