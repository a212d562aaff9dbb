// DefaultTagDataSetImpl: batches of whole rows stored side by side.
//
// Threading: addTagDataBatches runs on the dataset's thread. While fillRowBatches runs, helper
// threads (kept threads that are idle, KeptWorkerThreads) each take planned batches and write
// their samples into rows of the columns' reserved room past the stored values, where nothing
// reads; each batch's ranges go to a place of its own. fillRowBatches returns once every helper
// is done, and only then are the rows taken into the columns and announced, on the dataset's
// thread.

#include "plot/data/defaulttagdatasetimpl.h"

#include "plot/reader/keptworkerthreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

namespace Zv::Plot {

namespace {

// Batches planned together at most: the room reserved and the ranges kept stay small.
constexpr std::size_t rowBatchPlanLimit = 256;
// Samples from which a helper thread takes a share: waking one costs about as much as storing
// a few thousand samples.
constexpr std::size_t samplesPerRowHelper = 32 * 1024;

// Helper threads besides the dataset's own: the readers keep most cores busy meanwhile. Only
// kept threads without a job help; none is started for it.
std::size_t rowHelperLimit()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores / 2, 1, 4) - 1;
}

// Checks that the batch's samples follow the rows, the row's tags (rowTags, tags of them) one
// after the other with one valid timestamp per row rising from row to row, and writes each row's
// timestamp into timestamps. firstTag is the place in the row of the batch's first sample. False
// at the first sample off the rows (what it wrote lies past the stored values).
bool checkRowsOfBatch(const TagData *items, std::size_t count, std::size_t firstTag,
                      std::size_t firstRow, const Types::TagIdxType *rowTags, std::size_t tags,
                      quint64 *timestamps, quint64 &lastTimestamp)
{
    const TagData *item = items;
    const TagData *const end = items + count;
    std::size_t row = firstRow;
    quint64 rowTimestamp = item->timestamp;
    if (firstTag == 0) {
        if (rowTimestamp == TagData::invalidTimestamp)
            return false;
        timestamps[row] = rowTimestamp;
    }
    std::size_t tag = firstTag;
    for (;;) {
        // The rest of the row, as far as the batch goes.
        const std::size_t inRow = std::min(tags - tag, std::size_t(end - item));
        for (std::size_t i = 0; i < inRow; ++i) {
            if (item[i].tagIndex != rowTags[tag + i] || item[i].timestamp != rowTimestamp)
                return false;
        }
        item += inRow;
        if (item == end)
            break;
        const quint64 timestamp = item->timestamp;
        if (timestamp <= rowTimestamp || timestamp == TagData::invalidTimestamp)
            return false;
        tag = 0;
        ++row;
        rowTimestamp = timestamp;
        timestamps[row] = timestamp;
    }
    lastTimestamp = rowTimestamp;
    return true;
}

// Writes the values of a batch checked by checkRowsOfBatch into the columns of the row's tags
// (columns[k] for the k-th tag of the row), one tag after the other: each column is written in
// one run of rows, which costs the memory far less than writing every row across all columns.
// Sets the batch's range of every tag of the row in minima and maxima, widened in row order as
// the sample-by-sample path does: the first of equal values stays.
void fillColumnsOfBatch(const TagData *items, std::size_t count, std::size_t firstTag,
                        std::size_t firstRow, std::size_t tags, float *const *columns,
                        float *minima, float *maxima)
{
    for (std::size_t tag = 0; tag < tags; ++tag) {
        // The batch's first sample of the tag, in the first row or the one after.
        const std::size_t first = tag >= firstTag ? tag - firstTag : tag + tags - firstTag;
        float minimum = std::numeric_limits<float>::infinity();
        float maximum = -std::numeric_limits<float>::infinity();
        if (first < count) {
            float *out = columns[tag] + firstRow + (firstTag + first) / tags;
            for (std::size_t i = first; i < count; i += tags) {
                const float value = items[i].value;
                *out++ = value;
                if (Q_UNLIKELY(value < minimum || value > maximum)) {
                    minimum = std::min(minimum, value);
                    maximum = std::max(maximum, value);
                }
            }
        }
        minima[tag] = minimum;
        maxima[tag] = maximum;
    }
}

