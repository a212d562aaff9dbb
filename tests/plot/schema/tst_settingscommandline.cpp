/*
 * Runs command lines against a tree of setting nodes and checks which nodes they override. The
 * path has two stages: the nodes first register their options with the parser and the arguments
 * are parsed, then readCommandLine lets the tree take its values from the parsed result. An
 * unknown option already fails in the first stage, whereas a bad value passes it and is reported
 * by the second, in a message that names the option. The tests build their own tree, so an
 * override in one cannot reach another.
 */
#include "base/app/commandlinearguments.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodeitem.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/schema/settingsfile.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/settingenums.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Zv::Plot;
using Zv::Base::App::CommandLineArguments;

namespace {

// A command line that defines the options of a node tree, as the program's own does.
class TreeCommandLineArguments : public CommandLineArguments
{
public:
    // Only a reference to the tree is kept, so the tree must outlive this object.
    TreeCommandLineArguments(int argc, char **argv, ProjectNode &tree)
        : CommandLineArguments(argc, argv)
        , m_tree(tree)
    { }

protected:
    // The tree's options are registered ahead of those of the base class. A virtual call from the
    // base constructor would not reach this override, so m_tree is set by the time it runs.
    void defineOptions() override
    {
        registerOptions(m_tree);
        CommandLineArguments::defineOptions();
    }

private:
    // Walks the tree depth first, parents before children. A group adds no option of its own, but
    // the walk still descends into it.
    void registerOptions(ProjectNode &node)
    {
        if (!node.isGroup())
            node.addCommandLineOption(*this);
        for (int row = 0; row < node.childCount(); ++row)
            registerOptions(*node.childAt(row));
    }

    ProjectNode &m_tree;
};

// The program's arguments `arguments`, with every option of a settings tree defined.
class CommandLine
{
public:
    // Builds an argc/argv pair like the one main receives. The strings are all stored before any
    // pointer is taken, so later growth of m_storage cannot disturb the pointers.
    CommandLine(const QStringList &arguments, ProjectNode &tree)
    {
        // The first entry stands for the program name. Without it the first real argument would
        // sit in that place.
        m_storage.push_back(QByteArrayLiteral("CurvaloCmd"));
        for (const QString &argument : arguments)
            m_storage.push_back(argument.toLocal8Bit());
        // The non-const data() detaches the byte array, so the pointer leads to a writable buffer
        // owned by the element in m_storage.
        for (QByteArray &bytes : m_storage)
            m_argv.push_back(bytes.data());
        // The closing null is part of the argv convention but not of the count: two arguments give
        // a count of 3 and four entries in m_argv.
        m_argv.push_back(nullptr);
        m_arguments = std::make_unique<TreeCommandLineArguments>(int(m_storage.size()),
                                                                 m_argv.data(), tree);
        // Points the default options file into a fresh temporary directory in which nothing is
        // created, so options saved on the machine cannot change a result.
        m_arguments->setDefaultOptionsFilePath(m_dir.filePath(QStringLiteral("none.options")));
    }

    // Runs process before parse. If process fails, its single message is appended to errors and
    // parse is not reached.
    bool parse(QStringList &errors)
    {
        QString error;
        if (!m_arguments->process(error)) {
            errors.append(error);
            return false;
        }
        return m_arguments->parse(errors);
    }

    CommandLineArguments &arguments() { return *m_arguments; }

private:
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_storage;
    std::vector<char *> m_argv;
    // Declared last and therefore destroyed first, while the buffers and pointers handed to it
    // still exist.
    std::unique_ptr<TreeCommandLineArguments> m_arguments;
};

// The constructor alone does not fill the tree; createChildNodes has to run before options can be
// registered or nodes found by id.
std::unique_ptr<ProjectNodeSettings> buildSettings()
{
    auto settings = std::make_unique<ProjectNodeSettings>(nullptr);
    settings->createChildNodes(nullptr);
    return settings;
}

} // namespace

class TestSettingsCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void optionsOverrideTheirNodes_data();
    void optionsOverrideTheirNodes();
    void invalidValueNamesTheOption_data();
    void invalidValueNamesTheOption();
    void keywordOutsideTheRangeNamesTheOption();
    void keyFormsAreNoOptionNames();
    void listOptionCollectsEveryOccurrence();
    void hiddenOptionIsAcceptedButNotListed();
    void helpListsTheFileFormatOptions();
};

