#pragma once

#include "base/platform/programfolders.h"

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace Zv::Base::App {

class CommandLineArguments;

// A command line the program cannot use: an unknown option, a value an option cannot take, an
// options file that cannot be read. Its message starts with "Invalid command line arguments.".
class InvalidCommandLineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a user who mistyped an option is told: the error's message and where the options are
// listed ("Run '<program> --help' for the list of options."). It is no fatal error of the
// program, so the text has none of the "FATAL Error" frame.
QString commandLineErrorText(const InvalidCommandLineError &error);

namespace Internal {

// Owns a program's start-up and shut-down: opens the log, logs the
// arguments, runs the start-up hooks once, owns the command line, and at the
// end runs the exit step and closes the log.
//
// A program's context derives (virtually) from this class along two paths,
// its core branch and its front-end branch. Each path calls init() and
// deinit() with its own level; only the first init() and the last deinit()
// do the work.
class AppContext
{
public:
    AppContext();
    virtual ~AppContext();

    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Exceptions thrown by the hooks pass through unchanged.
    void init(int argc, char **argv, int level);
    void deinit(int exitCode, int level);

    // True once start-up has completed, false again after shut-down.
    bool isInitialized() const { return m_initialized; }
    CommandLineArguments *commandLineArguments() const { return m_commandLineArguments.get(); }

    // Where the program's files are (log, options file, markers). The
    // running program's folders unless set otherwise (tests).
    const Platform::ProgramFolders &programFolders() const;
    void setProgramFolders(const Platform::ProgramFolders &folders) { m_folders = folders; }

protected:
    virtual void initSplashScreen(int argc, char **argv);
    virtual void initCommandLine();
    virtual std::unique_ptr<CommandLineArguments> createCommandLineArguments();
    virtual void exitHook(int exitCode);

    void setInitialized(bool initialized) { m_initialized = initialized; }
    int argc() const { return m_argc; }
    char **argv() const { return m_argv; }

private:
    std::set<int> m_levels;
    bool m_initialized = false;
    int m_argc = 0;
    char **m_argv = nullptr;
    std::unique_ptr<CommandLineArguments> m_commandLineArguments;
    std::optional<Platform::ProgramFolders> m_folders;
};

} // namespace Internal

// The path through which a program's core context reaches the shared base.
class CoreAppContext : public virtual Internal::AppContext
{
public:
    CoreAppContext() = default;
};

} // namespace Zv::Base::App
