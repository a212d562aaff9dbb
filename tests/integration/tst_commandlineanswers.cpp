// What both programs answer to the options a user types: separators as a shell passes them, an
// option or a value they cannot use (also where the GUI program has no display), export options
// the console does not apply, and the questions that must leave no settings file behind.

#include "common/programrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int answersRunTimeoutMs = 60000;

using TestCommon::readFile;
using TestCommon::Run;

// While it lives, programs started from this process find no display: no DISPLAY, no
// WAYLAND_DISPLAY and, unless one is given, no platform chosen (Qt's default, X11, then).
class NoDisplayEnvironment
{
public:
    explicit NoDisplayEnvironment(const QByteArray &platform)
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        if (!platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", platform);
    }
    ~NoDisplayEnvironment()
    {
        qunsetenv("QT_QPA_PLATFORM");
        for (const auto &variable : qAsConst(m_saved))
            qputenv(variable.first, variable.second);
    }

    NoDisplayEnvironment(const NoDisplayEnvironment &) = delete;
    NoDisplayEnvironment &operator=(const NoDisplayEnvironment &) = delete;

private:
    QList<QPair<const char *, QByteArray>> m_saved;
};

} // namespace

class TestCommandLineAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const char *name : {"Curvalo", "CurvaloCmd"}) {
            const QString source = QStringLiteral(CURVALO_BIN_DIR "/") + QLatin1String(name);
            QVERIFY(QFile::copy(source, m_dir->filePath(QLatin1String(name))));
        }
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_TEST_DATA_DIR "/console_clean.csv"),
                            m_dir->filePath("clean.csv")));
        // A file of a semicolon country, with decimal commas.
        writeFile("semicolon.csv",
                  "time;temperature;humidity\n"
                  "2024-05-06 08:00:00;14,5;71\n"
                  "2024-05-06 08:00:10;14,25;70,5\n");
    }
    void cleanup() { m_dir.reset(); }

    // The separator options as the README writes them, run by a shell, which takes the
    // apostrophes away; the bare and the quoted character and an options file read alike.
    void separatorOptionsAsAShellPassesThem_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QByteArray>("optionsFile");
        QTest::newRow("as the README writes them")
                << "./CurvaloCmd -c --load-col-sep=';' --load-dec-pt=, semicolon.csv -x out.csv"
                << QByteArray();
        // Without the format's detection only the options say how to read the file.
        const QString undetected = QStringLiteral("./CurvaloCmd -c --load-auto-detect=false %1 "
                                                  "semicolon.csv -x out.csv");
        QTest::newRow("undetected, as a shell passes them")
                << undetected.arg("--load-hdr-col-sep=';' --load-col-sep=';' --load-dec-pt=,")
                << QByteArray();
        QTest::newRow("undetected, apostrophes kept from the shell")
                << undetected.arg("--load-hdr-col-sep=\"';'\" --load-col-sep=\"';'\" "
                                  "--load-dec-pt=\"','\"")
                << QByteArray();
        QTest::newRow("undetected, separate values")
                << undetected.arg("--load-hdr-col-sep \\; --load-col-sep ';' --load-dec-pt ,")
                << QByteArray();
        QTest::newRow("undetected, options file")
                << undetected.arg("--options separators.options")
                << QByteArray("# as typed\n--load-hdr-col-sep=;\n--load-col-sep ;\n"
                              "--load-dec-pt ','\n");
    }
    void separatorOptionsAsAShellPassesThem()
    {
        QFETCH(QString, commandLine);
        QFETCH(QByteArray, optionsFile);
        if (!optionsFile.isEmpty())
            writeFile("separators.options", optionsFile);
        const Run run = TestCommon::runProgram(QStringLiteral("/bin/sh"), m_dir->path(),
                                               {"-c", commandLine}, answersRunTimeoutMs);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = readFile(m_dir->filePath("out.csv")).split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, final line end
        QVERIFY2(lines.at(0).endsWith("temperature,humidity"), lines.at(0).constData());
        QVERIFY2(lines.at(1).endsWith(",14.5,71"), lines.at(1).constData());
        QVERIFY2(lines.at(2).endsWith(",14.25,70.5"), lines.at(2).constData());
    }

    // An option or a value either program cannot use is named, with the form it wants and where
    // the options are listed: exit code 1, no fatal error, no window and no settings file, also
    // where the GUI program has no display.
    void unusableOptionIsNamed_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        const QString unknown = QStringLiteral(
                "Invalid command line arguments.\nUnable to parse command line arguments.\n"
                "Unknown option 'bogus'.");
        const QString badValue = QStringLiteral(
                "Invalid command line arguments.\n--load-col-sep: Invalid option value: \"%1\". "
                "Current value: \"','\". Argument: one character, bare or between apostrophes "
                "('char'); an apostrophe as '''.");
        const QString badKeyword = QStringLiteral(
                "Invalid command line arguments.\n--export-date-fmt: Invalid option value: "
                "\"Y-M-D\". Current value: \"MDY\". Argument: YMD|YDM|MYD|MDY|DYM|DMY.");
        // The GUI program without a display: no platform chosen (Qt's default is X11), or X11.
        const QList<QPair<QString, QByteArray>> runs{{"CurvaloCmd", QByteArray()},
                                                     {"Curvalo", QByteArray()},
                                                     {"Curvalo", QByteArray("xcb")}};
        for (const auto &run : runs) {
            const QString name = run.first + (run.second.isEmpty() ? ", " : " on xcb, ");
            QTest::newRow(qPrintable(name + "unknown option"))
                    << run.first << run.second << QStringList{"--bogus", "clean.csv"} << unknown;
            QTest::newRow(qPrintable(name + "two characters"))
                    << run.first << run.second << QStringList{"--load-col-sep=;,"}
                    << badValue.arg(";,");
            QTest::newRow(qPrintable(name + "no character"))
                    << run.first << run.second << QStringList{"--load-col-sep="}
                    << badValue.arg("");
            QTest::newRow(qPrintable(name + "unknown keyword"))
                    << run.first << run.second << QStringList{"--export-date-fmt", "Y-M-D"}
                    << badKeyword;
        }
    }
    void unusableOptionIsNamed()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Run run;
        {
            const NoDisplayEnvironment noDisplay(platform);
            run = TestCommon::runProgram(m_dir->filePath(program), m_dir->path(), arguments,
                                         answersRunTimeoutMs);
        }
        QCOMPARE(run.err,
                 message
                         + QStringLiteral("\nRun '%1 --help' for the list of options.\n")
                                   .arg(program));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // The console exports with its fixed settings and names, once, the export options it was
    // given and does not apply.
    void exportOptionsNotAppliedAreNamedOnce_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("optionsFile");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<QString>("named");

        QTest::newRow("none") << QStringList() << QByteArray() << true << QString();
        QTest::newRow("date format") << QStringList{"--export-date-fmt=YMD"} << QByteArray() << true
                                     << "--export-date-fmt";
        QTest::newRow("each once, in the order of the settings")
                << QStringList{"--export-date-fmt=YMD", "--export-col-sep=;", "--export-date-fmt",
                               "DMY", "--export-skip-nan=true"}
                << QByteArray() << true << "--export-col-sep, --export-date-fmt, --export-skip-nan";
        QTest::newRow("from the default options file")
                << QStringList() << QByteArray("--export-dec-pt=,\n--load-tags-descs=true\n")
                << true << "--export-dec-pt";
        QTest::newRow("nothing exported")
                << QStringList{"--export-date-fmt=YMD"} << QByteArray() << false << QString();
    }
    void exportOptionsNotAppliedAreNamedOnce()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, optionsFile);
        QFETCH(bool, exports);
        QFETCH(QString, named);

        const Run plain = runCmd({"-c", "clean.csv", "-x", "plain.csv"});
        QCOMPARE(plain.exitCode, 0);
        if (!optionsFile.isEmpty())
            writeFile("Curvalo.options", optionsFile);
        QStringList arguments = QStringList{"-c", "clean.csv"} + options;
        if (exports)
            arguments << "-x"
                      << "out.csv";
        const Run run = runCmd(arguments);
        QCOMPARE(run.exitCode, 0);
        const QString warning = named.isEmpty()
                ? QString()
                : QStringLiteral("WARNING: The console exports with fixed settings and does not "
                                 "apply the export options given: %1. They apply to the GUI's "
                                 "exports only.\n")
                          .arg(named);
        QCOMPARE(run.err, warning);
        if (exports)
            QCOMPARE(readFile(m_dir->filePath("out.csv")), readFile(m_dir->filePath("plain.csv")));
        else
            QVERIFY(!QFile::exists(m_dir->filePath("out.csv")));
    }

    // Only a run of console tasks writes the settings file: the GUI program's first start then
    // still fits its window to the screen and says where it creates the file.
    void onlyTasksWriteTheSettingsFile_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("written");
        QTest::newRow("CurvaloCmd --version") << "CurvaloCmd" << QStringList{"--version"} << false;
        QTest::newRow("CurvaloCmd --help") << "CurvaloCmd" << QStringList{"--help"} << false;
        QTest::newRow("Curvalo --version") << "Curvalo" << QStringList{"--version"} << false;
        QTest::newRow("Curvalo -h") << "Curvalo" << QStringList{"-h"} << false;
        QTest::newRow("CurvaloCmd -c") << "CurvaloCmd" << QStringList{"-c"} << true;
    }
    void onlyTasksWriteTheSettingsFile()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, written);
        Run run;
        {
            const NoDisplayEnvironment noDisplay{QByteArray()};
            run = TestCommon::runProgram(m_dir->filePath(program), m_dir->path(), arguments,
                                         answersRunTimeoutMs);
        }
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(QFile::exists(settingsPath()), written);
    }

private:
    QString settingsPath() const { return m_dir->filePath("Curvalo.cfg"); }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    Run runCmd(const QStringList &arguments)
    {
        return TestCommon::runProgram(m_dir->filePath("CurvaloCmd"), m_dir->path(), arguments,
                                      answersRunTimeoutMs);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestCommandLineAnswers)
#include "tst_commandlineanswers.moc"
