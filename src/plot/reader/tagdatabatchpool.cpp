#include "plot/reader/tagdatabatchpool.h"

#include <utility>

namespace Zv::Plot {

TagDataBatchPool::TagDataBatchPool(int batchSize, std::size_t tracked)
    : m_batchSize(batchSize)
    , m_tracked(tracked)
{ }

void TagDataBatchPool::collect()
{
    // Every spare batch was in flight before and is taken before a new one is made, so the
    // spare ones never make the pool hold more than the most that were in flight at once.
    while (!m_delivered.empty() && m_delivered.front().isDetached()) {
        m_spare.push_back(std::move(m_delivered.front()));
        m_delivered.pop_front();
    }
}

QVector<TagData> TagDataBatchPool::takeToOverwrite()
{
    collect();
    if (!m_spare.empty()) {
        QVector<TagData> batch = std::move(m_spare.back());
        m_spare.pop_back();
        return batch;
    }
    QVector<TagData> batch;
    batch.reserve(m_batchSize);
    return batch;
}

QVector<TagData> TagDataBatchPool::take()
{
    QVector<TagData> batch = takeToOverwrite();
    // Keeps the capacity.
    batch.clear();
    return batch;
}

void TagDataBatchPool::release()
{
    m_delivered.clear();
    m_spare.clear();
    m_spare.shrink_to_fit();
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
