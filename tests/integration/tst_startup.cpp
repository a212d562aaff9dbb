/*
 * Drives the GUI and console programs as child processes and checks how they start, stop, read
 * settings and reject bad input. Before a test, both binaries are copied into a temporary folder,
 * where settings, option files and logs are then found. A run goes through start() and finish(),
 * which turn the process into a Run with exit code, output, error text and the log it wrote, and
 * the tests compare these with expected texts. Two tests also build Config in the test process
 * itself, to walk the settings tree or to check option precedence without starting a program.
 */
#include "common/programrun.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/commandlinearguments.h"
#include "plot/schema/config.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Applies to single waits, not to a whole run. runGui waits up to this long for the process to
// start, again for the expected log line and again in finish(), so one GUI run may take about
// three times this value.
constexpr int startTimeoutMs = 30000;

using TestCommon::readFile;
using TestCommon::Run;

// Visits every node of a tree.
void forEachNode(const Zv::Plot::ProjectNode &node,
                 const std::function<void(const Zv::Plot::ProjectNode &)> &visit)
{
    // The parent comes before its children, and children follow in row order. Callers get
    // references to the nodes in the tree, not copies, so an address taken in visit stays usable
    // as long as the tree does.
    visit(node);
    for (int row = 0; row < node.childCount(); ++row)
        forEachNode(*node.childAt(row), visit);
}

// %CFG% is replaced by the settings path in startupFailures(). The result is searched for as one
// piece in the log and in the error output, so line breaks and wording must match the program's
// message exactly.
const char *const parseFailure
        = "Failed to parse config file:\n'%CFG%'\n\nThe file contains syntax errors.\nEither "
          "correct "
          "or delete the config file.\nA deleted config file will be regenerated but your settings "
          "will be lost.\nCheck the log file for details.\n\nThe application will be terminated.";
// Expected when the XML can be read but its content cannot be used, as opposed to parseFailure,
// where reading the XML already fails.
const char *const processFailure
        = "Failed to process config file:\n'%CFG%'\n\nThe file is valid but contains invalid or "
          "incompatible items.\nEither correct or delete the config file.\nA deleted config file "
          "will be regenerated but your settings will be lost.\nCheck the log file for "
          "details.\n\nThe application will be terminated.";

} // namespace

