/*
 * Runs queued producers one at a time on a second thread and passes on what they send as if one
 * long producer had sent it. enqueue only stores; startIfIdle or produce takes the front, puts it
 * into the mutex-guarded slot and signals the worker that run created. The worker's signals come
 * back as calls on the thread that owns this object, where onQueuedProducerFinished starts the
 * next producer or ends the busy period. These calls need that thread's event loop, so waiting for
 * a producer means processing events, as requestAbortAndWait does.
 */
#include "plot/data/tagproducerthread.h"

#include "base/util/log.h"
#include "plot/data/tagproducerworker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Zv::Plot {

using Base::Util::appLog;

namespace {

// Both scale loops divide by ten until total * scale is no larger than this.
constexpr quint64 maxProgressRange = 2147483647;

// Process pending events once, sleeping briefly when there were none, so that a wait loop
// neither spins nor misses the events it waits for. User input waits until the wait is over.
void processEventsBriefly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(1);
}

} // namespace

TagProducerThread::TagProducerThread(bool statusWidgets)
    : QThread(nullptr)
    , m_statusWidgets(statusWidgets)
{
    // Only run executes on the new thread. The object itself stays on the creating thread, so
    // slots reached through queued connections run there.
    start(QThread::InheritPriority);
}

TagProducerThread::~TagProducerThread()
{
    // The producer is stopped first, with events processed, because a worker blocked in a
    // hand-over needs this thread to answer. The plain waits below process none.
    if (!requestAbortAndWait())
        appLog().writeLogLine(
                QStringLiteral("ERROR: Producer did not stop within %1 ms.").arg(waitTimeoutMs));
    quit();
    if (!wait(waitTimeoutMs)) {
        emit abortFailed();
        terminate();
        if (!wait(waitTimeoutMs))
            emit terminateFailed();
    }
    // Producers that never ran and one left in the hand-over slot go with the thread object.
    m_queue.clear();
    m_currentProducer.reset();
}

bool TagProducerThread::ensureInitialized()
{
    if (m_initialized)
        return true;
    // run releases the semaphore once, so m_initialized has to remember the success; a second
    // acquire would time out. After a timeout the flag stays false and a later call waits again.
    if (m_startedSemaphore.tryAcquire(1, initializeTimeoutMs)) {
        m_initialized = true;
        return true;
    }
    appLog().writeLogLine(QStringLiteral("ERROR: TagProducerThread not initialized within %1 ms.")
                                  .arg(initializeTimeoutMs));
    return false;
}

void TagProducerThread::startIfIdle()
{
    if (!ensureInitialized())
        return;
    if (!m_queue.empty() && !m_busy && !m_producing)
        produce();
}

void TagProducerThread::enqueue(std::unique_ptr<AbortableTagProducer> producer)
{
    if (!producer)
        return;
    // Storing leaves the progress total as it is; the next produce call picks up the new queue
    // size.
    m_queue.push_back(std::move(producer));
    onQueueSizeChanged(int(m_queue.size()));
}

void TagProducerThread::dropQueued()
{
    if (m_queue.empty())
        return;
    m_queue.clear();
    // The progress total shrinks to the finished and running producers.
    m_remainingCount = 0;
    onQueueSizeChanged(0);
    updateProgress();
}

bool TagProducerThread::isErrorInhibited(TagErrorCode code) const
{
    return errorKindInhibited(code);
}

