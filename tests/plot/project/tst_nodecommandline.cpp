// Multi-value nodes and the command-line options of value nodes, read through the program's
// command-line parser.

#include "common/argv.h"
#include "nodechangerecorder.h"

#include "base/app/commandlinearguments.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodemultivalueenum.h"
#include "plot/types/axisgridshowmode.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;
using Zv::Base::App::CommandLineArguments;
using Zv::Plot::Types::AxisGridShowMode;

namespace {

using TestCommon::Argv;

// An enumeration whose node range leaves out its first value.
enum class Highlight : qint32 { None = 0, Fill = 1, Line = 2 };

} // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses the template, and it must come before the first makeEnumNode<Highlight>. The
// labels name three values while the limits admit only 1 and 2, so "None" is a known word but not
// a value the node takes.
template<>
struct Zv::Plot::Types::EnumTraits<Highlight>
{
    static constexpr EnumLabel labels[] = {{0, "None"}, {1, "Fill"}, {2, "Line"}};
    static constexpr int minimum = 1;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

namespace {

// The short name may be left out; the option then has only its form with two dashes.
ProjectNodeArgument option(const QString &longName, const QString &shortName = QString())
{
    return ProjectNodeArgument().setLongName(longName).setShortName(shortName);
}

// A settings group with one node of every kind that has an option.
std::unique_ptr<ProjectNodeGroup> makeSettings()
{
    const QString none;
    auto group = std::make_unique<ProjectNodeGroup>(nullptr, 186, QStringLiteral("Settings"), none,
                                                    none, QStringLiteral("settings"));
    // The default is 5 and the bounds are 0 and 10. The tests build on this: 7 overrides, -5 is
    // ignored, and the error message quotes min:0,max:10.
    group->addChild(makeIntNode(nullptr, 1, none, none, none, QStringLiteral("count"), 5, 0, 10,
                                option(QStringLiteral("count"), QStringLiteral("n"))));
    group->addChild(makeBoolNode(nullptr, 2, none, none, none, QStringLiteral("flag"), false,
                                 option(QStringLiteral("flag"))));
    // The default is a Latin-1 character, and input is held to the same set: the euro sign is
    // refused.
    group->addChild(makeCharNode(nullptr, 3, none, none, none, QStringLiteral("sep"),
                                 QLatin1Char(';'), option(QStringLiteral("sep"))));
    group->addChild(makeDoubleNode(nullptr, 4, none, none, none, QStringLiteral("scale"), 1.0, 0.0,
                                   100.0, option(QStringLiteral("scale"))));
    group->addChild(makeColorNode(nullptr, 5, none, none, none, QStringLiteral("color"),
                                  QColor(Qt::red), option(QStringLiteral("color"))));
    // The point holds a range, with x as its lower and y as its upper end, shown as
    // 0.000000000...1.000000000.
    group->addChild(makeRangeNode(nullptr, 6, none, none, none, QStringLiteral("range"),
                                  QPointF(0, 1), option(QStringLiteral("range"))));
    // The default is given as the lower-case keyword; the node shows it in its own spelling,
    // ShowWhenSelected.
    group->addChild(makeEnumNode<AxisGridShowMode>(
            nullptr, 7, none, none, none, QStringLiteral("grid"),
            QStringLiteral("showwhenselected"), option(QStringLiteral("grid"))));
    // The option stands for a single entry and is repeated to give a list, as in --tag a --tag b.
    group->addChild(makeMultiValueStringNode(nullptr, 8, none, none, none, QStringLiteral("tags"),
                                             {}, option(QStringLiteral("tag"))));
    auto hidden = makeIntNode(nullptr, 9, none, none, none, QStringLiteral("hidden"), 0,
                              std::nullopt, std::nullopt, option(QStringLiteral("secret")));
    // Keeps the option out of the help text only; --secret 4 is still registered and read.
    hidden->setHiddenOption(true);
    group->addChild(std::move(hidden));
    // No option names: no option.
    group->addChild(makeIntNode(nullptr, 10, none, none, none, QStringLiteral("plain"), 0));
    return group;
}

// Registers the options of the tree, parses the arguments and reads them into the tree.
bool readCommandLine(ProjectNode &tree, const QStringList &arguments, ProjectNodeErrorList &errors,
                     QString *helpText = nullptr)
{
    // By convention the first argument is the program's name and not an option, so the arguments
    // of the test follow it.
    Argv argv(QStringList{QStringLiteral("/nonexistent/CurvaloTest")} + arguments);
    CommandLineArguments parser(argv.argc(), argv.argv());
    // Names a file that is not expected to exist, so that options stored on the machine do not mix
    // with those of the test.
    parser.setDefaultOptionsFilePath(QStringLiteral("/nonexistent/none.options"));
    // Registration has to come before the parser runs, or the parser would not know the options of
    // the tree. The steps up to parse() return false without adding to errors, so a test that
    // finds its message there also knows that the tree itself refused the value.
    if (!tree.addCommandLineOption(parser))
        return false;
    QString errorText;
    if (!parser.process(errorText))
        return false;
    QStringList parseErrors;
    if (!parser.parse(parseErrors))
        return false;
    // By now the options are registered, so the text covers them.
    if (helpText)
        *helpText = parser.parser().helpText();
    // Here the values go from the parser into the nodes as overrides; the result is false when a
    // node refuses its value.
    return tree.readCommandLine(parser, errors);
}

} // namespace

class TestNodeCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void overridesFromCommandLine_data();
    void overridesFromCommandLine();
    void reportsInvalidOptionValues_data();
    void reportsInvalidOptionValues();
    void registersOptionsWithHelp();
    void refusesKeywordOutsideNodeRange();
    void overridesSavedListForTheRun();
    void reportsEveryInvalidListEntry();
    void storesListsEntryByEntry();
    void emptiesListOnInvalidValue();
    void refusesSingleTextAsList();
    void keepsSavedEntriesBelowShorterOverride();
};

