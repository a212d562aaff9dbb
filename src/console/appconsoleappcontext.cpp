/*
 * Decides from the command line what the console program does, and starts it. run has
 * preProcessCommandLine choose a mode: errors, help and version are answered on the spot, the GUI
 * mode starts a separate program, and the task mode creates the main task and schedules it. The
 * outcome is kept in m_runState and the initialized flag, which needsEventLoop and exitCodeFor
 * read, so run has to come before them. The task ends the event loop through onMainExit. Failures
 * that must stop the start are thrown as exceptions for the caller of run.
 */
#include "console/appconsoleappcontext.h"

#include "base/app/commandlinearguments.h"
#include "base/app/versioninfo.h"
#include "base/platform/filenamecodec.h"
#include "base/util/log.h"
#include "console/appconsoletask.h"
#include "console/consolesignalkeeper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTextCodec>

#include <ostream>
#include <stdexcept>

namespace Zv::Base::App {

namespace {

void log(const QString &text)
{
    Util::appLog().writeLogLine(text);
}

void writeOut(int verbosity, int level, const QString &text)
{
    // The level is the least verbosity at which the text appears: 0 shows even in quiet mode, 3
    // only in detailed mode.
    if (verbosity < level)
        return;
    const QByteArray bytes = text.toUtf8();
    std::ostream &out = ConsoleTask::outputStream();
    out.write(bytes.constData(), bytes.size());
    out << std::endl;
}

} // namespace

ConsoleAppContext::ConsoleAppContext()
    : m_delayedCalls(std::make_unique<Util::DelayedCallManager>())
{ }

ConsoleAppContext::~ConsoleAppContext()
{
    // Safe to repeat after an earlier deleteMainTask, since resetting an empty pointer does
    // nothing.
    deleteMainTask();
}

void ConsoleAppContext::setSignalKeeper(std::unique_ptr<ConsoleSignalKeeper> keeper)
{
    m_signalKeeper = std::move(keeper);
}

void ConsoleAppContext::deleteMainTask()
{
    // The task goes before the manager that holds its scheduled call.
    m_mainTask.reset();
    // Nothing is scheduled once the tasks are gone; releasing the manager
    // here keeps it out of the live-instance check at exit.
    m_delayedCalls.reset();
}

void ConsoleAppContext::run(int argc, char **argv)
{
    init(argc, argv, 2);
    m_mode = preProcessCommandLine();
    // The verbosity is known only once the command line has been read.
    if (m_signalKeeper)
        m_signalKeeper->setVerbosity(m_verbosity);
    // Help, version and errors are still handled below. The two modes that would start something
    // stop here, before the file arguments are checked, and leave the run state as it was.
    if (m_answerQuestionsOnly && (m_mode == ConsoleMode::Gui || m_mode == ConsoleMode::Tasks))
        return;
    switch (m_mode) {
    case ConsoleMode::Error:
        // Makes exitCodeFor return 1; the Finished state alone would give 0, as for help and
        // version.
        setInitialized(false);
        m_runState = ConsoleRunState::Finished;
        break;
    case ConsoleMode::Help:
    case ConsoleMode::Version:
        m_runState = ConsoleRunState::Finished;
        break;
    case ConsoleMode::Gui:
        checkPositionalArguments();
        m_runState = ConsoleRunState::GuiStarted;
        // The state is set before the start is tried, but a failure leaves run by the exception.
        if (!startGuiProgram())
            throw std::runtime_error("FATAL Error: Unable to start GUI application.");
        break;
    case ConsoleMode::Tasks:
        checkPositionalArguments();
        m_runState = ConsoleRunState::RunEventLoop;
        break;
    default:
        throw std::runtime_error("Unable to start application. Please check arguments.");
    }
    if (m_runState != ConsoleRunState::RunEventLoop)
        return;

    log(QStringLiteral("Initializing Main Console Task..."));
    m_mainTask = createMainTask();
    // Connected before the task is scheduled, so that no exit request can be missed.
    connect(m_mainTask.get(), &ConsoleTask::exitTaskRequested, this,
            &ConsoleAppContext::onMainExit);
    // The main task listens now: a Ctrl-C kept so far is its own, and the keeper goes (a signal
    // that comes meanwhile reaches both, which is harmless).
    if (m_signalKeeper) {
        // The keeper is asked before it is destroyed, or an abort requested during startup would
        // be lost.
        if (m_signalKeeper->abortRequested())
            m_mainTask->requestAbort();
        m_signalKeeper.reset();
    }
    log(QStringLiteral("Starting Main Console Task..."));
    // deleteMainTask releases the manager, so a run after it needs a new one.
    if (!m_delayedCalls)
        m_delayedCalls = std::make_unique<Util::DelayedCallManager>();
    // Scheduled rather than called, because the task ends the program through
    // QCoreApplication::exit, which has no effect until the event loop runs.
    m_delayedCalls->schedule(0, m_mainTask.get(), &ConsoleTask::run);
}

bool ConsoleAppContext::needsEventLoop() const
{
    return isInitialized() && m_runState == ConsoleRunState::RunEventLoop;
}

int ConsoleAppContext::exitCodeFor(int execResult) const
{
    // Comes before the run state, so a failed initialization gives 1 even when the state says
    // Finished.
    if (!isInitialized())
        return 1;
    switch (m_runState) {
    case ConsoleRunState::RunEventLoop:
        return execResult;
    case ConsoleRunState::GuiStarted:
    case ConsoleRunState::Finished:
        return 0;
    case ConsoleRunState::Undecided:
    default:
        return 1;
    }
}

void ConsoleAppContext::onMainExit(int code)
{
    // The code becomes the result of exec, which exitCodeFor passes on for the event loop state.
    QCoreApplication::exit(code);
}

ConsoleMode ConsoleAppContext::preProcessCommandLine()
{
    log(QStringLiteral("Pre-processing command line arguments..."));
    CommandLineArguments *arguments = commandLineArguments();
    if (!arguments || !arguments->isParsed()) {
        // The verbose option hasn't been read at this point, so the error is printed with the
        // verbosity held so far.
        ConsoleTask::printError(m_verbosity,
                                arguments ? arguments->parser().errorText() : QString());
        return ConsoleMode::Error;
    }

    m_verbosity = 2;
    // Remembers an unreadable value instead of failing at once, so that a request for help is
    // still answered when the verbosity is wrong. Until then the default of 2 applies.
    bool verbosityRead = true;
    if (arguments->isSet(QStringLiteral("verbose"))) {
        const int value
                = arguments->parser().value(QStringLiteral("verbose")).toInt(&verbosityRead, 10);
        if (verbosityRead)
            m_verbosity = value;
    }

    // "--help-all" is the help option's other form on this platform.
    if (arguments->parser().isSet(arguments->helpOption())
        || arguments->parser().optionNames().contains(QStringLiteral("help-all"))) {
        writeOut(m_verbosity, 0, arguments->consoleHelpText());
        return ConsoleMode::Help;
    }

    if (!verbosityRead) {
        // Named as every other value the command line cannot use, with the form it wants.
        throw InvalidCommandLineError(
                QStringLiteral("Invalid command line arguments.\n-V, --verbose: Invalid option "
                               "value: \"%1\". Argument: a whole number, 0..3 (0=Quiet, "
                               "1=Errors, 2=Default, 3=Detailed).")
                        .arg(arguments->parser().value(QStringLiteral("verbose")))
                        .toStdString());
    }

    // The requirements are checked only without the version option, so asking for the version
    // works without otherwise required arguments.
    if (!arguments->parser().isSet(arguments->versionOption())) {
        log(QStringLiteral("Verifying command line argument requirements..."));
        QStringList errors;
        if (arguments->checkRequirements(errors)) {
            return arguments->isSet(QStringLiteral("console")) ? ConsoleMode::Tasks
                                                               : ConsoleMode::Gui;
        }
        // Prints all the errors found, so the user can correct them in one go.
        for (const QString &error : qAsConst(errors))
            ConsoleTask::printError(m_verbosity, error);
        return ConsoleMode::Error;
    }

    VersionInfo info;
    const QString text = readVersionInfo(info) ? info.fullText : QStringLiteral("Invalid version");
    writeOut(m_verbosity, 0, text);
    return ConsoleMode::Version;
}

void ConsoleAppContext::checkPositionalArguments()
{
    log(QStringLiteral("Checking positional arguments..."));
    CommandLineArguments *arguments = commandLineArguments();
    if (!arguments)
        return;
    const QStringList files = arguments->parser().positionalArguments();
    for (const QString &file : files) {
        // An empty name counts as missing. The first unusable file ends the check with an
        // exception, and later ones aren't looked at.
        if (!file.isEmpty() && QFileInfo::exists(file))
            continue;
        QString text;
        if (Base::Platform::fileNameLostBytes(file)) {
            // The name could not become text in the locale's encoding: whether the file exists
            // cannot be told by that name.
            text = QStringLiteral("ERROR: File: '") + file
                    + QStringLiteral("': its name cannot be represented in the text encoding of "
                                     "the locale (%1), so the file cannot be opened by it.")
                              .arg(QString::fromLatin1(QTextCodec::codecForLocale()->name()));
            throw std::runtime_error(text.toStdString());
        }
        text = QStringLiteral("ERROR: File: '") + file + QStringLiteral("' does not exist.");
        // A leading slash may be an option written in the Windows manner: "/verbose" is taken as a
        // file name, and the note explains the form to use.
        if (!file.isEmpty()
            && (file.startsWith(QLatin1Char('/')) || file.startsWith(QLatin1Char('\\')))) {
            text += QStringLiteral("\nNOTE: Use '-' or '--' for options.");
        }
        throw std::runtime_error(text.toStdString());
    }
}

bool ConsoleAppContext::startGuiProgram()
{
    const QString program = programFolders().guiProgramPath();
    const QFileInfo programInfo(program);
    // Also rejects a folder or a file without execute permission, so the log names the path
    // instead of the start failing without a reason.
    if (program.isEmpty() || !programInfo.isFile() || !programInfo.isExecutable()) {
        log(QStringLiteral("ERROR: GUI program not found: '%1'").arg(program));
        return false;
    }
    // Canonical paths resolve symbolic links, so a link back to this program is recognized too.
    // Started with the same arguments, it would choose the GUI mode again and keep starting
    // itself.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (programInfo.canonicalFilePath() == self) {
        log(QStringLiteral("ERROR: Refusing to start the console program itself: '%1'")
                    .arg(program));
        return false;
    }
    // The arguments go on as originally given, so the GUI program can read them for itself.
    const QStringList arguments
            = commandLineArguments() ? commandLineArguments()->originalArguments() : QStringList();
    log(QStringLiteral("Starting GUI application: '%1'").arg(program));
    // The GUI program outlives this one; true means that it was started, not that it went on to
    // succeed.
    return QProcess::startDetached(program, arguments, QString());
}

void ConsoleAppContext::exitHook(int exitCode)
{
    Internal::AppContext::exitHook(exitCode);
    writeOut(m_verbosity, 3, QStringLiteral("\nExit Code: %1").arg(exitCode));
}

} // namespace Zv::Base::App

#include "moc_appconsoleappcontext.cpp"