TagProducerResult TagProducerThread::produce()
{
    try {
        if (!ensureInitialized())
            return TagProducerResult::Success;
        // A producer is already under way, so the call just brings the remaining count up to date,
        // for example after enqueue.
        if (m_producing) {
            m_remainingCount = int(m_queue.size());
            updateProgress();
        } else if (!m_queue.empty()) {
            // Still true when onQueuedProducerFinished calls for the next producer. The finished
            // count then goes on and produceStarted is not emitted again, so the whole queue looks
            // like one run.
            const bool wasBusy = m_busy;
            setBusy(true);
            setProducing(true);
            std::unique_ptr<AbortableTagProducer> producer = std::move(m_queue.front());
            // Read before startProducer moves the producer to the other thread, which changes
            // thread().
            m_originThread.store(producer->thread());
            if (!wasBusy)
                onProducerAboutToStart();
            // The moved-from entry counts in size() until here, so onQueuedProducerAboutToStart
            // sets the remaining count again after the pop.
            m_queue.pop_front();
            onQueuedProducerAboutToStart();
            onQueueSizeChanged(int(m_queue.size()));
            updateProgress();
            if (!wasBusy)
                onProduceStarted();
            startProducer(std::move(producer), this);
        }
    } catch (const std::exception &e) {
        appLog().writeLogLine(QStringLiteral("ERROR: Starting a producer failed: %1")
                                      .arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        appLog().writeLogLine(QStringLiteral("ERROR: Starting a producer failed."));
    }
    m_result = TagProducerResult::Success;
    return TagProducerResult::Success;
}

void TagProducerThread::startProducer(std::unique_ptr<AbortableTagProducer> producer,
                                      QThread *target)
{
    // The widget and the info are fetched while the producer still belongs to the calling thread;
    // setCurrentProducer gives it away.
    std::shared_ptr<QWidget> statusWidget;
    if (m_statusWidgets)
        statusWidget = producer->createStatusWidget();
    m_currentInfo = producer->produceInfo();
    if (m_problems) {
        m_problems = false;
        emit queueProducerHasProblems(false);
    }
    setCurrentProducer(std::move(producer), target);
    onQueuedProducerStarting(statusWidget);
}

TagProducerResult TagProducerThread::lastResult() const
{
    return m_result;
}

void TagProducerThread::setLastResult(TagProducerResult result)
{
    m_result = result;
}

Types::TagProduceInfo TagProducerThread::produceInfo() const
{
    return Types::TagProduceInfo(QString(), 0, m_result);
}

void TagProducerThread::notifyProduceStarted()
{
    emit produceStarted();
}

void TagProducerThread::notifyProduceFinished(TagProducerResult result)
{
    setBusy(false);
    emit produceFinished(result);
}

void TagProducerThread::deliverTagData(const QVector<TagData> &data)
{
    emit produceNewTagData(data);
}

void TagProducerThread::deliverTagInfo(const QVector<TagInfo> &info)
{
    emit produceNewTagInfo(info);
}

void TagProducerThread::notifyAboutToProduceNewTagData()
{
    emit aboutToProduceNewTagData();
}

void TagProducerThread::notifyAboutToProduceNewTagInfo()
{
    emit aboutToProduceNewTagInfo();
}

void TagProducerThread::notifyProduceProgress(ProgressType value, ProgressType max)
{
    if (value == m_lastValue && max == m_lastMax)
        return;
    m_lastValue = value;
    m_lastMax = max;
    // An impossible pair such as 5 of 3 is passed on as empty values, and the fraction and scale
    // stay as they were.
    if (!value.valid || !max.valid || value.count > max.count) {
        emit queudProducerProgress(ProgressType(), ProgressType());
        return;
    }
    // 0 of 0 counts as nothing done.
    m_fraction = max.count == 0 ? 0.0 : double(value.count) / double(max.count);
    const double remainder = std::fmod(m_fraction, 1.0);
    // For 1 of 2000 the fraction is 0.0005 and floor(log10) is -4, so digits becomes 3 and the
    // scale 1000000: the producer shows 500 of 1000000. For 1 of 2 digits stays 0 and the scale is
    // 1000.
    int digits = 0;
    if (remainder > 0.0)
        digits = int(-1.0 - std::floor(std::log10(remainder)));
    // Enough resolution to show the first significant digits of the fraction, but never so
    // much that the queue's total range leaves 31 bits.
    digits = std::clamp(digits, 0, 7);
    quint64 scale = 100;
    for (int i = 0; i <= digits; ++i)
        scale *= 10;
    // With three producers a scale of 10^9 would give a range of 3 * 10^9, so it drops to 10^8.
    const quint64 total = quint64(std::max(1, m_finishedCount + m_remainingCount + m_runningCount));
    while (scale > 1 && total * scale > maxProgressRange)
        scale /= 10;
    m_scale = scale;
    updateProgress();
    emit queudProducerProgress(ProgressType::of(quint64(double(m_scale) * m_fraction)),
                               ProgressType::of(m_scale));
}

void TagProducerThread::notifyProblemsFound(bool found)
{
    if (found == m_problems)
        return;
    m_problems = found;
    emit queueProducerHasProblems(found);
}

void TagProducerThread::updateProgress()
{
    const qint64 total = qint64(m_finishedCount) + m_remainingCount + m_runningCount;
    emit queueProgress(m_finishedCount, int(total));
    // The total may have grown since the scale was chosen, so the scale is fitted again.
    while (m_scale > 1 && quint64(total) * m_scale > maxProgressRange)
        m_scale /= 10;
    // A finished producer counts as one full scale. With scale 1000, two finished, one running at
    // 0.5 and one waiting, the value is 500 + 2000 = 2500 of 4000.
    const quint64 max = quint64(total) * m_scale;
    const quint64 value
            = quint64(double(m_scale) * m_fraction) + quint64(m_scale) * quint64(m_finishedCount);
    emit produceProgress(std::min(value, max), max);
}

bool TagProducerThread::requestAbortAndWait()
{
    // Set before the wake, so that a paused producer finds the request when it looks again.
    m_abortRequested.store(true);
    m_pause.wake();
    if (producerActive()) {
        QElapsedTimer timer;
        timer.start();
        // Processing events answers blocking hand-overs and lets the queued finish call reach
        // onQueuedProducerFinished, which clears m_producing. Sleeping alone would run into the
        // timeout.
        while (producerActive()) {
            if (timer.elapsed() > waitTimeoutMs)
                return false;
            processEventsBriefly();
        }
    }
    // Left set, the request would meet the next producer as well.
    m_abortRequested.store(false);
    return true;
}

bool TagProducerThread::abort()
{
    return requestAbortAndWait();
}

void TagProducerThread::setInhibitErrors(bool inhibitErrors)
{
    QMutexLocker locker(&m_mutex);
    m_suppressAllErrors.store(inhibitErrors);
}

void TagProducerThread::setInhibitErrorsForType(TagErrorCode errorCode, bool inhibitErrors)
{
    // A producer may query the set through errorKindInhibited on its own thread while it changes
    // here.
    QMutexLocker locker(&m_mutex);
    if (inhibitErrors)
        m_inhibitedErrorCodes.insert(errorCode);
    else
        m_inhibitedErrorCodes.erase(errorCode);
}

void TagProducerThread::run()
{
    connect(this, &TagProducerThread::initialized, this, &TagProducerThread::onInitialized);
    // Created here and not in the constructor, so that the worker lives on the producer thread and
    // its start slot runs there. The plain connections back to this object are queued, which lets
    // the slots use the queue state without a lock.
    auto *worker = new TagProducerWorker(this);
    connect(this, &TagProducerThread::queuedProducerSignalWorkerToStart, worker,
            &TagProducerWorker::start);
    connect(worker, &AbortableTagProducer::produceStarted, this,
            &TagProducerThread::onQueuedProducerStarted);
    connect(worker, &AbortableTagProducer::produceFinished, this,
            &TagProducerThread::onQueuedProducerFinished);
    connect(worker, &AbortableTagProducer::produceProgress, this,
            &TagProducerThread::onProduceProgress);
    connect(worker, &AbortableTagProducer::problemsFoundChanged, this,
            &TagProducerThread::onProblemsFound);
    connect(worker, &AbortableTagProducer::produceNewTagData, this,
            &TagProducerThread::onProduceNewTagData);
    connect(worker, &AbortableTagProducer::produceNewTagInfo, this,
            &TagProducerThread::onProduceNewTagInfo);
    connect(worker, &AbortableTagProducer::produceError, this, &TagProducerThread::produceError);
    // Blocking: the producer goes on only after the slot, and the receivers it calls directly,
    // have returned. This is where the consumer can hold it back.
    connect(worker, &AbortableTagProducer::aboutToProduceNewTagData, this,
            &TagProducerThread::onAboutToProduceNewTagData, Qt::BlockingQueuedConnection);
    connect(worker, &AbortableTagProducer::aboutToProduceNewTagInfo, this,
            &TagProducerThread::onAboutToProduceNewTagInfo, Qt::BlockingQueuedConnection);

    emit initialized();
    // Released after the connections exist, so a start signal sent right after ensureInitialized
    // is not lost; it waits in the worker's event queue until exec runs.
    m_startedSemaphore.release();
    exec();

    // The worker deletes a producer it still holds.
    delete worker;
}

void TagProducerThread::setBusy(bool busy)
{
    // produce sets busy for each producer it starts, but listeners hear of one change for the
    // whole chain.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit isBusyChanged(busy);
}

void TagProducerThread::setProducing(bool producing)
{
    m_producing = producing;
}

void TagProducerThread::onQueuedProducerAboutToStart()
{
    ++m_runningCount;
    m_remainingCount = int(m_queue.size());
    m_fraction = 0.0;
    emit queudProducerProgress(ProgressType(), ProgressType());
}

void TagProducerThread::onProducerAboutToStart()
{
    m_remainingCount = int(m_queue.size());
    m_finishedCount = 0;
}

void TagProducerThread::onProduceStarted()
{
    notifyProduceStarted();
}

void TagProducerThread::onProduceFinished(TagProducerResult result)
{
    notifyProduceFinished(result);
}

void TagProducerThread::onProduceNewTagData(const QVector<TagData> &data)
{
    deliverTagData(data);
}

void TagProducerThread::onProduceNewTagInfo(const QVector<TagInfo> &info)
{
    deliverTagInfo(info);
}

void TagProducerThread::onAboutToProduceNewTagData()
{
    notifyAboutToProduceNewTagData();
}

void TagProducerThread::onAboutToProduceNewTagInfo()
{
    notifyAboutToProduceNewTagInfo();
}

void TagProducerThread::onInitialized()
{
    m_initialized = true;
}

void TagProducerThread::onQueuedProducerFinished(TagProducerResult result)
{
    // A stray finish would otherwise take m_runningCount below 0.
    if (!m_producing) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Producer finished while none was running; ignored."));
        return;
    }
    // Moving one producer from running to finished keeps the total: with one waiting, 0 + 1 + 1
    // becomes 1 + 1 + 0. The fraction returns to 0 because the finished count now covers the whole
    // producer.
    --m_runningCount;
    ++m_finishedCount;
    m_fraction = 0.0;
    updateProgress();
    // Has to come before the produce call below, which would otherwise only refresh the progress.
    setProducing(false);

    // The info read at the start serves when the slot turns out to be empty.
    Types::TagProduceInfo info = m_currentInfo;
    info.result = result;
    // The producer is deleted at the end of this block, so its info is copied out for the signal
    // first.
    if (std::unique_ptr<AbortableTagProducer> producer = takeCurrentProducer()) {
        info = producer->produceInfo();
        // The run's outcome as the worker saw it (an abort or an exception included).
        info.result = result;
    }
    emit queuedProducerFinished(info);

    // After an abort the waiting producers stay in the queue, and a later startIfIdle or produce
    // can go on with them.
    if (!m_queue.empty() && result != TagProducerResult::Aborted)
        produce();
    else
        onProduceFinished(result);
}

void TagProducerThread::onQueuedProducerStarted()
{
    emit queuedProducerStarted(m_currentInfo);
}

void TagProducerThread::onQueuedProducerStarting(std::shared_ptr<QWidget> statusWidget)
{
    // Directly connected receivers get the widget before the worker is signalled. It lives only as
    // long as someone holds a copy of the shared pointer.
    emit queuedProducerAboutToStart(statusWidget);
    emit queuedProducerSignalWorkerToStart();
}

void TagProducerThread::onProduceProgress(ProgressType value, ProgressType max)
{
    notifyProduceProgress(value, max);
}

void TagProducerThread::onQueueSizeChanged(int queueSize)
{
    emit queueSizeChanged(queueSize);
}

void TagProducerThread::onProblemsFound(bool problemsFound)
{
    notifyProblemsFound(problemsFound);
}

} // namespace Zv::Plot

#include "moc_tagproducerthread.cpp"
