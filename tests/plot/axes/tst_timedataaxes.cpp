// The time and data axes: their tickers, width texts and what they refuse.

#include "axisfixture.h"

#include "base/util/timespan.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

#include <QDateTime>
#include <QTest>

using namespace Zv::Plot;

namespace {

// One generated tick set: the label at an index belongs to the position at the same index, which
// is what lets a test check a label against its position.
struct Ticks
{
    QVector<double> positions;
    QStringList labels;
};

// Asks the axis's own ticker for ticks over its current range, so no replot is needed. The C
// locale keeps month names English, as in "Mar". The 'g' format and precision 9 are passed here
// rather than read from the axis, so a test of the axis's own number format has to check it
// separately.
Ticks ticksOf(const Axis &axis)
{
    Ticks t;
    QVector<QString> labels;
    // The null argument leaves out sub-ticks.
    axis.impl()->ticker()->generate(axis.impl()->range(), QLocale::c(), QLatin1Char('g'), 9,
                                    t.positions, nullptr, &labels);
    t.labels = QStringList(labels.begin(), labels.end());
    return t;
}

// Local milliseconds of a date-time text (the tests run in Europe/Berlin).
quint64 localTimeMs(const char *text)
{
    // The text carries no zone, so Qt reads it as local time; the result depends on the time zone
    // the tests run in.
    return quint64(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs)
                           .toMSecsSinceEpoch());
}

} // namespace

