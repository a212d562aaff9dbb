#include "plot/data/tagstorage.h"

#include "base/platform/allocatortuning.h"
#include "base/util/log.h"
#include "plot/data/linecountestimate.h"
#include "plot/data/loadverdict.h"
#include "plot/data/tagdataset.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace Zv::Plot {

TagStorage::TagStorage(ProjectModel *projectModel)
    : m_dataSets(projectModel, &m_statistics)
{
    connect(&m_dataSets, &TagDataSets::dataSetBeingProcessedChanged, this,
            &TagStorage::dataSetBeingProcessedChanged);
    connect(&m_dataSets, &TagDataSets::consumeError, this, &TagStorage::consumeError);
    connect(&m_dataSets, &TagDataSets::dataSetsAdded, this, &TagStorage::dataSetsAdded);
    connect(&m_dataSets, &TagDataSets::dataSetsRemoved, this, &TagStorage::dataSetsRemoved);
    // A removed dataset lowered the counters: they are reported at once, also when no load runs.
    connect(&m_dataSets, &TagDataSets::dataSetsRemoved, this, [this] { reportStatistics(); });
    connect(&m_dataSets, &TagDataSets::aboutToRemoveDatasets, this,
            &TagStorage::aboutToRemoveDatasets);
    connect(&m_dataSets, &TagDataSets::datasetIndexChanged, this, &TagStorage::datasetIndexChanged);
}

TagStorage::~TagStorage()
{
    m_dataQueue.clear();
    m_infoQueue.clear();
}

void TagStorage::killTimer(int &timerId)
{
    if (timerId != 0) {
        QObject::killTimer(timerId);
        timerId = 0;
    }
}

void TagStorage::setInhibitErrors(bool inhibit)
{
    m_inhibitErrors = inhibit;
    m_dataSets.setInhibitErrors(inhibit);
}

void TagStorage::setInhibitErrorsForType(TagErrorCode errorCode, bool inhibit)
{
    if (inhibit)
        m_inhibitedErrorTypes.insert(errorCode);
    else
        m_inhibitedErrorTypes.erase(errorCode);
    m_dataSets.setInhibitErrorsForType(errorCode, inhibit);
}

void TagStorage::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit isBusyChanged(busy);
}

void TagStorage::consumeNewTagData(const QVector<TagData> &data)
{
    if (Q_UNLIKELY(m_cut)) {
        // Only the row the cut left open takes samples.
        TagDataSet *dataSet = m_cutRowOpen ? m_dataSets.currentDataSet() : nullptr;
        const int stored = dataSet ? storeLastRowPart(*dataSet, data) : 0;
        m_cutRowOpen = m_cutRowOpen && stored == data.size();
        m_cutDropped = m_cutDropped || stored < data.size();
        return;
    }
    m_dataQueue.append(data);
    m_queuedDataItems += data.size();
    updateHoldsProducerBack();
    m_statistics.pendingBatches.set(m_dataQueue.size());
    if (m_dataQueue.size() == 1 && m_consumeTimer == 0) {
        m_consumeTimerImmediate = false;
        m_consumeTimer = startTimer(consumeIntervalMs, Qt::CoarseTimer);
    } else if (m_queuedDataItems >= promptConsumeDataItems && m_consumeTimer != 0) {
        // A fast reader fills the queue with a tick's worth of batches long before the tick:
        // the slice starts at the next turn of the event loop instead, so the samples waiting
        // in memory stay few.
        rearmConsumeTimer(true);
    }
}

void TagStorage::consumeNewTagInfo(const QVector<TagInfo> &info)
{
    m_infoQueue.append(info);
    m_statistics.pendingBatches.set(m_infoQueue.size());
    if (m_infoQueue.size() == 1 && m_consumeTimer == 0) {
        // The first declarations of a load make its dataset, and their tags reserve its
        // columns. Taken at the next turn of the event loop, on their own, they let the columns'
        // pages be mapped in while the reader parses the first samples rather than under the
        // writer of those samples; the samples keep their tick.
        m_declarationsFirst = m_loadDataSetPending;
        m_consumeTimerImmediate = m_declarationsFirst;
        m_consumeTimer
                = startTimer(m_consumeTimerImmediate ? 0 : consumeIntervalMs, Qt::CoarseTimer);
    }
}