// The column "shown" is the text of the value in force, so for an option that is ignored it is the
// default.
void TestNodeCommandLine::overridesFromCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("overridden");

    QTest::newRow("int long") << QStringList{"--count", "7"} << 1 << "7" << true;
    QTest::newRow("int short") << QStringList{"-n", "3"} << 1 << "3" << true;
    // A single-value node takes the last of repeated options, whereas a list node takes them all.
    QTest::newRow("int last wins")
            << QStringList{"--count", "7", "--count", "8"} << 1 << "8" << true;
    // -5 is a well-formed number, so it is no error: it is passed over and the default 5 stays.
    // Text that is not a number, such as 12abc, is reported instead.
    QTest::newRow("int outside bounds ignored")
            << QStringList{"--count", "-5"} << 1 << "5" << false;
    QTest::newRow("bool yes") << QStringList{"--flag", "YES"} << 2 << "true" << true;
    // The tab character itself stands between the apostrophes; <tab> is only how the node shows
    // it.
    QTest::newRow("char tab") << QStringList{"--sep", "'\t'"} << 3 << "'<tab>'" << true;
    // What a shell leaves of --sep=',' and what a user types without apostrophes.
    QTest::newRow("char bare") << QStringList{"--sep", ","} << 3 << "','" << true;
    QTest::newRow("char bare tab") << QStringList{"--sep", "\t"} << 3 << "'<tab>'" << true;
    QTest::newRow("char bare blank") << QStringList{"--sep", " "} << 3 << "'<space>'" << true;
    QTest::newRow("char bare double quote") << QStringList{"--sep", "\""} << 3 << "'\"'" << true;
    // The middle one of the three apostrophes is the value. A lone apostrophe is refused.
    QTest::newRow("char apostrophe quoted") << QStringList{"--sep", "'''"} << 3 << "'''" << true;
    QTest::newRow("double") << QStringList{"--scale", "2.5"} << 4 << "2.5" << true;
    QTest::newRow("double above bound ignored")
            << QStringList{"--scale", "1e3"} << 4 << "1" << false;
    QTest::newRow("color") << QStringList{"--color", "0x800000FF"} << 5 << "0x800000FF" << true;
    // Three dots separate the two ends, and the value is shown with nine decimals whatever was
    // typed.
    QTest::newRow("range") << QStringList{"--range", "2...3"} << 6 << "2.000000000...3.000000000"
                           << true;
    QTest::newRow("enum any case")
            << QStringList{"--grid", "ShowNever"} << 7 << "ShowNever" << true;
    QTest::newRow("hidden option still read") << QStringList{"--secret", "4"} << 9 << "4" << true;
    QTest::newRow("not given") << QStringList{} << 1 << "5" << false;
}

