#pragma once

#include "plot/data/producerpause.h"
#include "plot/reader/abortabletagproducer.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/tagproducer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>
#include <set>

class QWidget;

namespace Zv::Plot {

class TagProducerWorker;

// The producer thread: a QThread with its own event loop that runs queued producers one after
// the other through a worker living on that thread, and presents the whole queue to the GUI
// thread as one producer. Every signal except initialized is emitted on the GUI thread.
//
// The queue, the busy and producing flags, the current info and the progress block belong to
// the GUI thread. The mutex guards the hand-over slot of the producer being started or just
// finished, and the set of inhibited error kinds.
class TagProducerThread : public QThread, public TagProducer
{
    Q_OBJECT
    Q_INTERFACES(Zv::Plot::TagProducer)

public:
    // How long abort, quit and terminate each wait for the thread.
    static constexpr int waitTimeoutMs = 10000;
    // How long ensureInitialized waits for the thread's event loop.
    static constexpr int initializeTimeoutMs = 5000;
    // Data batches per blocking hand-over while the consumer holds nothing back.
    static constexpr int relaxedHandOverInterval = 8;
    // Errors a producer reports at most between two blocking hand-overs.
    static constexpr int errorsPerHandOver = 4096;

    explicit TagProducerThread(bool statusWidgets = false);
    ~TagProducerThread() override;

    // Waits (up to initializeTimeoutMs) until the thread's event loop is about to run. Returns
    // false, after logging, when it did not start in time.
    bool ensureInitialized();
    bool isInitialized() const { return m_initialized; }
    // Starts the front of the queue when the thread is neither busy nor producing.
    void startIfIdle();

    // The consumer's flag that it may hold the producer back at a hand-over (TagStorage's);
    // null: it may at any one. Set before the first producer runs; read on the producer thread.
    void setConsumerHoldsBack(const std::atomic<bool> *holdsBack) { m_consumerHoldsBack = holdsBack; }

    // Queue access, GUI thread only. enqueue takes ownership and signals the new queue size.
    void enqueue(std::unique_ptr<AbortableTagProducer> producer);
    // Drops the producers that wait in the queue; the running one goes on.
    void dropQueued();
    int queueSize() const { return int(m_queue.size()); }
    bool isBusy() const { return m_busy; }
    bool isProducing() const { return m_producing; }
    // Held, the running producer waits where it next asks whether to stop; an abort ends the
    // wait.
    ProducerPause &pause() { return m_pause; }

    // TagProducer
    bool isErrorInhibited(TagErrorCode code) const override;
    TagProducerResult lastResult() const override;
    void setLastResult(TagProducerResult result) override;
    Types::TagProduceInfo produceInfo() const override;
    void notifyProduceStarted() override;
    void notifyProduceFinished(TagProducerResult result) override;
    void deliverTagData(const QVector<TagData> &data) override;
    void deliverTagInfo(const QVector<TagInfo> &info) override;
    void notifyAboutToProduceNewTagData() override;
    void notifyAboutToProduceNewTagInfo() override;
    void notifyProduceProgress(ProgressType value, ProgressType max) override;
    void notifyProblemsFound(bool found) override;