bool TagStorage::consumeDataBatches(int most)
{
    if (m_dataQueue.isEmpty())
        return false;
    const int count = std::min(m_dataQueue.size(), most);
    m_dataBatches.clear();
    for (int i = 0; i < count; ++i) {
        m_dataBatches.push_back(m_dataQueue.takeFirst());
        m_queuedDataItems -= m_dataBatches.back().size();
    }
    updateHoldsProducerBack();
    TagDataSet *dataSet = loadDataSet();
    if (dataSet && !m_outOfMemory) {
        try {
            dataSet->addTagDataBatches(m_dataBatches);
        } catch (const std::bad_alloc &) {
            handleOutOfMemory(*dataSet);
        }
    }
    // Let go at once: the reader takes the memory of batches nobody holds for its next ones.
    m_dataBatches.clear();
    m_statistics.pendingBatches.set(m_dataQueue.size());
    return true;
}

bool TagStorage::consumeFirstInfoBatch()
{
    if (m_infoQueue.isEmpty())
        return false;
    const QVector<TagInfo> batch = m_infoQueue.takeFirst();
    TagDataSet *dataSet = loadDataSet();
    if (dataSet && !m_outOfMemory) {
        try {
            dataSet->addTagInfo(batch);
        } catch (const std::bad_alloc &) {
            handleOutOfMemory(*dataSet);
        }
    }
    m_statistics.pendingBatches.set(m_infoQueue.size());
    return true;
}

void TagStorage::handleOutOfMemory(TagDataSet &dataSet)
{
    // The dataset keeps what it holds so far; the rest of this load is dropped as it arrives,
    // and the waiting batches are freed at once.
    m_outOfMemory = true;
    m_dataQueue.clear();
    m_infoQueue.clear();
    m_queuedDataItems = 0;
    updateHoldsProducerBack();
    const QString fileName = QFileInfo(dataSet.sourceName()).fileName();
    const QString message
            = QStringLiteral(
                      "Out of memory: the rest of the file is not loaded (%1 timestamps kept)")
                      .arg(dataSet.timestampCount());
    Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: %1: %2").arg(fileName, message));
    TagError error(TagErrorCode::FatalError, fileName);
    error.message = message;
    emit consumeError(error);
}

void TagStorage::prepareConsumeNewTagData()
{
    // The producer waits for this call: once too much is waiting, it is held to one batch per
    // batch consumed.
    if (m_dataQueue.size() >= backPressureBatches || m_queuedDataItems >= backPressureDataItems)
        consumeDataBatches(1);
}

void TagStorage::prepareConsumeNewTagInfo()
{
    if (m_infoQueue.size() >= backPressureBatches)
        consumeFirstInfoBatch();
}

void TagStorage::consumeFirstDeclarations()
{
    if (m_cut) {
        consumeDeclarationsAfterCut();
        return;
    }
    m_sliceTimer.restart();
    while (m_sliceTimer.elapsed() <= sliceBudgetMs && consumeFirstInfoBatch()) { }
    // The samples that came meanwhile keep their tick.
    rearmConsumeTimer(!m_infoQueue.isEmpty());
}

void TagStorage::consumeTimeSlice()
{
    m_declarationsFirst = false;
    if (m_cut) {
        consumeDeclarationsAfterCut();
        return;
    }
    m_sliceTimer.restart();
    // A waiting producer is let go first; each of its hand-overs is quick.
    auto more = [this] { return m_sliceTimer.elapsed() <= sliceBudgetMs && !producerWaits(); };
    while (more() && consumeFirstInfoBatch()) { }
    while (more() && consumeDataBatches(consumeBatchesTogether)) { }
    // With a backlog the next slice follows at the next turn of the event loop (after the
    // waiting hand-overs and any input), not a whole interval later.
    if (m_consumeTimer != 0)
        rearmConsumeTimer(!m_infoQueue.isEmpty() || !m_dataQueue.isEmpty());
}

void TagStorage::rearmConsumeTimer(bool immediate)
{
    if (immediate == m_consumeTimerImmediate)
        return;
    killTimer(m_consumeTimer);
    m_consumeTimerImmediate = immediate;
    m_consumeTimer = startTimer(immediate ? 0 : consumeIntervalMs, Qt::CoarseTimer);
}

