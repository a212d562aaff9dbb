#pragma once

#include "base/util/instance.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Zv::Base::Util {

// Gathers requests to refresh a display and runs the refresh at most once per interval: the
// first request after a quiet interval runs it on the next turn of the event loop, requests that
// follow wait for the interval to end and share one run. flush() runs a waiting refresh at once,
// for figures that must show without delay (the end of a job). The owner's thread only.
class UpdateThrottle : public QObject, public InstanceOf<UpdateThrottle>
{
    Q_OBJECT

public:
    static constexpr int defaultIntervalMs = 100;

    explicit UpdateThrottle(std::function<void()> refresh, QObject *parent = nullptr,
                            int intervalMs = defaultIntervalMs);
    ~UpdateThrottle() override;

    // Asks for a refresh; it runs once for all requests until it runs.
    void request();
    // Runs a requested refresh now; does nothing when none waits.
    void flush();
    bool isPending() const { return m_pending; }
    int intervalMs() const { return m_intervalMs; }
    // How many times the refresh ran.
    int runCount() const { return m_runs; }

private:
    void run();

    std::function<void()> m_refresh;
    QTimer m_timer;
    QElapsedTimer m_sinceRun;
    int m_intervalMs;
    int m_runs = 0;
    bool m_pending = false;
};

} // namespace Zv::Base::Util
