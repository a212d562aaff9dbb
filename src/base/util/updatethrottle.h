#pragma once

#include "base/util/instance.h"

#include <QObject>

#include <functional>
#include <memory>

namespace Zv::Base::Util {

class UpdateClock;

// Gathers requests to refresh a display and runs the refresh at most once per interval, on the
// ticks of an UpdateClock: the first request after a quiet interval of the clock runs on the next
// turn of the event loop, requests that follow wait for the clock's next tick and share one run.
// The throttles of one clock run in the same tick, so the windows repaint once for all of them;
// by default a throttle joins the clock its thread shares for its interval. flush() runs a
// waiting refresh at once, for figures that must show without delay (the end of a job). The
// owner's thread only.
class UpdateThrottle : public QObject, public InstanceOf<UpdateThrottle>
{
    Q_OBJECT

public:
    static constexpr int defaultIntervalMs = 100;

    explicit UpdateThrottle(std::function<void()> refresh, QObject *parent = nullptr,
                            int intervalMs = defaultIntervalMs);
    UpdateThrottle(std::function<void()> refresh, std::shared_ptr<UpdateClock> clock,
                   QObject *parent = nullptr);
    ~UpdateThrottle() override;

    // Asks for a refresh; it runs once for all requests until it runs.
    void request();
    // Runs a requested refresh now; does nothing when none waits.
    void flush();
    bool isPending() const { return m_pending; }
    int intervalMs() const;
    const std::shared_ptr<UpdateClock> &clock() const { return m_clock; }
    // How many times the refresh ran.
    int runCount() const { return m_runs; }

private:
    friend class UpdateClock;

    void run();

    std::function<void()> m_refresh;
    std::shared_ptr<UpdateClock> m_clock;
    int m_runs = 0;
    bool m_pending = false;
};

} // namespace Zv::Base::Util