void TagStorage::startConsume()
{
    setBusy(true);
    emit processingAboutToStart();
    doStartConsume();
    emit processingStarted();
}

void TagStorage::finishConsume()
{
    TagConsumer::finishConsume();
}

void TagStorage::doStartConsume()
{
    abortRequested = false;
    stopPostProcessing();
    if (m_statisticsTimer == 0)
        m_statisticsTimer = startTimer(statisticsIntervalMs, Qt::CoarseTimer);
    if (m_reportTimer == 0)
        m_reportTimer = startTimer(reportIntervalMs, Qt::CoarseTimer);
    m_dataSets.setPostProcessingPosition(0);
}

void TagStorage::stopPostProcessing()
{
    killTimer(m_postProcessTimer);
    killTimer(m_reportTimer);
    killTimer(m_statisticsTimer);
    emit postProcessingProgress(0, 1);
    onPostProcessingStopped();
}

void TagStorage::startSubConsume(const Types::TagProduceInfo &info)
{
    doStartSubConsume(info);
}

void TagStorage::finishSubConsume(const Types::TagProduceInfo &info)
{
    doFinishSubConsume(info);
}

void TagStorage::doStartSubConsume(const Types::TagProduceInfo &info)
{
    m_statistics.resetLoadCounters();
    m_statistics.resetRecentCounters();
    m_statistics.invalidateRates();
    m_outOfMemory = false;
    m_loadRunning = true;
    m_cut = false;
    m_cutRowOpen = false;
    m_cutDropped = false;
    // Freed batches are kept for the next ones while the file loads, and memory still kept
    // from the load before serves this one.
    killTimer(m_releaseMemoryTimer);
    m_memoryReleaseDue = false;
    Base::Platform::AllocatorTuning::keepFreeMemory();

    m_pendingLoad = info;
    m_loadDataSetPending = !info.keepsPlace();
    if (!m_loadDataSetPending)
        addLoadDataSet(info);
    emit subConsumeStarted(info);
}

TagDataSet *TagStorage::loadDataSet()
{
    if (m_loadDataSetPending) {
        m_loadDataSetPending = false;
        addLoadDataSet(m_pendingLoad);
    }
    return m_dataSets.currentDataSet();
}

void TagStorage::addLoadDataSet(const Types::TagProduceInfo &info)
{
    if (TagDataSet *dataSet = m_dataSets.addDataSet(info)) {
        if (m_inhibitErrors)
            dataSet->setInhibitErrors(true);
        for (const TagErrorCode code : m_inhibitedErrorTypes)
            dataSet->setInhibitErrorsForType(code, true);
        if (info.isFile())
            dataSet->reserveTimestamps(expectedTimestamps(info.sourceName));
        if (!dataSet->isBeingProcessed())
            dataSet->setBeingProcessed(true);
    }
}

quint32 TagStorage::expectedTimestamps(const QString &filePath)
{
    // About one timestamp per line. A little extra keeps a slightly low estimate from doubling
    // every column near the end; post-processing trims the rest.
    const quint64 lines = estimateLineCount(filePath);
    const quint64 withMargin = lines + lines / 32;
    return quint32(std::min<quint64>(withMargin, std::numeric_limits<quint32>::max()));
}

void TagStorage::cutLoad()
{
    abortRequested = true;
    if (!m_loadRunning || m_cut)
        return;
    m_cut = true;
    m_cutRowOpen = completeLastRow();
    m_cutDropped = !m_dataQueue.isEmpty();
    dropDataQueue();
}

bool TagStorage::completeLastRow()
{
    TagDataSet *dataSet = m_loadDataSetPending ? nullptr : m_dataSets.currentDataSet();
    if (!dataSet || m_outOfMemory || dataSet->timestampCount() == 0)
        return false;
    for (const QVector<TagData> &batch : qAsConst(m_dataQueue)) {
        if (storeLastRowPart(*dataSet, batch) < batch.size())
            return false;
    }
    return true;
}

