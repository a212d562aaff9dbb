// The algorithm type table: stored keys, shown labels, parsing, selector identifiers and the
// separators between the selector's groups; the population-or-sample texts; result values.

#include "plot/statistics/statistictypes.h"
#include "plot/statistics/statisticvalue.h"

#include <QTest>
#include <QVariant>

using namespace Zv::Plot;
using namespace Zv::Plot::Types;

namespace {

// One row of the expected table. The key is the text that fromString reads, the label the text
// that toString writes; they differ only for the values 20 to 29, where the key says Rate and the
// label says Interval.
struct TypeRow
{
    // The number behind the enumerator. The tests cast it to the type, so renumbering the
    // enumeration fails here even when the names stay the same.
    int value;
    const char *key;
    const char *label;
    int id; // -1: not selectable
};

// The complete table as the program must store, show and number it.
const TypeRow typeRows[] = {
        {0, "None", "None", 0},
        {1, "DeltaX_S", "DeltaX_S", -1},
        {2, "DeltaY_S", "DeltaY_S", -1},
        {3, "RateX_S", "RateX_S", -1},
        {4, "RateY_S", "RateY_S", -1},
        {5, "Average", "Average", 1},
        {6, "DeltaX", "DeltaX", 6},
        {7, "DeltaY", "DeltaY", 5},
        {8, "RateX", "RateX", 8},
        {9, "RateY", "RateY", 7},
        {10, "Minimum", "Minimum", 9},
        {11, "MinimumAt", "MinimumAt", 11},
        {12, "Maximum", "Maximum", 10},
        {13, "MaximumAt", "MaximumAt", 12},
        {14, "Range", "Range", 13},
        {15, "StdDev", "StdDev", 2},
        {16, "Median", "Median", 14},
        {17, "Mode", "Mode", 16},
        {18, "CountSamples", "CountSamples", 17},
        {19, "CountSteps", "CountSteps", 18},
        {20, "SampleRate", "SampleInterval", 29},
        {21, "MedianSampleRate", "MedianSampleInterval", 27},
        {22, "ModeSampleRate", "ModeSampleInterval", 28},
        {23, "MinSampleRate", "MinSampleInterval", 30},
        {24, "MaxSampleRate", "MaxSampleInterval", 31},
        {25, "MinSampleRateAt", "MinSampleIntervalAt", 32},
        {26, "MaxSampleRateAt", "MaxSampleIntervalAt", 33},
        {27, "MedianAbsoluteDeviationSampleRate", "MADSampleInterval", 34},
        {28, "SampleRateStability", "SampleIntervalStability", 35},
        {29, "SampleRateHoles", "SampleIntervalHoles", 36},
        {30, "Variance", "Variance", 19},
        {31, "Covariance", "Covariance", 20},
        {32, "Skewness", "Skewness", 22},
        {33, "Kurtosis", "Kurtosis", 23},
        {34, "GeomMean", "GeomMean", 24},
        {35, "HarmMean", "HarmMean", 25},
        {36, "SquaredDev", "SquaredDev", 26},
        {37, "AvgAbsDev", "AvgAbsDev", 3},
        {38, "MedianAbsDev", "MedianAbsDev", 15},
        {39, "CoeffVar", "CoeffVar", 21},
        {40, "Trend", "Trend", 4},
};

} // namespace

