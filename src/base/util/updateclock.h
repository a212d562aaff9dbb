#pragma once

#include "base/util/instance.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <vector>

namespace Zv::Base::Util {

class UpdateThrottle;

// The beat of the display refreshes that UpdateThrottle gathers. The throttles of one clock run
// their waiting refreshes together in one tick, so that the widgets they update are painted in
// one pass of the window (a container behind several throttled widgets repaints once per tick,
// not once per throttle). The clock ticks only while a throttle waits: the first request after a
// quiet interval gets a tick on the next turn of the event loop, later requests the tick one
// interval after the last. Throttles of one thread and interval share one clock (shared()) unless
// given one of their own. The owner's thread only; held by std::shared_ptr.
class UpdateClock : public QObject,
                    public std::enable_shared_from_this<UpdateClock>,
                    public InstanceOf<UpdateClock>
{
    Q_OBJECT

public:
    explicit UpdateClock(int intervalMs);
    ~UpdateClock() override;

    // The clock of the current thread for this interval; it lives while someone holds it.
    static std::shared_ptr<UpdateClock> shared(int intervalMs);

    int intervalMs() const { return m_intervalMs; }
    // How many ticks ran a refresh.
    int tickCount() const { return m_ticks; }
    bool isWaiting() const { return !m_waiting.empty(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class UpdateThrottle;

    // A throttle waits for the next tick.
    void enqueue(UpdateThrottle *throttle);
    // A throttle no longer waits (it ran on its own, or it goes).
    void dequeue(UpdateThrottle *throttle);
    void tick();

    QBasicTimer m_timer;
    QElapsedTimer m_sinceTick;
    std::vector<UpdateThrottle *> m_waiting;
    // The throttles of the running tick that have not run yet.
    std::vector<UpdateThrottle *> m_ticking;
    int m_intervalMs;
    int m_ticks = 0;
};

} // namespace Zv::Base::Util
