/*
 * Ties the object's lifetime to its registration with the signal handler, which calls onSignal
 * with a set of bits. Ctrl-Break is tested first, so it wins when both bits are set.
 */
#include "console/consolesignalkeeper.h"

#include "base/util/log.h"
#include "console/appconsoletask.h"

#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace Zv::Base::App {

ConsoleSignalKeeper::ConsoleSignalKeeper()
{
    registerWithSignalHandler();
}

ConsoleSignalKeeper::~ConsoleSignalKeeper()
{
    // Before the members go: the handler's thread may be calling onSignal.
    unregisterFromSignalHandler();
}

void ConsoleSignalKeeper::onSignal(int bit)
{
    if ((bit & CtrlBreak) != 0) {
        Util::appLog().writeLogLine(
                QStringLiteral("Terminated by console control event before the run started."));
        if (m_verbosity.load() >= 2) {
            std::ostream &out = ConsoleTask::outputStream();
            out << "\nTerminated." << std::endl;
        }
        // _exit runs no destructors or exit handlers, so text still in the buffers would be lost
        // without these flushes.
        ConsoleTask::outputStream().flush();
        ConsoleTask::errorStream().flush();
        std::fflush(stdout);
        std::fflush(stderr);
        // No shut-down steps: the main thread may be anywhere.
        ::_exit(1);
    }
    // The exchange lets only the first Ctrl-C write the log line; repeated ones change nothing.
    if ((bit & CtrlC) != 0 && !m_abortRequested.exchange(true))
        Util::appLog().writeLogLine(QStringLiteral(
                "Ctrl-C before the run started: the run ends before its first task."));
}

} // namespace Zv::Base::App