// Runs the real programs from a copy of the build's program folder, so that settings, options
// and logs start from nothing.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees the
    // settings or logs of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const char *program : {"Curvalo", "CurvaloCmd"}) {
            const QString source = QStringLiteral(CURVALO_BIN_DIR "/") + program;
            const QString target = m_dir->filePath(program);
            QVERIFY2(QFile::copy(source, target), qPrintable(source));
            // The copies need the executable bits of the originals, or start() could not run them.
            QFile::setPermissions(target, QFile::permissions(source));
        }
        // These two folders are the targets of HOME and XDG_RUNTIME_DIR in environment().
        QDir(m_dir->path()).mkdir("home");
        QDir(m_dir->path()).mkdir("runtime");
        // The XDG rules ask for a runtime folder that its owner alone can access, and Qt warns
        // about other permissions.
        QFile::setPermissions(m_dir->filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Destroying the QTemporaryDir also deletes the folder with the copied programs and whatever
    // they wrote there.
    void cleanup() { m_dir.reset(); }

    void guiStartsAndStopsInOrder()
    {
        // No settings file exists yet, so this run has to create one. Exit code 0 also shows that
        // the program handled the request to quit: a process ended by the signal itself would be
        // reported as -1 by finish().
        const Run first = runGui({}, true);
        QCOMPARE(first.exitCode, 0);
        QVERIFY(QFile::exists(settingsPath()));
        // The texts must appear in this order, but other lines may stand between them. Entries
        // such as "Argument 0 = \"" and "Application Version = v" stop where the path or version
        // begins, because those parts vary.
        verifyInOrder(first.log,
                      {"Number of command line arguments: 1",
                       "Argument 0 = \"",
                       "Initializing Splash Screen...",
                       "Creating Splash Screen...",
                       "Initializing Settings...",
                       "Reading Settings...",
                       "Determining Splash Screen position...",
                       "Initializing Config...",
                       "Creating Project...",
                       "Creating Options...",
                       "Initializing command line arguments...",
                       "Parsing commandline arguments",
                       "Initializing System...",
                       "Curvalo will create a default configuration file:\n" + settingsPath(),
                       "Application Version = v",
                       "Config File Version = v...",
                       "Deinitializing Splash Screen...",
                       "Deinitializing System...",
                       "Deinitializing Config...",
                       "Deinitializing SettingsFile...",
                       "Deinitializing command line Arguments...",
                       "Checking object instances",
                       "Exit application with exit code: 0"});

        // The second run reads the file the first one wrote, with the same version.
        const Run second = runGui({}, true);
        QCOMPARE(second.exitCode, 0);
        QVERIFY(!second.log.contains("will create a default configuration file"));
        QVERIFY(!second.log.contains("WARNING: The version in"));
        const QString version = lineAfter(second.log, "Application Version = v");
        // Without this check, two missing markers would give two empty strings and the comparison
        // below would pass.
        QVERIFY(!version.isEmpty());
        // Both values run to the end of their log lines, so whatever follows the version must be
        // equal too.
        QCOMPARE(lineAfter(second.log, "Config File Version = v"), version);
        QVERIFY(second.log.contains("Project file " + settingsPath()
                                    + " processing completed. Result = 1"));
    }

    void guiWarnsAboutAnotherVersion()
    {
        // A header with an old version and no project content is enough: the program has to warn
        // and still start and end with code 0.
        writeSettings("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <header>\n"
                      "    <application-name value=\"Curvalo\" type=\"string\"/>\n"
                      "    <timestamp value=\"2020-01-01T00:00:00.000\" type=\"string\"/>\n"
                      "    <version value=\"0.0.1\" type=\"string\"/>\n  </header>\n</root>\n");
        const Run run = runGui({}, true);
        QCOMPARE(run.exitCode, 0);
        // lineAfter() returns the rest of the line, which has three more characters after the
        // version. They are cut off so that the bare version can be put into the warning text.
        const QString version = lineAfter(run.log, "Application Version = v").chopped(3);
        QVERIFY(run.log.contains(
                QStringLiteral("WARNING: The version in Curvalo.cfg (0.0.1) does not correspond "
                               "with the version of Curvalo (%1).\nCurvalo will attempt to "
                               "convert Curvalo.cfg to the correct version.")
                        .arg(version)));
    }

    void consoleCreatesAndReadsTheSettingsFile()
    {
        const Run first = runCmd({"-c"});
        QCOMPARE(first.exitCode, 0);
        QVERIFY(QFile::exists(settingsPath()));
        verifyInOrder(first.log,
                      {"Initializing Settings...", "Reading Settings...", "Initializing Config...",
                       "Creating Project...", "Creating Options...",
                       "Initializing command line arguments...", "Parsing commandline arguments",
                       "Initializing System...", "Deinitializing System...",
                       "Deinitializing Config...", "Deinitializing SettingsFile...",
                       "Exit application with exit code: 0"});
        // The console program shares the start-up steps above but must not run the splash screen
        // ones.
        QVERIFY(!first.log.contains("Splash Screen"));

        // A setting changed in the file is what the next run uses.
        QByteArray text = readFile(settingsPath());
        // Confirms the default of 1024 and the exact spelling of the element. If the format
        // changed, the replacement below would silently change nothing.
        QVERIFY(text.contains("<max-error-count value=\"1024\" type=\"int\"/>"));
        // The element name is part of the search text, so another setting that also has the value
        // 1024 is left alone.
        text.replace("<max-error-count value=\"1024\"", "<max-error-count value=\"77\"");
        writeSettings(text);
        const Run second = runCmd({"-c"});
        QCOMPARE(second.exitCode, 0);
        // Had the second run fallen back to the default and saved it, the file would hold 1024
        // again instead of 77.
        QVERIFY(readFile(settingsPath()).contains("<max-error-count value=\"77\" type=\"int\"/>"));
    }

    // Every setting with an option is a command-line option of both programs.
    void everySettingIsAnOption()
    {
        const Run help = runCmd({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(!help.out.isEmpty());

        // This file is never written by the test. The Config built on it supplies the settings
        // tree, which is then compared with the help text of the real program.
        Zv::Plot::XMLFile settings(m_dir->filePath("unused.cfg"));
        Zv::Plot::Config config(settings);
        config.project().setSaveDisabled(true);
        // Counts the options checked, so that a tree without any options fails the test instead of
        // passing with nothing compared.
        int options = 0;
        forEachNode(*config.project().rootNode(), [&](const Zv::Plot::ProjectNode &node) {
            const Zv::Plot::ProjectNodeArgument &argument = node.argument();
            // Settings without an option have nothing to look for, and hidden options are not
            // expected in the help.
            if (!argument.hasOption() || node.isHiddenOption())
                return;
            ++options;
            QVERIFY2(help.out.contains(argument.optionName(true)),
                     qPrintable(argument.optionName(true)));
        });
        QVERIFY(options > 0);

        // The GUI program accepts them too, and the console-only options without effect.
        const Run gui = runGui({"--load-tags-descs", "false", "-x", "out.csv", "-V", "3"}, true);
        QCOMPARE(gui.exitCode, 0);
    }

    // Where a setting given several times takes its value from, and what is refused.
    void commandLineOverridesSettings_data()
    {
        // The first two columns are file contents, where empty means that the file is not created.
        // The last two are the expected values, with true and 1024 as the defaults.
        QTest::addColumn<QByteArray>("defaultOptions");
        QTest::addColumn<QByteArray>("extraOptions");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<bool>("tagDescriptions");
        QTest::addColumn<int>("maxErrors");
        QTest::newRow("defaults") << QByteArray() << QByteArray() << QStringList() << true << true
                                  << 1024;
        QTest::newRow("command line")
                << QByteArray() << QByteArray() << QStringList({"--load-tags-descs", "off"}) << true
                << false << 1024;
        // The file sets false and 5 while the command line sets only the first option, to true.
        // The result is true and 5: precedence is decided per option, so the file still counts for
        // what the command line leaves out.
        QTest::newRow("command line beats default options file")
                << QByteArray("--load-tags-descs false\n--max-error-count 5\n") << QByteArray()
                << QStringList({"--load-tags-descs", "true"}) << true << true << 5;
        // The order is reversed for a file named with --options: its "no" wins over the "yes" on
        // the command line. The row also covers an option and its value on separate lines.
        QTest::newRow("--options file beats command line")
                << QByteArray() << QByteArray("--load-tags-descs\nno\n")
                << QStringList({"--load-tags-descs", "yes", "--options", "%DIR%/extra.options"})
                << true << false << 1024;
        // Here parse() still reports success, and the value 0 is dropped in favour of the default
        // 1024. The next row shows the contrast: "many" is not a number, so parse() fails.
        QTest::newRow("int below its minimum is ignored")
                << QByteArray() << QByteArray() << QStringList({"--max-error-count", "0"}) << true
                << true << 1024;
        QTest::newRow("text that does not parse fails")
                << QByteArray() << QByteArray() << QStringList({"--max-error-count", "many"})
                << false << true << 1024;
    }

    void commandLineOverridesSettings()
    {
        QFETCH(QByteArray, defaultOptions);
        QFETCH(QByteArray, extraOptions);
        QFETCH(QStringList, arguments);
        QFETCH(bool, parsed);
        QFETCH(bool, tagDescriptions);
        QFETCH(int, maxErrors);
        const auto write = [this](const QString &name, const QByteArray &text) {
            QFile file(m_dir->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        if (!defaultOptions.isEmpty())
            write("Curvalo.options", defaultOptions);
        if (!extraOptions.isEmpty())
            write("extra.options", extraOptions);

        // The first entry stands in the place of the program name, as in a normal argv.
        QList<QByteArray> storage{QByteArray("Curvalo")};
        // The loop variable is a copy, so replacing the placeholder leaves the fetched list
        // unchanged.
        for (QString argument : qAsConst(arguments))
            storage << argument.replace("%DIR%", m_dir->path()).toLocal8Bit();
        // The pointers refer to the buffers inside storage. They are taken once storage is
        // complete, and storage must neither change nor go away while commandLine uses them.
        std::vector<char *> argv;
        for (QByteArray &argument : storage)
            argv.push_back(argument.data());

        Zv::Plot::XMLFile settings(settingsPath());
        Zv::Plot::Config config(settings);
        config.project().setSaveDisabled(true);
        Zv::Plot::CommandLineArguments commandLine(static_cast<int>(argv.size()), argv.data(),
                                                   &config);
        // In rows without default options this path names a file that does not exist, and
        // process() must succeed all the same.
        commandLine.setDefaultOptionsFilePath(m_dir->filePath("Curvalo.options"));
        QString errorText;
        // Must succeed in each row, including the one with "many": a value of the wrong type is
        // reported by parse(), not here.
        QVERIFY2(commandLine.process(errorText), qPrintable(errorText));
        QStringList errors;
        QCOMPARE(commandLine.parse(errors), parsed);
        if (!parsed) {
            QCOMPARE(errors.size(), 1);
            QVERIFY(errors.first().startsWith("--max-error-count: Invalid option value: \"many\""));
        }
        const Zv::Plot::ProjectNode &root = *config.project().rootNode();
        bool descriptions = false;
        QVERIFY(root.getValue<bool>(224, descriptions));
        QCOMPARE(descriptions, tagDescriptions);
        // Keeping the address is allowed because the node belongs to config, which outlives the
        // checks below.
        const Zv::Plot::ProjectNode *maxErrorNode = nullptr;
        forEachNode(root, [&](const Zv::Plot::ProjectNode &node) {
            if (node.argument().longName == "max-error-count")
                maxErrorNode = &node;
        });
        QVERIFY(maxErrorNode);
        QCOMPARE(maxErrorNode->value().toInt(), maxErrors);
        // Overrides last for the run only: the saved value stays the default.
        QCOMPARE(maxErrorNode->savedValue().toInt(), 1024);
    }

    void startupFailures_data()
    {
        // The gui column selects the program. An empty settings column means that no settings file
        // exists before the start, and the test then expects none afterwards.
        QTest::addColumn<bool>("gui");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("optionsFile");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        const QByteArray notXml = "this is no settings file\n";
        // Starts as proper XML but ends with root and header still open, unlike notXml, which is
        // not XML from its first character.
        const QByteArray brokenXml
                = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<header>\n";
        // Well-formed XML with a complete header, so parsing succeeds. The element name ends in
        // 4294967295, the largest unsigned 32-bit number, and the program must refuse it with
        // processFailure rather than parseFailure.
        const QByteArray hostileTree
                = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <header>\n"
                  "    <application-name value=\"Curvalo\" type=\"string\"/>\n"
                  "    <timestamp value=\"2020-01-01T00:00:00.000\" type=\"string\"/>\n"
                  "    <version value=\"1.0.0\" type=\"string\"/>\n  </header>\n"
                  "  <project>\n    <workspace>\n      <datasets>\n"
                  "        <dataset_4294967295>\n"
                  "          <filename value=\"x.csv\" type=\"string\"/>\n"
                  "        </dataset_4294967295>\n"
                  "      </datasets>\n    </workspace>\n  </project>\n</root>\n";
        const QString missingOptions = "Invalid command line arguments.\nFile '%DIR%/missing.txt' "
                                       "does not exist.";
        const QString badValue = "Invalid command line arguments.\n--load-tags-descs: Invalid "
                                 "option value: \"maybe\". Current value: \"true\". Argument: "
                                 "true|false|on|off|yes|no|1|0.";

        // Each of the seven cases is added once per program, which gives 14 rows. The program name
        // in front keeps the row names distinct.
        for (const bool gui : {true, false}) {
            // The trailing space serves both uses: it separates the name in the row title and
            // gives "Run 'Curvalo --help'" in the message.
            const QString program = gui ? "Curvalo " : "CurvaloCmd ";
            // A command line the program cannot use is no fatal error: it is named, with where
            // the options are listed.
            const QString commandLine
                    = QStringLiteral("%1\nRun '%2--help' for the list of options.");
            // Used for the three settings file cases only. Command line errors are expected
            // without it from both programs.
            const QString prefix = gui ? QString() : QStringLiteral("FATAL Error: ");
            QTest::newRow(qPrintable(program + "settings not XML"))
                    << gui << notXml << QByteArray() << QStringList() << prefix + parseFailure;
            QTest::newRow(qPrintable(program + "settings syntax error"))
                    << gui << brokenXml << QByteArray() << QStringList() << prefix + parseFailure;
            QTest::newRow(qPrintable(program + "settings with a hostile element"))
                    << gui << hostileTree << QByteArray() << QStringList()
                    << prefix + processFailure;
            QTest::newRow(qPrintable(program + "missing options file"))
                    << gui << QByteArray() << QByteArray()
                    << QStringList({"--options", "%DIR%/missing.txt"})
                    << commandLine.arg(missingOptions, program);
            // The line starting with # is skipped as a comment, so the error names the option on
            // the second line, without its dashes.
            QTest::newRow(qPrintable(program + "bad options file"))
                    << gui << QByteArray() << QByteArray("# settings\n--no-such-option\n")
                    << QStringList({"--options", "%DIR%/extra.options"})
                    << commandLine.arg("Invalid command line arguments.\nUnknown option "
                                       "'no-such-option'.",
                                       program);
            QTest::newRow(qPrintable(program + "invalid option value"))
                    << gui << QByteArray() << QByteArray()
                    << QStringList({"--load-tags-descs", "maybe"})
                    << commandLine.arg(badValue, program);
            QTest::newRow(qPrintable(program + "unknown option"))
                    << gui << QByteArray() << QByteArray() << QStringList({"--bogus"})
                    << commandLine.arg("Invalid command line arguments.\nUnable to parse "
                                       "command line arguments.\nUnknown option 'bogus'.",
                                       program);
        }
    }

    void startupFailures()
    {
        QFETCH(bool, gui);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, optionsFile);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (!settings.isEmpty())
            writeSettings(settings);
        if (!optionsFile.isEmpty()) {
            QFile file(m_dir->filePath("extra.options"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(optionsFile);
        }
        for (QString &argument : arguments)
            argument.replace("%DIR%", m_dir->path());
        // The expected message may contain the temporary folder or the settings path, which are
        // known only at run time.
        message.replace("%DIR%", m_dir->path()).replace("%CFG%", settingsPath());

        // The GUI program is not asked to quit here. It has to end on its own after the error, or
        // finish() gives up after the timeout.
        const Run run = gui ? runGui(arguments, false) : runCmd(arguments);
        QCOMPARE(run.exitCode, 1);
        // The message has to reach both the log and the error output. On failure the whole text is
        // printed, since the temporary folder is gone afterwards.
        QVERIFY2(run.log.contains(message), qPrintable(run.log));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The exit line must be the last one in the log, which shows that the program shut down in
        // an orderly way after the error.
        QVERIFY(run.log.trimmed().endsWith("Exit application with exit code: 1"));
        // A failed start leaves the settings file as it was.
        QCOMPARE(QFile::exists(settingsPath()), !settings.isEmpty());
        // Compared byte for byte, so even a rewrite with the same meaning would fail.
        if (!settings.isEmpty())
            QCOMPARE(readFile(settingsPath()), settings);
    }

private:
    QString settingsPath() const { return m_dir->filePath("Curvalo.cfg"); }

    void writeSettings(const QByteArray &text)
    {
        // The file is closed when this object goes out of scope, so the text is on its way to disk
        // before a program is started.
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QProcessEnvironment environment() const
    {
        // Starts from the real environment, so that things like library paths keep working, and
        // then redirects the home and XDG folders into the temporary folder to keep the user's own
        // files out of the test. The offscreen platform lets the GUI program run without a
        // display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", m_dir->filePath("home"));
        env.insert("XDG_CONFIG_HOME", m_dir->filePath("home/.config"));
        env.insert("XDG_DATA_HOME", m_dir->filePath("home/.local/share"));
        env.insert("XDG_RUNTIME_DIR", m_dir->filePath("runtime"));
        return env;
    }

    // Finds the log of the current run by leaving out the names that existed before it. With
    // log_1.log before and log_1.log and log_2.log now, the result is the path of log_2.log. If
    // several are new, the last by name is taken; if none is, the path is empty.
    QString newestLog(const QStringList &before) const
    {
        QDir logs(m_dir->filePath("logs"));
        QStringList names = logs.entryList({"log_*.log"}, QDir::Files, QDir::Name);
        for (const QString &old : before)
            names.removeAll(old);
        return names.isEmpty() ? QString() : logs.filePath(names.last());
    }

    QStringList logNames() const
    {
        // Uses the same name filter as newestLog(), which matters because names missing here would
        // later count as new. A folder that does not exist yet gives an empty list.
        return QDir(m_dir->filePath("logs")).entryList({"log_*.log"}, QDir::Files, QDir::Name);
    }

    // Starts the GUI program; when it is expected to run, waits for the end of its start-up
    // (the window processes its command line last) and asks it to quit as a session end would.
    Run runGui(const QStringList &arguments, bool expectRunning)
    {
        // Taken before the start, otherwise the log of this run could be counted among the old
        // ones.
        const QStringList before = logNames();
        QProcess process;
        start(process, QStringLiteral("Curvalo"), arguments);
        if (!process.waitForStarted(startTimeoutMs))
            return Run();
        if (expectRunning) {
            QElapsedTimer timer;
            timer.start();
            // Polls the log until the expected line appears, the program ends or the time is up.
            // In the last case the program is still asked to quit, and the caller's checks on the
            // log show what is missing.
            while (timer.elapsed() < startTimeoutMs && process.state() == QProcess::Running) {
                const QString log = QString::fromUtf8(readFile(newestLog(before)));
                if (log.contains("Processing Command-Line Arguments..."))
                    break;
                // Serves as a pause of up to 50 ms that returns early if the program ends. It also
                // lets QProcess notice that end, since no event loop runs here to update state().
                process.waitForFinished(50);
            }
            process.terminate();
        }
        return finish(process, before);
    }

    Run runCmd(const QStringList &arguments)
    {
        const QStringList before = logNames();
        QProcess process;
        start(process, QStringLiteral("CurvaloCmd"), arguments);
        return finish(process, before);
    }

    // Starts a program of the test folder there, with the test environment.
    void start(QProcess &process, const QString &program, const QStringList &arguments)
    {
        // Environment and working folder must be set before start(), as they have no effect on a
        // process already running.
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(m_dir->path());
        process.start(m_dir->filePath(program), arguments);
    }

    // Waits for the program to end and collects what it left; one that does not end in time is
    // killed and gives an empty run. logsBefore: the log files there were before it started.
    Run finish(QProcess &process, const QStringList &logsBefore)
    {
        Run run;
        // A program that could not be started ends up here as well, so runCmd() needs no check of
        // its own.
        if (!process.waitForFinished(startTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        // After a crash or an end by signal, exitCode() has no meaning, so -1 is stored, which
        // matches neither expected code, 0 or 1.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        // Read after the process has ended, so that the last lines, such as the exit code, are
        // included.
        run.log = QString::fromUtf8(readFile(newestLog(logsBefore)));
        return run;
    }

    // Returns the text between the first occurrence of marker and the end of that line. For
    // "Config File Version = v1.2.3..." and a marker ending in "v" this is "1.2.3...". A missing
    // marker gives an empty string, and a last line without a line break is returned up to the end
    // of the log.
    static QString lineAfter(const QString &log, const QString &marker)
    {
        const int at = log.indexOf(marker);
        if (at < 0)
            return QString();
        const int start = at + marker.size();
        const int end = log.indexOf('\n', start);
        return log.mid(start, end < 0 ? -1 : end - start);
    }

    static void verifyInOrder(const QString &log, const QStringList &lines)
    {
        int position = 0;
        for (const QString &line : lines) {
            const int found = log.indexOf(line, position);
            QVERIFY2(found >= 0, qPrintable("missing in order: " + line + "\n" + log));
            // The next search begins behind this match, so a text listed twice must also occur
            // twice, and a text found only earlier in the log counts as missing.
            position = found + line.size();
        }
    }

    // Set by init() and cleared by cleanup(). The helpers use it without a check, so they may be
    // called only while a test is running.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The test itself needs no GUI, since windows exist only in the child process. The moc file is
// included after the class because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same file.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
