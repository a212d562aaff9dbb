#include "plot/reader/csvbatchassembler.h"

#include "plot/reader/csvchunkpool.h"
#include "plot/reader/tagdatabatchpool.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace Zv::Plot {

namespace {

// Batches being made at most: enough to keep the workers' share of the copying going while the
// reader's thread waits on the consumer, few enough to hold little memory.
constexpr std::size_t makingLimit = 8;

} // namespace

CSVBatchAssembler::CSVBatchAssembler(CSVChunkPool &workers, TagDataBatchPool &batches,
                                     int batchSize)
    : m_workers(workers)
    , m_batches(batches)
    , m_batchSize(batchSize)
{ }

CSVBatchAssembler::~CSVBatchAssembler()
{
    // The tasks share the pending samples only, but they must not outlive the pool's promise
    // to run them.
    for (std::future<QVector<TagData>> &batch : m_making) {
        if (batch.valid())
            batch.wait();
    }
}

void CSVBatchAssembler::add(QVector<TagData> samples, const Deliver &deliver)
{
    if (samples.isEmpty())
        return;
    const int count = samples.size();
    m_pending.push_back({std::move(samples), 0, count});
    m_pendingCount += count;

    // Only a batch that a sample follows is made now.
    while (m_pendingCount > m_batchSize) {
        std::vector<Piece> pieces;
        int needed = m_batchSize;
        while (needed > 0) {
            Piece &front = m_pending.front();
            const int take = std::min(needed, front.end - front.begin);
            pieces.push_back({front.samples, front.begin, front.begin + take});
            front.begin += take;
            needed -= take;
            if (front.begin == front.end)
                m_pending.pop_front();
        }
        m_pendingCount -= m_batchSize;
        auto make = std::make_shared<std::packaged_task<QVector<TagData>()>>(
                [pieces = std::move(pieces), batch = m_batches.take(),
                 size = m_batchSize]() mutable {
                    batch.resize(size);
                    TagData *out = batch.data();
                    for (const Piece &piece : pieces) {
                        const int count = piece.end - piece.begin;
                        std::memcpy(out, piece.samples.constData() + piece.begin,
                                    size_t(count) * sizeof(TagData));
                        out += count;
                    }
                    return std::move(batch);
                });
        m_making.push_back(make->get_future());
        m_workers.post([make] { (*make)(); });
    }
    deliverMade(deliver, true);
}

void CSVBatchAssembler::deliverMade(const Deliver &deliver, bool waitForRoom)
{
    while (!m_making.empty()) {
        std::future<QVector<TagData>> &front = m_making.front();
        const bool made = front.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!made && !(waitForRoom && m_making.size() > makingLimit))
            break;
        const QVector<TagData> batch = front.get();
        m_making.pop_front();
        deliver(batch);
    }
}

void CSVBatchAssembler::settle(const Deliver &deliver, QVector<TagData> &partial)
{
    while (!m_making.empty()) {
        const QVector<TagData> batch = m_making.front().get();
        m_making.pop_front();
        deliver(batch);
    }
    for (const Piece &piece : m_pending) {
        for (int i = piece.begin; i < piece.end; ++i)
            partial.append(piece.samples.at(i));
    }
    m_pending.clear();
    m_pendingCount = 0;
}

} // namespace Zv::Plot