void TestNodeCommandLine::overridesFromCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, id);
    QFETCH(QString, shown);
    QFETCH(bool, overridden);

    // Built anew for each row, so no override of an earlier row remains.
    auto settings = makeSettings();
    ProjectNodeErrorList errors;
    QVERIFY(readCommandLine(*settings, arguments, errors));
    QVERIFY(errors.empty());
    const ProjectNode *node = settings->findNode(id, false);
    QCOMPARE(node->valueText(), shown);
    QCOMPARE(node->isOverridden(), overridden);
    if (overridden) {
        QCOMPARE(node->overrideSource(), QStringLiteral("cmd line"));
        // The saved value stays the default; only the run sees the override.
        QCOMPARE(node->savedValue(), node->defaultValue());
    }
}

// A message names the option, the refused text, the value in force and the accepted form. The rows
// give it in full, so a change of wording in a node kind shows up here.
void TestNodeCommandLine::reportsInvalidOptionValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("int") << QStringList{"--count", "12abc"}
                         << "--count: Invalid option value: \"12abc\". Current value: \"5\". "
                            "Argument: min:0,max:10.";
    QTest::newRow("bool") << QStringList{"--flag", "maybe"}
                          << "--flag: Invalid option value: \"maybe\". Current value: \"false\". "
                             "Argument: true|false|on|off|yes|no|1|0.";
    // The refused text replaces %1. The current value has apostrophes inside the double quotes
    // because that is how a char node shows its value.
    const QString charMessage = QStringLiteral(
            "--sep: Invalid option value: \"%1\". Current value: \"';'\". Argument: one "
            "character, bare or between apostrophes ('char'); an apostrophe as '''.");
    // The form used for showing a tab is not accepted as input: between its apostrophes stand five
    // characters, not one.
    QTest::newRow("char written form")
            << QStringList{"--sep", "'<tab>'"} << charMessage.arg("'<tab>'");
    QTest::newRow("char two characters") << QStringList{"--sep", ";;"} << charMessage.arg(";;");
    QTest::newRow("char empty") << QStringList{"--sep", ""} << charMessage.arg("");
    // Rather the rest of a quoted blank split apart than the character meant.
    QTest::newRow("char lone apostrophe") << QStringList{"--sep", "'"} << charMessage.arg("'");
    QTest::newRow("char outside Latin-1")
            << QStringList{"--sep", "\u20AC"} << charMessage.arg(QChar(0x20AC));
    // Blanks within a word are not removed, so this is not taken for ShowNever.
    QTest::newRow("enum with blank")
            << QStringList{"--grid", "show never"}
            << "--grid: Invalid option value: \"show never\". Current value: \"ShowWhenSelected\". "
               "Argument: ShowWhenSelected|ShowAlways|ShowNever.";
    QTest::newRow("range") << QStringList{"--range", "1,2"}
                           << "--range: Invalid option value: \"1,2\". Current value: "
                              "\"0.000000000...1.000000000\". Argument: min...max.";
}

void TestNodeCommandLine::reportsInvalidOptionValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    auto settings = makeSettings();
    ProjectNodeErrorList errors;
    QVERIFY(!readCommandLine(*settings, arguments, errors));
    // Compared as a whole list: one bad option gives one message and nothing besides.
    QCOMPARE(errors, ProjectNodeErrorList({message}));
    // Ids 1 to 10 are the nodes of makeSettings(). A refused value must not leave an override on
    // its own node or on another.
    for (int id = 1; id <= 10; ++id)
        QVERIFY(!settings->findNode(id, false)->isOverridden());
}

void TestNodeCommandLine::registersOptionsWithHelp()
{
    auto settings = makeSettings();
    ProjectNodeErrorList errors;
    QString help;
    // No argument is given, so nothing is overridden; the help text needs only the registered
    // options.
    QVERIFY(readCommandLine(*settings, {}, errors, &help));
    QVERIFY(help.contains(QStringLiteral("-n, --count <int>")));
    QVERIFY(help.contains(QStringLiteral("--grid <enum>")));
    QVERIFY(help.contains(QStringLiteral("--tag <string>")));
    // The help is broken into lines to fit a width. simplified() turns breaks and runs of blanks
    // into single blanks, since the sentence could otherwise be split anywhere.
    QVERIFY(help.simplified().contains(
            QStringLiteral("Argument: ShowWhenSelected|ShowAlways|ShowNever. "
                           "Default: ShowWhenSelected.")));
    QVERIFY(!help.contains(QStringLiteral("--secret")));
    QVERIFY(!help.contains(QStringLiteral("plain")));
}

