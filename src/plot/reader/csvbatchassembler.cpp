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

// Tasks making batches at most (each makes the batches of one chunk, one or two): enough to keep
// the workers' share of the copying going while the reader's thread waits on the consumer, few
// enough to hold little memory.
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
    for (std::future<Batches> &batches : m_making) {
        if (batches.valid())
            batches.wait();
    }
}

void CSVBatchAssembler::add(QVector<TagData> samples, const Deliver &deliver)
{
    if (samples.isEmpty())
        return;
    const int count = samples.size();
    m_pending.push_back({std::move(samples), 0, count});
    m_pendingCount += count;

    // Only a batch that a sample follows is made now. The batches this chunk completes are
    // made by one task: each task wakes a worker, which costs more than the copying itself.
    std::vector<Piece> pieces;
    Batches batches;
    while (m_pendingCount > m_batchSize) {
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
        batches.push_back(m_batches.takeToOverwrite());
    }
    if (!batches.empty()) {
        auto make = std::make_shared<std::packaged_task<Batches()>>(
                [pieces = std::move(pieces), batches = std::move(batches),
                 size = m_batchSize]() mutable {
                    // The pieces follow each other, batch after batch.
                    auto piece = pieces.cbegin();
                    for (QVector<TagData> &batch : batches) {
                        // A reused batch is full already: only a new one is cleared first.
                        batch.resize(size);
                        TagData *out = batch.data();
                        for (int filled = 0; filled < size; ++piece) {
                            const int count = piece->end - piece->begin;
                            std::memcpy(out, piece->samples.constData() + piece->begin,
                                        size_t(count) * sizeof(TagData));
                            out += count;
                            filled += count;
                        }
                    }
                    return std::move(batches);
                });
        m_making.push_back(make->get_future());
        m_workers.post([make] { (*make)(); });
    }
    deliverMade(deliver, true);
}

void CSVBatchAssembler::deliverMade(const Deliver &deliver, bool waitForRoom)
{
    while (!m_making.empty()) {
        std::future<Batches> &front = m_making.front();
        const bool made = front.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!made && !(waitForRoom && m_making.size() > makingLimit))
            break;
        deliverFront(deliver);
    }
}

void CSVBatchAssembler::deliverFront(const Deliver &deliver)
{
    const Batches batches = m_making.front().get();
    m_making.pop_front();
    for (const QVector<TagData> &batch : batches)
        deliver(batch);
}

void CSVBatchAssembler::settle(const Deliver &deliver, QVector<TagData> &partial)
{
    while (!m_making.empty())
        deliverFront(deliver);
    for (const Piece &piece : m_pending) {
        for (int i = piece.begin; i < piece.end; ++i)
            partial.append(piece.samples.at(i));
    }
    m_pending.clear();
    m_pendingCount = 0;
}

} // namespace Zv::Plot