int TagStorage::storeLastRowPart(TagDataSet &dataSet, const QVector<TagData> &data)
{
    if (m_outOfMemory || dataSet.timestampCount() == 0)
        return 0;
    // The samples of a row share its timestamp and come one after the other.
    const quint64 last = dataSet.lastTimestamp();
    int count = 0;
    bool unknownTag = false;
    while (count < data.size() && data.at(count).timestamp == last) {
        unknownTag = unknownTag || data.at(count).tagIndex >= dataSet.tagCount();
        ++count;
    }
    if (count == 0)
        return 0;
    // A column that first appears in that row was declared before its sample.
    if (unknownTag)
        while (consumeFirstInfoBatch()) { }
    try {
        dataSet.addTagData(count == data.size() ? data : data.mid(0, count));
    } catch (const std::bad_alloc &) {
        handleOutOfMemory(dataSet);
    }
    return count;
}

void TagStorage::consumeDeclarationsAfterCut()
{
    // The declarations still make the dataset and its tags (an abort before the first row
    // keeps an empty dataset that says it was aborted); only samples stop at the cut.
    while (consumeFirstInfoBatch()) { }
}

void TagStorage::dropDataQueue()
{
    if (m_dataQueue.isEmpty())
        return;
    m_dataQueue.clear();
    m_queuedDataItems = 0;
    updateHoldsProducerBack();
    m_statistics.pendingBatches.set(m_infoQueue.size());
}

void TagStorage::dropQueues()
{
    if (!m_infoQueue.isEmpty()) {
        m_infoQueue.clear();
        m_statistics.pendingBatches.set(0);
    }
    if (!m_dataQueue.isEmpty()) {
        m_dataQueue.clear();
        m_queuedDataItems = 0;
        updateHoldsProducerBack();
        m_statistics.pendingBatches.set(0);
    }
}

void TagStorage::updateHoldsProducerBack()
{
    m_holdsProducerBack.store(m_dataQueue.size() >= backPressureBatches / 2
                                      || m_queuedDataItems >= backPressureDataItems / 2,
                              std::memory_order_relaxed);
}

void TagStorage::doFinishSubConsume(const Types::TagProduceInfo &info)
{
    // Every batch of this load goes into its dataset before the load counts as finished. The
    // drain runs in slices with the event loop turning in between, so a large backlog neither
    // freezes the windows nor keeps an abort from being seen. User input waits until the drain
    // is over: a command run from inside it could remove the dataset being filled.
    killTimer(m_consumeTimer);
    m_declarationsFirst = false;
    // No more batches come: the memory kept for them goes back to the system unless another
    // load follows, instead of being kept for the program's lifetime.
    releaseFreeMemoryLater();
    while (!abortRequested && (!m_infoQueue.isEmpty() || !m_dataQueue.isEmpty())) {
        consumeTimeSlice();
        if (!abortRequested && (!m_infoQueue.isEmpty() || !m_dataQueue.isEmpty()))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A reader that got to the end of its file while an abort left batches waiting gave a
    // dataset cut short all the same: it ends as aborted, not as the whole file.
    Types::TagProduceInfo finished = info;
    if ((!m_infoQueue.isEmpty() || !m_dataQueue.isEmpty() || m_cutDropped)
        && (finished.result == TagProducerResult::Success
            || finished.result == TagProducerResult::ParseError))
        finished.result = TagProducerResult::Aborted;
    completeLastRow();
    dropQueues();
    m_loadRunning = false;
    m_cut = false;
    killTimer(m_consumeTimer);
    computeRates();

    TagDataSet *dataSet = m_loadDataSetPending ? nullptr : m_dataSets.currentDataSet();
    m_loadDataSetPending = false;
    if (dataSet) {
        if (dataSet->isBeingProcessed())
            dataSet->setBeingProcessed(false);
        dataSet->setProduceInfo(finished);
        if (finished.result == TagProducerResult::Aborted)
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("Load aborted: '%1' holds the first %2 rows of its file.")
                            .arg(finished.sourceName)
                            .arg(dataSet->timestampCount()));
    }
    const LoadVerdict verdict = LoadVerdict::of(dataSet, finished);
    if (verdict.refused) {
        if (!verdict.noDataReason.isEmpty()) {
            Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(verdict.noDataReason));
            TagError error(TagErrorCode::FatalError, QFileInfo(info.sourceName).fileName());
            error.message = verdict.noDataReason;
            emit consumeError(error);
        }
        // A project's dataset keeps its place, so that what refers to the next ones stays right.
        if (dataSet && !finished.keepsPlace())
            m_dataSets.removeDataSets({Types::DataSetIdxType(dataSet->index())});
        emit loadRefused(finished, verdict.noDataReason);
    }
    emit subConsumeFinished();
}

