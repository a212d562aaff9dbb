// Texts of the plot's enumerations as they appear in messages, nodes and marker records, and the
// data-view setting map that reports whether a write changed anything.

#include "plot/plot/dataviewsettings.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/settingenums.h"

#include <QColor>
#include <QTest>

using namespace Zv::Plot;
using namespace Zv::Plot::Types;

// Checks the texts of the plot's enumerations in both directions and the change reports of the
// data-view setting map. The first two tests are table driven: a function ending in _data fills
// rows, and Qt Test runs the function of the same name once per row, fetching the columns by name.
// The setting test is one sequence on a single map, where each write depends on what the earlier
// ones left behind.
class TestPlotEnumTexts : public QObject
{
    Q_OBJECT

private slots:
    void namesValuesAndRefusesOutOfRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The conversion runs here, while the row is built, so one test body can compare results
        // of four different enumerations as plain texts.
        QTest::newRow("highlight none") << toString(PlottableHighlightState(0)) << "None";
        QTest::newRow("highlight samples") << toString(PlottableHighlightState(3)) << "Samples";
        QTest::newRow("highlight 4") << toString(PlottableHighlightState(4)) << "error";
        QTest::newRow("group line") << toString(MarkerGroupType(1)) << "Line";
        QTest::newRow("group 2") << toString(MarkerGroupType(2)) << "error";
        QTest::newRow("position interpolated")
                << toString(MarkerPositionType(1)) << "OnInterpolatedData";
        QTest::newRow("position 3") << toString(MarkerPositionType(3)) << "error";
        // Unlike the other enumerations, an unknown statistic does not give "error" but "None",
        // the same text as value 0. The rows sit on both edges: 40 still has a name, 41 and -1 do
        // not.
        QTest::newRow("statistic 0") << statisticAlgorithmEnumName(StatisticAlgorithmType(0))
                                     << "None";
        QTest::newRow("statistic 40") << statisticAlgorithmEnumName(StatisticAlgorithmType(40))
                                      << "Trend";
        QTest::newRow("statistic 41") << statisticAlgorithmEnumName(StatisticAlgorithmType(41))
                                      << "None";
        QTest::newRow("statistic -1") << statisticAlgorithmEnumName(StatisticAlgorithmType(-1))
                                      << "None";
    }

    void namesValuesAndRefusesOutOfRange()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void parsesHighlightStatesWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("value");
        QTest::newRow("SAMPLES") << "SAMPLES" << true << 3;
        QTest::newRow("Fill") << "Fill" << true << 1;
        QTest::newRow("none") << "none" << true << 0;
        QTest::newRow("lInE") << "lInE" << true << 2;
        // The 2 in the refused rows is the Line value the test body presets, not a parse result.
        // Prefixes, empty text and leading blanks are all refused, so the match is on the whole
        // text without trimming.
        QTest::newRow("sample") << "sample" << false << 2;
        QTest::newRow("empty") << "" << false << 2;
        QTest::newRow("padded") << " fill" << false << 2;
    }

    void parsesHighlightStatesWithoutRegardToCase()
    {
        QFETCH(QString, text);
        QFETCH(bool, parsed);
        QFETCH(int, value);
        // A refused text leaves the output as it was (Line here).
        PlottableHighlightState state = PlottableHighlightState::Line;
        QCOMPARE(fromString(text, state), parsed);
        QCOMPARE(static_cast<int>(state), value);
    }

    void settingWritesReportChanges()
    {
        DataViewSettings settings;
        QVERIFY(!dataViewSettingValue(settings, 0).isValid());

        // Storing an invalid variant under a new key counts as a change because an entry is added,
        // although a read gives an invalid value before and after. Repeating the write adds
        // nothing and reports false.
        QVERIFY(setDataViewSettingValue(settings, 0, QVariant()));
        QCOMPARE(settings.size(), std::size_t(1));
        QVERIFY(!setDataViewSettingValue(settings, 0, QVariant()));

        QVERIFY(setDataViewSettingValue(settings, 0, 2));
        QVERIFY(!setDataViewSettingValue(settings, 0, 2));
        QCOMPARE(dataViewSettingValue(settings, 0), QVariant(2));
        QVERIFY(setDataViewSettingValue(settings, 0, 1));
        QCOMPARE(dataViewSettingValue(settings, 0), QVariant(1));

        QVERIFY(setDataViewSettingValue(settings, 7, QColor(Qt::red)));
        QVERIFY(!setDataViewSettingValue(settings, 7, QColor(Qt::red)));
        // Reading the absent key 3 must not create an entry: the size stays 2, for keys 0 and 7.
        QVERIFY(!dataViewSettingValue(settings, 3).isValid());
        QCOMPARE(settings.size(), std::size_t(2));
    }
};

QTEST_GUILESS_MAIN(TestPlotEnumTexts)
#include "tst_plotenumtexts.moc"
