/*
 * Checks the start-up and shutdown of a program context, largely by reading back the log file that
 * a run leaves behind. Before each test init() creates a new temporary directory, and folders()
 * points the context at it. A test then calls the context's init() and deinit() with level 0,
 * level 1 or both, and runLogLines() reduces the log to the messages of the latest run. The log is
 * a process-wide object, so the tests depend on each context directing it to its own directory.
 */
#include "common/argv.h"

#include "base/app/appcontext.h"
#include "base/app/commandlinearguments.h"
#include "base/app/widgets/guiappcontext.h"
#include "base/util/log.h"

#include <QSplashScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using Zv::Base::Platform::ProgramFolders;

using TestCommon::Argv;

namespace {

// A program context built like the real ones: core path plus GUI path.
class Context : public Zv::Base::App::CoreAppContext, public Zv::Base::App::GUIAppContext
{
public:
    // Has to be set before init(). While it is false, createSplashScreen() returns null and the
    // run has no splash screen.
    bool withSplash = false;

protected:
    std::unique_ptr<QSplashScreen> createSplashScreen() override
    {
        if (!withSplash)
            return nullptr;
        // A small blank picture will do, because the tests look at the message, window flags and
        // font, not at the image.
        QPixmap picture(40, 30);
        picture.fill(Qt::white);
        return std::make_unique<QSplashScreen>(picture);
    }
};

// The texts of this run's log file, from its first start-up line on.
QStringList runLogLines()
{
    // The log keeps its file path after deinit() has disabled it, which lets the tests read the
    // file after shutdown.
    QFile file(Zv::Base::Util::appLog().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QList<QByteArray> all = file.readAll().split('\n');
    for (const QByteArray &raw : all) {
        const QString line = QString::fromUtf8(raw);
        // The message starts behind the first "] : ", which is four characters long. Lines without
        // that separator, such as the empty piece behind the final line break, are left out.
        const int at = line.indexOf(QLatin1String("] : "));
        if (at < 0)
            continue;
        const QString text = line.mid(at + 4);
        // Each start-up line empties the list before it is added itself, so only the last run in
        // the file remains.
        if (text.startsWith(QLatin1String("Number of command line arguments")))
            lines.clear();
        lines << text;
    }
    return lines;
}

} // namespace

class TestAppContext : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startAndStopInOrder();
    void levelsRunStartUpOnce();
    void noSplashMarkerSkipsSplashScreen();
    void splashScreenIsPrepared();
    void restartRequestIsLogged();
    void commandLineFailures_data();
    void commandLineFailures();

private:
    // Every path handed over lies in the temporary directory, so options files or markers of an
    // installed program do not influence the result.
    ProgramFolders folders() const
    {
        return ProgramFolders(m_dir->path(), QStringLiteral("Curvalo"), m_dir->filePath("config"),
                              m_dir->filePath("data"));
    }
    QString programPath() const { return m_dir->filePath("Curvalo"); }

    // Held by pointer so that init() can put a new directory in its place; the old one is removed
    // when its object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and before each data row, so the rows of
// commandLineFailures do not share files.
void TestAppContext::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Starts level 0 before level 1 and stops them in reverse. The first argument of deinit() is the
// exit code, the second the level; the context stays initialized until level 0 has been stopped as
// well.
void TestAppContext::startAndStopInOrder()
{
    Argv argv({programPath()});
    Context context;
    context.setProgramFolders(folders());
    context.init(argv.argc(), argv.argv(), 0);
    QVERIFY(context.isInitialized());
    QVERIFY(context.commandLineArguments());
    QCOMPARE(Zv::Base::Util::appLog().directory(), m_dir->filePath("logs"));
    context.init(argv.argc(), argv.argv(), 1);
    context.deinit(0, 1);
    QVERIFY(context.isInitialized());
    context.deinit(0, 0);
    QVERIFY(!context.isInitialized());
    QCOMPARE(context.commandLineArguments(), nullptr);
    QVERIFY(!Zv::Base::Util::appLog().isEnabled());

    const QStringList lines = runLogLines();
    // The whole list is compared, so an extra, missing or swapped message fails the test. The
    // splash screen step is logged even though no splash screen is created here.
    QCOMPARE(lines,
             (QStringList{"Number of command line arguments: 1",
                          QStringLiteral("Argument 0 = \"%1\"").arg(programPath()),
                          "Initializing Splash Screen...", "Initializing command line arguments...",
                          "Parsing commandline arguments",
                          "Deinitializing command line Arguments...", "Checking object instances",
                          "Exit application with exit code: 0"}));
}

// Swaps the levels: 1 is started first and 0 is stopped first. Whichever level comes first does
// the start-up work, and the second must not repeat it.
void TestAppContext::levelsRunStartUpOnce()
{
    // Options from the default options file reach the parsed list.
    QFile options(folders().configFilePath(".options"));
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("-V 3\n");
    // Closing writes out the buffered text before init() reads the file.
    options.close();

    Argv argv({programPath(), "file.csv"});
    Context context;
    context.setProgramFolders(folders());
    context.init(argv.argc(), argv.argv(), 1); // front-end path first
    QVERIFY(context.isInitialized());
    context.init(argv.argc(), argv.argv(), 0);
    // The line "-V 3" is split into two words, which go between the program path and the words of
    // the command line.
    QCOMPARE(context.commandLineArguments()->arguments(),
             (QStringList{programPath(), "-V", "3", "file.csv"}));
    QCOMPARE(context.commandLineArguments()->parser().positionalArguments(),
             QStringList{"file.csv"});
    context.deinit(2, 0);
    context.deinit(2, 1);

    const QStringList lines = runLogLines();
    // The logged number covers the program path and file.csv only; the two words from the options
    // file are not counted.
    QCOMPARE(lines.count("Number of command line arguments: 2"), 1);
    QCOMPARE(lines.count("Parsing commandline arguments"), 1);
    QCOMPARE(lines.count("Checking object instances"), 1);
    QCOMPARE(lines.last(), QStringLiteral("Exit application with exit code: 2"));
}

// The context could create a splash screen here, so its absence is due to the marker file alone.
// An empty marker is enough, since its existence is what counts.
void TestAppContext::noSplashMarkerSkipsSplashScreen()
{
    Context context;
    context.withSplash = true;
    context.setProgramFolders(folders());
    QCOMPARE(context.noSplashMarkerPath(), m_dir->filePath("Curvalo.nosplash"));
    QFile marker(context.noSplashMarkerPath());
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    Argv argv({programPath()});
    context.init(argv.argc(), argv.argv(), 0);
    QVERIFY(context.isInitialized());
    QVERIFY(!context.splashScreen());
    context.deinit(0, 0);

    const QStringList lines = runLogLines();
    QVERIFY(lines.contains("Starting WITHOUT Splash Screen..."));
    QVERIFY(!lines.contains("Initializing Splash Screen..."));
    // Skipping the splash screen must not cut the rest of the start-up short.
    QVERIFY(lines.contains("Parsing commandline arguments"));
}

void TestAppContext::splashScreenIsPrepared()
{
    Context context;
    context.withSplash = true;
    context.setProgramFolders(folders());
    Argv argv({programPath()});
    context.init(argv.argc(), argv.argv(), 0);
    // The context owns the splash screen; this pointer is borrowed and used only before deinit().
    QSplashScreen *splash = context.splashScreen().get();
    QVERIFY(splash);
    QCOMPARE(splash->message(), QStringLiteral("Starting..."));
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash->font().bold());
    QCOMPARE(splash->font().pointSize(), 10);
    QVERIFY(!splash->isVisible()); // the program shows it once placed
    context.deinit(0, 0);
}

