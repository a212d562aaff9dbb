#pragma once

#include "eventloopwait.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace Bench {

// The application of a benchmark that watches the GUI thread: every event the event loop
// delivers is timed, so that a benchmark can tell the longest stall (the longest single
// delivery: nothing else, input included, could run meanwhile) and when the GUI thread last
// did work. Deliveries inside a delivery (sent events) count as part of it.
class BusyApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const qint64 start = m_clock.nsecsElapsed();
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        const qint64 end = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, end - start);
        if (end - start >= busyNs)
            m_lastBusyEnd = end;
        return result;
    }

    // Starts a measurement: the longest stall and the last busy moment from now on.
    void resetWatch()
    {
        m_longest = 0;
        m_lastBusyEnd = m_clock.nsecsElapsed();
    }
    // Milliseconds since the clock started (the application's construction).
    double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    double longestStallMs() const { return double(m_longest) / 1e6; }
    // The end of the last delivery that took at least a millisecond.
    double lastBusyMs() const { return double(m_lastBusyEnd) / 1e6; }

private:
    static constexpr qint64 busyNs = 1000000;
    struct Clock : QElapsedTimer
    {
        Clock() { start(); }
    } m_clock;
    int m_depth = 0;
    qint64 m_longest = 0;
    qint64 m_lastBusyEnd = 0;
};

// Runs the event loop until done() holds and the GUI thread has done no work (no delivery of a
// millisecond or more) for quietMs. Returns when it last did work, in ms of the application's
// clock, or -1 when that did not happen within timeoutMs.
inline double runUntilSettled(BusyApplication &application, const std::function<bool()> &done,
                              int quietMs, int timeoutMs)
{
    const bool settled = runUntil(
            [&] { return done() && application.nowMs() - application.lastBusyMs() >= quietMs; },
            timeoutMs);
    return settled ? application.lastBusyMs() : -1.0;
}

} // namespace Bench
