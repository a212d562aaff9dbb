// Text forms, accepted values and command-line help of every value kind.

#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodefileinfo.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeposition.h"
#include "plot/project/projectnoderange.h"
#include "plot/project/projectnodestring.h"
#include "plot/types/axisgridshowmode.h"

#include "nodechangerecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Plot::Types::AxisGridShowMode;

namespace {

// Passed for the three text arguments by the tests that construct node classes directly; no check
// in those tests depends on them.
const QString kNoName;

// A node of the kind named by a short tag, with a fixed default and bounds where the kind has
// them. The argument record is handed through for the help-text cases.
std::unique_ptr<ProjectNodeItem> makeNode(const QString &kind,
                                          const ProjectNodeArgument &argument = {})
{
    const QString n = QStringLiteral("Node");
    const QString k = QStringLiteral("node");
    // Both bounds are left open here, which the syntax text shows as "min:-,max:-". The two
    // variants below close one end or both, so that refusals at a limit can be tested.
    if (kind == QLatin1String("int"))
        return makeIntNode(nullptr, 7, n, n, n, k, 5, std::nullopt, std::nullopt, argument);
    if (kind == QLatin1String("int-min0"))
        return makeIntNode(nullptr, 7, n, n, n, k, 5, 0, std::nullopt, argument);
    if (kind == QLatin1String("int-0-10"))
        return makeIntNode(nullptr, 7, n, n, n, k, 5, 0, 10, argument);
    if (kind == QLatin1String("bool"))
        return makeBoolNode(nullptr, 7, n, n, n, k, true, argument);
    if (kind == QLatin1String("char"))
        return makeCharNode(nullptr, 7, n, n, n, k, QLatin1Char(';'), argument);
    if (kind == QLatin1String("double"))
        return makeDoubleNode(nullptr, 7, n, n, n, k, 0.0, std::nullopt, std::nullopt, argument);
    // The default equals the lower bound, so a refused value leaves "0.5" showing. The upper bound
    // 1e7 also exercises the exponent form in the help text.
    if (kind == QLatin1String("double-bounded"))
        return makeDoubleNode(nullptr, 7, n, n, n, k, 0.5, 0.5, 1e7, argument);
    if (kind == QLatin1String("color"))
        return makeColorNode(nullptr, 7, n, n, n, k, QColor(Qt::red), argument);
    if (kind == QLatin1String("pos"))
        return makePositionNode(nullptr, 7, n, n, n, k, QPointF(), argument);
    if (kind == QLatin1String("range"))
        return makeRangeNode(nullptr, 7, n, n, n, k, QPointF(0, 1), argument);
    if (kind == QLatin1String("string"))
        return std::make_unique<ProjectNodeString>(nullptr, 7, n, n, n, k,
                                                   QVariant(QStringLiteral("abc")), argument);
    // The default is given as the lower-case keyword, while the tables expect the label
    // "ShowWhenSelected". Every row that shows the default therefore also checks the step from
    // keyword to label.
    if (kind == QLatin1String("enum"))
        return makeEnumNode<AxisGridShowMode>(nullptr, 7, n, n, n, k,
                                              QStringLiteral("showwhenselected"), argument);
    // This factory takes no names or key, just the number, the default keyword and the argument
    // record.
    if (kind == QLatin1String("applystate"))
        return makeApplyStateNode(nullptr, 43, QStringLiteral("notyetapplieddynamic"), argument);
    if (kind == QLatin1String("multistring"))
        return makeMultiValueStringNode(nullptr, 7, n, n, n, k,
                                        {QStringLiteral("a"), QStringLiteral("b")}, argument);
    // An unknown tag yields null. The table-driven tests that call this helper verify the pointer
    // before using it, so a misspelt tag fails its own row instead of crashing the run.
    return nullptr;
}

} // namespace

// Qt Test runs every private slot, pairing a function with the one of the same name ending in
// _data and calling it once per table row. Each call builds its own node, so no row sees a value
// stored by another. As the class is declared in a .cpp file, the generated .moc has to be
// included at the end.
class TestNodeValueKinds : public QObject
{
    Q_OBJECT

private slots:
    void parsesTextForms_data();
    void parsesTextForms();
    void storesOnlyAcceptedValues_data();
    void storesOnlyAcceptedValues();
    void buildsOptionHelpText_data();
    void buildsOptionHelpText();
    void namesTypesAndSyntax_data();
    void namesTypesAndSyntax();
    void printsInvalidValues();
    void startsFromConvertedDefault();
    void enumDefaultThatIsNoKeyword();
    void keepsPartOfLoadedFilePath_data();
    void keepsPartOfLoadedFilePath();
};

