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
// it, so requesting is cheap and may be done on every event. Measures each execution, adapts
// the interval to it, reports the achieved rate (at most once a second unless the too-low
// state changes) and whether it fell below the minimum rate. The very first request runs the
// callback at once. While requests keep coming (each within one interval of the last
// execution's end), an execution counts from the end of the one before: the rate reported is
// then the rate the callback really runs at, the work between executions included.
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
                        std::function<void()>([target, callback]() { (target->*callback)(); }))
    { }
    FPSPlotTiming(Config *configuration, QObject *target, int minimumFps, int maximumFps,
                  std::function<void()> callback);
    ~FPSPlotTiming() override;

    // Replaces the clock (an elapsed timer started at construction) for tests.
    void setClock(Clock clock);

    void requestExecution();
    // Runs a planned execution at once instead of at its time; nothing when none is planned.
    void executePlannedNow();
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
    void fpsChanged(int fps, bool tooLow);
    void fpsTooLowChanged(bool tooLow);

public slots:
    void executeImpl();
    // The planned execution of the ticket; nothing when it was run early.
    void executePlanned(quint64 ticket);
    void executeFunc();
    qlonglong calcNewActDuration(qlonglong slack);
    void setActDuration(qlonglong duration);
    void setFPS(int fps, bool tooLow);
    void onInvalidateFPSTimout();
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    qint64 now() const { return m_clock(); }
    // The interval follows the callback's own duration; the rate and the too-low state follow
    // the duration achieved (at least the own one).
    void adapt(qlonglong duration, qlonglong achieved);
    void readInvalidationTime();

    Base::Util::DelayedCallManager m_delayedCalls;
    Config *m_configuration;
    QObject *m_target;
    int m_minimumFps = -1;
    int m_maximumFps = -1;
    std::function<void()> m_callback;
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
    double m_meanFps = 0.0;
    int m_sampleCount = 0;
    qint64 m_lastReportTime = 0;
    int m_reportedFps = -1;
    bool m_reportedTooLow = false;
    QTimer *m_invalidationTimer;
    int m_invalidationTime = 3000;
};

} // namespace Zv::Plot
