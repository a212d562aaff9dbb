#include "base/util/updateclock.h"

#include "base/util/updatethrottle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

#include <algorithm>
#include <map>
#include <utility>

namespace Zv::Base::Util {

namespace {

// Deeper than the widgets of any window this program shows.
constexpr int layoutLevels = 12;

} // namespace

UpdateClock::UpdateClock(int intervalMs)
    : m_intervalMs(std::max(0, intervalMs))
{
}

UpdateClock::~UpdateClock() = default;

std::shared_ptr<UpdateClock> UpdateClock::shared(int intervalMs)
{
    // Weak: a clock goes with its last throttle, and a later one starts without its history.
    thread_local std::map<int, std::weak_ptr<UpdateClock>> clocks;
    std::weak_ptr<UpdateClock> &entry = clocks[std::max(0, intervalMs)];
    std::shared_ptr<UpdateClock> clock = entry.lock();
    if (!clock) {
        clock = std::make_shared<UpdateClock>(intervalMs);
        entry = clock;
    }
    return clock;
}

void UpdateClock::enqueue(UpdateThrottle *throttle)
{
    m_waiting.push_back(throttle);
    if (m_timer.isActive())
        return;
    const qint64 since = m_sinceTick.isValid() ? m_sinceTick.elapsed() : qint64(m_intervalMs);
    m_timer.start(int(std::max<qint64>(0, m_intervalMs - since)), Qt::PreciseTimer, this);
}

void UpdateClock::dequeue(UpdateThrottle *throttle)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), throttle), m_waiting.end());
    std::replace(m_ticking.begin(), m_ticking.end(), throttle,
                 static_cast<UpdateThrottle *>(nullptr));
    if (m_waiting.empty())
        m_timer.stop();
}

void UpdateClock::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    tick();
}

void UpdateClock::tick()
{
    m_timer.stop();
    if (m_waiting.empty())
        return;
    // A refresh may destroy the last throttle holding this clock.
    const std::shared_ptr<UpdateClock> keep = weak_from_this().lock();
    m_sinceTick.start();
    ++m_ticks;
    // Requests made by the refreshes of this tick wait for the next one.
    m_ticking.swap(m_waiting);
    for (size_t i = 0; i < m_ticking.size(); ++i) {
        if (UpdateThrottle *throttle = std::exchange(m_ticking[i], nullptr))
            throttle->run();
    }
    m_ticking.clear();
    // A refreshed text of another size asks its layouts, one level after the other, to lay out
    // again, each in an event of its own; left to the event loop, the upper levels (a status bar
    // repaints all of itself on its relayout) would come after this tick's paint pass and cost
    // the window a second pass. Laid out now, the whole change is painted in one pass. Each call
    // sends only the requests posted before it: one call per level of nesting.
    for (int level = 0; level < layoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace Zv::Base::Util

#include "moc_updateclock.cpp"
