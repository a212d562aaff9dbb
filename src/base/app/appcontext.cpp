/*
 * Brackets a program's run between the first init() and the last deinit(), told apart by the set
 * of levels that are still open. Start-up opens the log before the hooks run, and shut-down closes
 * it last, because the steps between write to it. A command line that cannot be used leaves init()
 * as an InvalidCommandLineError.
 */
#include "base/app/appcontext.h"

#include "base/app/commandlinearguments.h"
#include "base/platform/filenamecodec.h"
#include "base/util/instance.h"
#include "base/util/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace Zv::Base::App {

QString commandLineErrorText(const InvalidCommandLineError &error)
{
    // Both values go into one arg() call, which replaces in a single pass: a "%2" inside the
    // error's message stays as it is.
    return QStringLiteral("%1\nRun '%2 --help' for the list of options.")
            .arg(QString::fromUtf8(error.what()),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace Zv::Base::App

namespace Zv::Base::App::Internal {

namespace {

void log(const QString &text)
{
    Util::appLog().writeLogLine(text);
}

[[noreturn]] void throwInvalidArguments(const QString &details)
{
    // The message is stored as UTF-8, which commandLineErrorText() relies on when it decodes
    // what().
    throw InvalidCommandLineError(
            QStringLiteral("Invalid command line arguments.\n%1").arg(details).toStdString());
}

} // namespace

AppContext::AppContext() = default;

AppContext::~AppContext() = default;

const Platform::ProgramFolders &AppContext::programFolders() const
{
    if (m_folders)
        return *m_folders;
    return Platform::programFolders();
}

void AppContext::init(int argc, char **argv, int level)
{
    // Entered before a hook can throw, so deinit() with the same level still cleans up after a
    // failed start-up. With levels 1 and 2, the second init() finds two entries and returns.
    m_levels.insert(level);
    if (m_levels.size() != 1)
        return;

    // Before any name becomes text: a file name that is not UTF-8 keeps its bytes.
    Platform::installFileNameCodec();
    Util::appLog().openLogFile(programFolders().logDirectory());
    m_argc = argc;
    m_argv = argv;
    log(QStringLiteral("Number of command line arguments: %1").arg(argc));
    for (int i = 0; i < argc; ++i) {
        log(QStringLiteral("Argument %1 = \"%2\"").arg(i).arg(QString::fromLocal8Bit(argv[i])));
    }
    initSplashScreen(argc, argv);
    initCommandLine();
    // Reached only when both hooks returned; an exception leaves the flag false.
    m_initialized = true;
}

void AppContext::deinit(int exitCode, int level)
{
    m_levels.erase(level);
    if (!m_levels.empty())
        return;

    log(QStringLiteral("Deinitializing command line Arguments..."));
    // The command line is gone before exitHook() checks for objects that are still alive.
    m_commandLineArguments.reset();
    m_initialized = false;
    exitHook(exitCode);
    Util::appLog().closeLogFile();
}

void AppContext::initSplashScreen(int, char **)
{ }

void AppContext::initCommandLine()
{
    log(QStringLiteral("Initializing command line arguments..."));
    m_commandLineArguments.reset();
    m_commandLineArguments = createCommandLineArguments();

    QString errorText;
    if (!m_commandLineArguments->process(errorText))
        throwInvalidArguments(errorText);

    log(QStringLiteral("Parsing commandline arguments"));
    QStringList errors;
    if (!m_commandLineArguments->parse(errors)) {
        log(QStringLiteral("Error: Failed to parse command line arguments"));
        throwInvalidArguments(errors.join(QLatin1Char('\n')));
    }
}

std::unique_ptr<CommandLineArguments> AppContext::createCommandLineArguments()
{
    auto arguments = std::make_unique<CommandLineArguments>(m_argc, m_argv);
    // A path set here takes the place of the one defaultOptionsFile() would work out, so folders
    // given to setProgramFolders() count for the options file too.
    arguments->setDefaultOptionsFilePath(
            programFolders().configFilePath(QStringLiteral(".options")));
    return arguments;
}

void AppContext::exitHook(int exitCode)
{
    log(QStringLiteral("Checking object instances"));
    Util::Instance::checkAllInstancesDestroyed();
    log(QStringLiteral("Exit application with exit code: %1").arg(exitCode));
}

} // namespace Zv::Base::App::Internal
