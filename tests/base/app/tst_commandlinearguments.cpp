/*
 * Checks how command line words are gathered from the default options file, the command line and
 * the files named with --options, and how they are then parsed. The order of calls is fixed: set
 * the default file path, let process() define the options and build the word list, let parse()
 * evaluate that list, then ask for values or check requirements. Two subclasses override
 * defineOptions(), which runs inside process(), to add options of their own. Tests that do not
 * concern options files mostly set an empty default path, so that no file on the machine adds
 * words.
 */
#include "common/argv.h"

#include "base/app/commandlinearguments.h"
#include "base/platform/programfolders.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using Zv::Base::App::CommandLineArguments;

using TestCommon::Argv;

namespace {

// The console program's options: three that only work with the console
// switch, as the program defines them.
class ConsoleArguments : public CommandLineArguments
{
public:
    using CommandLineArguments::CommandLineArguments;

protected:
    // The base class adds its own options, verbosity among them, in its defineOptions(), so the
    // override has to pass the call on.
    void defineOptions() override
    {
        addOption(QCommandLineOption({"x", "export"}, "export", "file"), QStringLiteral("console"));
        addOption(QCommandLineOption({"t", "test"}, "test", "fast|all", "all"),
                  QStringLiteral("console"));
        addOption(QCommandLineOption({"p", "progress"}, "progress"), QStringLiteral("console"));
        CommandLineArguments::defineOptions();
    }
};

// Defines "V" itself, so the base class cannot add its verbosity option.
class ClashingArguments : public CommandLineArguments
{
public:
    using CommandLineArguments::CommandLineArguments;

protected:
    // "V" has to be taken before the base class runs; its attempt to add V/verbose then fails and
    // process() throws.
    void defineOptions() override
    {
        addOption(QCommandLineOption(QStringList{"V"}, "clash"));
        CommandLineArguments::defineOptions();
    }
};

// A short write counts as a failure too. The file is closed on return, so the content can be read
// at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestCommandLineArguments : public QObject
{
    Q_OBJECT

private slots:
    void optionsFiles_data();
    void optionsFiles();
    void parseRunsOnce();
    void modesAreRecordedPerName();
    void requirements_data();
    void requirements();
    void unknownNamesAreNotDefined();
    void verbosityClashThrows();
    void consoleHelpTextEndsWithNotes();
    void defaultOptionsFileFollowsProgramFolders();

private:
    // Turns placeholders into paths in the temporary directory, for example "@2" into the path of
    // extra2.txt. Inputs and expected texts both pass through here, so they name the same files.
    // "@missing" stands for a file no test writes, and "@dir" for a directory, which exists but
    // cannot be opened as a file.
    QString expand(QString text) const
    {
        text.replace("@dir", m_dir.path());
        text.replace("@missing", m_dir.filePath("missing.options"));
        text.replace("@default", m_dir.filePath("Curvalo.options"));
        // Only "@1" to "@3" are known, so a row can use at most three extra files.
        for (int i = 1; i <= 3; ++i)
            text.replace(QStringLiteral("@%1").arg(i),
                         m_dir.filePath(QStringLiteral("extra%1.txt").arg(i)));
        return text;
    }
    QStringList expand(const QStringList &list) const
    {
        QStringList result;
        for (const QString &text : list)
            result << expand(text);
        return result;
    }

    // One directory serves all tests and rows of the class, so files written for one row are still
    // there for the next.
    QTemporaryDir m_dir;
};

// A row that expects processError leaves the later columns empty, because the test stops after
// process() for it. A lastVerbosity of "2" is the default, expected when no -V is given.
void TestCommandLineArguments::optionsFiles_data()
{
    QTest::addColumn<QByteArray>("defaultFile"); // empty: no default file
    QTest::addColumn<QStringList>("commandLine");
    QTest::addColumn<QList<QByteArray>>("extraFiles"); // written as @1, @2, ...
    QTest::addColumn<QString>("processError"); // empty: process succeeds
    QTest::addColumn<QString>("parseError"); // empty: parse succeeds
    QTest::addColumn<QStringList>("arguments"); // after the program path
    QTest::addColumn<QString>("lastVerbosity");

    using Files = QList<QByteArray>;
    // A line starting with "#" is dropped whole, so the unknown option in it does no harm.
    QTest::newRow("default file switch and comment")
            << QByteArray("-c\n# --bogus\n") << QStringList() << Files() << ""
            << "" << QStringList{"-c"} << "2";
    // The "#" marks a comment only in the first column. Behind blanks it is an ordinary word, and
    // so is the text after it.
    QTest::newRow("hash after blanks is an argument")
            << QByteArray("  # word\n") << QStringList() << Files() << ""
            << "" << QStringList{"#", "word"} << "2";
    // A carriage return counts as a blank, an empty line adds no word, and tabs separate words as
    // spaces do.
    QTest::newRow("CR LF like LF") << QByteArray("-V\r\n3\r\n\r\n#x\r\n-c \tfile.csv\r\n")
                                   << QStringList() << Files() << ""
                                   << "" << QStringList{"-V", "3", "-c", "file.csv"} << "3";
    // The default file is read before process() does its first parse, so its mistakes are reported
    // there and not by parse().
    QTest::newRow("unknown option in default file")
            << QByteArray("-c\n--bogus\n") << QStringList() << Files()
            << "Unable to parse command line arguments.\nUnknown option 'bogus'."
            << "" << QStringList() << "";
    // Words from the default file come first, so the 3 given on the command line is the last value
    // and wins.
    QTest::newRow("command line after default file")
            << QByteArray("-V 1\n") << QStringList{"-V", "3"} << Files() << ""
            << "" << QStringList{"-V", "1", "-V", "3"} << "3";
    // Files named with --options are appended behind the command line, so here the file's 1 beats
    // the 3 given by hand.
    QTest::newRow("options file after command line")
            << QByteArray() << QStringList{"-V", "3", "--options", "@1"} << Files{"-V\t1\n"} << ""
            << "" << QStringList{"-V", "3", "--options", "@1", "-V", "1"} << "1";
    // The files are read in the order of their switches, and the last line of a file needs no line
    // break.
    QTest::newRow("several options files in order")
            << QByteArray() << QStringList{"--options", "@1", "--options", "@2"}
            << Files{"-V 0", "# only a comment\n-V 1\n"} << ""
            << "" << QStringList{"--options", "@1", "--options", "@2", "-V", "0", "-V", "1"} << "1";
    QTest::newRow("missing options file") << QByteArray() << QStringList{"--options", "@missing"}
                                          << Files() << "File '@missing' does not exist."
                                          << "" << QStringList() << "";
    // Reading goes on after the missing file, and the second failure replaces the text of the
    // first.
    QTest::newRow("only the last failure is kept")
            << QByteArray() << QStringList{"--options", "@missing", "--options", "@dir"} << Files()
            << "Failed to open file '@dir'."
            << "" << QStringList() << "";
    // An --options inside an extra file ends up in the word list but is not opened; otherwise the
    // missing file would make process() fail.
    QTest::newRow("nested options file is not followed")
            << QByteArray() << QStringList{"--options", "@1"} << Files{"--options @missing\n"} << ""
            << "" << QStringList{"--options", "@1", "--options", "@missing"} << "2";
    // An --options in the default file is followed. The resulting order is default file, command
    // line, extra file.
    QTest::newRow("default file names an options file")
            << QByteArray("--options @1\n") << QStringList{"-V", "3"} << Files{"-c"} << ""
            << "" << QStringList{"--options", "@1", "-V", "3", "-c"} << "3";
    QTest::newRow("unknown option on command line")
            << QByteArray() << QStringList{"--bogus"} << Files()
            << "Unable to parse command line arguments.\nUnknown option 'bogus'."
            << "" << QStringList() << "";
    QTest::newRow("missing value in default file")
            << QByteArray("-c\n-V\n") << QStringList() << Files()
            << "Unable to parse command line arguments.\nMissing value after '-V'."
            << "" << QStringList() << "";
    // Words from extra files join the list after the first parse, so process() succeeds and the
    // unknown option surfaces in parse(). The list already contains the word.
    QTest::newRow("unknown option in options file")
            << QByteArray() << QStringList{"--options", "@1"} << Files{"--bogus"} << ""
            << "Unknown option 'bogus'." << QStringList{"--options", "@1", "--bogus"} << "";
    QTest::newRow("missing value in options file")
            << QByteArray() << QStringList{"--options", "@1"} << Files{"-c --verbose"} << ""
            << "Missing value after '--verbose'."
            << QStringList{"--options", "@1", "-c", "--verbose"} << "";
}

void TestCommandLineArguments::optionsFiles()
{
    QFETCH(QByteArray, defaultFile);
    QFETCH(QStringList, commandLine);
    QFETCH(QList<QByteArray>, extraFiles);
    QFETCH(QString, processError);
    QFETCH(QString, parseError);
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastVerbosity);