// QtTest runs the private slots. A slot whose name ends in _data fills the rows for the slot of
// the same name without that ending, which then runs once per row.
class TestStatisticTypes : public QObject
{
    Q_OBJECT

private slots:
    void typeTable_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("id");
        // The key also names the data row, so a failure report tells which algorithm broke.
        for (const TypeRow &row : typeRows)
            QTest::newRow(row.key) << row.value << QString::fromLatin1(row.key)
                                   << QString::fromLatin1(row.label) << row.id;
    }

    // Each type writes its key and label, parses back from its key in any letter case, and has
    // the identifier of the table (or none) in both directions.
    void typeTable()
    {
        QFETCH(int, value);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(int, id);
        const auto type = StatisticAlgorithmType(value);

        QCOMPARE(statisticAlgorithmEnumName(type), key);
        QCOMPARE(toString<StatisticAlgorithmType>(type), label);

        // No entry has the value -5, so a parser that returned true without writing its result
        // would fail the comparison below. A start value of 0 would hide that for None.
        for (const QString &text : {key, key.toLower(), key.toUpper()}) {
            auto parsed = StatisticAlgorithmType(-5);
            QVERIFY2(fromString<StatisticAlgorithmType>(text, parsed), qPrintable(text));
            QCOMPARE(int(parsed), value);
        }
        // Only the sample-interval rows get here. Their label is for display: it must not parse,
        // and the failed call must leave the variable as it was. For value 20, SampleRate parses
        // and SampleInterval does not.
        if (label != key) {
            auto untouched = StatisticAlgorithmType(-5);
            QVERIFY(!fromString<StatisticAlgorithmType>(label, untouched));
            QCOMPARE(int(untouched), -5);
        }

        const auto &ids = statisticAlgorithmIds();
        const auto it = ids.find(type);
        // The values 1 to 4 have no identifier. The return ends only the current data row, as
        // there is nothing to look up in the other direction.
        if (id < 0) {
            QVERIFY(it == ids.end());
            return;
        }
        QVERIFY(it != ids.end());
        QCOMPARE(int(it->second), id);
        // The second map must undo the first: StdDev has value 15 and identifier 2, and identifier
        // 2 has to give 15 again. The two numberings are separate: DeltaX is 6 in both, but DeltaY
        // has value 7 and identifier 5.
        const auto &types = statisticAlgorithmTypesById();
        const auto back = types.find(StatisticAlgorithmID(id));
        QVERIFY(back != types.end());
        QCOMPARE(int(back->second), value);
    }

    // The identifiers are exactly 0 to 36, once each: the selector lists every selectable
    // algorithm in one place.
    void identifiersNumberTheSelector()
    {
        const auto &ids = statisticAlgorithmIds();
        const auto &types = statisticAlgorithmTypesById();
        // The 41 rows less the four without an identifier make 37. Equal sizes also show that no
        // two types share an identifier, since a shared one would fill a single entry of the
        // second map.
        QCOMPARE(ids.size(), std::size_t(37));
        QCOMPARE(types.size(), std::size_t(37));
        StatisticAlgorithmID expected = 0;
        // Relies on the map being walked in rising order of identifier. Counting 37 entries from 0
        // ends at 36, and a gap fails at the place where it occurs.
        for (const auto &entry : types)
            QCOMPARE(entry.first, expected++);
        // NoStatisticAlgorithmType is a different value from None, which has identifier 0 and is
        // selectable.
        QVERIFY(ids.find(NoStatisticAlgorithmType) == ids.end());
    }

    void textsOutsideTheTable_data()
    {
        QTest::addColumn<QString>("text");
        // Blanks are not trimmed: the second text would parse as RateY without its trailing blank,
        // since letter case does not matter.
        QTest::newRow("leading blank") << " RateY";
        QTest::newRow("trailing blank") << "ratey ";
        QTest::newRow("label of a sample-interval type") << "SampleInterval";
        QTest::newRow("short label") << "MADSampleInterval";
        QTest::newRow("empty") << "";
        // RateY has the value 9, but a number is not a key.
        QTest::newRow("number") << "9";
    }
    void textsOutsideTheTable()
    {
        QFETCH(QString, text);
        auto untouched = StatisticAlgorithmType::Trend;
        QVERIFY(!fromString<StatisticAlgorithmType>(text, untouched));
        QCOMPARE(int(untouched), int(StatisticAlgorithmType::Trend));
    }

    void valuesOutsideTheTableAreNone_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("no type") << int(NoStatisticAlgorithmType);
        QTest::newRow("negative") << -1;
        QTest::newRow("far out") << 1000;
    }
    void valuesOutsideTheTableAreNone()
    {
        QFETCH(int, value);
        // A number without an entry is written as None, not as an empty text. The number is lost
        // that way: 1000 becomes None, which parses to 0.
        QCOMPARE(statisticAlgorithmEnumName(StatisticAlgorithmType(value)), QStringLiteral("None"));
        QCOMPARE(toString<StatisticAlgorithmType>(StatisticAlgorithmType(value)),
                 QStringLiteral("None"));
    }

    // A separator stands before the first algorithm of each group after "None".
    void separatorsStartTheGroups()
    {
        using T = StatisticAlgorithmType;
        // In the order written, these types have the identifiers 1, 5, 9, 14, 17, 19, 22 and 27,
        // the first of each group.
        const std::set<T> expected
                = {T::Average,      T::DeltaY,   T::Minimum,  T::Median,
                   T::CountSamples, T::Variance, T::Skewness, T::MedianSampleRate};
        // This call has to come before those with {0, 2}, because the first list decides the set
        // for later callers.
        const auto &separators = separatorAlgorithmTypes(statisticAlgorithmGroupStartIds());
        QVERIFY(separators == expected);
        // Built once: a later caller with another list shares the first set.
        QVERIFY(&separatorAlgorithmTypes({0, 2}) == &separators);
        QVERIFY(separatorAlgorithmTypes({0, 2}) == expected);

        // Each group start lies in the table, in rising order, and the groups have the sizes
        // of the selector: 1 "None", then 4, 4, 5, 3, 2, 3, 5 and 10.
        const std::vector<StatisticAlgorithmID> &starts = statisticAlgorithmGroupStartIds();
        std::vector<int> groupSizes;
        // The group of None starts at 0 and is not in the list, so the first start, 1, gives its
        // size as 1 - 0.
        StatisticAlgorithmID previous = 0;
        for (const StatisticAlgorithmID start : starts) {
            // A strict rise also rules out empty groups and a listed start at 0.
            QVERIFY(start > previous);
            groupSizes.push_back(int(start - previous));
            previous = start;
        }
        // No start follows the last group, so the table's end closes it: 37 - 27 = 10.
        groupSizes.push_back(int(statisticAlgorithmTypesById().size() - previous));
        QCOMPARE(groupSizes, (std::vector<int>{1, 4, 4, 5, 3, 2, 3, 5, 10}));
    }

    void populationOrSampleTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("value");
        QTest::newRow("Population") << "Population" << true << 0;
        QTest::newRow("sample") << "sample" << true << 1;
        QTest::newRow("SAMPLE") << "SAMPLE" << true << 1;
        QTest::newRow("blank") << " Sample" << false << 0;
        QTest::newRow("other") << "Samples" << false << 0;
    }
    void populationOrSampleTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(int, value);
        // 7 is neither of the two values, 0 and 1, so a write by a failing parse would show. The
        // value column of the rows that do not parse is only a filler.
        auto parsed = StatisticPopulationOrSampleType(7);
        QCOMPARE(fromString<StatisticPopulationOrSampleType>(text, parsed), parses);
        QCOMPARE(int(parsed), parses ? value : 7);
        // Writing gives one fixed letter case, so SAMPLE need not come back as it was typed; both
        // sides are lowered first.
        if (parses)
            QCOMPARE(toString(parsed).toLower(), text.toLower());
    }

    // Lists of types travel in variants under the registered name; values compare by kind and
    // text and pass through queued signals.
    void typesAndValuesTravelInVariants()
    {
        // Must run before the lookups by name below, which find only registered names.
        registerStatisticMetaTypes();
        QVERIFY(QMetaType::type("StatisticAlgorithmType") != QMetaType::UnknownType);
        const QVariantList list = {QVariant::fromValue(StatisticAlgorithmType::RateY),
                                   QVariant::fromValue(StatisticAlgorithmType::Trend)};
        const QVariant carried(list);
        const QVariantList back = carried.toList();
        QCOMPARE(back.size(), 2);
        QCOMPARE(int(back.at(0).value<StatisticAlgorithmType>()),
                 int(StatisticAlgorithmType::RateY));
        QCOMPARE(int(back.at(1).value<StatisticAlgorithmType>()),
                 int(StatisticAlgorithmType::Trend));

        QVERIFY(QMetaType::type("Zv::Plot::StatisticValue") != QMetaType::UnknownType);
        const StatisticValue value(StatisticValue::Value, QStringLiteral("1.5"));
        QCOMPARE(QVariant::fromValue(value).value<StatisticValue>(), value);
        // Texts are compared as written, not as numbers: 1.5 and 1.50 are different values.
        QVERIFY(value != StatisticValue(StatisticValue::Value, QStringLiteral("1.50")));
        QVERIFY(value != StatisticValue(StatisticValue::DataError, QStringLiteral("1.5")));
        QCOMPARE(StatisticValue().kind, StatisticValue::Pending);
    }
};

// Nothing here needs a window, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestStatisticTypes)
#include "tst_statistictypes.moc"
