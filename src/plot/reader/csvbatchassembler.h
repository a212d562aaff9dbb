#pragma once

#include "plot/reader/tagdata.h"

#include <QVector>

#include <deque>
#include <functional>
#include <future>
#include <vector>

namespace Zv::Plot {

class CSVChunkPool;
class TagDataBatchPool;

// Makes the parallel reader's sample batches of exactly batchSize samples from the samples of
// parsed chunks, taken in file order. The samples are copied into the batches on the chunk pool's
// workers, so the reader's thread only hands batches on; copying them there held the whole load
// back.
//
// A batch is made only once a sample follows it, as the reader's own batch is delivered only
// when the next sample comes: a reader that settles the assembler before an error or a line of
// its own sees the same batches, in the same order, as if it had appended every sample itself.
//
// Threading: used on the reader's thread. The pool must outlive the assembler, whose destructor
// waits for the batches still being made.
class CSVBatchAssembler
{
public:
    using Deliver = std::function<void(const QVector<TagData> &)>;

    CSVBatchAssembler(CSVChunkPool &workers, TagDataBatchPool &batches, int batchSize);
    ~CSVBatchAssembler();

    CSVBatchAssembler(const CSVBatchAssembler &) = delete;
    CSVBatchAssembler &operator=(const CSVBatchAssembler &) = delete;

    // Appends samples after those added before; the assembler keeps the vector until its
    // samples are in batches. Hands the batches that are made by now to deliver, in order, and
    // waits for the oldest while too many are being made.
    void add(QVector<TagData> samples, const Deliver &deliver);
    // Hands every batch still being made to deliver, in order, and appends the samples that do
    // not fill a batch yet (at most batchSize) to partial. Nothing is pending afterwards.
    void settle(const Deliver &deliver, QVector<TagData> &partial);

private:
    struct Piece
    {
        QVector<TagData> samples;
        int begin = 0;
        int end = 0;
    };

    using Batches = std::vector<QVector<TagData>>;

    void deliverMade(const Deliver &deliver, bool waitForRoom);
    // Waits for the oldest task and hands its batches on.
    void deliverFront(const Deliver &deliver);

    CSVChunkPool &m_workers;
    TagDataBatchPool &m_batches;
    const int m_batchSize;
    std::deque<Piece> m_pending;
    qint64 m_pendingCount = 0;
    std::deque<std::future<Batches>> m_making;
};

} // namespace Zv::Plot
