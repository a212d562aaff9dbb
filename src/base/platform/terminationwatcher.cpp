/*
 * Carries SIGTERM and SIGHUP out of signal context into the event loop. The handler writes a byte
 * to one end of a socket pair; a notifier on the other end then runs onReadable, which logs and
 * emits terminationRequested. The pair belongs to the process and stays open when a watcher is
 * destroyed, so a later watcher reuses it.
 */
#include "base/platform/terminationwatcher.h"

#include "base/util/log.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Zv::Plot {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // write is async-signal-safe; logging or emitting here could deadlock on a lock that the
    // interrupted code holds.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::onReadable);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void TerminationWatcher::onReadable()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
    Base::Util::appLog().writeLogLine(QStringLiteral("Termination requested by signal"));
    emit terminationRequested();
}

} // namespace Zv::Plot

#include "moc_terminationwatcher.cpp"
