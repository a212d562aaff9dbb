/*
 * Turns a running count into a smoothed per-second rate: differences pile up until at least a
 * second has passed and then form one sample of a running mean.
 */
#include "plot/reader/widgets/ratemeter.h"

namespace Zv::Plot {

void RateMeter::update(quint64 value)
{
    update(value, m_timer.isValid() ? m_timer.elapsed() : -1);
}

void RateMeter::update(quint64 value, qint64 elapsed)
{
    m_previousValue = m_lastValue;
    m_lastValue = value;
    m_accumulated += value - m_previousValue;
    if (elapsed >= 0) {
        // The timer runs on here, so calls at 400 ms and 1100 ms give one sample over 1100 ms.
        if (elapsed < 1000)
            return;
        const qint32 samples = m_sampleCount + 1;
        const auto momentary = static_cast<quint64>(1000.0 / static_cast<double>(elapsed)
                                                    * static_cast<double>(m_accumulated));
        // With a rate of 100 after one sample, a momentary 200 gives 200/2 + 1/2 * 100 = 150.
        m_rate = static_cast<quint64>(static_cast<double>(momentary) / samples
                                      + static_cast<double>(samples - 1) / samples
                                              * static_cast<double>(m_rate));
        m_accumulated = 0;
        m_sampleCount = samples < m_window ? samples : 0;
    }
    m_timer.restart();
}

} // namespace Zv::Plot
