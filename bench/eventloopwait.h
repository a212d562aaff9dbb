#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace Bench {

// Runs the event loop until done() holds or timeoutMs pass, and tells whether done() holds.
// QTest::qWaitFor sleeps 10 ms between its event passes: every call a worker thread or a
// deferred step queues to the GUI thread would wait for the next pass, and a figure timed
// across the wait would measure the sleeps. This loop wakes for each event, as the program's
// does.
//
// The benchmarks call the program from main, outside any event loop: an object whose
// deleteLater() ran there (in a handler sent from main, or under processEvents) waits for a
// loop level this nested loop never returns to, and would outlive the wait. They are deleted
// first, as the program's loop would on its next turn (QTest::qWaitFor deletes them as well).
inline bool runUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    if (done())
        return true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return done();
}

// Runs the event loop for ms milliseconds.
inline void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

} // namespace Bench
