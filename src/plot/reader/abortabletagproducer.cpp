/*
 * Gives producers their Qt side: the notify and deliver methods emit signals, and the slots call
 * those same virtual methods. Another producer's signals can therefore be connected to the slots
 * and still pass through a subclass override, such as one that queues the data. The aborter, the
 * error inhibiter and the progress values are looked up at the moment they are needed.
 */
#include "plot/reader/abortabletagproducer.h"

#include "plot/reader/tagproduceraborter.h"
#include "plot/reader/tagproducererrorinhibiter.h"

#include <QThread>

namespace Zv::Plot {

AbortableTagProducer::AbortableTagProducer(QObject *parent)
    : QObject(parent)
{
    // The timer has to run before elapsed() is meaningful; the first unforced report is due 100 ms
    // after construction.
    m_reportTimer.start();
}

AbortableTagProducer::~AbortableTagProducer() = default;

bool AbortableTagProducer::isErrorInhibited(TagErrorCode code) const
{
    if (m_inhibitAllErrors)
        return true;
    return m_errorInhibiter && m_errorInhibiter->isErrorInhibited(code);
}

TagProducerResult AbortableTagProducer::lastResult() const
{
    return m_lastResult;
}

void AbortableTagProducer::setLastResult(TagProducerResult result)
{
    m_lastResult = result;
}

Types::TagProduceInfo AbortableTagProducer::produceInfo() const
{
    return Types::TagProduceInfo(QString(), 0, lastResult());
}

void AbortableTagProducer::notifyProduceStarted()
{
    // Clears what an earlier run left behind, and receivers hear of it before the start signal.
    if (m_problemsFound) {
        m_problemsFound = false;
        notifyProblemsFound(false);
    }
    emit produceStarted();
}

// Emits the signal without storing the result; lastResult changes through setLastResult alone.
void AbortableTagProducer::notifyProduceFinished(TagProducerResult result)
{
    emit produceFinished(result);
}

void AbortableTagProducer::deliverTagData(const QVector<TagData> &data)
{
    // The announcement goes out first, so a directly connected receiver can prepare before the
    // data arrives.
    notifyAboutToProduceNewTagData();
    emit produceNewTagData(data);
}

void AbortableTagProducer::deliverTagInfo(const QVector<TagInfo> &info)
{
    notifyAboutToProduceNewTagInfo();
    emit produceNewTagInfo(info);
}

void AbortableTagProducer::notifyAboutToProduceNewTagData()
{
    emit aboutToProduceNewTagData();
}

void AbortableTagProducer::notifyAboutToProduceNewTagInfo()
{
    emit aboutToProduceNewTagInfo();
}

void AbortableTagProducer::notifyProduceProgress(ProgressType done, ProgressType total)
{
    emit produceProgress(done, total);
}

void AbortableTagProducer::notifyProblemsFound(bool found)
{
    emit problemsFoundChanged(found);
}

bool AbortableTagProducer::isAbortRequested() const
{
    return m_aborter && m_aborter->isAbortRequested();
}

void AbortableTagProducer::moveProducerToThread(QThread *thread)
{
    // QObject rules apply: call this from the thread the object currently lives in, and on an
    // object without a parent.
    moveToThread(thread);
}

// Ownership stays with the caller, so the aborter must outlive its use here or be replaced;
// nullptr turns abort requests off.
void AbortableTagProducer::setAborter(TagProducerAborter *aborter)
{
    m_aborter = aborter;
}

void AbortableTagProducer::setErrorInhibiter(TagProducerErrorInhibiter *inhibiter)
{
    m_errorInhibiter = inhibiter;
}

void AbortableTagProducer::reportProgress()
{
    notifyProduceProgress(progressDone(), progressTotal());
}

void AbortableTagProducer::reportProgressIfDue(bool force)
{
    if (!force && m_reportTimer.elapsed() < progressReportIntervalMs)
        return;
    // A forced report restarts the interval as well: after one at 40 ms, the next unforced report
    // is due at 140 ms.
    m_reportTimer.restart();
    reportProgress();
}

ProgressType AbortableTagProducer::progressDone() const
{
    return {};
}

ProgressType AbortableTagProducer::progressTotal() const
{
    return {};
}

void AbortableTagProducer::setProblemsFound(bool found)
{
    if (found == m_problemsFound)
        return;
    // Stored before the signal, so a receiver that asks problemsFound() sees the new state.
    m_problemsFound = found;
    notifyProblemsFound(found);
}

void AbortableTagProducer::onProduceStarted()
{
    notifyProduceStarted();
}

void AbortableTagProducer::onProduceFinished(TagProducerResult result)
{
    notifyProduceFinished(result);
}

void AbortableTagProducer::onProduceNewTagData(const QVector<TagData> &data)
{
    deliverTagData(data);
}

void AbortableTagProducer::onProduceNewTagInfo(const QVector<TagInfo> &info)
{
    deliverTagInfo(info);
}

void AbortableTagProducer::onAboutToProduceNewTagData()
{
    notifyAboutToProduceNewTagData();
}

void AbortableTagProducer::onAboutToProduceNewTagInfo()
{
    notifyAboutToProduceNewTagInfo();
}

void AbortableTagProducer::onProduceProgress(ProgressType done, ProgressType total)
{
    notifyProduceProgress(done, total);
}

// Passes the signal on while m_problemsFound keeps its own value.
void AbortableTagProducer::onProblemsFound(bool found)
{
    notifyProblemsFound(found);
}

void AbortableTagProducer::onReportProgress()
{
    reportProgress();
}

} // namespace Zv::Plot

#include "moc_abortabletagproducer.cpp"