// Each row gives the arguments, the id of the node they should reach and the text its value should
// then have. The expected text uses the node's own spelling, so "aScIi" must read back as "ASCII".
void TestSettingsCommandLine::optionsOverrideTheirNodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");

    // The separator may be written between apostrophes or bare. Both forms must end as the single
    // character, without the apostrophes.
    QTest::newRow("column separator") << QStringList{"--load-col-sep", "';'"} << 227 << ";";
    // --load-col-sep=';' --load-dec-pt=, typed in a shell.
    QTest::newRow("column separator, bare") << QStringList{"--load-col-sep=;"} << 227 << ";";
    QTest::newRow("decimal point, bare") << QStringList{"--load-dec-pt=,"} << 229 << ",";
    QTest::newRow("text encoding, short") << QStringList{"-e", "ANSI"} << 230 << "ANSI";
    QTest::newRow("text encoding, long, any case")
            << QStringList{"--load-text-enc", "aScIi"} << 230 << "ASCII";
    QTest::newRow("date format, short") << QStringList{"-d", "dmy"} << 231 << "DMY";
    // The option's long name is "load-tags-descs", with an s after "tag". The similar
    // "load-tag-descs" is refused, as keyFormsAreNoOptionNames checks.
    QTest::newRow("tag descriptions by long name")
            << QStringList{"--load-tags-descs", "false"} << 224 << "false";
    // For an option with a single value, a repeat replaces the earlier one. A list option gathers
    // them instead, see listOptionCollectsEveryOccurrence.
    QTest::newRow("last value wins")
            << QStringList{"--export-timestamp-fmt", "auto", "--export-timestamp-fmt", "ISO8601"}
            << 241 << "ISO8601";
    QTest::newRow("error count") << QStringList{"--max-error-count", "5"} << 245 << "5";
    QTest::newRow("disable error") << QStringList{"--disable-error-25", "true"} << 268 << "true";
    QTest::newRow("default data panel")
            << QStringList{"--default-data-visible", "true"} << 400 << "true";
    QTest::newRow("default data points, upper case")
            << QStringList{"--default-show-datapoints", "OFF"} << 403 << "Off";
    QTest::newRow("default grid mode")
            << QStringList{"--default-grid-show-mode", "showalways"} << 408 << "ShowAlways";
}

void TestSettingsCommandLine::optionsOverrideTheirNodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, id);
    QFETCH(QString, value);

    const auto settings = buildSettings();
    // Declared after settings and so destroyed before it, which keeps the tree reference inside
    // valid.
    CommandLine commandLine(arguments, *settings);
    QStringList errors;
    QVERIFY2(commandLine.parse(errors), qPrintable(errors.join('\n')));
    ProjectNodeErrorList nodeErrors;
    // Parsing alone leaves the nodes as they were; this call moves the values into them.
    QVERIFY(settings->readCommandLine(commandLine.arguments(), nodeErrors));
    QVERIFY(nodeErrors.empty());

    const ProjectNode *node = settings->findNode(id, true);
    QVERIFY(node);
    QCOMPARE(node->value().toString(), value);
    // The override is marked with its source and kept apart from the saved value, so one run's
    // command line does not become a stored setting.
    QVERIFY(node->isOverridden());
    QCOMPARE(node->overrideSource(), QStringLiteral("cmd line"));
    // The saved value, which the settings file keeps, is untouched.
    QCOMPARE(node->savedValue(), node->defaultValue());
}