// Test functions whose name ends in _data fill a table, and Qt Test runs the function of the same
// name without the suffix once per row. In the tests the axis is declared after its surface and
// dataset, so it is destroyed before both.
class TestTimeDataAxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDataSetMetaTypes(); }

    void timeAxisLabelsLocalTimesInsideItsRange()
    {
        AxisSurface surface;
        const quint64 start = localTimeMs("2024-03-05T08:00:00.000");
        const quint64 end = localTimeMs("2024-03-05T08:10:00.000");
        // Timestamps go in as milliseconds while the axis works in seconds, hence the division by
        // 1000 below. The span is 600 s, so 5 % adds 30 s at each end: 07:59:30 to 08:10:30.
        AxisDataSet data({start, end}, {1, 2});
        auto axis = surface.timeAxis();
        QVERIFY(axis->addSource(data.tag(0)));

        // A best fit with 5 % around the time span, in seconds.
        QCOMPARE(axis->visibleRange().lower, start / 1000.0 - 30);
        QCOMPARE(axis->visibleRange().upper, end / 1000.0 + 30);

        const Ticks ticks = ticksOf(*axis);
        // Only a band is checked, as the exact number of ticks depends on the step the ticker
        // picks.
        QVERIFY(ticks.labels.size() >= 3 && ticks.labels.size() <= 12);
        for (int i = 0; i < ticks.labels.size(); ++i) {
            // Reads the label back as local time, so that it can be compared with the tick
            // position it stands for.
            const QDateTime shown = QDateTime::fromString(
                    ticks.labels.at(i), QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"));
            QVERIFY2(shown.isValid(), qPrintable(ticks.labels.at(i)));
            // Positions are seconds in a double; rounding to whole milliseconds removes the
            // floating-point remainder before the exact comparison.
            QCOMPARE(shown.toMSecsSinceEpoch(), qint64(std::llround(ticks.positions.at(i) * 1000)));
            QVERIFY(ticks.labels.at(i).endsWith(QStringLiteral("2024-Mar-05")));
        }
        QVERIFY(ticks.labels.contains(QStringLiteral("08:05:00.000\n2024-Mar-05")));
    }

    void dataAxisWritesPlainNumbers()
    {
        AxisSurface surface;
        // The values run from 3 to 850, yet ticks at 0 and 1000 are expected, so the visible range
        // must reach beyond the data on both sides.
        AxisDataSet data({1000, 2000}, {3, 850});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        QCOMPARE(axis->impl()->numberFormat(), QStringLiteral("gbc"));
        QCOMPARE(axis->impl()->numberPrecision(), 9);
        const Ticks ticks = ticksOf(*axis);
        QVERIFY(ticks.labels.size() >= 5 && ticks.labels.size() <= 12);
        QVERIFY(ticks.labels.contains(QStringLiteral("0")));
        // With nine significant digits 'g' writes 1000 in full; a precision below four would give
        // an exponent.
        QVERIFY(ticks.labels.contains(QStringLiteral("1000")));
    }

    void widthTexts_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("withSource");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("expected");
        const double t0 = 1709625600.0; // seconds
        // The range is in seconds and the time span in milliseconds, so 90 s becomes 90000.
        QTest::newRow("time, 90 s") << true << true << Range(t0, t0 + 90)
                                    << Zv::Base::Util::TimeSpan(90000, false).toString();
        QTest::newRow("time, invalid") << true << true << Range() << "---";
        QTest::newRow("time, no source") << true << false << Range(t0, t0 + 90) << "---";
        QTest::newRow("data, 2.5") << false << true << Range(1, 3.5) << "2.5";
        QTest::newRow("data, invalid") << false << true << Range() << "---";
        // Without a source a data axis gives an empty text, whereas a time axis gives dashes.
        QTest::newRow("data, no source") << false << false << Range(1, 3.5) << "";
    }

    void widthTexts()
    {
        QFETCH(bool, time);
        QFETCH(bool, withSource);
        QFETCH(Range, range);
        QFETCH(QString, expected);
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {1, 2});
        std::unique_ptr<Axis> axis;
        if (time)
            axis = surface.timeAxis();
        else
            axis = surface.dataAxis();
        if (withSource)
            QVERIFY(axis->addSource(data.tag(0)));
        // The width comes from the range passed in, not from the data: 3.5 - 1 gives "2.5"
        // although the source's values are 1 and 2.
        QCOMPARE(axis->rangeWidthText(range), expected);
    }

    void binaryDetectionOfDataAxes_data()
    {
        QTest::addColumn<QVector<float>>("values");
        QTest::addColumn<bool>("binary");
        QTest::newRow("0 and 1") << QVector<float>{0, 1, 0} << true;
        QTest::newRow("only 0") << QVector<float>{0, 0} << true;
        // A constant signal counts as binary too, as long as its one value is 0 or 1.
        QTest::newRow("only 1") << QVector<float>{1, 1} << true;
        QTest::newRow("0 to 2") << QVector<float>{0, 2} << false;
        QTest::newRow("0.5") << QVector<float>{0.5, 1} << false;
    }

    void binaryDetectionOfDataAxes()
    {
        QFETCH(QVector<float>, values);
        QFETCH(bool, binary);
        AxisSurface surface;
        std::vector<quint64> times;
        // Gives each value its own timestamp, one second apart and starting at 1000 ms.
        for (int i = 0; i < values.size(); ++i)
            times.push_back(quint64(1000 * (i + 1)));
        AxisDataSet data(times, std::vector<float>(values.begin(), values.end()));
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        QCOMPARE(axis->isBinary(), binary);
        // Binary data is shown over the fixed binary range.
        if (binary)
            QCOMPARE(QStringLiteral("[%1, %2]")
                             .arg(axis->visibleRange().lower)
                             .arg(axis->visibleRange().upper),
                     QStringLiteral("[-3, 2]"));
        // With its last source gone the axis counts as binary again (bounds 0 and 0).
        axis->takeSource(data.tag(0)).reset();
        QVERIFY(axis->isBinary());
    }

    void timeAxisCreatesTimeSourcesOnly()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {1, 2});
        auto axis = surface.timeAxis();
        QVERIFY(axis->acceptsSource(data.tag(0)));
        // Accepting a source is only a query; the axis must not hold it until addSource is called.
        QVERIFY(axis->hasSource(data.tag(0)) == false);
        QVERIFY(axis->addSource(data.tag(0)));
        // Any tag of the dataset names its timestamps.
        QVERIFY(axis->hasSource(data.tag(1)));
        QVERIFY(axis->sources().begin()->second->sourceType() == SourceType::time());
        // A default-constructed identifier yields no source.
        QVERIFY(!axis->createSource(UniqueSourceID()));
        // The resolution is in seconds: 0.001 is one millisecond, the unit of the timestamps.
        QCOMPARE(axis->minimumResolution(), 0.001);
    }
};

// The axes belong to QCustomPlot, which is built on widgets, so the tests run with a GUI
// application object.
QTEST_MAIN(TestTimeDataAxes)
#include "tst_timedataaxes.moc"
