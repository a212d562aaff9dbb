#include "base/util/updatethrottle.h"

#include <algorithm>
#include <utility>

namespace Zv::Base::Util {

UpdateThrottle::UpdateThrottle(std::function<void()> refresh, QObject *parent, int intervalMs)
    : QObject(parent)
    , m_refresh(std::move(refresh))
    , m_intervalMs(std::max(0, intervalMs))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UpdateThrottle::run);
}

UpdateThrottle::~UpdateThrottle() = default;

void UpdateThrottle::request()
{
    if (m_pending)
        return;
    m_pending = true;
    const qint64 since = m_sinceRun.isValid() ? m_sinceRun.elapsed() : qint64(m_intervalMs);
    m_timer.start(int(std::max<qint64>(0, m_intervalMs - since)));
}

void UpdateThrottle::flush()
{
    if (m_pending)
        run();
}

void UpdateThrottle::run()
{
    m_timer.stop();
    if (!m_pending)
        return;
    // Cleared first: a request made by the refresh itself waits for the next interval.
    m_pending = false;
    m_sinceRun.start();
    ++m_runs;
    if (m_refresh)
        m_refresh();
}

} // namespace Zv::Base::Util
