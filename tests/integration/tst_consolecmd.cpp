/*
 * Starts the real console program as a child process, once or more for each test or data row, in a
 * temporary folder of its own, and compares what comes back. init() fills the folder, runCmd()
 * runs the copy there and adds the newest log to the Run, and the test compares that Run with
 * exact texts and with the files left behind. All helpers work through m_dir, so a second run in
 * the same test sees the files of the first. Signals are sent either through the trigger text
 * given to runCmd() or, before the program prints anything, by watching its log. The tests need a
 * Unix-like system, since they use POSIX signals and a shell script.
 */
#include "common/programrun.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/schema/projectnodesettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/types.h>

namespace {

// In milliseconds. runCmdSignalledAtLogLine() applies it to three waits in turn (start, log line,
// end), so one such run can take up to 180 seconds before it gives up.
constexpr int runTimeoutMs = 60000;

using TestCommon::readFile;
using TestCommon::Run;

} // namespace

// Runs CurvaloCmd from a fresh copy of the program folder and checks what a
// user sees: standard output, standard error, the exit code, the files and
// the log.
class TestConsoleCmd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees the
    // settings, options, log or export files of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // QFile::copy takes the file permissions along, so the copy can be executed. The copy is
        // what runs, which keeps the files it writes beside itself out of the build folder.
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"), program()));
        // exportsPairInputsWithExportFiles() counts the CSV files in the folder and relies on
        // exactly these two being there at the start.
        for (const char *name : {"console_clean.csv", "console_errors.csv"}) {
            QVERIFY(QFile::copy(QStringLiteral(CURVALO_TEST_DATA_DIR "/") + QLatin1String(name),
                                m_dir->filePath(QLatin1String(name))));
        }
    }
    // Runs after a failed test as well. Destroying the QTemporaryDir deletes the folder with all
    // that the runs wrote.
    void cleanup() { m_dir.reset(); }

    // Each row gives the arguments and the complete text expected on both streams, so a change of
    // wording in the program has to be followed here.
    void commandLineOutcomes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // %1 takes the file name and %2 an optional note. With an empty note the sentence is
        // followed directly by the blank line; a note brings its own leading line break.
        const QString missingFrame = QStringLiteral(
                "FATAL Error:\nERROR: File: '%1' does not exist.%2\n\nThe application will be "
                "terminated.\n");
        // -1 is a number, so it is not refused as "abc" is further down, and it silences even the
        // version text that versionIsPrinted() expects without -V.
        QTest::newRow("version, quiet") << QStringList{"--version", "-V", "-1"} << 0 << ""
                                        << "";
        QTest::newRow("export without console")
                << QStringList{"-x", "out.csv", "console_clean.csv"} << 1 << ""
                << "Option: 'export' requires option: 'console'\n";
        // The messages do not follow the typed order: -x is typed before -V but reported after it.
        // The row with -t and -p shows the same.
        QTest::newRow("export and verbosity without console")
                << QStringList{"-x", "out.csv", "-V", "2", "console_clean.csv"} << 1 << ""
                << "Option: 'V' requires option: 'console'\n"
                   "Option: 'export' requires option: 'console'\n";
        // Verbosity 0 takes away the messages, not the failure: the exit code stays 1.
        QTest::newRow("requirement errors at verbosity 0")
                << QStringList{"-x", "out.csv", "-V", "0", "console_clean.csv"} << 1 << ""
                << "";
        QTest::newRow("test and progress without console")
                << QStringList{"-t", "fast", "-p"} << 1 << ""
                << "Option: 'p' requires option: 'console'\n"
                   "Option: 't' requires option: 'console'\n";
        QTest::newRow("missing file")
                << QStringList{"-c", "nofile.csv"} << 1 << "" << missingFrame.arg("nofile.csv", "");
        // A name that begins with a slash is taken as a file, and the note is added because the
        // user may have meant an option.
        QTest::newRow("mistyped option")
                << QStringList{"-c", "/x"} << 1 << ""
                << missingFrame.arg("/x", "\nNOTE: Use '-' or '--' for options.");
        // The existing file comes first, yet standard output stays empty: the names are checked
        // before any loading starts.
        QTest::newRow("only the first missing file")
                << QStringList{"-c", "console_clean.csv", "a.csv", "b.csv"} << 1 << ""
                << missingFrame.arg("a.csv", "");
        // The exit code line belongs to verbosity 3; the next row, at the default verbosity,
        // prints nothing.
        QTest::newRow("console alone, verbosity 3")
                << QStringList{"-c", "-V", "3"} << 0 << "\nExit Code: 0\n"
                << "";
        QTest::newRow("console alone") << QStringList{"-c"} << 0 << ""
                                       << "";
        // The test values are case-sensitive: fastSelfTestsPass() has "fast" accepted, while
        // "Fast" is refused.
        QTest::newRow("test value in another letter case")
                << QStringList{"-c", "-t", "Fast"} << 1 << ""
                << "Invalid value: 'Fast' for option: 'test'\n";
        QTest::newRow("unknown option")
                << QStringList{"-c", "--frobnicate", "console_clean.csv"} << 1 << ""
                << "Invalid command line arguments.\nUnable to parse command line arguments.\n"
                   "Unknown option 'frobnicate'.\nRun 'CurvaloCmd --help' for the list of "
                   "options.\n";
        QTest::newRow("export without input files") << QStringList{"-c", "-x", "out.csv"} << 1 << ""
                                                    << "No input files to export.\n";
        // A verbosity that is no number is named like any value the command line cannot use.
        QTest::newRow("verbosity that is no number")
                << QStringList{"-c", "-V", "abc", "console_clean.csv"} << 1 << ""
                << "Invalid command line arguments.\n-V, --verbose: Invalid option value: "
                   "\"abc\". Argument: a whole number, 0..3 (0=Quiet, 1=Errors, 2=Default, "
                   "3=Detailed).\nRun 'CurvaloCmd --help' for the list of options.\n";
        // Data errors in a file do not fail the run, so the code is 0. Of the error report only
        // the two line breaks remain, the same two that dataFileErrorsArePrintedAndDoNotFail()
        // finds on standard error.
        QTest::newRow("verbosity 1: data errors leave empty error lines")
                << QStringList{"-c", "-V", "1", "console_errors.csv"} << 0 << ""
                << "\n\n";
        // The missing file still sets exit code 1, though nothing tells the user why.
        QTest::newRow("verbosity 0: silent")
                << QStringList{"-c", "-V", "0", "console_errors.csv", "nofile.csv"} << 1 << ""
                << "";
        // The input exists and the export is valid by itself, so only the test value can be the
        // cause of the failure. This is the one row that names o.csv, whose absence is checked
        // after the run.
        QTest::newRow("self tests take precedence over loading")
                << QStringList{"-c", "-t", "Fast", "-x", "o.csv", "console_clean.csv"} << 1 << ""
                << "Invalid value: 'Fast' for option: 'test'\n";
    }
    void commandLineOutcomes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runCmd(arguments);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!QFile::exists(m_dir->filePath("o.csv")));
        // Holds for silent rows too: the log is written whatever the verbosity, and its last line
        // must give the same code as the process returned.
        QVERIFY(run.log.trimmed().endsWith(
                QStringLiteral("Exit application with exit code: %1").arg(exitCode)));
    }

    // Help wins over everything else, even a missing file or a missing
    // requirement.
    void helpComesFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("help-all") << QStringList{"--help-all"};
        QTest::newRow("with console, export and a missing file")
                << QStringList{"-h", "-c", "-x", "o.csv", "nofile.csv"};
        // Without help this row would break two rules at once, as "x" is no number and -V needs
        // the console option.
        QTest::newRow("with a verbosity that is no number") << QStringList{"-h", "-V", "x"};
    }
    // Only the frame of the text and one sample option are checked here;
    // firstRunWritesEverySettingAndHelpOffersThem() looks for the single options.
    void helpComesFirst()
    {
        QFETCH(QStringList, arguments);
        const Run run = runCmd(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: ")));
        QVERIFY(run.out.contains(QStringLiteral("-x, --export <file>")));
        QVERIFY(run.out.endsWith(
                QStringLiteral("\nNotes:\n  - Additional options are automatically read from "
                               "'Curvalo.options'.\n  - Ctrl-C requests a clean abort, "
                               "Ctrl-Break forces termination.\n")));
    }

    // A first run writes a settings file with every setting of every group; every setting
    // that has an option is offered by the help.
    void firstRunWritesEverySettingAndHelpOffersThem()
    {
        // A run with -c is needed first, because it is what creates Curvalo.cfg in the fresh
        // folder.
        const Run run = runCmd({"-c", "console_clean.csv"});
        QCOMPARE(run.exitCode, 0);
        Zv::Plot::XMLFile file(m_dir->filePath("Curvalo.cfg"));
        Zv::Plot::XMLFile::ErrorList errors;
        QVERIFY(file.read(errors));

        const Run help = runCmd({"--help"});
        QCOMPARE(help.exitCode, 0);

        // The expected settings come from the program's own settings tree and not from a list kept
        // here, so a newly added setting is tested without a change to this function.
        Zv::Plot::ProjectNodeSettings settings(nullptr);
        QVERIFY(settings.createChildNodes(nullptr));
        int stored = 0;
        // A std::function, because the lambda calls itself for the children and needs a name it
        // can capture by reference.
        std::function<void(const Zv::Plot::ProjectNode &)> check
                = [&](const Zv::Plot::ProjectNode &node) {
                      // A node without a key ends the walk for its whole branch; its children are
                      // not visited.
                      if (node.key().isEmpty())
                          return;
                      // Groups are only descended into; the lookup in the file and in the help is
                      // for the settings themselves.
                      if (!node.isGroup()) {
                          // The file keeps the settings below two outer elements, so a key path
                          // "a/b" is looked up as project, global, a, b. Empty parts are skipped
                          // so that a leading slash adds no nameless step.
                          Zv::Plot::XMLNode::Path path{"project", "global"};
                          const QStringList keys = node.keyPath().split('/', Qt::SkipEmptyParts);
                          path.insert(path.end(), keys.cbegin(), keys.cend());
                          QVERIFY2(file.root()->findNode(path), qPrintable(node.keyPath()));
                          ++stored;
                          if (node.argument().hasOption() && !node.isHiddenOption()) {
                              // The space or line end after the name prevents a false match with a
                              // longer option: "--abc" is not found in "--abc-def".
                              const QString option = "--" + node.argument().longName;
                              QVERIFY2(help.out.contains(option + ' ')
                                               || help.out.contains(option + '\n'),
                                       qPrintable(option));
                          }
                      }
                      for (int row = 0; row < node.childCount(); ++row)
                          check(*node.childAt(row));
                  };
        check(settings);
        // Without a lower bound an empty tree would pass, since the walk would have nothing to
        // check. Only settings found in the file are counted, not groups.
        QVERIFY(stored > 150);
        // These fixed names do not depend on the walk: a setting lost from the tree and the file
        // together would go unnoticed by it, but not here.
        QVERIFY(file.root()->findNode(
                {"project", "global", "settings", "default-data-view", "default-statistics"}));
        QVERIFY(help.out.contains("--default-view-color"));
        QVERIFY(help.out.contains("--mainwindow-pos-x"));
        // This option must stay out of the help, unlike the window position above.
        QVERIFY(!help.out.contains("--mainwindow-project-width"));
    }

    void versionIsPrinted()
    {
        const Run run = runCmd({"--version"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        // The pattern is that of git's long describe form, for example "v1.2-34-gabc123". A build
        // that knows only "v1.2", without the commit count and hash, fails here.
        QVERIFY2(QRegularExpression(QStringLiteral("^v\\d+\\.\\d+-\\d+-g\\S+\\n$"))
                         .match(run.out)
                         .hasMatch(),
                 qPrintable(run.out));
    }

    // The GUI program answers help and version on standard output as the console program does,
    // and ends without a window: with no display to open one, it still answers.
    void guiProgramAnswersHelpAndVersion_data()
    {
        // Only the start of the text is given per row, because the full text is compared with the
        // console program's answer at the end of the test.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("outStart");
        QTest::newRow("help") << QStringList{"--help"} << "Usage: ";
        QTest::newRow("help-all with a file") << QStringList{"--help-all", "nofile.csv"}
                                              << "Usage: ";
        QTest::newRow("short help") << QStringList{"-h"} << "Usage: ";
        QTest::newRow("version") << QStringList{"--version"} << "v";
        QTest::newRow("short version") << QStringList{"-v"} << "v";
    }
    void guiProgramAnswersHelpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, outStart);
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/Curvalo"), m_dir->filePath("Curvalo")));
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // Qt's xcb platform cannot start without a display, so exit code 0 shows that the answer
        // is given before a window system is needed.
        qunsetenv("DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        const Run run = TestCommon::runProgram(m_dir->filePath("Curvalo"), m_dir->path(),
                                               arguments, runTimeoutMs);
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", platform);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(outStart), qPrintable(run.out));
        // The same text as the console program's, but for the program named in its usage line.
        QString consoleOut = runCmd(arguments.mid(0, 1)).out;
        // The usage line holds the full path of the program, which is exchanged before the
        // comparison; the version text has no path and stays as it is. The console run gets the
        // first argument only, so "nofile.csv" is left out of it.
        consoleOut.replace(program(), m_dir->filePath("Curvalo"));
        QCOMPARE(run.out, consoleOut);
    }

    // With -p each file's progress is redrawn on one line that ends once, with its word; no
    // line goes without a file name and none follows the word.
    void progressGivesEachFileOneLine()
    {
        // A second input under another name makes the counter run from 1/2 to 2/2 and lets the
        // pattern tell the files apart.
        QVERIFY(QFile::copy(m_dir->filePath("console_clean.csv"), m_dir->filePath("second.csv")));
        const Run run = runCmd({"-c", "-p", "console_clean.csv", "second.csv", "-x", "p1.csv",
                                "-x", "p2.csv"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QRegularExpression head(QStringLiteral(
                "^(Loading file \\([12]/2\\): (console_clean|second)\\.csv|Exporting file: "
                "p[12]\\.csv)\\.\\.\\. "));
        // What a terminal shows: each carriage return starts the line again.
        QStringList shown;
        // Splits by line first and by redraw second: "A\rB\n" is one line drawn twice, of which
        // only B stays visible.
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QString last;
            for (const QString &redraw : line.split(QLatin1Char('\r'))) {
                // Blank redraws, such as spaces that wipe the line, neither need a file name nor
                // replace the last visible text.
                if (redraw.trimmed().isEmpty())
                    continue;
                QVERIFY2(head.match(redraw).hasMatch(), qPrintable(redraw));
                last = redraw;
            }
            if (!last.isEmpty())
                shown << last;
        }
        // The loading lines end with a time and the export lines do not. "(00s)" expects these
        // small files to load in less than a full second.
        QCOMPARE(shown, QStringList({"Loading file (1/2): console_clean.csv... Done. (00s)",
                                     "Loading file (2/2): second.csv... Done. (00s)",
                                     "Exporting file: p1.csv... Done.",
                                     "Exporting file: p2.csv... Done."}));
    }

    // Exports a file, loads the export and exports it again. Any loss in writing or reading, in
    // the header as in the values, shows as a difference between the two exports.
    void loadExportRoundTrip()
    {
        const Run first = runCmd({"-c", "console_clean.csv", "-x", "out1.csv"});
        QCOMPARE(first.err, QString());
        QCOMPARE(first.out,
                 QStringLiteral("Loading file (1/1): console_clean.csv... Done. (00s)\n"
                                "Exporting file: out1.csv... Done.\n"));
        QCOMPARE(first.exitCode, 0);
        const QByteArray exported = readFile(m_dir->filePath("out1.csv"));
        const QList<QByteArray> lines = exported.split('\n');
        QCOMPARE(lines.size(), 5); // header, three rows, final line end
        QVERIFY(lines.at(0).contains("Temp Outside temperature"));
        QVERIFY(lines.at(1).endsWith(",14.5,12.25"));
        QVERIFY(lines.at(2).endsWith(",-3.125,0"));
        // 9.99999975e-06 is the single-precision number nearest to 0.00001, written with nine
        // significant digits, which is enough to read the same number back.
        QVERIFY(lines.at(3).endsWith(",9.99999975e-06,125000"));

        // The exported file reads back to the same data.
        const Run second = runCmd({"-c", "-V", "3", "out1.csv", "-x", "out2.csv"});
        // Verbosity 3 adds the start and end lines of each phase, the numbered list of files and
        // the exit code; the lines for the files themselves stay the same.
        QCOMPARE(second.err, QString());
        QCOMPARE(second.out,
                 QStringLiteral("Loading files...\n"
                                "Loading file (1/1): out1.csv... Done. (00s)\n"
                                "Loading files finished.\n"
                                "Input file 1: 'out1.csv'\n"
                                "Export file 1: 'out2.csv'\n"
                                "Exporting files...\n"
                                "Exporting file: out2.csv... Done.\n"
                                "Exporting files finished. (No Errors)\n"
                                "\nExit Code: 0\n"));
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(readFile(m_dir->filePath("out2.csv")), exported);
        QVERIFY(!second.log.contains(QStringLiteral("still alive")));
    }

    // The error text interrupts the open progress line. Its line breaks go to standard error,
    // which is why "(B)" is followed here by the spaces of the next line with no break between.
    // The second file reports "Errors (1)" although it loads as "Done." when alone: the count
    // belongs to the run, not to the file.
    void dataFileErrorsArePrintedAndDoNotFail()
    {
        const Run run = runCmd({"-c", "console_errors.csv", "console_clean.csv"});
        QCOMPARE(run.out,
                 QStringLiteral("Loading file (1/2): console_errors.csv... ERROR 1: Invalid Data, "
                                "File: console_errors.csv(,.), Line: 3, "
                                "Time: 2024-05-06T08:00:01.000, Tag: 2 (B)"
                                "         Skipped Data: 'x'\n"
                                "Done with Errors (1). (00s)\n"
                                "Loading file (2/2): console_clean.csv... Done with Errors (1). "
                                "(00s)\n"));
        // The error line ends on standard error (the open head line first).
        QCOMPARE(run.err, QStringLiteral("\n\n"));
        QCOMPARE(run.exitCode, 0);
    }

    // Export file i belongs to input file i; surplus inputs are only loaded.
    void exportsPairInputsWithExportFiles()
    {
        // With two inputs and one export file, e.csv must hold the data of console_errors.csv,
        // which the "B Beta" column proves.
        const Run run = runCmd({"-c", "console_errors.csv", "console_clean.csv", "-x", "e.csv"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.endsWith(QStringLiteral("Exporting file: e.csv... Done.\n")));
        QVERIFY(readFile(m_dir->filePath("e.csv")).contains("\"B Beta\""));
        // The two files copied by init() and e.csv. An export made for the surplus input would
        // give four.
        QCOMPARE(QDir(m_dir->path()).entryList({"*.csv"}).size(), 3);
    }

    // The refusal has to come before the target is opened for writing, as that would empty the
    // input. The bytes are therefore kept and compared after the run.
    void exportOntoItsInputFailsAndKeepsTheInput()
    {
        const QByteArray before = readFile(m_dir->filePath("console_clean.csv"));
        const Run run = runCmd({"-c", "console_clean.csv", "-x", "console_clean.csv"});
        QCOMPARE(run.out,
                 QStringLiteral("Loading file (1/1): console_clean.csv... Done. (00s)\n"
                                "Exporting file: console_clean.csv... IOError.\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(readFile(m_dir->filePath("console_clean.csv")), before);
    }

    // The fast set leaves out the exhaustive fourth test, hence 3 of 4 run. A skipped test does
    // not count as a failure.
    void fastSelfTestsPass()
    {
        const Run run = runCmd({"-c", "-t", "fast"});
        QVERIFY2(run.out.startsWith(QStringLiteral("Running tests...\nTest 1/4: Test Framework")),
                 qPrintable(run.out));
        QVERIFY(run.out.contains(
                QStringLiteral("Test 4/4: Exhaustive Floating Point Export/Import : Preparing... "
                               "[SKIPPED]\n")));
        QVERIFY2(run.out.endsWith(QStringLiteral("Ran 3 out of 4 tests.\nAll tests passed.\n")),
                 qPrintable(run.out));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
    }

    void ctrlCAbortsALargeLoad()
    {
        // The file is large and is named six times, so that the load is still going on when the
        // signal arrives.
        const QString big = m_dir->filePath("big.csv");
        QVERIFY(TestCommon::writeDateTimeDataFile(big, 1000000));
        QStringList arguments{"-c", "-x", "big-out.csv"};
        for (int i = 0; i < 6; ++i)
            arguments << "big.csv";
        // The trigger is the start of a file's progress line, so the signal falls into the load
        // and not into the set-up.
        const Run run = runCmd(arguments, "Loading file (", SIGINT);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.endsWith(QStringLiteral("Aborted.\n")), qPrintable(run.out));
        QVERIFY(!run.out.contains(QStringLiteral("Exporting")));
        QVERIFY(!QFile::exists(m_dir->filePath("big-out.csv")));
        // The shut-down ran in full and left a clean log.
        QVERIFY(run.log.contains(QStringLiteral("Deinitializing System...")));
        QVERIFY2(!run.log.contains(QStringLiteral("ERROR")), qPrintable(run.log));
        QVERIFY(run.log.trimmed().endsWith(QStringLiteral("Exit application with exit code: 1")));
    }

    // Ctrl-C and Ctrl-Break while the program still sets itself up (its log has just begun;
    // the settings and the data store follow), before any task runs, act as they do during the
    // load: Ctrl-C ends the run with "Aborted.", code 1, no export and a clean shut-down;
    // Ctrl-Break ends it at once with code 1.
    void consoleSignalsWhileTheProgramStarts_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl-C") << int(SIGINT);
        QTest::newRow("Ctrl-Break") << int(SIGQUIT);
    }
    void consoleSignalsWhileTheProgramStarts()
    {
        QFETCH(int, signal);
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir->filePath("big.csv"), 1000000));
        const Run run = runCmdSignalledAtLogLine({"-c", "big.csv", "-x", "big-out.csv"},
                                                 QStringLiteral("Number of command line arguments"),
                                                 signal);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.out.contains(QStringLiteral("Exporting")));
        QVERIFY(!QFile::exists(m_dir->filePath("big-out.csv")));
        // Ctrl-Break skips the shut-down, so the checks below for its log lines apply to Ctrl-C
        // only.
        if (signal == SIGQUIT) {
            QVERIFY2(run.out.endsWith(QStringLiteral("\nTerminated.\n")), qPrintable(run.out));
            QVERIFY(!run.log.contains(QStringLiteral("Deinitializing")));
            return;
        }
        QVERIFY2(run.out.endsWith(QStringLiteral("Aborted.\n")), qPrintable(run.out));
        QVERIFY(run.log.contains(QStringLiteral("Deinitializing System...")));
        QVERIFY(run.log.trimmed().endsWith(QStringLiteral("Exit application with exit code: 1")));
        // On a busy machine the program can be through its set-up before the signal reaches
        // it: the load then takes the Ctrl-C, as the other tests show.
        if (!run.log.contains(QStringLiteral("Run aborted by console control event."))
            && run.out.contains(QStringLiteral("Loading file")))
            QSKIP("The signal came after the set-up: the load took it.");
        // Arriving here without the event line means that no loading line was printed either; then
        // the abort has no explanation and the test fails. The skip above comes after the checks
        // of exit code, "Aborted." and the missing export, so these hold in either case.
        QVERIFY(run.log.contains(QStringLiteral("Run aborted by console control event.")));
    }

    void ctrlCAbortsAnExport()
    {
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir->filePath("big.csv"), 2000000));
        // The trigger includes the export file's name, which is printed only once loading is over,
        // so the signal meets the export.
        const Run run = runCmd({"-c", "-V", "3", "big.csv", "-x", "big-out.csv"},
                               "Exporting file: big-out.csv... ", SIGINT);
        QVERIFY2(run.out.endsWith(QStringLiteral("Exporting file: big-out.csv... Aborted.\n"
                                                 "Exporting files finished. (Aborted)\n"
                                                 "\nExit Code: 1\n")),
                 qPrintable(run.out));
        QCOMPARE(run.exitCode, 1);
    }

    void ctrlCAbortsTheSelfTests()
    {
        // "-t all" is needed because the fast set skips this test. It is the long one, so it is
        // still executing when the signal arrives.
        const Run run = runCmd({"-c", "-t", "all"}, "Export/Import : Executing...", SIGINT);
        QCOMPARE(run.exitCode, 1);
        // Searched for inside the output and not at its end, because a summary beginning with "Ran
        // " still follows.
        QVERIFY2(run.out.contains(QStringLiteral(
                         "Test 4/4: Exhaustive Floating Point Export/Import : Executing... "
                         "[ABORT]\nAborted.\nRan ")),
                 qPrintable(run.out));
    }

    void ctrlBreakTerminatesAtOnce()
    {
        // Same arguments and trigger as in ctrlCAbortsTheSelfTests(), so the different ending is
        // due to the signal alone.
        const Run run = runCmd({"-c", "-t", "all"}, "Export/Import : Executing...", SIGQUIT);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.endsWith(QStringLiteral("\nTerminated.\n")), qPrintable(run.out));
        // No shut-down steps ran.
        QVERIFY(!run.log.contains(QStringLiteral("Deinitializing")));
    }

    void startsTheGuiProgramBesideIt()
    {
        writeGuiStub();
        QFile options(m_dir->filePath("Curvalo.options"));
        QVERIFY(options.open(QIODevice::WriteOnly));
        // The value differs from the 7 on the command line on purpose: if the console program
        // passed on what it read from the options file, the 5 would turn up in the stub's list.
        options.write("--max-error-count 5\n");
        options.close();

        const QStringList arguments{"console_clean.csv", "--max-error-count", "7"};
        const Run run = runCmd(arguments);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.log.contains(QStringLiteral("Starting GUI application")));
        const QString argumentsFile = m_dir->filePath("gui-arguments.txt");
        // The console program does not wait for the program it starts, so the stub may write its
        // file after the run has ended. The checks are therefore repeated for a while.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        // Exactly the arguments given: the GUI program reads its options file itself.
        QTRY_COMPARE(QString::fromUtf8(readFile(argumentsFile)),
                     arguments.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The settings file is the GUI program's to make.
        QVERIFY(!QFile::exists(m_dir->filePath("Curvalo.cfg")));
    }

    void guiStartFailures()
    {
        // Missing positional file: the GUI program is not started.
        writeGuiStub();
        const Run missing = runCmd({"nofile.csv"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains(QStringLiteral("ERROR: File: 'nofile.csv' does not exist.")));
        // The console program names the GUI program in its log before it starts it: a run that
        // has ended without the line started none, which could still write its file.
        QVERIFY(!missing.log.isEmpty());
        QVERIFY(!missing.log.contains(QStringLiteral("Starting GUI application")));
        QVERIFY(!QFile::exists(m_dir->filePath("gui-arguments.txt")));

        // No GUI program beside the console program.
        QVERIFY(QFile::remove(m_dir->filePath("Curvalo")));
        // Without arguments the program goes straight to starting the GUI program, which has just
        // been removed.
        const Run absent = runCmd({});
        QCOMPARE(absent.exitCode, 1);
        QCOMPARE(absent.err,
                 QStringLiteral("FATAL Error:\nUnable to start GUI "
                                "application.\n\nThe application will be "
                                "terminated.\n"));
    }

private:
    QString program() const { return m_dir->filePath("CurvaloCmd"); }

    // Puts a shell script in the place of the GUI program, which records its arguments and needs
    // no display.
    void writeGuiStub()
    {
        QFile stub(m_dir->filePath("Curvalo"));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        // "$@" keeps an argument with spaces in one piece, and printf writes one argument to a
        // line. The list is written under another name and then renamed, so once gui-arguments.txt
        // exists it is complete. dirname places it beside the script, whatever the working
        // directory is.
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/gui-arguments.tmp\"\n"
                   "mv \"$(dirname \"$0\")/gui-arguments.tmp\" \"$(dirname "
                   "\"$0\")/gui-arguments.txt\"\n");
        // Closing writes out the buffered text; besides, Linux refuses to execute a file that is
        // still open for writing.
        stub.close();
        QVERIFY(stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner));
    }

    // Returns an empty string when there is no log. A check that some text is absent then passes
    // for nothing, so such a test should also check that the log is not empty, as
    // guiStartFailures() does.
    QString latestLog() const
    {
        QDir logs(m_dir->filePath("logs"));
        // QDir::Time puts the most recently changed file first, which matters when a test runs the
        // program more than once in its folder.
        const QStringList files = logs.entryList({"*.log"}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString()
                               : QString::fromUtf8(readFile(logs.filePath(files.first())));
    }

    // Without a trigger the program runs undisturbed to its end; with one, the signal is meant for
    // the moment when that text appears in the output.
    Run runCmd(const QStringList &arguments, const char *trigger = nullptr, int signal = 0)
    {
        Run run = TestCommon::runProgram(program(), m_dir->path(), arguments, runTimeoutMs,
                                         trigger, signal);
        // Read only after the run, so that the closing lines of the log are in it.
        run.log = latestLog();
        return run;
    }

    // Runs CurvaloCmd and sends it the signal as soon as its log holds the line, a moment
    // before it writes anything to its output.
    Run runCmdSignalledAtLogLine(const QStringList &arguments, const QString &logLine, int signal)
    {
        QProcess process;
        process.setProcessEnvironment(TestCommon::programEnvironment());
        process.setWorkingDirectory(m_dir->path());
        process.start(program(), arguments);
        Run run;
        if (!process.waitForStarted(runTimeoutMs))
            return run;
        QElapsedTimer clock;
        clock.start();
        bool sent = false;
        // Looked for every millisecond: the moment lasts some milliseconds only.
        while (!sent && process.state() == QProcess::Running && clock.elapsed() < runTimeoutMs) {
            // Reads the whole log again each time; before the program has created it, latestLog()
            // gives an empty string and the search goes on.
            if (latestLog().contains(logLine)) {
                ::kill(pid_t(process.processId()), signal);
                sent = true;
            } else {
                // This is more than a pause: no event loop runs here, so it is this call that lets
                // QProcess notice the end of the program and update state(). It returns early if
                // the program ends.
                process.waitForFinished(1);
            }
        }
        process.waitForFinished(runTimeoutMs);
        // A program killed by a signal gives -1, so a SIGQUIT that the program did not handle
        // itself cannot pass for the expected exit code 1.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        run.log = latestLog();
        // A run that never showed the line fails the comparison of its error output.
        if (!sent)
            run.err += QStringLiteral("[the log line never came: %1]").arg(logLine);
        return run;
    }

    // Set only between init() and cleanup(); program() and the other helpers dereference it
    // without a check.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Creates a QCoreApplication, so the test itself needs no display. As the class with Q_OBJECT is
// defined in a .cpp file, the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestConsoleCmd)
#include "tst_consolecmd.moc"
