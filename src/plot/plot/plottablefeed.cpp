#include "plot/plot/plottablefeed.h"

namespace Zv::Plot {

namespace {

// Samples of a source beyond those already fed; a source cannot report fewer than it had.
std::uint32_t newPending(std::uint32_t current, std::uint32_t fed, std::uint32_t last)
{
    if (last < fed)
        return current;
    const std::uint64_t beyond = std::uint64_t(last) - fed + 1;
    return std::max<std::uint64_t>(current, std::min<std::uint64_t>(beyond, UINT32_MAX));
}

} // namespace

void PlottableFeed::setHorizontalCount(std::uint32_t count)
{
    m_horizontalPending = count > m_fedCount ? count - m_fedCount : 0;
    updatePending();
}

void PlottableFeed::setVerticalCount(std::uint32_t count)
{
    m_verticalPending = count > m_fedCount ? count - m_fedCount : 0;
    updatePending();
}

bool PlottableFeed::onHorizontalAdded(std::uint32_t /*first*/, std::uint32_t last)
{
    m_horizontalPending = newPending(m_horizontalPending, m_fedCount, last);
    updatePending();
    return scheduleIfPending();
}

bool PlottableFeed::onVerticalAdded(std::uint32_t /*first*/, std::uint32_t last)
{
    m_verticalPending = newPending(m_verticalPending, m_fedCount, last);
    updatePending();
    return scheduleIfPending();
}

bool PlottableFeed::scheduleIfPending()
{
    if (m_pending == 0 || m_scheduled)
        return false;
    m_scheduled = true;
    return true;
}

bool PlottableFeed::finishStep(double milliseconds, std::uint32_t fed)
{
    // Only a step that used its whole batch says how many samples ten milliseconds hold; the
    // last, shorter step of a load would otherwise shrink the batch for the next load.
    if (fed != 0 && fed == m_batchSize) {
        const double elapsed = std::max(1.0, milliseconds);
        const double adapted = targetStepMilliseconds / elapsed * double(m_batchSize);
        m_batchSize = std::uint32_t(std::clamp(adapted, 1.0, double(maximumBatchSize)));
    }
    m_scheduled = m_pending != 0;
    return m_scheduled;
}

void PlottableFeed::updatePending()
{
    m_pending = std::min(m_horizontalPending, m_verticalPending);
}

} // namespace Zv::Plot