void TagStorage::doFinishConsume()
{
    if (m_postProcessTimer != 0)
        stopPostProcessing();
    if (m_hasBeenPostProcessed) {
        m_hasBeenPostProcessed = false;
        emit hasBeenPostProcessedChanged(false);
    }
    m_postProcessTimer = startTimer(1, Qt::CoarseTimer);
    resetPostProcessing();
}

void TagStorage::resetPostProcessing()
{
    m_dataSets.setPostProcessingPosition(0);
    for (int i = 0; i < m_dataSets.size(); ++i) {
        if (TagDataSet *dataSet = m_dataSets.dataSet(Types::DataSetIdxType(i)))
            dataSet->resetPostProcessing();
    }
}

void TagStorage::onPostProcessTimer()
{
    m_sliceTimer.restart();
    qulonglong value = 0;
    qulonglong max = 0;
    while (m_sliceTimer.elapsed() <= postProcessBudgetMs) {
        const qulonglong count = qulonglong(m_dataSets.size());
        const qulonglong position = m_dataSets.postProcessingPosition();
        const bool complete = position >= count;
        if (!complete) {
            qulonglong done = 0;
            qulonglong total = 0;
            TagDataSet *dataSet = m_dataSets.dataSet(Types::DataSetIdxType(position));
            const bool finished = !dataSet || dataSet->postProcessStep(done, total);
            value = position * total + done;
            max = count * total;
            if (finished)
                m_dataSets.setPostProcessingPosition(Types::DataSetIdxType(position + 1));
        }
        emit postProcessingProgress(value, max);
        if (complete) {
            killTimer(m_postProcessTimer);
            killTimer(m_reportTimer);
            killTimer(m_statisticsTimer);
            if (!m_hasBeenPostProcessed) {
                m_hasBeenPostProcessed = true;
                emit hasBeenPostProcessedChanged(true);
            }
            finishProcessing();
            return;
        }
    }
}

void TagStorage::releaseFreeMemoryLater()
{
    killTimer(m_releaseMemoryTimer);
    m_releaseMemoryTimer = startTimer(releaseMemoryDelayMs, Qt::CoarseTimer);
}

void TagStorage::endMemoryReleaseHold()
{
    if (--m_memoryReleaseHolds > 0 || !m_memoryReleaseDue)
        return;
    m_memoryReleaseDue = false;
    releaseFreeMemoryLater();
}

void TagStorage::finishProcessing()
{
    releaseFreeMemoryLater();
    m_statistics.totalOperationTime.set(0);
    emit processingFinished();
    setBusy(false);
}

void TagStorage::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    const int id = event->timerId();
    if (id == 0)
        return;
    if (id == m_consumeTimer) {
        if (std::exchange(m_declarationsFirst, false)
            && m_queuedDataItems < promptConsumeDataItems)
            consumeFirstDeclarations();
        else
            consumeTimeSlice();
    }
    else if (id == m_statisticsTimer)
        onStatisticsTimer();
    else if (id == m_reportTimer)
        onReportTimer();
    else if (id == m_postProcessTimer)
        onPostProcessTimer();
    else if (id == m_releaseMemoryTimer) {
        killTimer(m_releaseMemoryTimer);
        if (m_memoryReleaseHolds > 0)
            m_memoryReleaseDue = true;
        else
            Base::Platform::AllocatorTuning::releaseFreeMemory();
    }
}

void TagStorage::onStatisticsTimer()
{
    m_statistics.operationTime.add(1);
    m_statistics.totalOperationTime.add(1);
    computeRates();
}

void TagStorage::onReportTimer()
{
    reportStatistics();
}

void TagStorage::reportStatistics()
{
    if (!m_statistics.hasChanged())
        return;
    emit statisticsChanged(m_statistics);
    m_statistics.clearChanged();
}

void TagStorage::computeRates()
{
    m_statistics.computeRates();
    reportStatistics();
}

MemoryReleaseHold::MemoryReleaseHold(TagStorage &storage)
    : m_storage(&storage)
{
    ++storage.m_memoryReleaseHolds;
}

MemoryReleaseHold::~MemoryReleaseHold()
{
    if (m_storage)
        m_storage->endMemoryReleaseHold();
}

} // namespace Zv::Plot

#include "moc_tagstorage.cpp"