void TestNodeValueKinds::parsesTextForms_data()
{
    // Columns are matched with the streamed values by position and type, and QFETCH looks them up
    // by name. A new column needs a value in every row and a fetch with the same type.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("printed"); // valueToText of the parsed value

    // Qt Test stores a plain string literal as a QString, so it fits the QString columns without a
    // wrapper.
    QTest::newRow("int") << "int"
                         << "12" << true << "12";
    QTest::newRow("int negative") << "int"
                                  << "-5" << true << "-5";
    // The whole text has to be a number; leading digits are not enough.
    QTest::newRow("int trailing letters") << "int"
                                          << "12abc" << false << "";
    QTest::newRow("int empty") << "int"
                               << "" << false << "";
    // Bool words are read without regard to case and printed back in one fixed form, so "YES"
    // comes out as "true" and "off" as "false".
    QTest::newRow("bool YES") << "bool"
                              << "YES" << true << "true";
    QTest::newRow("bool off") << "bool"
                              << "off" << true << "false";
    QTest::newRow("bool 0") << "bool"
                            << "0" << true << "false";
    QTest::newRow("bool On") << "bool"
                             << "On" << true << "true";
    QTest::newRow("bool maybe") << "bool"
                                << "maybe" << false << "";
    QTest::newRow("char x") << "char"
                            << "'x'" << true << "'x'";
    // The quotes enclose the raw tab character, but printing replaces it with a readable name.
    QTest::newRow("char tab") << "char"
                              << "'\t'" << true << "'<tab>'";
    QTest::newRow("char blank") << "char"
                                << "' '" << true << "'<space>'";
    // The printed names for tab and blank are output only. Text from valueToText can therefore not
    // be fed back through textToValue for these two characters.
    QTest::newRow("char written tab form") << "char"
                                           << "'<tab>'" << false << "";
    QTest::newRow("char bare") << "char"
                               << "x" << false << "";
    QTest::newRow("char two") << "char"
                              << "'xy'" << false << "";
    // The two bytes are the UTF-8 form of U+0100, code 256, the first character beyond Latin-1.
    // The next row uses U+00E9, code 233, which is still within it.
    QTest::newRow("char above latin1") << "char" << QString::fromUtf8("'\xC4\x80'") << false << "";
    QTest::newRow("char latin1") << "char" << QString::fromUtf8("'\xC3\xA9'") << true
                                 << QString::fromUtf8("'\xC3\xA9'");
    QTest::newRow("double 0.1") << "double"
                                << "0.1" << true << "0.1";
    // Doubles are printed with six significant digits, so 1234567 becomes 1.23457e+06 and the text
    // no longer holds the full value.
    QTest::newRow("double large") << "double"
                                  << "1234567.0" << true << "1.23457e+06";
    QTest::newRow("double word") << "double"
                                 << "abc" << false << "";
    QTest::newRow("color opaque red") << "color"
                                      << "0xFFFF0000" << true << "0xFFFF0000";
    // The 0x prefix is optional. The missing alpha byte counts as zero, and printing does not pad
    // with leading zeros, hence six digits come back rather than eight.
    QTest::newRow("color without alpha byte") << "color"
                                              << "ff0000" << true << "0xFF0000";
    // Bits above the lowest 32 are dropped, not refused: 0x1FFFF0000 loses its leading 1 and
    // becomes 0xFFFF0000.
    QTest::newRow("color above 32 bits") << "color"
                                         << "0x1FFFF0000" << true << "0xFFFF0000";
    QTest::newRow("color word") << "color"
                                << "red" << false << "";
    // Coordinates are printed with nine fixed decimals, unlike the short form used for a double.
    // Exactly two numbers separated by a comma are accepted.
    QTest::newRow("pos") << "pos"
                         << "1.5,2" << true << "1.500000000,2.000000000";
    QTest::newRow("pos three parts") << "pos"
                                     << "1,2,3" << false << "";
    QTest::newRow("pos words") << "pos"
                               << "a,b" << false << "";
    QTest::newRow("range") << "range"
                           << "0...10" << true << "0.000000000...10.000000000";
    // The ends of a range are neither sorted nor checked against each other, so a reversed range
    // survives parsing as written.
    QTest::newRow("range reversed") << "range"
                                    << "10...0" << true << "10.000000000...0.000000000";
    QTest::newRow("range comma") << "range"
                                 << "0,10" << false << "";
    // Empty text is a valid string value, whereas for an int it is a failure.
    QTest::newRow("string empty") << "string"
                                  << "" << true << "";
    QTest::newRow("string") << "string"
                            << "a b" << true << "a b";
    // Enum text matches in any letter case and is always printed as the mixed-case label.
    QTest::newRow("enum capitals") << "enum"
                                   << "SHOWALWAYS" << true << "ShowAlways";
    QTest::newRow("enum keyword") << "enum"
                                  << "showalways" << true << "ShowAlways";
    QTest::newRow("enum label") << "enum"
                                << "ShowNever" << true << "ShowNever";
    QTest::newRow("enum with blank") << "enum"
                                     << "show always" << false << "";
    // A number is not taken as an enum value, even where it could be an index.
    QTest::newRow("enum number") << "enum"
                                 << "1" << false << "";
    QTest::newRow("apply state capitals") << "applystate"
                                          << "APPLIED" << true << "Applied";
    // Enum text is not trimmed, so one trailing blank is enough to make it unknown.
    QTest::newRow("apply state trailing blank") << "applystate"
                                                << "applied " << false << "";
    QTest::newRow("multi value never from one text") << "multistring"
                                                     << "a" << false << "";
}

