/*
 * Turns SIGINT and SIGQUIT into calls on registered listeners, outside the signal context. The
 * signal handler only writes one byte to a pipe; a reader thread takes it out and calls the
 * listeners, which may therefore use locks and allocate memory. The first listener to register
 * creates the single SignalHandler, which installs the handlers and starts the thread. Its
 * destructor restores the default actions and joins the thread before it closes the pipe.
 */
#include "base/platform/signalhandler.h"

#include "base/platform/signallistener.h"
#include "base/util/log.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Zv::Base::Util {

namespace {

// Write end of the self-pipe, read by the async-signal-safe handler.
volatile sig_atomic_t g_writeFd = -1;

// Byte that asks the reader thread to stop.
constexpr unsigned char stopByte = 0xFF;

extern "C" void consoleSignalHandler(int signalNumber)
{
    // write may change errno, and the interrupted code may be about to read its own value, so it
    // is saved and put back.
    const int savedErrno = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char bit
                = static_cast<unsigned char>(Internal::SignalHandler::bitForSignal(signalNumber));
        [[maybe_unused]] const ssize_t written = ::write(fd, &bit, 1);
    }
    errno = savedErrno;
}

} // namespace

SignalListener::~SignalListener()
{
    unregisterFromSignalHandler();
}

void SignalListener::registerWithSignalHandler()
{
    // A second call is ignored, and m_handler also records that there is something to unregister.
    if (m_handler)
        return;
    m_handler = &Internal::SignalHandler::instance();
    m_handler->addListener(this);
}

void SignalListener::unregisterFromSignalHandler()
{
    if (!m_handler)
        return;
    m_handler->removeListener(this);
    m_handler = nullptr;
}

namespace Internal {

SignalHandler &SignalHandler::instance()
{
    // Thread-safe creation; destroyed with the other statics at program end.
    static SignalHandler handler;
    return handler;
}

SignalHandler::SignalHandler()
{
    // Tries the bits 1, 2, 4, 8, 16 and 32 and keeps those in HandledMask. Neither 0 nor stopByte
    // can be among them.
    for (int bitPosition = 0; bitPosition <= 5; ++bitPosition) {
        const int bit = 1 << bitPosition;
        if ((HandledMask & bit) != 0)
            m_handledBits.insert(bit);
    }
    install();
}

SignalHandler::~SignalHandler()
{
    uninstall();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.clear();
}

void SignalHandler::install()
{
    if (::pipe(m_pipe) != 0) {
        appLog().writeLogLine(QStringLiteral("ERROR: Unable to create the console signal pipe."));
        // Without a pipe no handler is installed and no thread started; the -1 values tell
        // uninstall() that there is nothing to close.
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    ::fcntl(m_pipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(m_pipe[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);
    // The write end is non-blocking, so a full pipe loses a byte instead of hanging the
    // interrupted thread. It is published before sigaction, so that the first signal already finds
    // it.
    g_writeFd = m_pipe[1];

    m_reader = std::thread([this] { readLoop(); });

    struct sigaction action = {};
    action.sa_handler = consoleSignalHandler;
    sigemptyset(&action.sa_mask);
    // System calls that support it resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGQUIT, &action, nullptr);
    m_installed = true;
}

void SignalHandler::uninstall()
{
    // The order matters: the default actions return first, then the descriptor is withdrawn from
    // the handler, then the thread is stopped and joined, and only then are the pipe ends closed.
    if (m_installed) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGQUIT, &action, nullptr);
        m_installed = false;
    }
    g_writeFd = -1;
    if (m_reader.joinable()) {
        const unsigned char stop = stopByte;
        [[maybe_unused]] const ssize_t written = ::write(m_pipe[1], &stop, 1);
        m_reader.join();
    }
    for (int &fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SignalHandler::readLoop()
{
    for (;;) {
        unsigned char byte = 0;
        const ssize_t count = ::read(m_pipe[0], &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        // An end of file or a read error ends the thread just as the stop byte does.
        if (count <= 0 || byte == stopByte)
            return;
        dispatch(byte);
    }
}

int SignalHandler::bitForSignal(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT:
        return SignalListener::CtrlC;
    case SIGQUIT:
        return SignalListener::CtrlBreak;
    default:
        // Zero is never a handled bit, so dispatch() drops it.
        return 0;
    }
}

bool SignalHandler::dispatch(int bit)
{
    if (m_handledBits.count(bit) == 0)
        return false;
    // Listeners run on the reader thread with the mutex held. A listener must not register or
    // unregister from within onSignal, since that would lock the same mutex again.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SignalListener *listener : m_listeners)
        listener->onSignal(bit);
    return true;
}

void SignalHandler::addListener(SignalListener *listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.insert(listener);
}

void SignalHandler::removeListener(SignalListener *listener)
{
    // Waits for a running dispatch() to finish, so a removed listener gets no further calls once
    // this returns.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.erase(listener);
}

int SignalHandler::listenerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_listeners.size());
}

} // namespace Internal
} // namespace Zv::Base::Util

#include "moc_signalhandler.cpp"