void TestSettingsCommandLine::invalidValueNamesTheOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("message");

    // The message uses the long name even when the short form was typed, and it quotes the
    // rejected text as given.
    QTest::newRow("-e foo") << QStringList{"-e", "foo"} << 230
                            << "--load-text-enc: Invalid option value: \"foo\". Current value: "
                               "\"UTF8\". Argument: ASCII|ANSI|UTF8.";
    QTest::newRow("--load-date-fmt") << QStringList{"--load-date-fmt", "Y-M-D"} << 231
                                     << "--load-date-fmt: Invalid option value: \"Y-M-D\". "
                                        "Current value: \"MDY\". Argument: "
                                        "YMD|YDM|MYD|MDY|DYM|DMY.";
    // Two characters without apostrophes fit neither accepted form. The current value is printed
    // in the apostrophe form, so a comma appears as ','.
    QTest::newRow("two characters")
            << QStringList{"--load-col-sep", ";,"} << 227
            << "--load-col-sep: Invalid option value: \";,\". Current value: \"','\". Argument: "
               "one character, bare or between apostrophes ('char'); an apostrophe as '''.";
    // Letter case is ignored but blanks are not trimmed: "auto" is accepted for this option, "
    // auto" is refused.
    QTest::newRow("timestamp keyword with blank")
            << QStringList{"--export-timestamp-fmt", " auto"} << 241
            << "--export-timestamp-fmt: Invalid option value: \" auto\". Current value: \"Auto\". "
               "Argument: Auto|DateTime2Column|DateTime1Column|TimeDate1Column|AbsoluteMs|"
               "RelativeMs|AbsoluteSec|RelativeSec|ISO8601.";
}

void TestSettingsCommandLine::invalidValueNamesTheOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, id);
    QFETCH(QString, message);

    const auto settings = buildSettings();
    CommandLine commandLine(arguments, *settings);
    QStringList errors;
    // Parsing succeeds because it does not check values against the node. The failure belongs to
    // readCommandLine below.
    QVERIFY(commandLine.parse(errors));
    ProjectNodeErrorList nodeErrors;
    QVERIFY(!settings->readCommandLine(commandLine.arguments(), nodeErrors));
    // Comparing the whole list also proves that one bad value yields exactly one error.
    QCOMPARE(QStringList(nodeErrors.begin(), nodeErrors.end()), QStringList{message});
    const ProjectNode *node = settings->findNode(id, true);
    // A refused value must leave the node at its default, with no override mark.
    QVERIFY(!node->isOverridden());
    QCOMPARE(node->value(), node->defaultValue());
}

void TestSettingsCommandLine::keywordOutsideTheRangeNamesTheOption()
{
    // "None" is a highlight state, but no highlight node accepts it.
    auto group = makeGroupNode(nullptr, 199, "Plot Highlighting", "h", "h", "plot-highlighting");
    ProjectNodeArgument argument;
    argument.setLongName(QStringLiteral("plot-highlight-default"))
            .setDescription(QStringLiteral("The default highlight."));
    // The group takes ownership of the node, and the returned pointer is valid as long as the
    // group lives.
    ProjectNode *node
            = group->addChild(std::make_unique<ProjectNodeEnum<Types::PlottableHighlightState>>(
                    nullptr, 287, "Default Highlight", "The default highlight.", "long",
                    "plot-highlight-default", "Fill", argument));
    QVERIFY(node);
    // The syntax lists just the accepted keywords, so None is missing here and from the error text
    // below.
    QCOMPARE(node->valueSyntax(), QStringLiteral("Fill|Line|Samples"));

    // A plain group serves as the root here, since both registration and reading work on any node
    // with children.
    CommandLine commandLine({"--plot-highlight-default", "NONE"}, *group);
    QStringList errors;
    QVERIFY(commandLine.parse(errors));
    ProjectNodeErrorList nodeErrors;
    QVERIFY(!group->readCommandLine(commandLine.arguments(), nodeErrors));
    QCOMPARE(QStringList(nodeErrors.begin(), nodeErrors.end()),
             QStringList{"--plot-highlight-default: Invalid option value: \"NONE\". Current "
                         "value: \"Fill\". Argument: Fill|Line|Samples."});
    QCOMPARE(node->value().toString(), QStringLiteral("Fill"));
    QVERIFY(!node->isOverridden());
}

// The name used here lacks the s of the real option for node 224. It must be refused as unknown
// instead of being accepted as a second spelling.
void TestSettingsCommandLine::keyFormsAreNoOptionNames()
{
    const auto settings = buildSettings();
    CommandLine commandLine({"--load-tag-descs", "false"}, *settings);
    QStringList errors;
    QVERIFY(!commandLine.parse(errors));
    // The parser's own text must repeat the unknown name, so that the user can see which argument
    // was wrong.
    const QString parserError = commandLine.arguments().parser().errorText();
    QVERIFY2(parserError.contains(QStringLiteral("load-tag-descs")), qPrintable(parserError));
    QVERIFY(!settings->findNode(224, true)->isOverridden());
}