void TestNodeValueKinds::parsesTextForms()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, printed);

    const auto node = makeNode(kind);
    QVERIFY(node);
    const QVariant parsed = node->textToValue(text);
    // A row that expects failure leaves its last column unchecked; the empty text there is just a
    // filler.
    QCOMPARE(parsed.isValid(), valid);
    if (valid)
        QCOMPARE(node->valueToText(parsed), printed);
}

void TestNodeValueKinds::storesOnlyAcceptedValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("offered");
    QTest::addColumn<bool>("accepted");
    // For a refused value this is the text of the default from makeNode, since the node must keep
    // what it had.
    QTest::addColumn<QString>("shown"); // valueText afterwards

    QTest::newRow("int below minimum") << "int-min0" << QVariant(-1) << false << "5";
    // Bounds are inclusive: 0 passes with a minimum of 0, and 10 passes in the next row with a
    // maximum of 10.
    QTest::newRow("int at minimum") << "int-min0" << QVariant(0) << true << "0";
    QTest::newRow("int at maximum") << "int-0-10" << QVariant(10) << true << "10";
    QTest::newRow("int above maximum") << "int-0-10" << QVariant(11) << false << "5";
    QTest::newRow("int from text") << "int" << QVariant(QStringLiteral("7")) << true << "7";
    QTest::newRow("int from bad text")
            << "int" << QVariant(QStringLiteral("12abc")) << false << "5";
    QTest::newRow("int invalid") << "int" << QVariant() << false << "5";
    // setValue takes a narrower set of bool words than textToValue: "yes" is refused here although
    // "YES" parses in the table above. "OFF" and "0" are accepted by both.
    QTest::newRow("bool yes refused")
            << "bool" << QVariant(QStringLiteral("yes")) << false << "true";
    QTest::newRow("bool OFF") << "bool" << QVariant(QStringLiteral("OFF")) << true << "false";
    QTest::newRow("bool 0 text") << "bool" << QVariant(QStringLiteral("0")) << true << "false";
    QTest::newRow("bool false") << "bool" << QVariant(false) << true << "false";
    QTest::newRow("char one letter") << "char" << QVariant(QStringLiteral("x")) << true << "'x'";
    QTest::newRow("char two letters") << "char" << QVariant(QStringLiteral("xy")) << false << "';'";
    QTest::newRow("char QChar") << "char" << QVariant(QChar(QLatin1Char('\t'))) << true
                                << "'<tab>'";
    // Whole numbers, signed or unsigned, are taken as character codes, so 65 gives 'A' and 66u
    // gives 'B'.
    QTest::newRow("char code") << "char" << QVariant(65) << true << "'A'";
    QTest::newRow("char unsigned code") << "char" << QVariant(66u) << true << "'B'";
    QTest::newRow("char latin1 code")
            << "char" << QVariant(0xE9) << true << QString::fromUtf8("'\xC3\xA9'");
    // The limits for a code are pinned from outside: 256 is past Latin-1, and 0 in the next row is
    // refused too. A QChar is held to the same upper limit as a number.
    QTest::newRow("char code 256") << "char" << QVariant(256) << false << "';'";
    QTest::newRow("char code 0") << "char" << QVariant(0) << false << "';'";
    QTest::newRow("char wide QChar") << "char" << QVariant(QChar(0x100)) << false << "';'";
    // The type matters as well as the number: 65.0 is refused although the int 65 is accepted.
    QTest::newRow("char from double") << "char" << QVariant(65.0) << false << "';'";
    QTest::newRow("double in bounds") << "double-bounded" << QVariant(1.0) << true << "1";
    QTest::newRow("double below") << "double-bounded" << QVariant(0.25) << false << "0.5";
    // NaN compares false with both bounds, so a check written as "below minimum or above maximum"
    // would let it through. This row requires it to be refused.
    QTest::newRow("double NaN with bounds")
            << "double-bounded" << QVariant(qQNaN()) << false << "0.5";
    QTest::newRow("double text") << "double" << QVariant(QStringLiteral("2.5")) << true << "2.5";
    QTest::newRow("enum int refused") << "enum" << QVariant(1) << false << "ShowWhenSelected";
    QTest::newRow("enum keyword") << "enum" << QVariant(QStringLiteral("shownever")) << true
                                  << "ShowNever";
    QTest::newRow("enum capitals")
            << "enum" << QVariant(QStringLiteral("SHOWALWAYS")) << true << "ShowAlways";
    QTest::newRow("enum unknown word")
            << "enum" << QVariant(QStringLiteral("sometimes")) << false << "ShowWhenSelected";
    // A string node converts other types to text rather than refusing them.
    QTest::newRow("string from int") << "string" << QVariant(5) << true << "5";
    QTest::newRow("string empty") << "string" << QVariant(QString()) << true << "";
    QTest::newRow("color") << "color" << QVariant(QColor(0, 0, 255)) << true << "0xFF0000FF";
    // Alpha goes into the highest byte: 16 is 0x10, followed by 00, FF and 00 for red, green and
    // blue.
    QTest::newRow("color translucent")
            << "color" << QVariant(QColor(0, 255, 0, 16)) << true << "0x1000FF00";
    QTest::newRow("range reversed kept")
            << "range" << QVariant(QPointF(10, 0)) << true << "10.000000000...0.000000000";
    // A position has to be offered as a QPointF. Text such as "1,2" needs textToValue first, as
    // setValue does not parse it.
    QTest::newRow("pos from text refused")
            << "pos" << QVariant(QStringLiteral("1,2")) << false << "0.000000000,0.000000000";
}

