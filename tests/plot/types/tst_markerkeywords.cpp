// The marker keywords of project files, settings and the command line, read back.

#include "plot/types/markerkeywords.h"

#include <QTest>

using namespace Zv::Plot::Types;

namespace {

// Parses text with the parser of the named enumeration; out starts as the sentinel -1 and
// comes back unchanged when the text is refused.
bool parseMarkerKeyword(const QString &kind, const QString &text, int &out)
{
    // Kinds are matched exactly, and whatever is neither "group" nor "position" falls through to
    // the delta parser. A misspelt kind in a data row would therefore be tested against the wrong
    // keywords without any message.
    if (kind == QLatin1String("group")) {
        auto value = static_cast<MarkerGroupType>(out);
        const bool ok = parseMarkerGroupType(text, value);
        // The value is copied back whether or not parsing succeeded. On refusal this still yields
        // -1, provided the parser left its argument alone, and that is what the refusing test
        // checks.
        out = int(value);
        return ok;
    }
    if (kind == QLatin1String("position")) {
        auto value = static_cast<MarkerPositionType>(out);
        const bool ok = parseMarkerPositionType(text, value);
        out = int(value);
        return ok;
    }
    auto value = static_cast<DeltaMarkerType>(out);
    const bool ok = parseDeltaMarkerType(text, value);
    out = int(value);
    return ok;
}

} // namespace

class TestMarkerKeywords : public QObject
{
    Q_OBJECT

private slots:
    void readsKeywordsInAnyCase_data();
    void readsKeywordsInAnyCase();
    void refusesNearMissesAndKeepsTheValue_data();
    void refusesNearMissesAndKeepsTheValue();
};

void TestMarkerKeywords::readsKeywordsInAnyCase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Each entry becomes three rows, so the nine entries give 27. For "dydxonly" these are the
    // keyword itself, the label "DyDxOnly" and the capitals "DYDXONLY", all expecting 2.
    const struct
    {
        const char *kind;
        const char *keyword;
        const char *label;
        int value;
    } table[] = {{"group", "point", "Point", 0},
                 {"group", "line", "Line", 1},
                 {"position", "ondata", "OnData", 0},
                 {"position", "oninterpolateddata", "OnInterpolatedData", 1},
                 {"position", "anywhere", "Anywhere", 2},
                 {"delta", "dyonly", "DyOnly", 0},
                 {"delta", "dxonly", "DxOnly", 1},
                 {"delta", "dydxonly", "DyDxOnly", 2},
                 {"delta", "full", "Full", 3}};
    for (const auto &row : table) {
        const QString keyword = QString::fromLatin1(row.keyword);
        // The suffix keeps the row names apart, since the keyword and the upper row are both named
        // after the same keyword.
        QTest::addRow("%s keyword", row.keyword) << row.kind << keyword << row.value;
        QTest::addRow("%s label", row.label) << row.kind << QString::fromLatin1(row.label)
                                              << row.value;
        QTest::addRow("%s upper", row.keyword) << row.kind << keyword.toUpper() << row.value;
    }
}

void TestMarkerKeywords::readsKeywordsInAnyCase()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, value);
    // No enumeration value is -1, so even rows expecting 0, such as "point", show that the parser
    // wrote its result.
    int out = -1;
    QVERIFY(parseMarkerKeyword(kind, text, out));
    QCOMPARE(out, value);
}

void TestMarkerKeywords::refusesNearMissesAndKeepsTheValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading blank") << "group" << " point";
    QTest::newRow("trailing blank") << "position" << "anywhere ";
    QTest::newRow("extra letters") << "delta" << "fullx";
    // This is "oninterpolateddata" without its last four letters; a parser that accepted an
    // unfinished keyword would return 1 here.
    QTest::newRow("shortened") << "position" << "oninterpolated";
    // "dy" begins both "dyonly" and "dydxonly", so a prefix match would also have to pick one of
    // them.
    QTest::newRow("prefix of a keyword") << "delta" << "dy";
    // "full" is a valid keyword for the delta kind, which shows that each parser knows only its
    // own words.
    QTest::newRow("another enumeration's keyword") << "group" << "full";
    QTest::newRow("empty") << "delta" << "";
    QTest::newRow("value as number") << "group" << "1";
}

void TestMarkerKeywords::refusesNearMissesAndKeepsTheValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    int out = -1;
    QVERIFY(!parseMarkerKeyword(kind, text, out));
    // Returning false is not enough: a caller may keep a default in the variable, so a refused
    // text must not have changed it.
    QCOMPARE(out, -1);
}

QTEST_GUILESS_MAIN(TestMarkerKeywords)
#include "tst_markerkeywords.moc"