    const QString defaultPath = expand("@default");
    // Removes what an earlier row may have left, since an empty defaultFile means that no such
    // file exists.
    QFile::remove(defaultPath);
    if (!defaultFile.isEmpty())
        QVERIFY(writeFile(defaultPath, expand(QString::fromUtf8(defaultFile)).toUtf8()));
    // Placeholders count from 1, so the first entry is written to "@1". The content is expanded as
    // well, because it can name other files itself.
    for (int i = 0; i < extraFiles.size(); ++i)
        QVERIFY(writeFile(expand(QStringLiteral("@%1").arg(i + 1)),
                          expand(QString::fromUtf8(extraFiles.at(i))).toUtf8()));

    Argv argv(QStringList{"/opt/curvalo/CurvaloCmd"} + expand(commandLine));
    CommandLineArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(defaultPath);
    QString errorText;
    // process() returns true on success, and the error text has to stay empty in that case.
    QCOMPARE(args.process(errorText), processError.isEmpty());
    QCOMPARE(errorText, expand(processError));
    if (!processError.isEmpty())
        return;

    QCOMPARE(args.arguments(), QStringList{"/opt/curvalo/CurvaloCmd"} + expand(arguments));
    QStringList errors;
    QCOMPARE(args.parse(errors), parseError.isEmpty());
    QCOMPARE(errors, parseError.isEmpty() ? QStringList() : QStringList{parseError});
    if (parseError.isEmpty()) {
        // With no value given the index is -1, and value() returns its fallback "2" for an index
        // outside the list. With several values the last one is taken.
        QCOMPARE(args.values("verbose").value(args.values("verbose").size() - 1, "2"),
                 lastVerbosity);
        // The parser returns the last value given, or the default of the option, which therefore
        // has to be "2" as well.
        QCOMPARE(args.parser().value("V"), lastVerbosity);
    }
    // The program's own arguments stay as they were given.
    QCOMPARE(args.originalArguments(), expand(commandLine));
}