// Counts the helpers still at work; the dataset's thread waits for none.
class RowHelperCount
{
public:
    void add()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_running;
    }
    void done()
    {
        // Notified under the lock: the waiter may go as soon as it sees the count.
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_running;
        m_changed.notify_all();
    }
    void waitForNone()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_running == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_running = 0;
};

} // namespace

void DefaultTagDataSetImpl::findRowTags()
{
    m_rowTags.clear();
    for (std::size_t tag = 0; tag < m_tags.size(); ++tag) {
        const TagRecord &record = m_tags[tag];
        if (qint32(record.columnKind) < qint32(Types::TagColumnKind::Time)
            || !record.samples.empty())
            m_rowTags.push_back(Types::TagIdxType(tag));
    }
}

int DefaultTagDataSetImpl::nextRowTag() const
{
    const std::size_t rows = m_timestamps.size();
    const std::size_t tags = m_rowTags.size();
    // The tags left out of the rows hold no samples (findRowTags), so the row tags' columns
    // tell where the rows stand.
    std::size_t tag = 0;
    while (tag < tags && m_tags[m_rowTags[tag]].samples.size() == rows)
        ++tag;
    if (tag == tags)
        return 0;
    // An open row has its timestamp and the samples of the tags before tag.
    if (tag == 0)
        return -1;
    for (std::size_t t = tag; t < tags; ++t) {
        if (m_tags[m_rowTags[t]].samples.size() + 1 != rows)
            return -1;
    }
    return int(tag);
}

std::size_t DefaultTagDataSetImpl::planRowBatches(const std::vector<QVector<TagData>> &batches,
                                                  std::size_t first)
{
    m_rowBatches.clear();
    findRowTags();
    const std::size_t tags = m_rowTags.size();
    const int next = tags > 0 ? nextRowTag() : -1;
    if (next < 0)
        return 0;
    std::size_t tag = std::size_t(next);
    std::size_t rows = m_timestamps.size();
    for (std::size_t i = first; i < batches.size() && m_rowBatches.size() < rowBatchPlanLimit;
         ++i) {
        const QVector<TagData> &data = batches[i];
        if (data.isEmpty())
            break;
        RowBatch batch;
        batch.items = data.constData();
        batch.count = std::size_t(data.size());
        batch.firstTag = tag;
        batch.firstRow = tag == 0 ? rows : rows - 1;
        // Each sample of the first tag begins a row.
        const std::size_t toRowStart = (tags - tag) % tags;
        if (batch.count > toRowStart)
            rows += (batch.count - toRowStart + tags - 1) / tags;
        batch.rowsAfter = rows;
        tag = (tag + batch.count) % tags;
        m_rowBatches.push_back(batch);
    }
    if (m_rowBatches.empty())
        return 0;
    // Room for every planned row, in steps as the sample-by-sample path grows the columns.
    try {
        if (m_timestamps.capacity() < rows)
            m_timestamps.reserve(std::max(rows, m_timestamps.capacity() * 2));
        for (const Types::TagIdxType tag : m_rowTags) {
            ColumnVector<float> &samples = m_tags[tag].samples;
            if (samples.capacity() < rows)
                samples.reserve(std::max(rows, m_timestamps.capacity()));
        }
    } catch (const std::bad_alloc &) {
        // Those batches go through addTagData, which reports it.
        m_rowBatches.clear();
    }
    return m_rowBatches.size();
}

