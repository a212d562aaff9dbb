#include "plot/data/producerpause.h"

#include <QMutexLocker>

namespace Zv::Plot {

void ProducerPause::hold()
{
    QMutexLocker locker(&m_mutex);
    m_holds.fetch_add(1);
}

void ProducerPause::release()
{
    QMutexLocker locker(&m_mutex);
    if (m_holds.load() > 0 && m_holds.fetch_sub(1) == 1)
        m_changed.wakeAll();
}

void ProducerPause::waitWhileHeld(const std::atomic<bool> &stop)
{
    // The usual case costs one atomic load: the producer asks often.
    if (m_holds.load() == 0)
        return;
    QMutexLocker locker(&m_mutex);
    if (m_holds.load() == 0 || stop.load())
        return;
    m_waiting.fetch_add(1);
    while (m_holds.load() > 0 && !stop.load())
        m_changed.wait(&m_mutex);
    m_waiting.fetch_sub(1);
}

void ProducerPause::wake()
{
    // Under the mutex: a producer between its look at the stop flag and its wait would
    // otherwise miss the call.
    QMutexLocker locker(&m_mutex);
    m_changed.wakeAll();
}

ProducerPause::Scope::Scope(ProducerPause *pause)
    : m_pause(pause)
{
    if (m_pause)
        m_pause->hold();
}

ProducerPause::Scope::~Scope()
{
    if (m_pause)
        m_pause->release();
}

} // namespace Zv::Plot