void TestNodeCommandLine::refusesKeywordOutsideNodeRange()
{
    const QString none;
    auto group
            = std::make_unique<ProjectNodeGroup>(nullptr, 1, none, none, none, QStringLiteral("g"));
    ProjectNode *highlight = group->addChild(
            makeEnumNode<Highlight>(nullptr, 2, none, none, none, QStringLiteral("hl"),
                                    QStringLiteral("fill"), option(QStringLiteral("highlight"))));
    // Made from the labels between minimum and maximum, so None is missing although it has a
    // label.
    QCOMPARE(highlight->syntaxText(), QStringLiteral("Fill|Line"));
    // A refused value leaves the earlier one in place.
    QVERIFY(!highlight->setValue(QVariant(QStringLiteral("none"))));
    QCOMPARE(highlight->value(), QVariant(QStringLiteral("Fill")));

    // A keyword outside the range names the option like an unknown word does.
    ProjectNodeErrorList errors;
    QVERIFY(!readCommandLine(*group, {"--highlight", "None"}, errors));
    QCOMPARE(errors,
             ProjectNodeErrorList(
                     {QStringLiteral("--highlight: Invalid option value: \"None\". Current value: "
                                     "\"Fill\". Argument: Fill|Line.")}));
    QVERIFY(!highlight->isOverridden());
}