// The word list can be parsed once. A second call returns false and adds a message, while the
// first leaves the list empty.
void TestCommandLineArguments::parseRunsOnce()
{
    Argv argv({"prog", "-c"});
    CommandLineArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    QVERIFY(args.process(errorText));
    QStringList errors;
    QVERIFY(args.parse(errors));
    // One switch answers to both its names, although only "-c" was given.
    QVERIFY(args.isSet("console"));
    QVERIFY(args.isSet("c"));
    QVERIFY(!args.parse(errors));
    QCOMPARE(errors, QStringList{"Arguments already processed"});
    QCOMPARE(args.programPath(), QStringLiteral("prog"));
}

// Checks which required modes are kept for an option and that they are stored under each of its
// names.
void TestCommandLineArguments::modesAreRecordedPerName()
{
    Argv argv({"prog"});
    ConsoleArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    QVERIFY(args.process(errorText));
    // A mode that is no registered name, and the empty mode, are not kept.
    QVERIFY(args.addOption(QCommandLineOption({"q", "quiet"}, "quiet"),
                           std::set<QString>{"nosuch", ""}));
    // "q" counts as a registered name only because the quiet option was added just before, so
    // these two calls cannot be swapped.
    QVERIFY(args.addOption(QCommandLineOption(QStringList{"w"}, "w"),
                           std::set<QString>{"console", "q"}));

    const auto &modes = args.modes();
    QStringList names;
    for (const auto &entry : modes)
        names << entry.first;
    // The keys come out sorted with upper case first, hence "V" in front. "q" and "quiet" are
    // absent because neither of their modes was kept.
    QCOMPARE(names,
             (QStringList{"V", "export", "p", "progress", "t", "test", "verbose", "w", "x"}));
    // Both names of an option lead to the same first name, the one listed first in its definition.
    QCOMPARE(modes.at("verbose").firstName, QStringLiteral("V"));
    QCOMPARE(modes.at("x").firstName, QStringLiteral("x"));
    QCOMPARE(modes.at("verbose").required, std::set<QString>{"console"});
    QCOMPARE(modes.at("w").required, (std::set<QString>{"console", "q"}));
    // Losing its modes does not remove the option itself.
    QVERIFY(args.isDefined("quiet"));
    QVERIFY(args.isDefined("options"));
}

