#pragma once

#include "plot/data/tagconsumer.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatatypes.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/tagproduceinfo.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <set>
#include <vector>

namespace Zv::Plot {

class ProjectModel;

// Consumes produced tags and samples on the GUI thread: received batches are queued and fed into
// the current dataset in short time slices, so the windows keep reacting while a file loads.
// Owns the dataset list and the throughput statistics.
class TagStorage : public QObject, public TagConsumer
{
    Q_OBJECT
    Q_INTERFACES(Zv::Plot::TagConsumer)

public:
    // Waiting batches from which each about-to-deliver call consumes one batch first.
    static constexpr int backPressureBatches = 512;
    // Waiting sample items (16 Mi, 256 MiB) from which the same holds, whatever the batch size.
    static constexpr qint64 backPressureDataItems = 16 * 1024 * 1024;
    // Waiting sample items (1 Mi, 16 MiB) from which the next slice starts at the next turn of
    // the event loop rather than at the next tick of the consume timer.
    static constexpr qint64 promptConsumeDataItems = 1024 * 1024;
    // Waiting batches fed into the dataset together at most (512 Ki samples at the reader's
    // batch size): the dataset stores those of whole rows side by side.
    static constexpr int consumeBatchesTogether = 32;
    static constexpr int consumeIntervalMs = 50;
    static constexpr int sliceBudgetMs = 40;
    static constexpr int postProcessBudgetMs = 10;
    static constexpr int statisticsIntervalMs = 1000;
    static constexpr int reportIntervalMs = 100;
    // The memory kept for a load's batches goes back to the system once no load has started
    // for this long: a run of loads (a project's datasets) gives it back once, not at the end
    // of every file, as giving it back holds the GUI thread for tens of milliseconds.
    static constexpr int releaseMemoryDelayMs = 500;

    explicit TagStorage(ProjectModel *projectModel);
    ~TagStorage() override;

    TagDataSets &dataSets() { return m_dataSets; }
    const TagDataSets &dataSets() const { return m_dataSets; }
    const TagStorageStatistics &statistics() const { return m_statistics; }
    bool isBusy() const { return m_busy; }
    bool hasBeenPostProcessed() const { return m_hasBeenPostProcessed; }
    int queuedTagDataBatches() const { return m_dataQueue.size(); }
    int queuedTagInfoBatches() const { return m_infoQueue.size(); }
    bool isConsumeTimerRunning() const { return m_consumeTimer != 0; }
    // Whether the memory kept for batches is to go back to the system soon, or once the holds
    // end.
    bool isMemoryReleasePending() const { return m_releaseMemoryTimer != 0 || m_memoryReleaseDue; }

    // Feeds waiting batches into the current dataset for one time slice. The slice ends
    // early when a producer waits for its hand-over; while batches wait, the next slice
    // follows at the next turn of the event loop.
    void consumeTimeSlice();
    // The count of producers blocked on a hand-over (the producer thread's); null: none.
    void setWaitingProducers(const std::atomic<int> *waiting) { m_waitingProducers = waiting; }
    // True while so many batches wait that an about-to-deliver call may soon consume one: from
    // half the back-pressure limits on, so that a producer that hands over only now and then
    // is back to every batch before the limits are reached. Read on the producer thread.
    const std::atomic<bool> &holdsProducerBack() const { return m_holdsProducerBack; }

    // The number of timestamps to reserve for loading a data file (0: unknown).
    static quint32 expectedTimestamps(const QString &filePath);

    // Set by the system when the user aborts a load; may be set from another thread.
    std::atomic<bool> abortRequested{false};
    // The user's abort of the running load (sets abortRequested): the dataset stops growing at
    // once. The row it holds in part is completed from the batches that wait or still come,
    // and every other batch of the load is dropped. GUI thread only.
    void cutLoad();

signals:
    void isBusyChanged(bool busy);
    void statisticsChanged(Zv::Plot::TagStorageStatistics stats);
    void processingAboutToStart();
    void processingStarted();
    void processingFinished();
    void postProcessingProgress(qulonglong value, qulonglong max);
    void hasBeenPostProcessedChanged(bool hasBeenPostProcessed);
    void dataSetBeingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetId,
                                      bool beingProcessed);
    void consumeError(Zv::Plot::TagError error);
    // A finished load left no dataset: its file could not be read or held no data. Emitted
    // before subConsumeFinished; noDataReason as LoadVerdict gives it.
    void loadRefused(Zv::Plot::Types::TagProduceInfo info, QString noDataReason);
    void subConsumeStarted(Zv::Plot::Types::TagProduceInfo info);
    void subConsumeFinished();
    void dataSetsAdded(Zv::Plot::Types::DataSetIdxType first, Zv::Plot::Types::DataSetIdxType last);
    void aboutToRemoveDatasets(Zv::Plot::Types::DataSetIdxType first,
                               Zv::Plot::Types::DataSetIdxType last);
    void dataSetsRemoved(Zv::Plot::Types::DataSetIdxType first,
                         Zv::Plot::Types::DataSetIdxType last);
    void datasetIndexChanged(int index, int oldIndex);

public slots:
    void setInhibitErrors(bool inhibit);
    void setInhibitErrorsForType(Zv::Plot::TagErrorCode errorCode, bool inhibit);
    void startConsume() override;
    void finishConsume() override;
    virtual void startSubConsume(const Zv::Plot::Types::TagProduceInfo &info);
    virtual void finishSubConsume(const Zv::Plot::Types::TagProduceInfo &info);
    void consumeNewTagData(const QVector<Zv::Plot::TagData> &data) override;
    void consumeNewTagInfo(const QVector<Zv::Plot::TagInfo> &info) override;
    void prepareConsumeNewTagData() override;
    void prepareConsumeNewTagInfo() override;

protected:
    virtual void setBusy(bool busy);
    virtual void doStartSubConsume(const Types::TagProduceInfo &info);
    virtual void doFinishSubConsume(const Types::TagProduceInfo &info);
    virtual void onStatisticsTimer();
    virtual void onReportTimer();
    virtual void onPostProcessTimer();
    virtual void resetPostProcessing();
    virtual void finishProcessing();
    virtual void onPostProcessingStopped() { }