void DefaultTagDataSetImpl::fillRowBatches()
{
    const std::size_t tags = m_rowTags.size();
    m_columnData.resize(tags);
    for (std::size_t tag = 0; tag < tags; ++tag)
        m_columnData[tag] = m_tags[m_rowTags[tag]].samples.data();
    m_rowBatchRanges.resize(2 * tags * m_rowBatches.size());

    std::atomic<std::size_t> nextBatch{0};
    const auto fill = [this, tags, &nextBatch] {
        quint64 *const timestamps = m_timestamps.data();
        for (;;) {
            const std::size_t i = nextBatch.fetch_add(1, std::memory_order_relaxed);
            if (i >= m_rowBatches.size())
                return;
            RowBatch &batch = m_rowBatches[i];
            float *const minima = m_rowBatchRanges.data() + 2 * tags * i;
            batch.firstTimestamp = batch.items->timestamp;
            batch.rows = checkRowsOfBatch(batch.items, batch.count, batch.firstTag, batch.firstRow,
                                          m_rowTags.data(), tags, timestamps, batch.lastTimestamp);
            if (batch.rows)
                fillColumnsOfBatch(batch.items, batch.count, batch.firstTag, batch.firstRow,
                                   tags, m_columnData.data(), minima, minima + tags);
        }
    };

    std::size_t samples = 0;
    for (const RowBatch &batch : m_rowBatches)
        samples += batch.count;
    const std::size_t helpers = std::min({rowHelperLimit(), m_rowBatches.size() - 1,
                                          samples / samplesPerRowHelper});
    RowHelperCount running;
    for (std::size_t i = 0; i < helpers; ++i) {
        running.add();
        const bool started = KeptWorkerThreads::shared().tryStartIdle([&fill, &running] {
            fill();
            running.done();
        });
        if (!started) {
            running.done();
            break;
        }
    }
    fill();
    running.waitForNone();
}

bool DefaultTagDataSetImpl::commitRowBatch(std::size_t index)
{
    const RowBatch &batch = m_rowBatches[index];
    if (!batch.rows)
        return false;
    // The batch must go on from the last timestamp stored: in the open row with its
    // timestamp, or with a new row after it.
    const std::size_t stored = m_timestamps.size();
    if (batch.firstTag == 0) {
        if (stored > 0 && batch.firstTimestamp <= m_timestamps.back())
            return false;
    } else if (batch.firstTimestamp != m_timestamps.back()) {
        return false;
    }

    const std::size_t tags = m_rowTags.size();
    const std::size_t rows = batch.rowsAfter;
    const std::size_t openFrom = (batch.firstTag + batch.count) % tags;
    m_timestamps.setWrittenSize(rows);
    const float *const minima = m_rowBatchRanges.data() + 2 * tags * index;
    const float *const maxima = minima + tags;
    for (std::size_t k = 0; k < tags; ++k) {
        const Types::TagIdxType tag = m_rowTags[k];
        TagRecord &record = m_tags[tag];
        record.samples.setWrittenSize(openFrom == 0 || k < openFrom ? rows : rows - 1);
        const bool lower = minima[k] < record.minimum;
        const bool higher = maxima[k] > record.maximum;
        if (lower || higher) {
            if (lower)
                record.minimum = minima[k];
            if (higher)
                record.maximum = maxima[k];
            if (!record.rangeChanged) {
                record.rangeChanged = true;
                m_rangeChangedTags.push_back(tag);
            }
        }
    }
    finishBatch(stored, qint64(batch.count), qint64(batch.count));
    return true;
}

void DefaultTagDataSetImpl::addTagDataBatches(const std::vector<QVector<TagData>> &batches)
{
    std::size_t next = 0;
    while (next < batches.size()) {
        const std::size_t planned = planRowBatches(batches, next);
        if (planned == 0) {
            addTagData(batches[next++]);
            continue;
        }
        fillRowBatches();
        std::size_t committed = 0;
        while (committed < planned && commitRowBatch(committed))
            ++committed;
        next += committed;
        // The batch off the rows goes sample by sample; the batches after it are planned anew.
        if (committed < planned)
            addTagData(batches[next++]);
    }
    m_rowBatches.clear();
}

} // namespace Zv::Plot