void TestNodeValueKinds::storesOnlyAcceptedValues()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, offered);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);

    const auto node = makeNode(kind);
    QVERIFY(node);
    // The recorder must exist before setValue so that a signal sent during the call is counted.
    // Offering 10 to "int-0-10" moves the text from "5" to "10" and expects one signal; offering
    // 11 leaves "5" and expects none.
    NodeChangeRecorder changed(*node);
    const QString before = node->valueText();
    QCOMPARE(node->setValue(offered), accepted);
    QCOMPARE(node->valueText(), shown);
    // Signalled exactly when the shown value changed.
    QCOMPARE(changed.count(), before == shown ? 0 : 1);
}

void TestNodeValueKinds::buildsOptionHelpText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("guiOnly");
    QTest::addColumn<QString>("help");

    // The help text is built from the description, closed with a full stop if it lacks one, then
    // the syntax text and the printed default. An open bound appears as "-".
    QTest::newRow("int, full stop added")
            << "int-min0"
            << "Number of tags" << false << "Number of tags. Argument: min:0,max:-. Default: 5.";
    QTest::newRow("bool, gui only, no second full stop")
            << "bool"
            << "Show it." << true
            << "[GUI Only] Show it. Argument: true|false|on|off|yes|no|1|0. Default: true.";
    // With no description, no full stop is added, but the separating blank stays, so the text
    // starts with a space.
    QTest::newRow("char without description") << "char"
                                              << "" << false << " Argument: 'char'. Default: ';'.";
    QTest::newRow("double bounds")
            << "double-bounded"
            << "Scale" << false << "Scale. Argument: min:0.5,max:1e+07. Default: 0.5.";
    QTest::newRow("enum labels and default label")
            << "enum"
            << "Grid mode" << true
            << "[GUI Only] Grid mode. Argument: ShowWhenSelected|ShowAlways|ShowNever. Default: "
               "ShowWhenSelected.";
    QTest::newRow("color") << "color"
                           << "Colour" << false
                           << "Colour. Argument: hex-uint64. Default: 0xFFFF0000.";
    QTest::newRow("pos") << "pos"
                         << "Where" << false
                         << "Where. Argument: x,y. Default: 0.000000000,0.000000000.";
    QTest::newRow("range") << "range"
                           << "Span" << false
                           << "Span. Argument: min...max. Default: 0.000000000...1.000000000.";
    QTest::newRow("string") << "string"
                            << "Name" << false << "Name. Argument: string. Default: abc.";
    // A list default is printed in square brackets with commas and no blanks.
    QTest::newRow("multi string") << "multistring"
                                  << "Tags" << false
                                  << "Tags. Argument: string (multiple). Default: [a,b].";
}

