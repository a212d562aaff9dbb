/*
 * Pins the tables that translate between numeric values and names: CSV column types, date formats,
 * painter composition modes and page sizes, as well as the rule that joins a date order and a kind
 * into a column type. The CSV tests cast plain integers to the enums, so values outside the valid
 * range are covered too. The map tests check both directions against each other, and the page
 * sizes also against Qt.
 */
#include "plot/types/csvtypes.h"
#include "plot/types/typenames.h"

#include <QPageSize>
#include <QTest>

using namespace Zv::Plot::Types;

class TestTypeNames : public QObject
{
    Q_OBJECT

private slots:
    void columnTypeNames_data();
    void columnTypeNames();
    void dateFormatNames_data();
    void dateFormatNames();
    void columnTypeOfDateOrder_data();
    void columnTypeOfDateOrder();
    void compositionModeMaps();
    void pageSizeMapsFollowQt();
};

void TestTypeNames::columnTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // 0 is a valid type with the name "Unknown", whereas 26 and -1 give "Error".
    QTest::newRow("0") << 0 << "Unknown";
    QTest::newRow("1") << 1 << "Data";
    QTest::newRow("2") << 2 << "Single Number Timestamp";
    QTest::newRow("3") << 3 << "Date YMD";
    QTest::newRow("8") << 8 << "Date DMY";
    QTest::newRow("12") << 12 << "DateTime MDY";
    QTest::newRow("20") << 20 << "TimeDate DMY";
    QTest::newRow("21") << 21 << "Absolute Ms";
    QTest::newRow("24") << 24 << "Relative Sec";
    QTest::newRow("25") << 25 << "Time";
    QTest::newRow("26") << 26 << "Error";
    QTest::newRow("-1") << -1 << "Error";
}

void TestTypeNames::columnTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(csvColumnTypeName(static_cast<CSVColumnType>(type)), name);
}

void TestTypeNames::dateFormatNames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    // The formats 0 to 5 are the six possible orders of year, month and day; the values next to
    // them on both sides give "Error".
    QTest::newRow("0") << 0 << "Date YMD";
    QTest::newRow("1") << 1 << "Date YDM";
    QTest::newRow("2") << 2 << "Date MYD";
    QTest::newRow("3") << 3 << "Date MDY";
    QTest::newRow("4") << 4 << "Date DYM";
    QTest::newRow("5") << 5 << "Date DMY";
    QTest::newRow("6") << 6 << "Error";
    QTest::newRow("-1") << -1 << "Error";
}

void TestTypeNames::dateFormatNames()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QCOMPARE(csvColumnDateFormatName(static_cast<CSVColumnDateFormat>(format)), name);
}

void TestTypeNames::columnTypeOfDateOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    // The valid rows follow 3 + 6 * kind + order: order 5 with kind 1 gives 3 + 6 + 5 = 14.
    QTest::newRow("date MDY") << 3 << 0 << 6;
    QTest::newRow("timedate YMD") << 0 << 2 << 15;
    QTest::newRow("datetime DMY") << 5 << 1 << 14;
    // An order or kind out of range falls back to 6, the same type as "Date MDY". Without the
    // check, kind 3 with order 0 would come out as 21, which is "Absolute Ms".
    QTest::newRow("order 7") << 7 << 1 << 6;
    QTest::newRow("order -1") << -1 << 0 << 6;
    QTest::newRow("kind 3") << 0 << 3 << 6;
    QTest::newRow("kind -1") << 2 << -1 << 6;
}

void TestTypeNames::columnTypeOfDateOrder()
{
    QFETCH(int, order);
    QFETCH(int, kind);
    QFETCH(int, type);
    // Both sides are compared as int, so a failure prints the numbers.
    QCOMPARE(static_cast<int>(csvColumnTypeOf(order, static_cast<CSVDateColumnKind>(kind))), type);
}

void TestTypeNames::compositionModeMaps()
{
    const auto &names = compositionModeNames();
    QCOMPARE(names.size(), 38);
    // The samples are the first and last of the 24 blend modes and of the 14 raster operations, 38
    // together. The names leave out the prefix of the enumerator.
    QCOMPARE(names.value(QPainter::CompositionMode_SourceOver), QStringLiteral("SourceOver"));
    QCOMPARE(names.value(QPainter::CompositionMode_Exclusion), QStringLiteral("Exclusion"));
    QCOMPARE(names.value(QPainter::RasterOp_SourceOrDestination),
             QStringLiteral("SourceOrDestination"));
    QCOMPARE(names.value(QPainter::RasterOp_NotDestination), QStringLiteral("NotDestination"));

    const auto &byName = compositionModesByName();
    QCOMPARE(byName.size(), 38);
    // The fallback -1 is no real mode, so a missing name cannot pass as SourceOver, which is 0.
    // With equal sizes, finding each name makes the two maps exact inverses.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(byName.value(it.value().toLower(), QPainter::CompositionMode(-1)), it.key());
    // The keys are lower case, so a name must be converted before the lookup.
    QVERIFY(!byName.contains(QStringLiteral("SourceOver")));
}

void TestTypeNames::pageSizeMapsFollowQt()
{
    const auto &byName = pageSizesByName();
    const auto &names = pageSizeNames();
    // Each id is checked in both directions. The fallback is -1 because 0 is a valid page size,
    // and two ids sharing a name would fail here for one of them.
    for (int id = 0; id <= 118; ++id) {
        const QString qtName = QPageSize::name(static_cast<QPageSize::PageSizeId>(id));
        QCOMPARE(byName.value(qtName, -1), id);
        QCOMPARE(names.value(id), qtName);
    }
    // Equal sizes rule out extra names that lead to no id of their own.
    QCOMPARE(byName.size(), names.size());
    QVERIFY(!names.contains(119));
}

QTEST_GUILESS_MAIN(TestTypeNames)

#include "tst_typenames.moc"
