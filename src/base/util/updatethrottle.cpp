/*
 * Tracks whether a refresh is waiting and passes that state on to the clock, which calls run() on
 * its tick.
 */
#include "base/util/updatethrottle.h"

#include "base/util/updateclock.h"

#include <utility>

namespace Zv::Base::Util {

UpdateThrottle::UpdateThrottle(std::function<void()> refresh, QObject *parent, int intervalMs)
    : UpdateThrottle(std::move(refresh), UpdateClock::shared(intervalMs), parent)
{
}

UpdateThrottle::UpdateThrottle(std::function<void()> refresh, std::shared_ptr<UpdateClock> clock,
                               QObject *parent)
    : QObject(parent)
    , m_refresh(std::move(refresh))
    , m_clock(clock ? std::move(clock) : UpdateClock::shared(defaultIntervalMs))
{
}

UpdateThrottle::~UpdateThrottle()
{
    // The clock keeps plain pointers, so a waiting throttle must leave its lists before it is
    // gone.
    if (m_pending)
        m_clock->dequeue(this);
}

int UpdateThrottle::intervalMs() const
{
    return m_clock->intervalMs();
}

void UpdateThrottle::request()
{
    if (m_pending)
        return;
    m_pending = true;
    m_clock->enqueue(this);
}

void UpdateThrottle::flush()
{
    if (!m_pending)
        return;
    // Must come before run(), which clears m_pending: the destructor would then skip dequeue() and
    // leave the clock a dangling pointer.
    m_clock->dequeue(this);
    run();
}

void UpdateThrottle::run()
{
    if (!m_pending)
        return;
    // Cleared first: a request made by the refresh itself waits for the next tick.
    m_pending = false;
    ++m_runs;
    if (m_refresh)
        m_refresh();
}

} // namespace Zv::Base::Util

#include "moc_updatethrottle.cpp"