void TestNodeValueKinds::buildsOptionHelpText()
{
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QFETCH(bool, guiOnly);
    QFETCH(QString, help);

    ProjectNodeArgument argument;
    // The record has to be filled before makeNode, which passes it to the node on construction.
    // The long name is set but appears in none of the expected help texts.
    argument.setLongName(QStringLiteral("opt")).setDescription(description).setGuiOnly(guiOnly);
    const auto node = makeNode(kind, argument);
    QVERIFY(node);
    QCOMPARE(node->commandLineHelpText(), help);
}

void TestNodeValueKinds::namesTypesAndSyntax_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("syntax");

    QTest::newRow("int") << "int"
                         << "int"
                         << "min:-,max:-";
    QTest::newRow("int bounded") << "int-0-10"
                                 << "int"
                                 << "min:0,max:10";
    QTest::newRow("bool") << "bool"
                          << "bool"
                          << "true|false|on|off|yes|no|1|0";
    QTest::newRow("char") << "char"
                          << "char"
                          << "'char'";
    QTest::newRow("double") << "double"
                            << "double"
                            << "min:-,max:-";
    QTest::newRow("color") << "color"
                           << "color"
                           << "hex-uint64";
    QTest::newRow("pos") << "pos"
                         << "pos"
                         << "x,y";
    QTest::newRow("range") << "range"
                           << "range"
                           << "min...max";
    QTest::newRow("string") << "string"
                            << "string"
                            << "string";
    QTest::newRow("enum") << "enum"
                          << "enum"
                          << "ShowWhenSelected|ShowAlways|ShowNever";
    // The type name is "enum" for every enumeration, so only the syntax text tells one from
    // another.
    QTest::newRow("apply state")
            << "applystate"
            << "enum"
            << "ApplyNotRequired|NotYetAppliedDynamic|NotYetAppliedStatic|Applied|FailedToApply";
    // A multi-value node shares the type name "string" with the single one and differs only in its
    // syntax text.
    QTest::newRow("multi string") << "multistring"
                                  << "string"
                                  << "string (multiple)";
}

void TestNodeValueKinds::namesTypesAndSyntax()
{
    QFETCH(QString, kind);
    QFETCH(QString, typeName);
    QFETCH(QString, syntax);

    const auto node = makeNode(kind);
    QVERIFY(node);
    QCOMPARE(node->typeText(), typeName);
    QCOMPARE(node->syntaxText(), syntax);
}

void TestNodeValueKinds::printsInvalidValues()
{
    // Enum is left out of this list because it prints "ERROR" for an invalid value, which is
    // checked separately below.
    for (const QString &kind :
         {QStringLiteral("int"), QStringLiteral("bool"), QStringLiteral("double"),
          QStringLiteral("color"), QStringLiteral("pos"), QStringLiteral("range"),
          QStringLiteral("string"), QStringLiteral("multistring")}) {
        const auto node = makeNode(kind);
        QCOMPARE(node->valueToText(QVariant()), QStringLiteral("<invalid>"));
    }
    // A valid QVariant whose content does not convert is treated like an invalid one. The same
    // goes for a single string given to a multi-value node, further down.
    QCOMPARE(makeNode(QStringLiteral("int"))->valueToText(QStringLiteral("x")),
             QStringLiteral("<invalid>"));
    QCOMPARE(makeNode(QStringLiteral("enum"))->valueToText(QVariant()), QStringLiteral("ERROR"));
    QCOMPARE(makeNode(QStringLiteral("multistring"))->valueToText(QStringLiteral("a")),
             QStringLiteral("<invalid>"));
}

