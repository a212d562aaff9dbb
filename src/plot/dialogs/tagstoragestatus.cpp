/*
 * Shows the store's statistics as a row of one time display and four counter parts. Reports are
 * merged into m_pending, which then asks the throttle for a refresh; the throttle calls back
 * refresh(), which passes on the counters flagged as changed and clears the flags. A counter thus
 * reaches the screen through its changed flag, on the way in and on the way out.
 */
#include "plot/dialogs/tagstoragestatus.h"

#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/dialogs/tagstoragetimestatus.h"

#include "base/util/updatethrottle.h"

#include <QHBoxLayout>

namespace Zv::Plot {

// The callback uses m_pending and the parts, so the throttle must not be asked for a refresh
// before the body has created them.
TagStorageStatus::TagStorageStatus(QWidget *parent)
    : QWidget(parent)
    , m_refresh(std::make_unique<Base::Util::UpdateThrottle>([this] { refresh(); }))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_time = new TagStorageTimeStatus(this);
    // The number selects the part's name and icon, and 3 turns on the buffer labels, so it must
    // fit the counters refresh() sends there.
    m_tags = new TagStorageStatusPart<qint32>(0, this);
    m_timestamps = new TagStorageStatusPart<qint32>(1, this);
    m_dataPoints = new TagStorageStatusPart<qint64>(2, this);
    m_processed = new TagStorageStatusPart<qint64>(3, this);
    layout->addWidget(m_time);
    layout->addWidget(m_tags);
    layout->addWidget(m_timestamps);
    layout->addWidget(m_dataPoints);
    layout->addWidget(m_processed);
}

// Defined here because the header merely declares UpdateThrottle, and the unique_ptr needs the
// full type to delete it.
TagStorageStatus::~TagStorageStatus() = default;

void TagStorageStatus::setDetailsVisible(bool visible)
{
    m_detailsVisible = visible;
    m_time->setDetailsVisible(visible);
    m_tags->setDetailsVisible(visible);
    m_timestamps->setDetailsVisible(visible);
    m_dataPoints->setDetailsVisible(visible);
    m_processed->setDetailsVisible(visible);
}

void TagStorageStatus::onStatisticsChanged(TagStorageStatistics statistics)
{
    // A counter that changed replaces the one waiting; the others keep theirs.
    if (statistics.totalOperationTime.changed || statistics.operationTime.changed) {
        m_pending.totalOperationTime = statistics.totalOperationTime;
        m_pending.operationTime = statistics.operationTime;
        // The copies above can replace a waiting changed flag with an unset one. Setting this flag
        // keeps the pair marked, whichever of the two times changed.
        m_pending.operationTime.changed = true;
    }
    if (statistics.tags.hasChanged())
        m_pending.tags = statistics.tags;
    if (statistics.timestamps.hasChanged())
        m_pending.timestamps = statistics.timestamps;
    if (statistics.dataPoints.hasChanged())
        m_pending.dataPoints = statistics.dataPoints;
    if (statistics.processedDataPoints.hasChanged())
        m_pending.processedDataPoints = statistics.processedDataPoints;
    if (statistics.pendingBatches.hasChanged())
        m_pending.pendingBatches = statistics.pendingBatches;
    if (m_pending.hasChanged())
        m_refresh->request();
}

void TagStorageStatus::flushReports()
{
    m_refresh->flush();
}

bool TagStorageStatus::hasPendingReports() const
{
    return m_refresh->isPending();
}

void TagStorageStatus::refresh()
{
    const TagStorageStatistics &statistics = m_pending;
    if (statistics.totalOperationTime.changed || statistics.operationTime.changed)
        m_time->setTimes(statistics.totalOperationTime.value, statistics.operationTime.value);
    if (statistics.tags.hasChanged())
        m_tags->setCounters(statistics.tags);
    if (statistics.timestamps.hasChanged())
        m_timestamps->setCounters(statistics.timestamps);
    if (statistics.dataPoints.hasChanged())
        m_dataPoints->setCounters(statistics.dataPoints);
    if (statistics.processedDataPoints.hasChanged())
        m_processed->setCounters(statistics.processedDataPoints);
    if (statistics.pendingBatches.hasChanged())
        m_processed->setProcessingBuffer(statistics.pendingBatches.current,
                                         statistics.pendingBatches.maximum);
    // Must come last, as statistics refers to m_pending itself. Without it the next refresh would
    // send the same counters again.
    m_pending.clearChanged();
}

} // namespace Zv::Plot

#include "moc_tagstoragestatus.cpp"