void TestNodeCommandLine::overridesSavedListForTheRun()
{
    auto settings = makeSettings();
    ProjectNode *tags = settings->findNode(8, false);
    // Three saved entries against two on the command line: the test thereby also shows that the
    // override is not filled up from the saved list.
    const QVariantList saved{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QVERIFY(tags->setValue(QVariant(saved)));
    // Created after the saved list was set, so it records only the changes made by the read.
    NodeChangeRecorder changes(*tags);

    ProjectNodeErrorList errors;
    // Brackets and slash are plain text within a tag; the entry is neither split nor taken for a
    // list of its own.
    QVERIFY(readCommandLine(*settings, {"--tag", "Flow[m3/h]", "--tag", "T1"}, errors));
    QCOMPARE(tags->value(),
             QVariant(QVariantList{QStringLiteral("Flow[m3/h]"), QStringLiteral("T1")}));
    QVERIFY(tags->isOverridden());
    QCOMPARE(tags->overrideSource(), QStringLiteral("cmd line"));
    QCOMPARE(tags->savedValue(), QVariant(saved));
    QCOMPARE(tags->valueText(), QStringLiteral("[Flow[m3/h],T1]"));
    // Requires at least one notice and leaves the exact number open.
    QVERIFY(changes.count() >= 1);
    QCOMPARE(changes.lastNode(), tags);
}

void TestNodeCommandLine::reportsEveryInvalidListEntry()
{
    const QString none;
    auto group
            = std::make_unique<ProjectNodeGroup>(nullptr, 1, none, none, none, QStringLiteral("g"));
    ProjectNode *modes
            = group->addChild(std::make_unique<ProjectNodeMultiValueEnum<AxisGridShowMode>>(
                    nullptr, 2, none, none, none, QStringLiteral("modes"), QVariantList(),
                    QVariant(QStringLiteral("showwhenselected")), option(QStringLiteral("mode"))));
    ProjectNodeErrorList errors;
    // The valid entry between the two bad ones is not used either: a list from the command line is
    // taken whole or not at all. Reading still goes on after the first bad entry, so that both are
    // reported in one go.
    QVERIFY(!readCommandLine(*group, {"--mode", "bad", "--mode", "SHOWNEVER", "--mode", "worse"},
                             errors));
    QCOMPARE(errors.size(), size_t(2));
    // The form named is that of one entry.
    QCOMPARE(errors.front(),
             QStringLiteral("--mode: Invalid option value: \"bad\". Current value: \"[]\". "
                            "Argument: ShowWhenSelected|ShowAlways|ShowNever."));
    QVERIFY(!modes->isOverridden());
    QCOMPARE(modes->value(), QVariant(QVariantList()));

    // The same tree is read again, which shows that a failed read does not block a later one. The
    // messages are cleared so that none of the first read remain.
    errors.clear();
    QVERIFY(readCommandLine(*group, {"--mode", "showalways", "--mode", "SHOWNEVER"}, errors));
    // Case is ignored on input, and the values appear in the node's own spelling.
    QCOMPARE(modes->valueText(), QStringLiteral("[ShowAlways,ShowNever]"));
    // This text describes the list as a whole, whereas the error above names the form of one
    // entry.
    QCOMPARE(modes->syntaxText(), QStringLiteral("enum (multiple)"));
}

// A list set directly is treated less strictly than one from the command line: "shownever" is
// stored although "never" beside it is refused. A false result therefore does not mean that the
// node is unchanged.
void TestNodeCommandLine::storesListsEntryByEntry()
{
    const QString none;
    ProjectNodeMultiValueEnum<AxisGridShowMode> modes(
            nullptr, 2, none, none, none, QStringLiteral("modes"), QVariantList(),
            QVariant(QStringLiteral("showwhenselected")), ProjectNodeArgument());
    // A refused entry fails the call, the others are still taken.
    QVERIFY(!modes.setValue(
            QVariant(QVariantList{QStringLiteral("shownever"), QStringLiteral("never")})));
    // The value holds the spelling for display, ShowNever, which toFileValue() turns into the
    // keyword shownever.
    QCOMPARE(modes.value(), QVariant(QVariantList{QStringLiteral("ShowNever")}));
    // Files hold the keywords.
    QCOMPARE(modes.toFileValue(modes.value()), QVariant(QVariantList{QStringLiteral("shownever")}));

    // An empty list is a proper value, so the call succeeds and removes the entry stored above.
    QVERIFY(modes.setValue(QVariant(QVariantList())));
    QCOMPARE(modes.elementCount(), 0);
    QCOMPARE(modes.savedValue(), QVariant(QVariantList()));
}

void TestNodeCommandLine::emptiesListOnInvalidValue()
{
    auto tags = makeMultiValueStringNode(nullptr, 1, QString(), QString(), QString(),
                                         QStringLiteral("tags"), {});
    tags->setValue(QVariant(QVariantList{QStringLiteral("a")}));
    // With both a saved entry and an override in place, the test can see that both are emptied.
    tags->setOverride(QVariant(QVariantList{QStringLiteral("b")}), QStringLiteral("cmd line"));
    NodeChangeRecorder changes(*tags);
    // An invalid QVariant counts as a list without entries, not as an error: the call succeeds,
    // empties the saved list and ends the override, all with a single change notice.
    QVERIFY(tags->setValue(QVariant()));
    QCOMPARE(tags->elementCount(), 0);
    QCOMPARE(tags->savedValue(), QVariant(QVariantList()));
    QCOMPARE(tags->overrideValue(), QVariant(QVariantList()));
    QVERIFY(!tags->isOverridden());
    QCOMPARE(changes.count(), 1);
}

void TestNodeCommandLine::refusesSingleTextAsList()
{
    auto tags = makeMultiValueStringNode(nullptr, 1, QString(), QString(), QString(),
                                         QStringLiteral("tags"), {});
    tags->setValue(QVariant(QVariantList{QStringLiteral("a")}));
    NodeChangeRecorder changes(*tags);
    // A text is not turned into a list of one entry, so callers have to wrap a single value in a
    // QVariantList. The refusal keeps the old list and sends no change notice.
    QVERIFY(!tags->setValue(QVariant(QStringLiteral("b"))));
    QCOMPARE(tags->value(), QVariant(QVariantList{QStringLiteral("a")}));
    QCOMPARE(changes.count(), 0);
}

void TestNodeCommandLine::keepsSavedEntriesBelowShorterOverride()
{
    auto tags = makeMultiValueStringNode(nullptr, 1, QString(), QString(), QString(),
                                         QStringLiteral("tags"), {});
    const QVariantList saved{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                             QStringLiteral("d")};
    tags->setValue(QVariant(saved));
    tags->setOverride(QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("y")}),
                      QStringLiteral("cmd line"));
    // Four entries are saved and two are in the override, and the count covers the longer list. It
    // must not be taken for the length of the value in force, which the shown text gives as two
    // entries.
    QCOMPARE(tags->elementCount(), 4);
    QCOMPARE(tags->valueText(), QStringLiteral("[x,y]"));
    QCOMPARE(tags->savedValue(), QVariant(saved));

    // An override equal to the saved entries, but shorter, is still in force.
    tags->setOverride(QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("b")}),
                      QStringLiteral("cmd line"));
    // Comparing entries only up to the shorter length would find no difference here, so the length
    // has to count as well.
    QVERIFY(tags->isOverridden());
    QCOMPARE(tags->valueText(), QStringLiteral("[a,b]"));

    // Clearing the override shows the saved list again.
    QVERIFY(tags->clearOverride());
    // The entries c and d were kept below the override all along, so the full list is back without
    // being set again.
    QCOMPARE(tags->value(), QVariant(saved));
}

// The tests open no window, so a core application without GUI is enough; QColor works as a plain
// value without one. The include below is needed because the test class with its Q_OBJECT is
// defined in this source.
QTEST_GUILESS_MAIN(TestNodeCommandLine)
#include "tst_nodecommandline.moc"