void TestSettingsCommandLine::helpListsTheFileFormatOptions()
{
    const auto settings = buildSettings();
    CommandLine commandLine({}, *settings);
    QStringList errors;
    QVERIFY(commandLine.parse(errors));
    // The parser wraps and indents its help. simplified() turns every run of white space into one
    // blank, so an entry can be compared as a single line wherever it was broken.
    const QString help = commandLine.arguments().parser().helpText().simplified();

    // These are substrings, not complete entries: a string that stops after the description leaves
    // the argument and default texts unchecked. The "[GUI Only]" mark is part of the expected
    // description.
    const QStringList expected
            = {"-e, --load-text-enc <enum> The text encoding used when loading files. Argument: "
               "ASCII|ANSI|UTF8. Default: UTF8.",
               "-d, --load-date-fmt <enum> The date format (e.g. Month-Day-Year) used when loading "
               "files. Argument: YMD|YDM|MYD|MDY|DYM|DMY. Default: MDY.",
               "--load-tags-descs <bool> Whether or not to load tag descriptions.",
               "--load-inf-to-nan <bool> [GUI Only] Replace infinity values by NaN values when "
               "reading.",
               "--load-col-sep <char> The character used as column separator when loading files.",
               "--disable-error-4 <bool> Check to disable error 'Invalid Timestamp'.",
               "--disable-error-25 <bool> Check to disable error 'Infinity Replaced By Nan'.",
               "--copy-csv-separator <char> [GUI Only] The character that separates columns.",
               // The console exports with fixed settings.
               "--export-col-sep <char> [GUI Only] The character used as column separator when "
               "exporting files.",
               "--export-date-fmt <enum> [GUI Only] The date format (e.g. Month-Day-Year) used "
               "when exporting files."};
    // QVERIFY2 leaves the function on the first miss, so the full help is printed before it to
    // show what was there instead.
    for (const QString &line : expected) {
        if (!help.contains(line))
            qWarning().noquote() << help;
        QVERIFY2(help.contains(line), qPrintable(line));
    }
    QVERIFY(!help.contains(QStringLiteral("--load-tag-descs ")));
}

void TestSettingsCommandLine::listOptionCollectsEveryOccurrence()
{
    const auto settings = buildSettings();
    // The list starts empty, so the entries found later can come only from the command line.
    QCOMPARE(settings->findNode(275, true)->value().toStringList(), QStringList());
    // Brackets, a slash and an asterisk are passed to show that the tags arrive as typed, in the
    // order given.
    CommandLine commandLine({"--auto-plot-tag", "Flow[m3/h]", "--auto-plot-tag", "T*"}, *settings);
    QStringList errors;
    QVERIFY(commandLine.parse(errors));
    ProjectNodeErrorList nodeErrors;
    QVERIFY(settings->readCommandLine(commandLine.arguments(), nodeErrors));
    QCOMPARE(settings->findNode(275, true)->value().toStringList(),
             QStringList({"Flow[m3/h]", "T*"}));
}

// Hiding an option affects only the help text. It is still registered, parsed and read into its
// node like the others.
void TestSettingsCommandLine::hiddenOptionIsAcceptedButNotListed()
{
    const auto settings = buildSettings();
    CommandLine commandLine({"--enable-test-gui", "true"}, *settings);
    QStringList errors;
    QVERIFY(commandLine.parse(errors));
    ProjectNodeErrorList nodeErrors;
    QVERIFY(settings->readCommandLine(commandLine.arguments(), nodeErrors));
    QCOMPARE(settings->findNode(281, true)->value(), QVariant(true));
    // The name is searched without its dashes, so a mention anywhere in the help would fail the
    // test.
    QVERIFY(!commandLine.arguments().parser().helpText().contains(
            QStringLiteral("enable-test-gui")));
}

QTEST_GUILESS_MAIN(TestSettingsCommandLine)

#include "tst_settingscommandline.moc"
