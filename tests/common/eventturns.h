#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTest>
#include <QTimer>

namespace TestCommon {

// Lets the work already queued for the event loop run, and the work that queues in turn without
// a delay, for a few turns: what the code under test posted or scheduled at zero delay has
// happened afterwards, on a busy machine as on an idle one. Timers due later are not waited for;
// user input stays queued.
inline void runPendingTurns(int turns = 5)
{
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Waits until the timers started before this call that are due within delayMs have fired: a
// timer of the test's own, due after them, fires after them however long the machine takes.
// The event loop keeps timers of up to 20 ms exact and lets longer ones fire up to 5 % late, so
// the test's timer waits that much longer. False when it does not fire within ten seconds.
inline bool waitForTimersDueWithin(int delayMs)
{
    QObject context;
    bool fired = false;
    const int after = delayMs <= 20 ? delayMs : delayMs + delayMs / 20 + 1;
    QTimer::singleShot(after, Qt::PreciseTimer, &context, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 10000);
}

} // namespace TestCommon
