#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace Zv::Plot {

// A per-second rate of a growing count, averaged over up to `window` one-second samples; the
// average starts over after a full window. Feed it the running count with update().
class RateMeter
{
public:
    explicit RateMeter(qint32 window)
        : m_window(window)
    { }

    void update(quint64 value);
    // update() with the time since the previous update given (negative: none before); the
    // timer restarts as in update().
    void update(quint64 value, qint64 elapsedMs);
    quint64 rate() const { return m_rate; }
    qint32 sampleCount() const { return m_sampleCount; }

private:
    QElapsedTimer m_timer;
    qint32 m_window;
    qint32 m_sampleCount = 0;
    quint64 m_accumulated = 0;
    quint64 m_lastValue = 0;
    quint64 m_previousValue = 0;
    quint64 m_rate = 0;
};

} // namespace Zv::Plot