    void doStartConsume() override;
    void doFinishConsume() override;
    void timerEvent(QTimerEvent *event) override;

    void stopPostProcessing();
    void reportStatistics();
    void computeRates();

private:
    // The dataset the running load fills. A load gets its dataset with its first batch, so that
    // a file that gives nothing never shows one (unless its place is to be kept).
    TagDataSet *loadDataSet();
    void addLoadDataSet(const Types::TagProduceInfo &info);
    // Feeds up to `most` waiting batches, the oldest first, into the dataset at once.
    bool consumeDataBatches(int most);
    bool consumeFirstInfoBatch();
    // A slice of the declarations only, for the first ones of a load.
    void consumeFirstDeclarations();
    // After an abort: stores the waiting samples that belong to the dataset's last row, so that
    // the rows it keeps are whole (a batch ends wherever its size ends, also inside a row).
    // Samples after that row stay waiting, to be dropped. True when every waiting sample
    // belonged to the row, which may then go on in the next batch.
    bool completeLastRow();
    // Stores the samples at the front of data that belong to the dataset's last row; the count.
    int storeLastRowPart(TagDataSet &dataSet, const QVector<TagData> &data);
    void consumeDeclarationsAfterCut();
    void dropDataQueue();
    // Reports that the dataset could not grow and stops storing the current load.
    void handleOutOfMemory(TagDataSet &dataSet);
    void dropQueues();
    // Sets holdsProducerBack from the data queue.
    void updateHoldsProducerBack();
    void killTimer(int &timerId);
    bool producerWaits() const
    {
        return m_waitingProducers && m_waitingProducers->load(std::memory_order_relaxed) > 0;
    }
    // Restarts the consume timer with the interval that fits the queues.
    void rearmConsumeTimer(bool immediate);
    // Gives the memory kept for batches back after releaseMemoryDelayMs, unless a load starts
    // before then.
    void releaseFreeMemoryLater();
    // A MemoryReleaseHold ended: the release that fell due meanwhile is made later, once the
    // last one has.
    friend class MemoryReleaseHold;
    void endMemoryReleaseHold();

    bool m_busy = false;
    int m_statisticsTimer = 0;
    int m_reportTimer = 0;
    int m_consumeTimer = 0;
    // Whether the consume timer runs with no interval (a backlog waits).
    bool m_consumeTimerImmediate = false;
    // The next tick of the consume timer takes the declarations only: the first ones of a load.
    bool m_declarationsFirst = false;
    const std::atomic<int> *m_waitingProducers = nullptr;
    std::atomic<bool> m_holdsProducerBack{false};
    int m_postProcessTimer = 0;
    int m_releaseMemoryTimer = 0;
    int m_memoryReleaseHolds = 0;
    // The release fell due while held.
    bool m_memoryReleaseDue = false;
    bool m_hasBeenPostProcessed = false;
    TagStorageStatistics m_statistics;
    TagDataSets m_dataSets;
    QList<QVector<TagData>> m_dataQueue;
    // The batches of consumeDataBatches (kept for its next call).
    std::vector<QVector<TagData>> m_dataBatches;
    QList<QVector<TagInfo>> m_infoQueue;
    qint64 m_queuedDataItems = 0;
    // Set when the current load ran out of memory; its further batches are dropped.
    bool m_outOfMemory = false;
    // The running load (between its start and its finish), and its cut by an abort: whether
    // the dataset's last row may still go on in a batch to come, and whether a batch lost
    // samples to the cut.
    bool m_loadRunning = false;
    bool m_cut = false;
    bool m_cutRowOpen = false;
    bool m_cutDropped = false;
    // The running load, until its first batch has made its dataset.
    Types::TagProduceInfo m_pendingLoad;
    bool m_loadDataSetPending = false;
    // The error inhibition in force, also for a dataset made later.
    bool m_inhibitErrors = false;
    std::set<TagErrorCode> m_inhibitedErrorTypes;
    QElapsedTimer m_sliceTimer;
};

// While a hold lives, the memory a storage keeps for batches stays: a release that falls due
// meanwhile comes releaseMemoryDelayMs after the last hold has ended. Work that builds many
// objects right after its loads (applying a project) holds it, as each page given back in the
// middle of that work is faulted in again by the next object. A load that starts meanwhile
// cancels the release, as it does without a hold. Holds may overlap; one that outlives its
// storage does nothing. GUI thread only.
class MemoryReleaseHold
{
public:
    explicit MemoryReleaseHold(TagStorage &storage);
    ~MemoryReleaseHold();
    MemoryReleaseHold(const MemoryReleaseHold &) = delete;
    MemoryReleaseHold &operator=(const MemoryReleaseHold &) = delete;

private:
    QPointer<TagStorage> m_storage;
};

} // namespace Zv::Plot
