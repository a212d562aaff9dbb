/*
 * Runs one producer at a time on behalf of a TagProducerThread. start() takes the prepared
 * producer and calls produce(), which connects it, runs it inside a try block, settles the result
 * and leaves the rest to finishRun(). Meanwhile the producer's signals come back through the
 * notify and deliver methods, which emit them again as the worker's own. Abort, pause and running
 * state live in the thread object; the worker keeps just the reported result and two error records
 * that decide when to wait for the consumer.
 */
#include "plot/data/tagproducerworker.h"

#include "base/util/log.h"
#include "plot/data/tagproducerthread.h"

#include <QFileInfo>

#include <exception>
#include <utility>

namespace Zv::Plot {

using Base::Util::appLog;

TagProducerWorker::TagProducerWorker(TagProducerThread *thread)
    : AbortableTagProducer(nullptr)
    , m_thread(thread)
{ }

TagProducerWorker::~TagProducerWorker() = default;

bool TagProducerWorker::isAbortRequested() const
{
    // Where a producer asks whether to stop, it also waits out a pause.
    m_thread->waitWhilePaused();
    // Read after the wait, so an abort requested during a pause is seen as soon as the pause ends.
    return m_thread->isAbortRequested();
}

bool TagProducerWorker::isErrorInhibited(TagErrorCode code) const
{
    return m_thread->errorKindInhibited(code);
}

void TagProducerWorker::notifyProduceStarted()
{
    emit produceStarted();
}

void TagProducerWorker::notifyProduceFinished(TagProducerResult result)
{
    // Kept until produce() resets it; a result reported here takes precedence over the return
    // value of the producer's own produce().
    m_producerFinished = true;
    m_producerResult = result;
}

void TagProducerWorker::deliverTagData(const QVector<TagData> &data)
{
    emit produceNewTagData(data);
}

void TagProducerWorker::deliverTagInfo(const QVector<TagInfo> &info)
{
    emit produceNewTagInfo(info);
}

void TagProducerWorker::start()
{
    std::unique_ptr<AbortableTagProducer> producer = m_thread->takeCurrentProducer();
    if (!producer)
        return;
    m_producer = std::move(producer);
    produce();
}

void TagProducerWorker::connectProducer()
{
    AbortableTagProducer *p = m_producer.get();
    p->setAborter(this);
    p->setErrorInhibiter(this);
    connect(p, &AbortableTagProducer::produceNewTagData, this,
            &TagProducerWorker::onProduceNewTagData);
    connect(p, &AbortableTagProducer::produceNewTagInfo, this,
            &TagProducerWorker::onProduceNewTagInfo);
    connect(p, &AbortableTagProducer::aboutToProduceNewTagData, this,
            &TagProducerWorker::onAboutToProduceNewTagData);
    connect(p, &AbortableTagProducer::aboutToProduceNewTagInfo, this,
            &TagProducerWorker::onAboutToProduceNewTagInfo);
    connect(p, &AbortableTagProducer::produceStarted, this, &TagProducerWorker::onProduceStarted);
    connect(p, &AbortableTagProducer::produceFinished, this, &TagProducerWorker::onProduceFinished);
    connect(p, &AbortableTagProducer::produceProgress, this, &TagProducerWorker::onProduceProgress);
    connect(p, &AbortableTagProducer::problemsFoundChanged, this,
            &TagProducerWorker::onProblemsFound);
    // Qt calls slots in connection order: the error is passed on first and counted second, so it
    // is already emitted when onProducerError() waits for the consumer.
    connect(p, &AbortableTagProducer::produceError, this, &TagProducerWorker::produceError);
    connect(p, &AbortableTagProducer::produceError, this, &TagProducerWorker::onProducerError);
}

void TagProducerWorker::disconnectProducer()
{
    AbortableTagProducer *p = m_producer.get();
    disconnect(p, nullptr, this, nullptr);
    p->setAborter(nullptr);
    p->setErrorInhibiter(nullptr);
}

TagProducerResult TagProducerWorker::produce()
{
    if (!m_producer)
        return TagProducerResult::Success;
    m_producerFinished = false;
    m_producerResult = TagProducerResult::Success;
    connectProducer();

    // The request is used up here; left set, it would also stop the next producer.
    if (m_thread->isAbortRequested()) {
        // Not started at all; ends like an aborted run, so the queue goes on.
        m_thread->clearAbortRequest();
        finishRun(TagProducerResult::Aborted);
        return TagProducerResult::Aborted;
    }

    m_thread->exchangeRunning(true);
    TagProducerResult result = TagProducerResult::Success;
    QString failure;
    bool failed = false;
    try {
        result = m_producer->produce();
        if (m_producerFinished)
            result = m_producerResult;
    } catch (const std::exception &e) {
        failed = true;
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown Fatal Error");
    }
    if (failed) {
        // An exception overrides a result the producer reported before throwing.
        result = TagProducerResult::FatalError;
        try {
            appLog().writeLogLine(QStringLiteral("ERROR: Producer failed: %1").arg(failure));
            TagError error(TagErrorCode::FatalError,
                           QFileInfo(m_producer->produceInfo().sourceName).fileName());
            error.message = failure;
            emit produceError(error);
        } catch (...) {
            // Reporting must not keep the run from ending.
        }
    }
    // An abort replaces whatever result the run had, even FatalError, whose produceError has
    // already been emitted by then.
    if (m_thread->exchangeRunning(false) && m_thread->isAbortRequested()) {
        m_thread->clearAbortRequest();
        result = TagProducerResult::Aborted;
    }
    finishRun(result);
    return result;
}

void TagProducerWorker::finishRun(TagProducerResult result)
{
    // Must come before the move, since disconnectProducer() reads m_producer. The signal goes
    // last, after the producer has been handed back.
    disconnectProducer();
    m_thread->setCurrentProducer(std::move(m_producer), m_thread->originThread());
    emit produceFinished(result);
}

void TagProducerWorker::onProducerError()
{
    m_errorsSinceHandOver = true;
    // With a limit of N, the first N - 1 errors return here; the Nth resets the count and waits.
    if (++m_errorsWithoutHandOver < TagProducerThread::errorsPerHandOver)
        return;
    // No batch need follow: the consumer only catches up on what waits.
    m_errorsWithoutHandOver = 0;
    m_thread->beginWaitForConsumer();
    // Calls the base version because the override may skip the hand-over. m_errorsSinceHandOver
    // stays true, so the next data batch still reports the errors.
    AbortableTagProducer::notifyAboutToProduceNewTagData();
    m_thread->endWaitForConsumer();
}

void TagProducerWorker::notifyAboutToProduceNewTagData()
{
    // A producer may ask whether to stop only every so often; a pause holds it before its
    // next batch too.
    m_thread->waitWhilePaused();
    // The exchange clears the flag even when no hand-over is due, while m_errorsWithoutHandOver
    // keeps its count until one takes place.
    if (!m_thread->dataHandOverDue(std::exchange(m_errorsSinceHandOver, false)))
        return;
    m_errorsWithoutHandOver = 0;
    m_thread->beginWaitForConsumer();
    AbortableTagProducer::notifyAboutToProduceNewTagData();
    m_thread->endWaitForConsumer();
}

void TagProducerWorker::notifyAboutToProduceNewTagInfo()
{
    // Declarations wait for the consumer every time, without asking whether a hand-over is due.
    m_thread->beginWaitForConsumer();
    AbortableTagProducer::notifyAboutToProduceNewTagInfo();
    m_thread->endWaitForConsumer();
}

} // namespace Zv::Plot

#include "moc_tagproducerworker.cpp"
