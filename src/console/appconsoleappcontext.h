#pragma once

#include "base/app/appcontext.h"
#include "base/util/delayedcallmanager.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace Zv::Base::App {

class ConsoleSignalKeeper;
class ConsoleTask;
class VersionInfo;

// What the command line asks the console program to do.
enum class ConsoleMode : int32_t {
    Error = 0, // unusable command line
    Help = 1, // help text printed
    Version = 2, // version text printed
    Gui = 3, // no console switch: the GUI program is started
    Tasks = 4, // console tasks run in the event loop
};

// What main() does after the initialisation.
enum class ConsoleRunState : int32_t {
    RunEventLoop = 0,
    GuiStarted = 1,
    Finished = 2,
    Undecided = 3,
};

// The console branch of an application context: reads the verbosity, prints
// help or version, checks option requirements and positional files, starts
// the GUI program or the main console task.
class ConsoleAppContext : public QObject, public virtual Internal::AppContext
{
    Q_OBJECT

public:
    ConsoleAppContext();
    ~ConsoleAppContext() override;

    ConsoleMode mode() const { return m_mode; }
    ConsoleRunState runState() const { return m_runState; }
    int verbosity() const { return m_verbosity; }
    ConsoleTask *mainTask() const { return m_mainTask.get(); }

    // The mode switch. Throws std::runtime_error when the GUI program cannot
    // be started, a positional file is missing or the mode is unknown.
    void run(int argc, char **argv);

    // Set before init(): only help, version and an unusable command line are answered; a
    // command line that asks for the GUI or for console tasks starts nothing, and run() leaves
    // the state Undecided, for the GUI program that answers these questions on standard output.
    void setAnswerQuestionsOnly(bool only) { m_answerQuestionsOnly = only; }

    // The console control signals taken since the program started: the console program makes
    // the keeper first thing in main (the GUI program, which answers help and version only,
    // makes none). A Ctrl-C it kept goes to the main task once that listens, which ends the run
    // with "Aborted." and code 1.
    void setSignalKeeper(std::unique_ptr<ConsoleSignalKeeper> keeper);

    // The process exit code once init() has run and the event loop (if any)
    // has returned execResult.
    int exitCodeFor(int execResult) const;
    bool needsEventLoop() const;

public slots:
    virtual void onMainExit(int code);

protected:
    virtual ConsoleMode preProcessCommandLine();
    virtual void checkPositionalArguments();
    virtual std::unique_ptr<ConsoleTask> createMainTask() = 0;
    virtual bool readVersionInfo(VersionInfo &info) = 0;

    // Starts the GUI program beside this one with the original arguments;
    // false when there is none or it cannot be started.
    virtual bool startGuiProgram();

    void exitHook(int exitCode) override;
    // Deletes the main task and the pending delayed calls (shut-down).
    void deleteMainTask();
    void setVerbosity(int verbosity) { m_verbosity = verbosity; }

private:
    std::unique_ptr<Util::DelayedCallManager> m_delayedCalls;
    // From the program's start until the main task listens.
    std::unique_ptr<ConsoleSignalKeeper> m_signalKeeper;
    ConsoleMode m_mode = ConsoleMode::Error;
    ConsoleRunState m_runState = ConsoleRunState::Undecided;
    int m_verbosity = 2;
    bool m_answerQuestionsOnly = false;
    std::unique_ptr<ConsoleTask> m_mainTask;
};

} // namespace Zv::Base::App
