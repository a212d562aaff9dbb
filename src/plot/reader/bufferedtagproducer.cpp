/*
 * Holds tag data and tag info in two separate queues and emits them in slices on the thread that
 * delivers. Slices are triggered by a later delivery or by the flush slots, not by a timer event,
 * so the last batches wait until onTagDataFlush and onTagInfoFlush are called. Both queues share
 * the interval and budget timers.
 */
#include "plot/reader/bufferedtagproducer.h"

#include "plot/reader/csvreadersettings.h"

namespace Zv::Plot {

BufferedTagProducer::BufferedTagProducer(QObject *parent)
    : BufferedTagProducer(defaultMaxQueuedCount, defaultMaxQueuedCount, defaultFlushIntervalMs,
                          defaultFlushBudgetMs, parent)
{ }

BufferedTagProducer::BufferedTagProducer(const CSVReaderSettings &settings, QObject *parent)
    : BufferedTagProducer(settings.maxQueuedTagInfoCount, settings.maxQueuedTagDataCount,
                          settings.flushIntervalMs, settings.flushBudgetMs, parent)
{ }

// The info limit comes before the data limit, and both have the same type, so swapped arguments
// would compile unnoticed.
BufferedTagProducer::BufferedTagProducer(qint32 maxQueuedTagInfoCount, qint32 maxQueuedTagDataCount,
                                         qint32 flushIntervalMs, qint32 flushBudgetMs,
                                         QObject *parent)
    : AbortableTagProducer(parent)
    , m_maxQueuedTagDataCount(maxQueuedTagDataCount)
    , m_maxQueuedTagInfoCount(maxQueuedTagInfoCount)
    , m_flushIntervalMs(flushIntervalMs)
    , m_flushBudgetMs(flushBudgetMs)
{
    m_flushTimer.start();
}

// Batches still queued are dropped without being emitted.
BufferedTagProducer::~BufferedTagProducer() = default;

void BufferedTagProducer::deliverTagData(const QVector<TagData> &data)
{
    // The sum is widened so that it cannot overflow. With a maximum of 100, 80 queued and 30
    // arriving, 110 triggers a slice before the new batch is queued; a single batch above the
    // maximum is still accepted.
    if (qint64(m_queuedTagDataCount) + data.size() > m_maxQueuedTagDataCount)
        flushTagDataSlice();
    else if (m_flushTimer.elapsed() >= m_flushIntervalMs)
        flushTagDataSlice();
    m_tagDataQueue.append(data);
    m_queuedTagDataCount += data.size();
}

void BufferedTagProducer::deliverTagInfo(const QVector<TagInfo> &info)
{
    if (qint64(m_queuedTagInfoCount) + info.size() > m_maxQueuedTagInfoCount)
        flushTagInfoSlice();
    else if (m_flushTimer.elapsed() >= m_flushIntervalMs)
        flushTagInfoSlice();
    m_tagInfoQueue.append(info);
    m_queuedTagInfoCount += info.size();
}

void BufferedTagProducer::flushTagDataSlice()
{
    m_flushTimer.restart();
    m_budgetTimer.restart();
    while (!m_tagDataQueue.isEmpty()) {
        // Checked between batches, so a batch is not cut short: with a budget of 50 ms and 30 ms
        // per batch, the checks at 0 and 30 ms pass and the one at 60 ms stops.
        if (m_budgetTimer.elapsed() > m_flushBudgetMs)
            break;
        notifyAboutToProduceNewTagData();
        // Batch and count leave the queue before the signal, so a receiver that calls back into
        // this object finds both in step.
        const QVector<TagData> batch = m_tagDataQueue.takeFirst();
        m_queuedTagDataCount -= batch.size();
        emit produceNewTagData(batch);
    }
}

void BufferedTagProducer::flushTagInfoSlice()
{
    m_flushTimer.restart();
    m_budgetTimer.restart();
    while (!m_tagInfoQueue.isEmpty()) {
        if (m_budgetTimer.elapsed() > m_flushBudgetMs)
            break;
        notifyAboutToProduceNewTagInfo();
        const QVector<TagInfo> batch = m_tagInfoQueue.takeFirst();
        m_queuedTagInfoCount -= batch.size();
        emit produceNewTagInfo(batch);
    }
}

void BufferedTagProducer::onTagDataFlush()
{
    // One slice may stop at its budget, hence the loop until the queue is empty.
    while (!m_tagDataQueue.isEmpty())
        flushTagDataSlice();
}

void BufferedTagProducer::onTagInfoFlush()
{
    while (!m_tagInfoQueue.isEmpty())
        flushTagInfoSlice();
}

} // namespace Zv::Plot

#include "moc_bufferedtagproducer.cpp"