void TestAppContext::restartRequestIsLogged()
{
    Context context;
    context.setProgramFolders(folders());
    Argv argv({programPath(), "-c"});
    context.init(argv.argc(), argv.argv(), 0);
    // The request is plain data filled in by the program while it runs; deinit() finds it and logs
    // it.
    context.restartRequest().requested = true;
    context.restartRequest().arguments = context.commandLineArguments()->originalArguments();
    context.deinit(0, 0);
    // The stored list must outlive the command line object that deinit() releases. It holds the
    // words without the program path.
    QCOMPARE(context.restartRequest().arguments, QStringList{"-c"});
    // Only the last four messages matter: the restart line belongs between releasing the arguments
    // and the instance check.
    QCOMPARE(runLogLines().mid(runLogLines().size() - 4),
             (QStringList{"Deinitializing command line Arguments...",
                          "Restart application requested", "Checking object instances",
                          "Exit application with exit code: 0"}));
}

// Qt Test runs this before init() has made the directory for a row, so the rows use the
// placeholders "@missing" and "@file". The column parsed tells whether start-up got as far as the
// parsing step.
void TestAppContext::commandLineFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("optionsFile"); // written as @file when not empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("parsed");
    QTest::newRow("missing options file")
            << QStringList{"--options", "@missing"} << QByteArray()
            << "Invalid command line arguments.\nFile '@missing' does not exist." << false;
    QTest::newRow("unknown option")
            << QStringList{"--bogus"} << QByteArray()
            << "Invalid command line arguments.\nUnable to parse command line arguments.\n"
               "Unknown option 'bogus'."
            << false;
    // An unknown word from an options file gets past the first step and fails only when the merged
    // list is parsed, so parsed is true and the message lacks the "Unable to parse" line.
    QTest::newRow("unknown option in options file")
            << QStringList{"--options", "@file"} << QByteArray("# comment\n--bogus\n")
            << "Invalid command line arguments.\nUnknown option 'bogus'." << true;
}

void TestAppContext::commandLineFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, optionsFile);
    QFETCH(QString, message);
    QFETCH(bool, parsed);

    const QString missing = m_dir->filePath("missing.txt");
    const QString file = m_dir->filePath("more.options");
    // The inner scope closes the file, so its content is on disk before init() reads it.
    if (!optionsFile.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(optionsFile);
    }
    arguments.replaceInStrings("@missing", missing);
    arguments.replaceInStrings("@file", file);
    message.replace("@missing", missing);

    Argv argv(QStringList{programPath()} + arguments);
    Context context;
    context.setProgramFolders(folders());
    try {
        context.init(argv.argc(), argv.argv(), 0);
        // QFAIL returns from the test function instead of throwing, so the handler below cannot
        // swallow it.
        QFAIL("start-up did not fail");
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    QVERIFY(!context.isInitialized());
    // Both levels are shut down even after a failed start-up, and level 1 was never started. The
    // log must still end with the exit code.
    context.deinit(1, 1);
    context.deinit(1, 0);

    const QStringList lines = runLogLines();
    QVERIFY(lines.contains("Initializing command line arguments..."));
    // Both messages appear only if the parsing step was reached; a failure before it shows up in
    // the exception text alone.
    QCOMPARE(lines.contains("Parsing commandline arguments"), parsed);
    QCOMPARE(lines.contains("Error: Failed to parse command line arguments"), parsed);
    QCOMPARE(lines.last(), QStringLiteral("Exit application with exit code: 1"));
}

// Creates a full QApplication, which the pixmap and the splash screen need.
QTEST_MAIN(TestAppContext)
#include "tst_appcontext.moc"
