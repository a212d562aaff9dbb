#pragma once

#include "plot/reader/abortabletagproducer.h"

#include <QElapsedTimer>
#include <QList>

namespace Zv::Plot {

struct CSVReaderSettings;

// Queues delivered batches and emits them in time-limited slices, so that a fast producer
// neither floods the consumer's event queue nor stalls on it.
class BufferedTagProducer : public AbortableTagProducer
{
    Q_OBJECT

public:
    static constexpr qint32 defaultMaxQueuedCount = 1048576;
    static constexpr qint32 defaultFlushIntervalMs = 100;
    static constexpr qint32 defaultFlushBudgetMs = 50;

    explicit BufferedTagProducer(QObject *parent = nullptr);
    // Takes the queue limits, flush interval and flush budget from the settings.
    explicit BufferedTagProducer(const CSVReaderSettings &settings, QObject *parent = nullptr);
    BufferedTagProducer(qint32 maxQueuedTagInfoCount, qint32 maxQueuedTagDataCount,
                        qint32 flushIntervalMs, qint32 flushBudgetMs, QObject *parent = nullptr);
    ~BufferedTagProducer() override;

    // Queue the batch; a slice of earlier batches is emitted first when the queue would exceed
    // its maximum or the flush interval has passed.
    void deliverTagData(const QVector<TagData> &data) override;
    void deliverTagInfo(const QVector<TagInfo> &info) override;

    qint32 queuedTagDataCount() const { return m_queuedTagDataCount; }
    qint32 queuedTagInfoCount() const { return m_queuedTagInfoCount; }
    int queuedTagDataBatches() const { return m_tagDataQueue.size(); }
    int queuedTagInfoBatches() const { return m_tagInfoQueue.size(); }

public slots:
    // Emit every queued batch, slice by slice.
    virtual void onTagDataFlush();
    virtual void onTagInfoFlush();

protected:
    // Emit queued batches, oldest first, until the flush budget is used; at least one.
    void flushTagDataSlice();
    void flushTagInfoSlice();

private:
    QList<QVector<TagData>> m_tagDataQueue;
    qint32 m_queuedTagDataCount = 0;
    qint32 m_maxQueuedTagDataCount = defaultMaxQueuedCount;
    QList<QVector<TagInfo>> m_tagInfoQueue;
    qint32 m_queuedTagInfoCount = 0;
    qint32 m_maxQueuedTagInfoCount = defaultMaxQueuedCount;
    QElapsedTimer m_flushTimer;
    QElapsedTimer m_budgetTimer;
    qint32 m_flushIntervalMs = defaultFlushIntervalMs;
    qint32 m_flushBudgetMs = defaultFlushBudgetMs;
};

} // namespace Zv::Plot
