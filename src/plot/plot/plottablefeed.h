#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>

namespace Zv::Plot {

// The bookkeeping of feeding a plottable's samples to the chart in time-boxed steps while its
// dataset loads. Both sources report the samples they gained; only samples that both have are
// ready. One step hands at most batchSize() samples over; a step that used its whole batch
// adapts the batch so that the next one takes about ten milliseconds. GUI thread only.
class PlottableFeed
{
public:
    static constexpr std::uint32_t initialBatchSize = 100;
    static constexpr std::uint32_t maximumBatchSize = 1000000;
    static constexpr double targetStepMilliseconds = 10.0;

    // Samples known to a source at start-up (its sample count).
    void setHorizontalCount(std::uint32_t count);
    void setVerticalCount(std::uint32_t count);

    // A source gained the samples first .. last (indices). True when a step must now be
    // scheduled; the step then counts as scheduled until finishStep reports nothing left.
    bool onHorizontalAdded(std::uint32_t first, std::uint32_t last);
    bool onVerticalAdded(std::uint32_t first, std::uint32_t last);
    // True when samples are ready and no step is scheduled; marks one as scheduled.
    bool scheduleIfPending();

    // One step: calls feedRange(first, count) once for the next ready samples, at most one
    // batch, and adapts the batch to the time it took. Returns true when samples remain (the next
    // step stays scheduled), false when all ready samples were fed.
    template<typename FeedRange>
    bool step(FeedRange &&feedRange)
    {
        QElapsedTimer timer;
        timer.start();
        const std::uint32_t count = std::min(m_batchSize, m_pending);
        if (count > 0)
            feedRange(m_fedCount, count);
        m_fedCount += count;
        m_horizontalPending -= count;
        m_verticalPending -= count;
        m_pending -= count;
        return finishStep(timer.nsecsElapsed() / 1.0e6, count);
    }

    // Adapts the batch after a step that fed `fed` samples in `milliseconds` and clears the
    // scheduled mark when nothing is left; true when samples remain.
    bool finishStep(double milliseconds, std::uint32_t fed);

    std::uint32_t batchSize() const { return m_batchSize; }
    std::uint32_t fedCount() const { return m_fedCount; }
    std::uint32_t horizontalPending() const { return m_horizontalPending; }
    std::uint32_t verticalPending() const { return m_verticalPending; }
    std::uint32_t pending() const { return m_pending; }
    bool isScheduled() const { return m_scheduled; }

private:
    void updatePending();

    std::uint32_t m_batchSize = initialBatchSize;
    std::uint32_t m_fedCount = 0;
    std::uint32_t m_horizontalPending = 0;
    std::uint32_t m_verticalPending = 0;
    std::uint32_t m_pending = 0;
    bool m_scheduled = false;
};

} // namespace Zv::Plot
