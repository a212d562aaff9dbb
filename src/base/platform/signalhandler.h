#pragma once

#include <QObject>

#include <mutex>
#include <set>
#include <thread>

namespace Zv::Base::Util {

class SignalListener;

namespace Internal {

// Turns the console control signals into calls of the registered listeners:
// SIGINT (Ctrl-C) gives bit 2, SIGQUIT (Ctrl-\, standing for Ctrl-Break)
// gives bit 4. The signal handler itself only writes the bit to a pipe; a
// thread of its own reads the pipe and calls every listener under the lock
// that also guards registration. SIGTERM and SIGHUP keep their default
// action.
class SignalHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int HandledMask = 14; // Ctrl-C, Ctrl-Break, close

    // Created, and the signal handlers installed, on first use; destroyed at
    // program end, which restores the default actions.
    static SignalHandler &instance();

    ~SignalHandler() override;

    void addListener(SignalListener *listener);
    void removeListener(SignalListener *listener);
    int listenerCount() const;

    // The bit for a signal number, 0 when the signal is not handled.
    static int bitForSignal(int signalNumber);
    // Calls every listener with the bit when the bit is handled; false when
    // it is not. Runs on the caller's thread (the reader thread in the
    // program; tests call it directly).
    bool dispatch(int bit);

private:
    SignalHandler();

    void install();
    void uninstall();
    void readLoop();

    mutable std::mutex m_mutex;
    std::set<SignalListener *> m_listeners;
    std::set<int> m_handledBits;
    int m_pipe[2] = {-1, -1};
    std::thread m_reader;
    bool m_installed = false;
};

} // namespace Internal
} // namespace Zv::Base::Util
