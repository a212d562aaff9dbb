#include "plot/dialogs/tagstoragestatus.h"

#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/dialogs/tagstoragetimestatus.h"

#include <QHBoxLayout>

namespace Zv::Plot {

TagStorageStatus::TagStorageStatus(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_time = new TagStorageTimeStatus(this);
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
}

} // namespace Zv::Plot
