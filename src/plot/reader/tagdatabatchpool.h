#pragma once

#include "plot/reader/tagdata.h"

#include <QVector>

#include <cstddef>
#include <deque>
#include <vector>

namespace Zv::Plot {

// Empty sample batches with room for a whole batch, made from the memory of batches delivered
// before once every receiver has let them go. A reader fills a new batch every few hundred
// microseconds; reusing the memory spares it the page faults of fresh memory and the allocator
// the churn. A batch is only taken back when the pool holds its data alone, so nothing a receiver
// still reads is ever written.
//
// Threading: used on the reader's thread only. Receivers may let their copies of a delivered batch
// go on any thread; QVector's reference count is atomic.
class TagDataBatchPool
{
public:
    // Follows at most tracked delivered batches: more than the storage lets wait before it holds
    // the reader back, so that every batch is seen again once it is consumed.
    explicit TagDataBatchPool(int batchSize, std::size_t tracked = 2048);

    // An empty batch with room for batchSize samples.
    QVector<TagData> take();
    // A batch with room for batchSize samples that keeps the samples it held when it is a reused
    // one (most are full). For a writer that resizes it to batchSize and overwrites every
    // sample: resizing a full batch clears nothing that is written again at once.
    QVector<TagData> takeToOverwrite();
    // Notes a batch that was handed on; its memory comes back once its receivers let it go.
    void delivered(const QVector<TagData> &batch);
    // Lets go of every batch: the spare ones are freed, the delivered ones stay with their
    // receivers.
    void release();

private:
    // Moves the batches that every receiver has let go from the delivered ones to the spare ones.
    void collect();

    int m_batchSize;
    std::size_t m_tracked;
    // Oldest first: receivers let batches go in the order they got them.
    std::deque<QVector<TagData>> m_delivered;
    std::vector<QVector<TagData>> m_spare;
};

} // namespace Zv::Plot
