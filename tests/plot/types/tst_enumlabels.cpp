// Labels, keywords and ranges of the enumerations stored in project nodes.

#include "plot/types/axisgridshowmode.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/projectnodeapplystate.h"

#include <QTest>

using namespace Zv::Plot::Types;

namespace {

// An enumeration whose node range leaves out its first value.
enum class Highlight : qint32 { None = 0, Fill = 1, Line = 2 };

} // namespace

// The specialization must come before the first use of the templates with Highlight, in
// listsLabelsOfNodeRange. The table holds all three values while minimum and maximum cover only 1
// to 2, so a test can tell apart a function that reads the whole table from one that keeps to the
// range.
template<>
struct Zv::Plot::Types::EnumTraits<Highlight>
{
    static constexpr EnumLabel labels[] = {{0, "None"}, {1, "Fill"}, {2, "Line"}};
    static constexpr int minimum = 1;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

class TestEnumLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsApplyStates_data();
    void labelsApplyStates();
    void parsesApplyStates_data();
    void parsesApplyStates();
    void parsesAxisGridShowModes_data();
    void parsesAxisGridShowModes();
    void listsLabelsOfNodeRange();
};

// QTest pairs this slot with labelsApplyStates by the _data suffix and runs that slot once per
// row. Values must be streamed in the order the columns were added.
void TestEnumLabels::labelsApplyStates_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "ApplyNotRequired";
    QTest::newRow("1") << 1 << "NotYetAppliedDynamic";
    QTest::newRow("2") << 2 << "NotYetAppliedStatic";
    QTest::newRow("3") << 3 << "Applied";
    QTest::newRow("4") << 4 << "FailedToApply";
    // 7 and -1 lie on either side of the labelled values 0 to 4, so the lookup has to cope with
    // numbers above and below them.
    QTest::newRow("7") << 7 << "unknown";
    QTest::newRow("-1") << -1 << "unknown";
}

void TestEnumLabels::labelsApplyStates()
{
    QFETCH(int, value);
    QFETCH(QString, label);
    QCOMPARE(projectNodeApplyStateLabel(value), label);
}

void TestEnumLabels::parsesApplyStates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("value");
    QTest::newRow("keyword") << "applied" << true << 3;
    QTest::newRow("capitals") << "APPLIED" << true << 3;
    QTest::newRow("label") << "NotYetAppliedStatic" << true << 2;
    // Text is matched as it stands, without trimming, so one blank at the end is enough to refuse
    // a keyword.
    QTest::newRow("trailing blank") << "applied " << false << 0;
    // 3 is the value of Applied, yet its digits are not accepted in place of the word.
    QTest::newRow("number") << "3" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestEnumLabels::parsesApplyStates()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(int, value);
    // The starting value is 0, which is why the refused rows expect 0. No accepted row expects 0,
    // so a parser that returned true without writing the state would fail.
    ProjectNodeApplyState state = ProjectNodeApplyState::ApplyNotRequired;
    QCOMPARE(parseProjectNodeApplyState(text, state), parsed);
    QCOMPARE(static_cast<int>(state), value); // unchanged when not parsed
}

void TestEnumLabels::parsesAxisGridShowModes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("value");
    QTest::newRow("capitals") << "SHOWALWAYS" << true << 1;
    QTest::newRow("label") << "ShowAlways" << true << 1;
    QTest::newRow("keyword") << "shownever" << true << 2;
    QTest::newRow("blank") << "show always" << false << 0;
}

void TestEnumLabels::parsesAxisGridShowModes()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(int, value);
    // The refused row "show always" expects 0, the number of this starting mode, while the
    // accepted rows expect 1 or 2.
    AxisGridShowMode mode = AxisGridShowMode::ShowWhenSelected;
    QCOMPARE(parseAxisGridShowMode(text, mode), parsed);
    QCOMPARE(static_cast<int>(mode), value);
    // This check does not depend on the row. It casts a number past the modes and expects "error",
    // where the apply states give "unknown": the word belongs to each enumeration.
    QCOMPARE(axisGridShowModeToText(static_cast<AxisGridShowMode>(3)), QStringLiteral("error"));
}

void TestEnumLabels::listsLabelsOfNodeRange()
{
    // The range starts at 1, so "None" with value 0 is left out although the table has it.
    QCOMPARE(enumLabels<Highlight>(), QStringList({"Fill", "Line"}));
    // Parsing knows the whole table; the node's range check refuses "None".
    int value = -1;
    // Starting from -1, the 0 compared next can only have been written by the parser.
    QVERIFY(parseEnumKeyword<Highlight>(QStringLiteral("NONE"), value));
    QCOMPARE(value, 0);
    QCOMPARE(enumLabel<Highlight>(5), QStringLiteral("error"));
    QCOMPARE(enumLabels<MarkerPositionType>(),
             QStringList({"OnData", "OnInterpolatedData", "Anywhere"}));
    QCOMPARE(enumLabels<MarkerGroupType>(), QStringList({"Point", "Line"}));
}

QTEST_GUILESS_MAIN(TestEnumLabels)
#include "tst_enumlabels.moc"
