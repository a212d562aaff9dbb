#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/types/projectnodeid.h"

#include <QObject>

#include <functional>

class QTimer;

namespace Zv::Plot {

class Config;
class ProjectNode;

// Runs one callback on request, at most at the maximum rate and, while the callback is slow,
// no more often than it allows. Requests made while an execution is planned are absorbed by
// it, so requesting is cheap and may be done on every event. Measures each execution and adapts
// the interval to it. The very first request runs the callback at once.
//
// The rate reported is the rate the callback really ran at: the executions that did their work
// (a callback may answer that it had nothing to do) counted over the wall time of a window of
// at least a second, closed by the execution that reports it; the next window starts at its
// end. An execution asked for more than a window after the last one ends an idle spell and
// opens a new window at its request. The rate is reported at each window's end, also when it
// did not change, and at most at the maximum rate. Whether it fell below the minimum rate
// follows the executions one by one: an execution that took longer than the minimum rate
// allows (counted from the end of the one before while requests keep coming, each within one
// interval of that end) turns the state too low, a quick one turns it back, and a change
// closes the window and is reported at once.
//
// GUI thread only. Created without a Qt parent and held by its owner; destroying it cancels a
// planned execution, so the callback never runs after the timing is gone.
class FPSPlotTiming : public QObject, public Base::Util::InstanceOf<FPSPlotTiming>
{
    Q_OBJECT

public:
    // Milliseconds since some fixed start.
    using Clock = std::function<qint64()>;

    // Calls (target->*callback)(). configuration may be null: the invalidation time then stays
    // at its default and option changes are not followed.
    template<class T>
    FPSPlotTiming(Config *configuration, T *target, int minimumFps, int maximumFps,
                  void (T::*callback)())
        : FPSPlotTiming(configuration, static_cast<QObject *>(target), minimumFps, maximumFps,
                        std::function<bool()>([target, callback]() {
                            (target->*callback)();
                            return true;
                        }))
    { }
    // A callback that answers whether it did its work: one that did nothing is neither counted
    // in the rate nor measured.
    template<class T>
    FPSPlotTiming(Config *configuration, T *target, int minimumFps, int maximumFps,
                  bool (T::*callback)())
        : FPSPlotTiming(configuration, static_cast<QObject *>(target), minimumFps, maximumFps,
                        std::function<bool()>(
                                [target, callback]() { return (target->*callback)(); }))
    { }
    FPSPlotTiming(Config *configuration, QObject *target, int minimumFps, int maximumFps,
                  std::function<bool()> callback);
    ~FPSPlotTiming() override;

    // Replaces the clock (an elapsed timer started at construction) for tests.
    void setClock(Clock clock);

    void requestExecution();
    // Runs a planned execution at once instead of at its time; nothing when none is planned.
    void executePlannedNow();
    // Forgets the interval measured so far, as if the callback were as quick as the maximum
    // rate allows: an execution planned later for it runs on the next turn instead. For an
    // owner whose measured executions waited for other work of the program (an execution's
    // duration runs from its planned start, so a blocked event loop counts as the callback's).
    void forgetInterval();
    void executeLater();
    void setMinimumFps(int fps);
    void setMaximumFps(int fps);

    QObject *target() const { return m_target; }
    int minimumFps() const { return m_minimumFps; }
    int maximumFps() const { return m_maximumFps; }
    qint64 interval() const { return m_interval; }
    int reportedFps() const { return m_reportedFps; }
    bool isTooLow() const { return m_reportedTooLow; }
    bool isPending() const { return m_pending; }
    int invalidationTime() const { return m_invalidationTime; }

signals:
    // At each window's end and when a report is invalidated (fps -1).
    void fpsChanged(int fps, bool tooLow);
    void fpsTooLowChanged(bool tooLow);

public slots:
    void executeImpl();
    // The planned execution of the ticket; nothing when it was run early.
    void executePlanned(quint64 ticket);
    void executeFunc();
    qlonglong calcNewActDuration(qlonglong slack);
    void setActDuration(qlonglong duration);
    // Sets the reported rate, emitting only a change.
    void setFPS(int fps, bool tooLow);
    void onInvalidateFPSTimout();
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    qint64 now() const { return m_clock(); }
    // The interval follows the callback's own duration; the too-low state follows the duration
    // achieved (at least the own one). Counts the execution in the window.
    void adapt(qlonglong duration, qlonglong achieved);
    // Counts an execution that ended at `end`, asked for at `requested`; true when a report is
    // due.
    bool countExecution(qint64 requested, qint64 end);
    void report(int fps, bool tooLow);
    void readInvalidationTime();

    Base::Util::DelayedCallManager m_delayedCalls;
    Config *m_configuration;
    QObject *m_target;
    int m_minimumFps = -1;
    int m_maximumFps = -1;
    std::function<bool()> m_callback;
    Clock m_clock;
    bool m_pending = false;
    // Names the planned execution; a new ticket cancels it.
    quint64 m_ticket = 0;
    qint64 m_lastExecutionTime = 0;
    // When the planned execution was asked for.
    qint64 m_requestTime = 0;
    qint64 m_nextTime = 0;
    qint64 m_interval = 0;
    int m_minimumDuration = 0;
    int m_maximumDuration = 0;
    bool m_started = false;
    // The window of the rate: its start, the executions counted since and the end of the last.
    qint64 m_windowStart = 0;
    int m_windowExecutions = 0;
    qint64 m_lastCountedEnd = 0;
    bool m_windowOpen = false;
    int m_reportedFps = -1;
    bool m_reportedTooLow = false;
    QTimer *m_invalidationTimer;
    int m_invalidationTime = 3000;
};

} // namespace Zv::Plot
