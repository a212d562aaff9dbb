#pragma once

#include "base/platform/signallistener.h"

#include <atomic>

namespace Zv::Base::App {

// Takes the console control signals from the first moment of a console run until its main task
// listens: a Ctrl-C is kept, for the main task to end the run with "Aborted." and code 1, and a
// Ctrl-Break ends the process at once with "\nTerminated." and code 1, as the main task's would.
// The start-up (settings, configuration, data store) takes a while before the main task exists;
// a signal in it must not end the process with the signal's default action.
//
// Threading: constructed and destroyed on the main thread; onSignal runs on the signal
// handler's thread; the verbosity and the kept Ctrl-C are atomic.
class ConsoleSignalKeeper : public Util::SignalListener
{
public:
    // Registers with the signal handler, which installs its handlers on first use.
    ConsoleSignalKeeper();
    ~ConsoleSignalKeeper() override;

    ConsoleSignalKeeper(const ConsoleSignalKeeper &) = delete;
    ConsoleSignalKeeper &operator=(const ConsoleSignalKeeper &) = delete;

    // The verbosity the command line asked for; 2 until it is known.
    void setVerbosity(int verbosity) { m_verbosity.store(verbosity); }
    bool abortRequested() const { return m_abortRequested.load(); }

    void onSignal(int bit) override;

private:
    std::atomic<int> m_verbosity{2};
    std::atomic<bool> m_abortRequested{false};
};

} // namespace Zv::Base::App