void TestCommandLineArguments::requirements_data()
{
    QTest::addColumn<QStringList>("commandLine");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("nothing given") << QStringList() << QStringList();
    QTest::newRow("export without console")
            << QStringList{"-x", "out.csv", "in.csv"}
            << QStringList{"Option: 'export' requires option: 'console'"};
    // The modes are checked in key order and an option is reported once. "export" sorts before
    // "x", so it is the name shown whichever form was typed.
    QTest::newRow("long name still reported under first met name")
            << QStringList{"--export", "out.csv"}
            << QStringList{"Option: 'export' requires option: 'console'"};
    // The messages follow key order, not the order on the command line: V, export, p, t.
    QTest::newRow("four options without console")
            << QStringList{"-t", "fast", "-p", "--verbose", "3", "-x", "o"}
            << QStringList{"Option: 'V' requires option: 'console'",
                           "Option: 'export' requires option: 'console'",
                           "Option: 'p' requires option: 'console'",
                           "Option: 't' requires option: 'console'"};
    QTest::newRow("with console") << QStringList{"-c", "-t", "fast", "-p", "-V", "3", "-x", "o"}
                                  << QStringList();
}

// Parsing succeeds even when a required option is absent; checkRequirements() is a separate step
// that needs the parsed result and returns true when it has nothing to report.
void TestCommandLineArguments::requirements()
{
    QFETCH(QStringList, commandLine);
    QFETCH(QStringList, errors);
    Argv argv(QStringList{"prog"} + commandLine);
    ConsoleArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    QVERIFY(args.process(errorText));
    QStringList parseErrors;
    QVERIFY(args.parse(parseErrors));
    QStringList got;
    QCOMPARE(args.checkRequirements(got), errors.isEmpty());
    QCOMPARE(got, errors);
}

// Asking for a name that was never defined gives an empty list or false instead of an error, so
// callers need not check isDefined() first.
void TestCommandLineArguments::unknownNamesAreNotDefined()
{
    Argv argv({"prog", "-V", "1"});
    CommandLineArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    QVERIFY(args.process(errorText));
    QStringList errors;
    QVERIFY(args.parse(errors));
    QVERIFY(!args.isDefined("export"));
    QVERIFY(args.values("export").isEmpty());
    QVERIFY(!args.isSet("export"));
    // The value was given as "-V" and is found under the long name.
    QCOMPARE(args.values("verbose"), QStringList{"1"});
    // Help and version are the parser's own options.
    QVERIFY(!args.parser().isSet(args.helpOption()));
    QVERIFY(args.helpOption().names().contains("help"));
    QVERIFY(args.versionOption().names().contains("version"));
}

// The exception leaves process() instead of being returned through errorText, and its text names
// both forms of the option.
void TestCommandLineArguments::verbosityClashThrows()
{
    Argv argv({"prog"});
    ClashingArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    try {
        args.process(errorText);
        QFAIL("no exception");
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Unable to define command line option: V/verbose"));
    }
}

// The text starts with the parser's own help and ends with the notes; the options of the subclass
// appear in between.
void TestCommandLineArguments::consoleHelpTextEndsWithNotes()
{
    Argv argv({"prog"});
    ConsoleArguments args(argv.argc(), argv.argv());
    args.setDefaultOptionsFilePath(QString());
    QString errorText;
    QVERIFY(args.process(errorText));
    const QString help = args.consoleHelpText();
    QVERIFY(help.startsWith(args.parser().helpText()));
    QVERIFY(help.contains("--export <file>"));
    // The file name in the note is built from the current base name, so the test does not depend
    // on what the program is called.
    const QString notes
            = QStringLiteral(
                      "\nNotes:\n  - Additional options are automatically read from '%1.options'.\n"
                      "  - Ctrl-C requests a clean abort, Ctrl-Break forces termination.")
                      .arg(Zv::Base::Platform::programFolders().sharedBaseName());
    QVERIFY(help.endsWith(notes));
}

// The path is filled in whether or not the file exists; the return value reports its existence.
// That depends on the machine, so it is compared with the file system instead of a fixed value.
void TestCommandLineArguments::defaultOptionsFileFollowsProgramFolders()
{
    QString path;
    const bool exists = CommandLineArguments::defaultOptionsFilePath("options", path);
    QCOMPARE(path, Zv::Base::Platform::programFolders().configFilePath(".options"));
    QCOMPARE(exists, QFileInfo::exists(path));
}

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestCommandLineArguments)
#include "tst_commandlinearguments.moc"