void TestNodeValueKinds::startsFromConvertedDefault()
{
    const auto number = makeNode(QStringLiteral("int"));
    QCOMPARE(number->value(), QVariant(5));
    // A fresh node has equal saved and override values, so it counts as not overridden and names
    // no source.
    QCOMPARE(number->savedValue(), number->overrideValue());
    QVERIFY(!number->isOverridden());
    QCOMPARE(number->overrideSource(), QString());

    // A default that does not convert starts the node at the type's zero value.
    ProjectNodeInt bad(nullptr, 1, kNoName, kNoName, kNoName, QStringLiteral("k"),
                       QVariant(QStringLiteral("many")), std::nullopt, std::nullopt, {});
    QCOMPARE(bad.value(), QVariant(0));
    // Only the current value is converted. The default keeps its original text, so the two may
    // differ in type as well as content.
    QCOMPARE(bad.defaultValue(), QVariant(QStringLiteral("many"))); // kept as given

    const auto character = makeNode(QStringLiteral("char"));
    QCOMPARE(character->value(), QVariant(QChar(QLatin1Char(';'))));
}

void TestNodeValueKinds::enumDefaultThatIsNoKeyword()
{
    // An unknown keyword splits the two values: the default reports "ERROR", while the current
    // value falls back to "ShowWhenSelected" and stays usable.
    ProjectNodeEnum<AxisGridShowMode> node(nullptr, 1, kNoName, kNoName, kNoName,
                                           QStringLiteral("k"), QStringLiteral("sometimes"), {});
    QCOMPARE(node.defaultValue(), QVariant(QStringLiteral("ERROR")));
    QCOMPARE(node.value(), QVariant(QStringLiteral("ShowWhenSelected")));

    // A keyword in capitals is normalised to its label for both default and current value. Files
    // use a third form, the lower-case keyword, which toFileValue derives from the label.
    ProjectNodeEnum<AxisGridShowMode> keyword(nullptr, 1, kNoName, kNoName, kNoName,
                                              QStringLiteral("k"), QStringLiteral("SHOWNEVER"), {});
    QCOMPARE(keyword.defaultValue(), QVariant(QStringLiteral("ShowNever")));
    QCOMPARE(keyword.value(), QVariant(QStringLiteral("ShowNever")));
    QCOMPARE(keyword.toFileValue(keyword.value()), QVariant(QStringLiteral("shownever")));
}

void TestNodeValueKinds::keepsPartOfLoadedFilePath_data()
{
    QTest::addColumn<int>("pathMode");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("kept"); // "<dir>" stands for the folder, "<file>" for the path

    // Mode 0 keeps the file name, mode 1 the folder, and mode 2 the path unchanged.
    QTest::newRow("file name of existing file") << 0 << true << "data.csv";
    QTest::newRow("folder of existing file") << 1 << true << "<dir>";
    QTest::newRow("other mode keeps path") << 2 << true << "<file>";
    // Same mode as the first row, but no file is created. The path is then kept whole, so
    // shortening depends on the file being there.
    QTest::newRow("missing file keeps path") << 0 << false << "<file>";
}

void TestNodeValueKinds::keepsPartOfLoadedFilePath()
{
    QFETCH(int, pathMode);
    QFETCH(bool, existing);
    QFETCH(QString, kept);

    // The folder is deleted when this object goes out of scope, so it has to outlive every check
    // on the node.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    // Opening for writing creates an empty file, and leaving the block closes it. Its content
    // plays no part; only its existence does.
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ProjectNodeFileInfo node(nullptr, 77, kNoName, kNoName, kNoName, QStringLiteral("file"),
                             QVariant(QString()), pathMode, {});
    QVERIFY(node.setLoadedValue(QVariant(path)));
    // The folder's path is known only at run time, so the table holds placeholders that are filled
    // in here. The folder is expected in absolute form.
    kept.replace(QStringLiteral("<dir>"), QDir(dir.path()).absolutePath());
    kept.replace(QStringLiteral("<file>"), path);
    QCOMPARE(node.value().toString(), kept);

    // An invalid loaded value is refused and must leave the earlier result untouched.
    QVERIFY(!node.setLoadedValue(QVariant()));
    QCOMPARE(node.value().toString(), kept);
}

// No GUI application object is created. The colour values used here work without one, so the tests
// can run where there is no display.
QTEST_GUILESS_MAIN(TestNodeValueKinds)
#include "tst_nodevaluekinds.moc"
