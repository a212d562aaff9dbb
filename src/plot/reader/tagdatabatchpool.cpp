#include "plot/reader/tagdatabatchpool.h"

#include <utility>

namespace Zv::Plot {

namespace {

// Batches kept for reuse beyond those in flight: a consumer that keeps up hands one back for
// every one taken, so a few cover the jitter; the rest of a drained backlog is freed.
constexpr std::size_t spareBatches = 64;

} // namespace

TagDataBatchPool::TagDataBatchPool(int batchSize, std::size_t tracked)
    : m_batchSize(batchSize)
    , m_tracked(tracked)
{ }

void TagDataBatchPool::collect()
{
    while (!m_delivered.empty() && m_delivered.front().isDetached()) {
        if (m_spare.size() < spareBatches)
            m_spare.push_back(std::move(m_delivered.front()));
        m_delivered.pop_front();
    }
}

QVector<TagData> TagDataBatchPool::take()
{
    collect();
    if (!m_spare.empty()) {
        QVector<TagData> batch = std::move(m_spare.back());
        m_spare.pop_back();
        // Keeps the capacity.
        batch.clear();
        return batch;
    }
    QVector<TagData> batch;
    batch.reserve(m_batchSize);
    return batch;
}

void TagDataBatchPool::delivered(const QVector<TagData> &batch)
{
    if (batch.capacity() < m_batchSize)
        return;
    m_delivered.push_back(batch);
    if (m_delivered.size() > m_tracked)
        m_delivered.pop_front();
}

} // namespace Zv::Plot
