#pragma once

#include "plot/reader/abortabletagproducer.h"
#include "plot/reader/tagproduceraborter.h"
#include "plot/reader/tagproducererrorinhibiter.h"

#include <memory>

namespace Zv::Plot {

class TagProducerThread;

// Runs the producers of the producer thread on that thread: takes the producer the thread
// hands over, relays its signals as its own, answers its abort and error-inhibition questions
// from the thread's state, turns exceptions into errors and hands the producer back once its
// produce has returned. Every run ends with exactly one produceFinished.
class TagProducerWorker : public AbortableTagProducer,
                          public TagProducerAborter,
                          public TagProducerErrorInhibiter
{
    Q_OBJECT
    Q_INTERFACES(Zv::Plot::TagProducerAborter Zv::Plot::TagProducerErrorInhibiter)

public:
    explicit TagProducerWorker(TagProducerThread *thread);
    ~TagProducerWorker() override;

    // The thread's abort request.
    bool isAbortRequested() const override;
    // The thread's answer for the kind.
    bool isErrorInhibited(TagErrorCode code) const override;

    void notifyProduceStarted() override;
    // Remembers the producer's result; the run ends when its produce has returned.
    void notifyProduceFinished(TagProducerResult result) override;
    void deliverTagData(const QVector<TagData> &data) override;
    void deliverTagInfo(const QVector<TagInfo> &info) override;
    // Blocking hand-overs to the consumer; counted as waits of the thread.
    void notifyAboutToProduceNewTagData() override;
    void notifyAboutToProduceNewTagInfo() override;

public slots:
    // Takes the producer prepared by the thread and runs it.
    void start();
    // Runs the current producer; returns the run's result.
    TagProducerResult produce() override;

private:
    void connectProducer();
    void disconnectProducer();
    // Hands the producer back to the thread it came from and emits produceFinished.
    void finishRun(TagProducerResult result);
    // Counts an error the producer reported. A producer that queues its data batches hands
    // them over far apart while its errors go at once, each an event of the GUI thread: after
    // TagProducerThread::errorsPerHandOver errors it waits for the consumer as before a data
    // batch, so that the GUI thread takes them in portions instead of tens of thousands in one
    // turn.
    void onProducerError();

    TagProducerThread *m_thread;
    std::unique_ptr<AbortableTagProducer> m_producer;
    bool m_producerFinished = false;
    TagProducerResult m_producerResult = TagProducerResult::Success;
    // Whether the producer reported errors since the last hand-over of a data batch.
    bool m_errorsSinceHandOver = false;
    // Errors reported since the last hand-over of either kind.
    int m_errorsWithoutHandOver = 0;
};

} // namespace Zv::Plot