    // Worker side. These are called by the worker on the producer thread and touch only the
    // atomic flags and the mutex-guarded members.
    bool isAbortRequested() const { return m_abortRequested.load(); }
    // Blocks while the pause is held and no abort is requested; on the producer thread only,
    // a no-op elsewhere.
    void waitWhilePaused()
    {
        if (QThread::currentThread() == this)
            m_pause.waitWhileHeld(m_abortRequested);
    }
    // The worker counts itself as waiting while it blocks on an about-to-deliver call, so that
    // the consumer can end its time slice early instead of holding the producer up.
    void beginWaitForConsumer() { m_waitingForConsumer.fetch_add(1); }
    void endWaitForConsumer() { m_waitingForConsumer.fetch_sub(1); }
    const std::atomic<int> &waitingForConsumer() const { return m_waitingForConsumer; }
    // Whether the blocking hand-over before a data batch is due. Without the consumer's word
    // (setConsumerHoldsBack) it is due before every batch; while the consumer says it holds
    // nothing back, before every relaxedHandOverInterval-th batch only: each hand-over wakes
    // the GUI thread and waits for it, which cost the load more than the batch itself, and the
    // batches in between still reach the consumer in order. After errors were reported it is
    // due at once: every error goes to the GUI thread's error view, and a producer that ran
    // ahead would hand it tens of thousands at a time.
    bool dataHandOverDue(bool errorsReported)
    {
        const bool every = errorsReported || !m_consumerHoldsBack
                || m_consumerHoldsBack->load(std::memory_order_relaxed);
        if (every || m_batchesSinceHandOver + 1 >= relaxedHandOverInterval) {
            m_batchesSinceHandOver = 0;
            return true;
        }
        ++m_batchesSinceHandOver;
        return false;
    }
    void clearAbortRequest() { m_abortRequested.store(false); }
    bool isRunning() const { return m_running.load(); }
    // Sets the running flag and returns its previous value.
    bool exchangeRunning(bool running) { return m_running.exchange(running); }
    // Takes the producer prepared for the worker out of the hand-over slot.
    std::unique_ptr<AbortableTagProducer> takeCurrentProducer()
    {
        QMutexLocker locker(&m_mutex);
        return std::move(m_currentProducer);
    }
    // Puts the producer into the hand-over slot (deleting a previous one) and moves it to
    // target. Called by the thread the producer currently lives on.
    void setCurrentProducer(std::unique_ptr<AbortableTagProducer> producer, QThread *target)
    {
        QMutexLocker locker(&m_mutex);
        m_currentProducer = std::move(producer);
        if (m_currentProducer)
            m_currentProducer->moveProducerToThread(target);
    }
    // The thread the running producer lived on before it was started.
    QThread *originThread() const { return m_originThread.load(); }
    // True when all errors are inhibited or the kind is.
    bool errorKindInhibited(TagErrorCode code) const
    {
        QMutexLocker locker(&m_mutex);
        return m_suppressAllErrors.load() || m_inhibitedErrorCodes.count(code) != 0;
    }

public slots:
    // Starts the front of the queue unless a producer is being handed over; then it only
    // refreshes the progress. Always succeeds.
    TagProducerResult produce() override;
    // Abort the running producer: processes events until it stopped, at most waitTimeoutMs.
    // Returns false when it did not stop in time; the request then stays set.
    bool abort();
    void setInhibitErrors(bool inhibitErrors);
    void setInhibitErrorsForType(Zv::Plot::TagErrorCode errorCode, bool inhibitErrors);

signals:
    void produceFinished(Zv::Plot::TagProducerResult result);
    void produceStarted();
    void queuedProducerAboutToStart(std::shared_ptr<QWidget> statusWidget);
    void queuedProducerStarted(const Zv::Plot::Types::TagProduceInfo &info);
    void queuedProducerFinished(const Zv::Plot::Types::TagProduceInfo &info);
    void isBusyChanged(bool busy);
    void produceNewTagData(const QVector<Zv::Plot::TagData> &data);
    void produceNewTagInfo(const QVector<Zv::Plot::TagInfo> &info);
    void aboutToProduceNewTagData();
    void aboutToProduceNewTagInfo();
    void initialized();
    void queueSizeChanged(int size);
    void producerQueued();
    void produceProgress(qulonglong value, qulonglong max);
    void queudProducerProgress(Zv::Plot::ProgressType value, Zv::Plot::ProgressType max);
    void queueProgress(int value, int max);
    void queuedProducerSignalWorkerToStart();
    void queueProducerHasProblems(bool problems);
    void produceError(const Zv::Plot::TagError &error);
    void abortFailed();
    void terminateFailed();

protected:
    void run() override;

    virtual void setBusy(bool busy);
    virtual void setProducing(bool producing);

protected slots:
    virtual void onQueuedProducerAboutToStart();
    virtual void onProducerAboutToStart();
    void onProduceStarted();
    void onProduceFinished(Zv::Plot::TagProducerResult result);
    void onProduceNewTagData(const QVector<Zv::Plot::TagData> &data);
    void onProduceNewTagInfo(const QVector<Zv::Plot::TagInfo> &info);
    void onAboutToProduceNewTagData();
    void onAboutToProduceNewTagInfo();
    virtual void onInitialized();
    virtual void onQueuedProducerFinished(Zv::Plot::TagProducerResult result);
    virtual void onQueuedProducerStarted();
    virtual void onQueuedProducerStarting(std::shared_ptr<QWidget> statusWidget);
    void onProduceProgress(Zv::Plot::ProgressType value, Zv::Plot::ProgressType max);
    virtual void onQueueSizeChanged(int queueSize);
    void onProblemsFound(bool problemsFound);

private:
    void startProducer(std::unique_ptr<AbortableTagProducer> producer, QThread *target);
    void updateProgress();
    // Sets the abort request and processes events until nothing runs or the time is up.
    bool requestAbortAndWait();
    bool producerActive() const { return m_running.load() || m_producing; }

    bool m_initialized = false;
    bool m_busy = false;
    bool m_producing = false;
    Types::TagProduceInfo m_currentInfo;
    bool m_problems = false;
    TagProducerResult m_result = TagProducerResult::Success;
    std::atomic<bool> m_abortRequested{false};
    ProducerPause m_pause;
    std::atomic<int> m_waitingForConsumer{0};
    const std::atomic<bool> *m_consumerHoldsBack = nullptr;
    // Producer thread only.
    int m_batchesSinceHandOver = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_suppressAllErrors{false};
    std::set<TagErrorCode> m_inhibitedErrorCodes;
    std::unique_ptr<AbortableTagProducer> m_currentProducer;
    std::deque<std::unique_ptr<AbortableTagProducer>> m_queue;
    std::atomic<QThread *> m_originThread{nullptr};
    const bool m_statusWidgets;

    // Progress of the queue.
    qint32 m_runningCount = 0;
    qint32 m_remainingCount = 0;
    ProgressType m_lastValue;
    ProgressType m_lastMax;
    double m_fraction = 0.0;
    quint64 m_scale = 10000;
    qint32 m_finishedCount = 0;

    mutable QMutex m_mutex;
    // Released by run() right before the event loop starts.
    QSemaphore m_startedSemaphore;
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(std::shared_ptr<QWidget>)
